#pragma once
// Sprites for scene builders: drawn shapes made into sprites, and the icons shipped under "ui/icons/".
#include <memory>

#include "engine/gfx/Image.h"
#include "engine/render/Sprite.h"
#include "game/ui/Shapes.h"

namespace ui_kit {

// A sprite over the whole image, centred, sized `units` wide in the world (or, on a UI image, with
// width / units pixels per unit for its sliced border).
std::shared_ptr<eng::Sprite> WorldSprite(eng::Image image, float units = 1);
// A sprite at 100 pixels per unit: a sliced border of b pixels is b canvas units wide.
std::shared_ptr<eng::Sprite> CanvasSprite(eng::Image image);
// The same for a shape, whose pixels are drawn the first time the sprite shows.
std::shared_ptr<eng::Sprite> WorldSprite(const Drawing& drawing, float units = 1);
std::shared_ptr<eng::Sprite> CanvasSprite(const Drawing& drawing);
// A sprite from a file under the resources' "ui/icons/" folder; null when it is missing. An icon shown
// in several places at once is decoded once.
std::shared_ptr<eng::Sprite> Icon(const char* name);

}  // namespace ui_kit
