/*
 * Passes a click on to the onClick listeners once both guards let it through.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& e) {
    if (!IsPrimary(e) || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
