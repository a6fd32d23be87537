/*
 * Creates sprites and converts their pixel rectangle to local units and to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace eng {

// A scale of 0 or less becomes 100, which keeps size() from dividing by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // Measured before the move below, which leaves texture empty.
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

// A 200 by 100 pixel sprite at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
Rect Sprite::LocalBounds() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::UvRect() const {
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    return {rect_.x / tw, rect_.y / th, rect_.w / tw, rect_.h / th};
}

}  // namespace eng
