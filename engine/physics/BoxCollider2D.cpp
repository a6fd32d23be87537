/*
 * Tests a point against half the box's size, ignoring the size's sign.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    return std::abs(p.x) <= std::abs(size.x) / 2 && std::abs(p.y) <= std::abs(size.y) / 2;
}

}  // namespace eng
