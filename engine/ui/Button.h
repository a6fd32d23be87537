#pragma once
// A push button: a click (press and release over it) calls the onClick listeners while it is
// interactable. Its target graphic takes the state colours of Selectable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
  public:
    ENG_COMPONENT(Button)

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
