#pragma once
// The level scene's own artwork, drawn at start from simple shapes so that it is sharp at any size and
// needs no image files: the found ring, the hint glow, the miss cross, the found-count lights, the
// magnifier of the zoom button and rounded panels. Shapes are anti-aliased by their distance to the edge.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

namespace eng {
class Sprite;
}

namespace LevelArt {

// Drawn in white where a tint is expected (UI images and sprite renderers multiply by their colour).
eng::Image Ring(int px, float thickness, eng::Color fill, eng::Color outline);
eng::Image Glow(int px, eng::Color color);
// The hint: a soft glow inside a bright ring with a dark edge, visible on light and dark photos.
eng::Image HintGlow(int px, eng::Color color);
eng::Image Cross(int px, eng::Color fill, eng::Color outline);
eng::Image Disk(int px, eng::Color fill, float rimWidth = 0, eng::Color rim = {});
eng::Image Magnifier(int px);
eng::Image RoundedRect(int w, int h, float radius, eng::Color fill);
// Top colour to bottom colour, for backgrounds that a tint then colours.
eng::Image VerticalGradient(int w, int h, eng::Color top, eng::Color bottom);

// A sprite over the whole image, centred, sized `units` wide in the world.
std::shared_ptr<eng::Sprite> MakeSprite(eng::Image image, float units = 1);

}  // namespace LevelArt
