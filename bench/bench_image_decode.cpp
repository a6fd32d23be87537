// Decoding a 1024x1024 JPEG (the size of a level picture) into a texture, against SDL_image's own decode
// of the same bytes: the difference is our truncation check and the conversion to RGBA.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/gfx/MemoryWriter.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/SdlPtr.h"
#include "engine/gfx/Texture.h"

namespace {

// Smooth shapes with grain, so the encoder does about as much work as on a photograph.
const std::vector<uint8_t>& PictureJpeg() {
    static const std::vector<uint8_t> bytes = [] {
        constexpr int kSize = 1024;
        eng::Image image(kSize, kSize);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> grain(-12, 12);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int r = (x * 255 / kSize + grain(random)) & 255;
                int g = ((x ^ y) / 4 + grain(random)) & 255;
                int b = (255 - y * 255 / kSize + grain(random)) & 255;
                image.SetPixel(x, y, {uint8_t(r), uint8_t(g), uint8_t(b), 255});
            }
        eng::SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels().data(), kSize, kSize, 32,
                                                                kSize * 4, SDL_PIXELFORMAT_RGBA32));
        eng::MemoryWriter writer;
        IMG_SaveJPG_RW(view.get(), writer.stream(), 0, 90);
        return writer.bytes();
    }();
    return bytes;
}

void DecodeIntoTexture(benchmark::State& state) {
    const auto& jpeg = PictureJpeg();
    for (auto _ : state) {
        auto texture = eng::Texture::Decode(jpeg, "bench.jpg");
        benchmark::DoNotOptimize(texture);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(DecodeIntoTexture)->Unit(benchmark::kMillisecond);

void RawSdlImageDecode(benchmark::State& state) {
    const auto& jpeg = PictureJpeg();
    for (auto _ : state) {
        eng::SurfacePtr surface(
            IMG_Load_RW(SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size())), 1));
        benchmark::DoNotOptimize(surface.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(RawSdlImageDecode)->Unit(benchmark::kMillisecond);

// Decode plus the first upload to a headless device, as a level picture costs before its first frame.
void DecodeAndUpload(benchmark::State& state) {
    const auto& jpeg = PictureJpeg();
    auto device = eng::RenderDevice::Create({.headless = true, .width = 64, .height = 64});
    for (auto _ : state) {
        auto texture = eng::Texture::Decode(jpeg, "bench.jpg");
        benchmark::DoNotOptimize(texture->Prepare(*device));
    }
}
BENCHMARK(DecodeAndUpload)->Unit(benchmark::kMillisecond);

}  // namespace
