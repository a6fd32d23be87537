#pragma once
// Point queries against the 2D colliders of the loaded scenes. A collider is hit when it is enabled, on
// an object active in the hierarchy, on a layer in the mask, and the point lies inside its shape.
// When several are hit, the one that woke last wins (normally the one added last): OverlapPoint
// returns it, and OverlapPointAll lists every hit in that order, newest first.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;

class Physics2D {
  public:
    static constexpr int kAllLayers = ~0;
    // Trigger colliders are hit too unless this is off.
    static inline bool queriesHitTriggers = true;

    static Collider2D* OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, int layerMask = kAllLayers);

    // Colliders sign in when they wake and out when destroyed; Register returns the wake order.
    static long Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
};

}  // namespace eng
