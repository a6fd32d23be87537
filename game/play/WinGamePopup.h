#pragma once
// The popup of a completed level: shows the finished picture, plays the well-done sound, and a click
// anywhere on it leads on to the next tutorial level while one is unsolved, otherwise to the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class UiImage;
}

class WinGamePopup : public eng::Component, public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(WinGamePopup)

    eng::Ref<eng::UiImage> levelImage;

    void OnPointerClick(eng::PointerEventData& e) override;

  protected:
    void Start() override;
};
