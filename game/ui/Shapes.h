#pragma once
// The game's artwork drawn at start from simple shapes, so that it is sharp at any size and needs no
// image files: rounded cards and outlines, soft shadows, disks, rings, the hint glow, the miss cross, the
// zoom button's magnifier and background gradients. Edges are anti-aliased by their distance to the
// shape. Shapes are drawn in white where a tint is expected (UI images and sprite renderers multiply by
// their colour).
#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

namespace ui_kit {

// `inset`: how far inside the picture's edge the shape's edge lies. 1 leaves room for the anti-aliased
// rim; 0 runs the fill to the picture's edge (sliced panels).
eng::Image RoundedRect(int w, int h, float radius, eng::Color fill = eng::Color::White(), float inset = 1);
// A rounded rectangle's outline of `thickness` pixels.
eng::Image RoundedOutline(int w, int h, float radius, float thickness);
// A soft shadow: a rounded rectangle `blur` pixels inside the picture's edge, fading out towards it.
eng::Image SoftShadow(int w, int h, float radius, float blur);
// A disk filling the picture, with a rim of another colour when rimWidth > 0.
eng::Image Disk(int px, eng::Color fill = eng::Color::White(), float rimWidth = 0, eng::Color rim = {});
eng::Image Ring(int px, float thickness, eng::Color fill, eng::Color outline);
eng::Image Glow(int px, eng::Color color);
// The hint: a soft glow inside a bright ring with a dark edge, visible on light and dark photos.
eng::Image HintGlow(int px, eng::Color color);
eng::Image Cross(int px, eng::Color fill, eng::Color outline);
eng::Image Magnifier(int px);
// Top colour to bottom colour, for backgrounds that a tint then colours.
eng::Image VerticalGradient(int w, int h, eng::Color top, eng::Color bottom);

}  // namespace ui_kit
