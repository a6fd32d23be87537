// Blended triangles of one colour are blended by the device in one pass over the pixels they cover; the
// screen must come out as SDL's software renderer draws the same triangles itself.
#include "engine/gfx/internal/FlatCover.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"

namespace eng {
namespace {

constexpr int kW = 96, kH = 64;
const Color kBackground = Color::Rgb8(30, 70, 120);

// As DrawGeometry takes them: each three indices pick one triangle's corners from the vertices.
struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// A wobbling blob as the title's: a fan round its centre, the outline's radius rippled, running clockwise.
Triangles Blob(Vec2 centre, float rx, float ry, int sides, Color colour, bool clockwise = true) {
    Triangles t;
    t.vertices.push_back({centre, colour, {}});
    for (int i = 0; i < sides; ++i) {
        // Angle 0 points up and, with y down, a growing angle runs clockwise. Negating it visits
        // the same outline in the opposite order, which turns each triangle's winding round.
        float theta = static_cast<float>(i) * 6.2831855f / static_cast<float>(sides) * (clockwise ? 1 : -1);
        // The ripples are whole numbers of waves a turn, so the outline closes without a step; the
        // radius stays within 0.82 and 1.18 of its plain size.
        float r = 1 + 0.1f * std::sin(10 * theta + 0.7f) + 0.08f * std::sin(13 * theta);
        t.vertices.push_back(
            {{centre.x + std::sin(theta) * rx * r, centre.y - std::cos(theta) * ry * r}, colour, {}});
    }
    // Vertex 0 is the centre and 1 to sides the rim. With 5 sides this gives (0,1,2), (0,2,3),
    // (0,3,4), (0,4,5), and the line after it closes the fan with (0,5,1).
    for (int i = 0; i + 2 <= sides; ++i) t.indices.insert(t.indices.end(), {0, i + 1, i + 2});
    t.indices.insert(t.indices.end(), {0, sides, 1});
    return t;
}

// Each three points in turn are a triangle of their own, sharing no vertex, so their number must
// be a multiple of three.
Triangles Of(std::vector<Vec2> points, Color colour) {
    Triangles t;
    for (size_t i = 0; i < points.size(); ++i) {
        t.vertices.push_back({points[i], colour, {}});
        t.indices.push_back(static_cast<int>(i));
    }
    return t;
}

// The same triangles drawn by SDL itself on a software renderer of the screen's format.
Image DrawnBySdl(const Triangles& t, const SDL_Rect* clip) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    Rgba8 bg = Rgba8::From(kBackground);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    // Set after the clear, so the background fills the whole picture and only the triangles are
    // cut.
    if (clip) SDL_RenderSetClipRect(r, clip);
    std::vector<SDL_Vertex> vs;
    for (const Vertex& v : t.vertices) {
        // The images are compared exactly, so rounding counts: an alpha of 0.3 is 76.5 of 255, and
        // one step either way could change blended pixels.
        Rgba8 c = Rgba8::From(v.color);
        vs.push_back({{v.position.x, v.position.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    }
    // Geometry without a texture takes the renderer's draw blend mode, which starts as none:
    // without this line the triangles would overwrite the background.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, vs.data(), static_cast<int>(vs.size()), t.indices.data(),
                       static_cast<int>(t.indices.size()));
    Image out(kW, kH);
    SDL_RenderSetClipRect(r, nullptr);
    // RGBA32 means the bytes R, G, B, A in that order on any machine; the last argument is the
    // length of a row in bytes.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), kW * 4);
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

// Counts exact mismatches, with no tolerance. Both images must be at least kW by kH.
long DifferingPixels(const Image& a, const Image& b) {
    long n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) ++n;
    return n;
}

// One set of triangles, drawn both by the device and by SDL.
struct Case {
    std::string name;
    Triangles triangles;
    bool coveredHere;  // false: handed to SDL (the result must match all the same)
    bool clipped = false;
};

TEST(FlatCover, BlendsThePixelsSdlWouldBlend) {
    // White at 0.3 shows how often a pixel was blended: once leaves 0.3 of white, twice 1 - 0.7 *
    // 0.7 = 0.51. Triangles that overlap therefore cannot be drawn as a single blend over the
    // pixels they cover.
    const Color glass{1, 1, 1, 0.3f};
    Triangles quad{
        {{{10, 10}, glass, {}}, {{40, 10}, glass, {}}, {{40, 30}, glass, {}}, {{10, 30}, glass, {}}},
        {0, 1, 2, 0, 2, 3}};
    const std::vector<Case> cases = {
        {"blob", Blob({48.3f, 31.7f}, 40.2f, 22.6f, 120, glass), true},
        {"blob of few sides", Blob({47.5f, 30.2f}, 30.7f, 25.1f, 5, glass), true},
        {"blob running anticlockwise", Blob({48.3f, 31.7f}, 36.4f, 20.9f, 48, glass, false), true},
        {"blob past the screen's edges", Blob({10.4f, 55.2f}, 50.3f, 30.8f, 48, glass), true},
        {"blob within a clip", Blob({48.3f, 31.7f}, 40.2f, 22.6f, 64, glass), true, true},
        {"triangles apart",
         Of({{3.2f, 2.9f}, {30.8f, 8.1f}, {12.5f, 40.4f}, {60, 5}, {90.5f, 60}, {50.5f, 50}}, glass), true},
        {"triangles overlapping", Of({{3, 3}, {60, 8}, {12, 50}, {5, 40}, {70, 10}, {40, 60}}, glass), false},
        {"a rectangle of two triangles", quad, false},
    };
    // Spans x 20 to 70 and y 12 to 42; the clipped blob reaches past it on all four sides.
    const SDL_Rect clip{20, 12, 50, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatCover cover;
        // This cover only checks which triangles Build accepts, against the whole screen even in
        // the clipped case; the pixels compared below come from the device's own drawing.
        EXPECT_EQ(cover.Build(c.triangles.vertices, c.triangles.indices, {0, 0, kW, kH}), c.coveredHere);
        auto device = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
        ASSERT_TRUE(device);
        device->Clear(kBackground);
        if (c.clipped)
            device->PushClip({static_cast<float>(clip.x), static_cast<float>(clip.y),
                              static_cast<float>(clip.w), static_cast<float>(clip.h)});
        device->DrawGeometry(nullptr, c.triangles.vertices, c.triangles.indices);
        if (c.clipped) device->PopClip();
        // The device may hold draws back until the frame is finished, so the screen is read only
        // after this.
        device->FinishFrame();
        Image shown = device->ReadPixels();
        Image expected = DrawnBySdl(c.triangles, c.clipped ? &clip : nullptr);
        EXPECT_EQ(DifferingPixels(shown, expected), 0);
        // Two blank pictures would also agree, so the result must differ from the bare background
        // as well.
        Image untouched(kW, kH, Rgba8::From(kBackground));
        EXPECT_GT(DifferingPixels(shown, untouched), 0) << "nothing drawn";
    }
}

// Drawn into a render texture, which keeps alpha, the blob blends as SDL blends it there.
TEST(FlatCover, BlendsIntoRenderTexturesAsSdlDoes) {
    auto device = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
    ASSERT_TRUE(device);
    Triangles blob = Blob({48.3f, 31.7f}, 40.2f, 22.6f, 96, Color{1, 0.9f, 0.5f, 0.4f});
    auto target = RenderTexture::Create(kW, kH);
    device->SetTarget(target);
    // A half clear target makes the blend's alpha matter too: 0.4 over 0.5 gives 0.4 + 0.5 * 0.6 =
    // 0.7.
    device->Clear(Color{0.2f, 0.3f, 0.4f, 0.5f});
    device->DrawGeometry(nullptr, blob.vertices, blob.indices);
    device->SetTarget(nullptr);
    Image ours = device->ReadTexturePixels(*target);

    SDL_Renderer* r = device->renderer();
    // The reference is drawn by the device's own renderer, straight through SDL, into a texture
    // that has an alpha channel like the target's.
    SDL_Texture* plain = SDL_CreateTexture(r, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetRenderTarget(r, plain);
    Rgba8 bg = Rgba8::From(Color{0.2f, 0.3f, 0.4f, 0.5f});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(r);
    std::vector<SDL_Vertex> vs;
    for (const Vertex& v : blob.vertices) {
        Rgba8 c = Rgba8::From(v.color);
        vs.push_back({{v.position.x, v.position.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, vs.data(), static_cast<int>(vs.size()), blob.indices.data(),
                       static_cast<int>(blob.indices.size()));
    Image sdl(kW, kH);
    // Reads whatever is the current target, so it must come before the target is set back to the
    // screen.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, sdl.pixels().data(), kW * 4);
    // The renderer belongs to the device, so it is pointed back at the screen before the texture
    // it was drawing into is destroyed.
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(plain);
    EXPECT_EQ(DifferingPixels(ours, sdl), 0);
}

}  // namespace
}  // namespace eng
