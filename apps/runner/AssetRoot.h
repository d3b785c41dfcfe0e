// Where a runner finds the game's pictures and sounds when no --assets is given: an installed
// program uses the asset pack installed beside it (its bin/ folder's ../share/pebblebrook/assets,
// so a moved prefix works too); the program in the build's own bin/ uses the build's pack.
#pragma once

#include <string>

namespace runner {

// The folder the running program lies in, links resolved; empty when it cannot be told.
std::string programDirectory();

// The default asset root for a program in programDir: the installed pack when it is there;
// else, for the build's own programs, the build's pack. An installed program whose pack is
// missing gets the installed path all the same, so the runner says it is missing rather than
// quietly reading a build's files.
std::string defaultAssetRoot(const std::string& programDir);

} // namespace runner
