#pragma once

namespace engine {

// Normal: premultiplied "source over". Additive: "source alpha, one".
enum class BlendMode { Normal, Additive };

} // namespace engine
