/*
 * Draws shapes by working out, at each pixel's centre, how much of the pixel is covered. A public
 * function gives a coverage formula based on distance, Shape clamps the result into alpha, and
 * ToSprite wraps the image. A formula of 0.5 - d spreads an edge over one pixel: d = -0.5 is full,
 * 0 is half and 0.5 is empty. VerticalGradient writes its pixels directly, and Icon loads a file
 * instead.
 */
#include "game/menu/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "game/core/ResourceLoader.h"

namespace MenuArt {
namespace {

using eng::Color;

// Signed distance in pixels to a rounded rectangle of half size (hw, hh) centred at (cx, cy).
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Near a corner both q values are positive and their length counts; elsewhere the larger one
    // alone decides. Halfway along the right side qx = r, so the result is 0; further in it is
    // negative.
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

// Fills each pixel with `fill` at the alpha the coverage function gives for its centre.
eng::Image Shape(int w, int h, Color fill, const std::function<float(float, float)>& coverage) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f) * fill.a;
            if (a > 0) img.SetPixel(x, y, eng::Rgba8::From({fill.r, fill.g, fill.b, a}));
        }
    return img;
}

// 100 pixels per unit: a sliced border of b pixels is b canvas units wide.
std::shared_ptr<eng::Sprite> ToSprite(eng::Image img) {
    return eng::Sprite::Create(std::make_shared<eng::Texture>(std::move(img)), 100.f);
}

}  // namespace

std::shared_ptr<eng::Sprite> RoundedRect(int w, int h, float radius, Color fill) {
    return ToSprite(Shape(w, h, fill, [=](float x, float y) {
        return 0.5f - RoundedBox(x, y, w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1, radius);
    }));
}

std::shared_ptr<eng::Sprite> RoundedOutline(int w, int h, float radius, float thickness) {
    return ToSprite(Shape(w, h, Color::White(), [=](float x, float y) {
        float d = RoundedBox(x, y, w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1, radius);
        // Folds the distance about the middle of the line: with a thickness of 4, d = -2 gives -2
        // and full coverage, while d = 0 and d = -4 both give 0, the line's two edges.
        return 0.5f - (std::fabs(d + thickness / 2) - thickness / 2);
    }));
}

std::shared_ptr<eng::Sprite> Disk(int px, Color fill) {
    return ToSprite(Shape(px, px, fill, [=](float x, float y) {
        return 0.5f - (std::hypot(x - px / 2.f, y - px / 2.f) - (px / 2.f - 1));
    }));
}

std::shared_ptr<eng::Sprite> SoftShadow(int w, int h, float radius, float blur) {
    return ToSprite(Shape(w, h, Color::White(), [=](float x, float y) {
        float d = RoundedBox(x, y, w / 2.f, h / 2.f, w / 2.f - blur, h / 2.f - blur, radius);
        float t = std::clamp(1 - d / blur, 0.f, 1.f);
        return t * t * (3 - 2 * t);
    }));
}

std::shared_ptr<eng::Sprite> VerticalGradient(int h, Color top, Color bottom) {
    eng::Image img(4, h);
    for (int y = 0; y < h; ++y) {
        // A single row takes `top`, which avoids a division by zero.
        float v = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
        Color c{top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v,
                top.b + (bottom.b - top.b) * v, top.a + (bottom.a - top.a) * v};
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, eng::Rgba8::From(c));
    }
    return ToSprite(img);
}

std::shared_ptr<eng::Sprite> Icon(const char* name) {
    return ResourceLoader::LoadSprite(std::string("ui/icons/") + name);
}

}  // namespace MenuArt
