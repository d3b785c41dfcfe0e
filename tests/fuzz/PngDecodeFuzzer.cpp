// Any bytes as a picture file: a picture of a sane size comes back, or nothing with a reason.
#include "render/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto frame = engine::Image::decodePng(data, size, &error);
    if (!frame) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (frame->width() <= 0 || frame->height() <= 0) std::abort();
    // Premultiplied: no colour channel above its alpha.
    const uint8_t* p = frame->data();
    const size_t count = static_cast<size_t>(frame->width()) * frame->height();
    for (size_t i = 0; i < count; ++i, p += 4) {
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) std::abort();
    }
    return 0;
}
