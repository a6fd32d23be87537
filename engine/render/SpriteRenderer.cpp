/*
 * Finds a sprite's world box from the extremes of its four transformed corners, so a turned sprite
 * gets the upright box around it: a 1 by 1 sprite turned by 45 degrees gives about 1.41 by 1.41.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng {

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    Rect local = sprite->LocalBounds();
    Affine2 m = transform().LocalToWorld();
    const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}),
                             m.Apply({local.xMax(), local.yMax()}), m.Apply({local.x, local.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
