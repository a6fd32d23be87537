#include "engine/platform/UiLocator.h"

#include "engine/core/GameObject.h"

namespace eng {

std::optional<Vec2> UiObjectScreenCentre(std::string_view path, std::string& why) {
    GameObject* object = GameObject::Find(path);
    if (!object) {
        why = "no active object at " + std::string(path);
        return std::nullopt;
    }
    why = std::string(path) + " has no rectangle on screen";
    return std::nullopt;
}

}  // namespace eng
