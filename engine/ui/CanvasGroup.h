#pragma once
// Settings for a whole subtree of UI: alpha multiplies into every graphic below, interactable gates
// buttons and toggles, blocksRaycasts lets pointers pass through. A group with ignoreParentGroups
// stops the groups above it from taking part.
#include "engine/core/Component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
  public:
    ENG_COMPONENT(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and above it make of it.
    static float AlphaOf(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace eng
