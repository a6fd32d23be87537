// Our bilinear stretch must give SDL's software stretch to the byte: screenshots drawn before it came in
// are the reference pictures of every end-to-end run.
#include "engine/gfx/internal/LinearStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {
namespace {

SurfacePtr Noise(int width, int height, unsigned seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x)
            static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = static_cast<uint8_t>(random());
    return s;
}

struct Sizes {
    int sw, sh, dw, dh;
};

TEST(LinearStretch, GivesSdlsStretchByteForByte) {
    // Down and up, by odd factors, to one pixel, from the smallest picture it takes, and the level's
    // 1024 px picture into its 840 px view.
    const Sizes cases[] = {{1024, 1024, 840, 840}, {300, 200, 977, 513}, {64, 64, 20, 31},    {7, 5, 100, 3},
                           {2, 2, 9, 41},          {33, 17, 1, 1},       {256, 256, 255, 257}};
    for (const Sizes& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        SurfacePtr source = Noise(c.sw, c.sh, static_cast<unsigned>(c.sw * 31 + c.dh));
        SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888));
        SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), nullptr, theirs.get(), nullptr), 0);
        StretchLinear(static_cast<const uint8_t*>(source->pixels), c.sw, c.sh, source->pitch,
                      static_cast<uint8_t*>(ours->pixels), c.dw, c.dh, ours->pitch);
        int differing = 0;
        for (int y = 0; y < c.dh; ++y)
            differing += std::memcmp(static_cast<uint8_t*>(theirs->pixels) + y * theirs->pitch,
                                     static_cast<uint8_t*>(ours->pixels) + y * ours->pitch, c.dw * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differ";
    }
}

// Through the device: pictures stretched onto the screen and into a render texture, whole and in part,
// opaque, tinted and translucent, on whole pixels and between them, come out as SDL's own software
// renderer draws the same quads.
TEST(LinearStretch, DeviceDrawsWhatSdlDraws) {
    constexpr int kW = 96, kH = 80;
    auto device = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
    ASSERT_TRUE(device);
    auto picture = std::make_shared<Texture>(40, 30);
    std::mt19937 random(7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture->SetPixel(
                x, y, {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random() | 1)});
    auto view = RenderTexture::Create(50, 44);
    struct Quad {
        Rect dst, uv;
        Color tint = Color::White();
        BlendMode blend = BlendMode::None;
    };
    const Color glass{0.4f, 0.8f, 1, 0.55f};
    const Quad onScreen[] = {
        {{3, 4, 61, 47}, {0, 0, 1, 1}},
        {{60, 50, 30, 25}, {0.25f, 0.2f, 0.5f, 0.6f}},
        {{10.6f, 30.3f, 41.2f, 27.9f}, {0, 0, 1, 1}, glass, BlendMode::Alpha},
        {{50.2f, 2.7f, 44.5f, 20.1f}, {0.1f, 0.3f, 0.7f, 0.5f}, Color{1, 0.5f, 0.2f, 1}}};
    const Quad intoView{{0, 0, 50, 44}, {0.1f, 0, 0.8f, 1}};
    const Quad viewOnScreen{{40, 10, 50, 44}, {0, 0, 1, 1}};

    device->Clear(Color::Black());
    for (const Quad& q : onScreen) device->DrawQuad(picture.get(), q.dst, q.tint, q.uv, q.blend);
    device->SetTarget(view);
    device->DrawQuad(picture.get(), intoView.dst, Color::White(), intoView.uv, BlendMode::None);
    device->SetTarget(nullptr);
    device->DrawQuad(view.get(), viewOnScreen.dst, Color::White(), viewOnScreen.uv, BlendMode::None);
    device->FinishFrame();
    Image shown = device->ReadPixels();
    device->Present();

    // The same quads given to a plain SDL software renderer of the same screen.
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr r(SDL_CreateSoftwareRenderer(screen.get()));
    SdlTexturePtr texture(
        SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, 40, 30));
    SdlTexturePtr target(
        SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_TARGET, 50, 44));
    std::vector<uint8_t> rgba(picture->image().pixels().begin(), picture->image().pixels().end());
    {
        // Uploaded as R, G, B, A bytes: the reference texture is read the same way.
        SurfacePtr bytes(
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 40, 30, 32, 40 * 4, SDL_PIXELFORMAT_RGBA32));
        SurfacePtr bgra(SDL_ConvertSurfaceFormat(bytes.get(), SDL_PIXELFORMAT_BGRA32, 0));
        SDL_UpdateTexture(texture.get(), nullptr, bgra->pixels, bgra->pitch);
    }
    for (SDL_Texture* t : {texture.get(), target.get()}) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto draw = [&](SDL_Texture* t, const Quad& q) {
        Rgba8 c = Rgba8::From(q.tint);
        const SDL_Color tint{c.r, c.g, c.b, c.a};
        SDL_SetTextureBlendMode(t, q.blend == BlendMode::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Vertex v[4] = {{{q.dst.x, q.dst.y}, tint, {q.uv.x, q.uv.y}},
                                 {{q.dst.xMax(), q.dst.y}, tint, {q.uv.xMax(), q.uv.y}},
                                 {{q.dst.xMax(), q.dst.yMax()}, tint, {q.uv.xMax(), q.uv.yMax()}},
                                 {{q.dst.x, q.dst.yMax()}, tint, {q.uv.x, q.uv.yMax()}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r.get(), t, v, 4, indices, 6);
    };
    SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
    SDL_RenderClear(r.get());
    for (const Quad& q : onScreen) draw(texture.get(), q);
    SDL_SetRenderTarget(r.get(), target.get());
    draw(texture.get(), intoView);
    SDL_SetRenderTarget(r.get(), nullptr);
    draw(target.get(), viewOnScreen);
    Image expected(kW, kH);
    ASSERT_EQ(
        SDL_RenderReadPixels(r.get(), nullptr, SDL_PIXELFORMAT_RGBA32, expected.pixels().data(), kW * 4), 0);

    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += !(shown.GetPixel(x, y) == expected.GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace eng
