// Picture files of any bytes through the decoder the game uses: never a crash, and never an image
// larger than the limit the header check promises.
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    eng::Image image = eng::Image::Decode(std::span<const uint8_t>(data, size), "fuzz");
    if (image.width() > 8192 || image.height() > 8192) __builtin_trap();
    eng::Log::ClearHistory();
    return 0;
}
