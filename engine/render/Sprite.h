#pragma once
// A rectangle of a texture placed in world units: `pixelsPerUnit` texture pixels make one unit, and the
// pivot (0..1 over the rectangle, y up: (0,0) bottom-left, (0.5,0.5) the centre) sits at the object's origin.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Sprite {
  public:
    // `rect` is in texture pixels, origin top-left as the texture stores them.
    Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f);
    // Null when there is no texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Size in world units.
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // The rectangle in the object's local units (y up), pivot at the origin.
    Rect LocalBounds() const;
    // The rectangle as texture coordinates 0..1 (v down).
    Rect UvRect() const;

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace eng
