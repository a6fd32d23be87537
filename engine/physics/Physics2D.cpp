/*
 * Finds the colliders under a point. Colliders are appended to one list as they register, and both
 * public queries walk it backwards through Query, so the latest come first. The callback given to
 * Query decides whether the walk stops at a hit or goes on.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {
struct Registry {
    std::vector<Ref<Collider2D>> colliders;  // in wake order, oldest first
    long nextOrder = 1;
};

Registry& registry() {
    return EngineState<Registry>();
}

bool Queryable(const Collider2D& c, int layerMask) {
    const GameObject& o = c.gameObject();
    if (!c.isActiveAndEnabled() || o.isTemplate()) return false;
    if (c.isTrigger && !Physics2D::queriesHitTriggers) return false;
    // The range check comes first because shifting by a negative count or by 32 is undefined.
    // Layer 3 needs bit 8 in the mask.
    return o.layer >= 0 && o.layer < 32 && (layerMask & (1 << o.layer)) != 0;
}

// Calls hit(collider) for each collider containing the point, newest first, until hit returns false.
template <class Hit>
void Query(Vec2 point, int layerMask, Hit hit) {
    auto& list = registry().colliders;
    // Handles of colliders from an unloaded scene read empty; drop them as we pass.
    std::erase_if(list, [](const Ref<Collider2D>& r) { return !r; });
    // Empty handles are gone by now, so the loop can use each pointer without a null check.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Collider2D* c = it->get();
        if (Queryable(*c, layerMask) && c->OverlapPoint(point) && !hit(c)) return;
    }
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint, int layerMask) {
    Collider2D* found = nullptr;
    Query(worldPoint, layerMask, [&](Collider2D* c) {
        found = c;
        // Stopping at the first hit is what makes the newest collider win.
        return false;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint, int layerMask) {
    std::vector<Collider2D*> hits;
    Query(worldPoint, layerMask, [&](Collider2D* c) {
        hits.push_back(c);
        return true;
    });
    return hits;
}

long Physics2D::Register(Collider2D& collider) {
    auto& r = registry();
    r.colliders.emplace_back(&collider);
    // Numbers start at 1 and are not reused after Unregister, so a later collider gets a higher
    // one.
    return r.nextOrder++;
}

void Physics2D::Unregister(Collider2D& collider) {
    std::erase_if(registry().colliders, [&](const Ref<Collider2D>& r) { return r.get() == &collider; });
}

}  // namespace eng
