#pragma once
// The menu's artwork, drawn at start from simple shapes (anti-aliased by their distance to the edge) so
// that it is sharp at any size and matches the level scene's rounded look: rounded cards, disks, outlines
// and the background gradient. Shapes are drawn in white where a tint is expected.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace MenuArt {

std::shared_ptr<eng::Sprite> RoundedRect(int w, int h, float radius, eng::Color fill = eng::Color::White());
// A rounded rectangle's outline of `thickness` pixels.
std::shared_ptr<eng::Sprite> RoundedOutline(int w, int h, float radius, float thickness);
std::shared_ptr<eng::Sprite> Disk(int px, eng::Color fill = eng::Color::White());
// A soft shadow: a rounded rectangle `blur` pixels inside the picture's edge, fading out towards it.
std::shared_ptr<eng::Sprite> SoftShadow(int w, int h, float radius, float blur);
std::shared_ptr<eng::Sprite> VerticalGradient(int h, eng::Color top, eng::Color bottom);
// A sprite from a file under the resources' "ui/icons/" folder; null when it is missing.
std::shared_ptr<eng::Sprite> Icon(const char* name);

}  // namespace MenuArt
