/*
 * Folds the settings of the enabled groups on an object and its ancestors into one answer. The
 * queries share ForEachGroup, and each passes a callback whose return value says whether to go on
 * climbing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {

// Walks the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Groups at 0.5 and 0.4 give 0.2; without a group the result stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        // The first group that refuses ends the walk, so a permissive parent cannot overturn it.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace eng
