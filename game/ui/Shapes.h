#pragma once
// The game's artwork drawn at start from simple shapes, so that it is sharp at any size and needs no
// image files: rounded cards and outlines, soft shadows, disks, rings, the hint glow, the miss cross, the
// zoom button's magnifier and background gradients. Edges are anti-aliased by their distance to the
// shape. Shapes are drawn in white where a tint is expected (UI images and sprite renderers multiply by
// their colour).
#include <functional>

#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

namespace ui_kit {

// A shape's picture, of a known size, drawn when it is first needed: a sprite made from it (Sprites.h)
// is drawn the first time it shows, so the shapes of pages and templates never opened cost nothing.
// Used as an image, it is drawn at once.
class Drawing {
  public:
    Drawing(int width, int height, std::function<eng::Image()> draw)
        : width_(width), height_(height), draw_(std::move(draw)) {}
    int width() const { return width_; }
    int height() const { return height_; }
    eng::Image Draw() const { return draw_(); }
    operator eng::Image() const { return Draw(); }
    // The drawing function, for a texture to call when its pixels are first needed.
    const std::function<eng::Image()>& drawing() const { return draw_; }

  private:
    int width_, height_;
    std::function<eng::Image()> draw_;
};

// `inset`: how far inside the picture's edge the shape's edge lies. 1 leaves room for the anti-aliased
// rim; 0 runs the fill to the picture's edge (sliced panels).
Drawing RoundedRect(int w, int h, float radius, eng::Color fill = eng::Color::White(), float inset = 1);
// A rounded rectangle's outline of `thickness` pixels.
Drawing RoundedOutline(int w, int h, float radius, float thickness);
// A soft shadow: a rounded rectangle `blur` pixels inside the picture's edge, fading out towards it.
Drawing SoftShadow(int w, int h, float radius, float blur);
// A disk filling the picture, with a rim of another colour when rimWidth > 0.
Drawing Disk(int px, eng::Color fill = eng::Color::White(), float rimWidth = 0, eng::Color rim = {});
Drawing Ring(int px, float thickness, eng::Color fill, eng::Color outline);
Drawing Glow(int px, eng::Color color);
// The hint: a soft glow inside a bright ring with a dark edge, visible on light and dark photos.
Drawing HintGlow(int px, eng::Color color);
Drawing Cross(int px, eng::Color fill, eng::Color outline);
Drawing Magnifier(int px);
// Top colour to bottom colour, for backgrounds that a tint then colours.
Drawing VerticalGradient(int w, int h, eng::Color top, eng::Color bottom);

}  // namespace ui_kit
