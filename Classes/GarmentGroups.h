// The ten garments of the wash by their number, 1 to 10: the whites 1 to 5, the colours 6 to
// 10, as the machine, the hand wash and the drying line group them.
#pragma once

namespace garmentgroups {

constexpr int kGarments = 10;
constexpr int kLastWhite = 5;

constexpr bool isWhite(int k) { return k <= kLastWhite; }
// The first and last garment of k's group.
constexpr int firstOfGroup(int k) { return isWhite(k) ? 1 : kLastWhite + 1; }
constexpr int lastOfGroup(int k) { return isWhite(k) ? kLastWhite : kGarments; }

} // namespace garmentgroups
