#pragma once
// Draws a sprite at its object's full world placement, for every camera that sees the object's layer.
// Draw order: sorting layer, then order in layer, then farther z first.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Component {
  public:
    ENG_COMPONENT(SpriteRenderer)

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // null: plain

    // The sprite's corners in world units, under the object's transform (empty without a sprite).
    Rect WorldBounds() const;
};

}  // namespace eng
