// A picture shown larger or smaller with nearest texels and blended (a turned photo card) is blended by
// the device straight onto the headless screen; the screen must come out as SDL's software renderer
// draws the same quad itself, and wherever the device leaves the quad to SDL, too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

constexpr int kW = 80, kH = 60;

// Texels of every kind: clear, opaque, and translucent of several strengths.
Image Card(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The first match wins: clear, then opaque, then one of ten strengths from 20 to 227.
            // Texel (1, 0) fails both tests, as 1 % 5 = 1 and 7 % 4 = 3, and gets 20 + 23 * 1 =
            // 43.
            uint8_t a = (x + y) % 5 == 0           ? 0
                        : (x * 7 + y * 3) % 4 == 0 ? 255
                                                   : static_cast<uint8_t>(20 + 23 * ((x + 2 * y) % 10));
            // Red and blue wrap past 255 and green wraps below 0: x = 9 gives 270 - 256 = 14, and
            // y = 23 gives -7 + 256 = 249. Neighbouring texels thus stay clearly apart, and a
            // picture off by one texel shows.
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(30 * x), static_cast<uint8_t>(200 - 9 * y),
                            static_cast<uint8_t>(x * y), a});
        }
    return image;
}

Image Backdrop() {
    // No channel wraps at this size, and neighbours differ everywhere, so a blend with the wrong
    // ground pixel shows too.
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(3 * x), static_cast<uint8_t>(4 * y),
                            static_cast<uint8_t>(90 + x - y), 255});
    return image;
}

// Makes a texture that the caller must destroy before its renderer. Blending is switched on here;
// the backdrop's caller switches it off again.
SDL_Texture* Upload(SDL_Renderer* r, const Image& image, SDL_ScaleMode mode) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    std::vector<uint8_t> bgra(image.pixels());
    // Image keeps R, G, B, A bytes and the texture wants B, G, R, A, so red and blue change places
    // in a copy.
    for (size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    SDL_UpdateTexture(t, nullptr, bgra.data(), image.width() * 4);
    SDL_SetTextureScaleMode(t, mode);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// One quad to draw, by default the whole picture, untinted and unclipped. The clip is only pointed
// to, so it must outlive the case; a negative uv width mirrors the picture.
struct Case {
    std::string name;
    Rect dst;
    Rect uv = {0, 0, 1, 1};
    Color tint = Color::White();
    const SDL_Rect* clip = nullptr;
};

// The quad as the device gives it to SDL: four corners from the top left, clockwise.
std::vector<SDL_Vertex> Quad(const Case& c) {
    const Rgba8 t = Rgba8::From(c.tint);
    const SDL_Color col{t.r, t.g, t.b, t.a};
    const Rect& d = c.dst;
    const Rect& u = c.uv;
    return {{{d.x, d.y}, col, {u.x, u.y}},
            {{d.x + d.w, d.y}, col, {u.x + u.w, u.y}},
            {{d.x + d.w, d.y + d.h}, col, {u.x + u.w, u.y + u.h}},
            {{d.x, d.y + d.h}, col, {u.x, u.y + u.h}}};
}

// Draws each case twice, through the device and through a plain SDL software renderer, and allows
// no pixel to differ.
TEST(NearestBlend, TheScreenComesOutAsSdlDrawsIt) {
    const SDL_Rect clip{10, 8, 50, 40};
    const std::vector<Case> cases = {
        {"shrunk a little at a fraction of a pixel", {7.3f, 5.8f, 48.6f, 38.9f}},
        {"shrunk by half", {20, 10, 25, 20}},
        {"enlarged", {2.6f, 1.2f, 75.1f, 57.3f}},
        {"part of the picture", {11.5f, 9.5f, 40, 30}, {0.25f, 0.1f, 0.5f, 0.7f}},
        {"copied texel for pixel", {10, 10, 51, 40}},
        // Left to SDL: a tint, a clip cutting it, a mirror.
        {"tinted", {7.3f, 5.8f, 48.6f, 38.9f}, {0, 0, 1, 1}, Color{1, 0.8f, 0.6f, 0.7f}},
        {"cut by a clip", {7.3f, 5.8f, 48.6f, 38.9f}, {0, 0, 1, 1}, Color::White(), &clip},
        {"mirrored", {7.3f, 5.8f, 48.6f, 38.9f}, {1, 0, -1, 1}},
    };
    const Image card = Card(51, 40), backdrop = Backdrop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
        ASSERT_TRUE(device);
        auto picture = std::make_shared<Texture>(card);
        // Point here must match the nearest scale mode given to the SDL texture below, or the two
        // sides would sample differently.
        picture->SetFilter(FilterMode::Point);
        auto ground = std::make_shared<Texture>(backdrop);
        device->Clear(Color::Black());
        device->DrawQuad(ground.get(), {0, 0, kW, kH});
        if (c.clip)
            device->PushClip({static_cast<float>(c.clip->x), static_cast<float>(c.clip->y),
                              static_cast<float>(c.clip->w), static_cast<float>(c.clip->h)});
        device->DrawQuad(picture.get(), c.dst, c.tint, c.uv);
        if (c.clip) device->PopClip();
        // The frame is finished before its pixels are read.
        device->FinishFrame();
        Image shown = device->ReadPixels();

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* g = Upload(r, backdrop, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(g, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, g, nullptr, nullptr);
        SDL_Texture* t = Upload(r, card, SDL_ScaleModeNearest);
        // Set only after the backdrop is copied, so that the ground covers the whole screen, as on
        // the device.
        if (c.clip) SDL_RenderSetClipRect(r, c.clip);
        std::vector<SDL_Vertex> quad = Quad(c);
        // Two triangles that share the diagonal from the top left to the bottom right corner.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, t, quad.data(), 4, indices, 6);
        SDL_RenderSetClipRect(r, nullptr);
        Image expected(kW, kH);
        // Read as R, G, B, A bytes, the order in which Image holds them.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, expected.pixels().data(), kW * 4);
        // Textures go before their renderer, which would otherwise free them itself, and the
        // surface goes last because the renderer draws into it. No ASSERT stands between creation
        // and release, so no early return skips this.
        SDL_DestroyTexture(t);
        SDL_DestroyTexture(g);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);

        long differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(shown.GetPixel(x, y) == expected.GetPixel(x, y))) ++differing;
        EXPECT_EQ(differing, 0);
        // Both sides could agree by drawing nothing. Two pixels are tested because one may fall on
        // a clear texel: in the texel for pixel case (30, 25) shows texel (20, 15), and 35 % 5 = 0
        // makes it clear, while (31, 26) shows a translucent one.
        EXPECT_FALSE(shown.GetPixel(30, 25) == backdrop.GetPixel(30, 25) &&
                     shown.GetPixel(31, 26) == backdrop.GetPixel(31, 26))
            << "nothing drawn";
    }
}

}  // namespace
}  // namespace eng
