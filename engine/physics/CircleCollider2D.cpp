/*
 * Tests a point by comparing squared distances, avoiding a square root.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
    return Vec2::Dot(p, p) <= radius * radius;
}

}  // namespace eng
