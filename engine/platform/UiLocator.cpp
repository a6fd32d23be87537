#include "engine/platform/UiLocator.h"

#include "engine/core/GameObject.h"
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

}  // namespace eng
