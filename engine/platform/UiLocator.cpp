/*
 * Finds a UI object by scene path or by bare name and returns the centre of its rectangle on
 * screen. Both lookups report failure by returning empty and filling in the reason, which is left
 * untouched on success.
 */
#include "engine/platform/UiLocator.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::optional<Vec2> UiObjectScreenCentre(std::string_view path, std::string& why) {
    GameObject* object = GameObject::Find(path);
    if (!object) {
        why = "no active object at " + std::string(path);
        return std::nullopt;
    }
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        why = std::string(path) + " is not a UI element";
        return std::nullopt;
    }
    return ScreenCenterOf(*rect);
}

namespace {
// Walks the tree depth first. An inactive object ends its branch, so children that are active
// themselves are not counted under it.
void CollectNamed(GameObject& o, std::string_view name, std::vector<RectTransform*>& out) {
    if (!o.activeSelf()) return;
    // A match without a RectTransform is not counted, but its children are still searched.
    if (o.name() == name)
        if (RectTransform* rect = o.GetComponent<RectTransform>()) out.push_back(rect);
    for (const auto& child : o.children()) CollectNamed(*child, name, out);
}
}  // namespace

std::optional<Vec2> NamedUiObjectScreenCentre(std::string_view name, std::string& why) {
    std::vector<RectTransform*> found;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->roots()) CollectNamed(*root, name, found);
    // Two matches fail just as none does, because picking the first would depend on scene order.
    if (found.size() != 1) {
        why = std::to_string(found.size()) + " active UI objects named " + std::string(name) +
              " (expected exactly one)";
        return std::nullopt;
    }
    return ScreenCenterOf(*found.front());
}

}  // namespace eng
