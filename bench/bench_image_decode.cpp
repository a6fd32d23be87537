// Decoding a 1024x1024 JPEG (the size of a level picture) into a texture, against SDL_image's own decode
// of the same bytes: the difference is our truncation check and the conversion to RGBA (CPU textures), or
// the truncation check alone (a file decoded straight into the device's copy, as level pictures are).
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/gfx/internal/MemoryWriter.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/internal/SdlPtr.h"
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

// The first shipped level picture, when the assets are there (run from the repository root).
const std::vector<uint8_t>& LevelPictureJpeg() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out;
        const char* root = std::getenv("DT_ASSETS");
        std::filesystem::path folder = std::filesystem::path(root ? root : "assets") / "LevelImages";
        std::error_code ec;
        std::vector<std::filesystem::path> pictures;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().ends_with("_A.jpg")) pictures.push_back(entry.path());
        std::sort(pictures.begin(), pictures.end());
        if (pictures.empty()) return PictureJpeg();
        std::ifstream in(pictures.front(), std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return out;
    }();
    return bytes;
}

const std::vector<uint8_t>& Source(bool levelPicture) {
    return levelPicture ? LevelPictureJpeg() : PictureJpeg();
}

void DecodeIntoTexture(benchmark::State& state, bool levelPicture) {
    const auto& jpeg = Source(levelPicture);
    for (auto _ : state) {
        auto texture = eng::Texture::Decode(jpeg, "bench.jpg");
        benchmark::DoNotOptimize(texture);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK_CAPTURE(DecodeIntoTexture, Synthetic, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeIntoTexture, LevelPicture, true)->Unit(benchmark::kMillisecond);

void RawSdlImageDecode(benchmark::State& state, bool levelPicture) {
    const auto& jpeg = Source(levelPicture);
    for (auto _ : state) {
        eng::SurfacePtr surface(
            IMG_Load_RW(SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size())), 1));
        benchmark::DoNotOptimize(surface.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK_CAPTURE(RawSdlImageDecode, Synthetic, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawSdlImageDecode, LevelPicture, true)->Unit(benchmark::kMillisecond);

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

// The way level pictures go: the file taken as it is and decoded straight into the device's copy.
void FileDecodedOnDevice(benchmark::State& state, bool levelPicture) {
    const auto& jpeg = Source(levelPicture);
    auto device = eng::RenderDevice::Create({.headless = true, .width = 64, .height = 64});
    for (auto _ : state) {
        auto texture = eng::Texture::FromFile(jpeg, "bench.jpg");
        benchmark::DoNotOptimize(texture->Prepare(*device));
    }
}
BENCHMARK_CAPTURE(FileDecodedOnDevice, Synthetic, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FileDecodedOnDevice, LevelPicture, true)->Unit(benchmark::kMillisecond);

}  // namespace
