#include "engine/physics/PolygonCollider2D.h"

namespace eng {

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    if (points.size() < 3) return false;
    // Count the edges a ray towards +x crosses; an odd count means inside.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace eng
