/*
 * Awake looks up the RectTransform once, and Square then copies one side's length to the other;
 * without a RectTransform it does nothing.
 */
#include "game/ui/SquareButton.h"

#include "engine/core/GameObject.h"

void SquareButton::Awake() {
    rt = gameObject().GetComponent<eng::RectTransform>();
    Square();
}

void SquareButton::Square() {
    eng::RectTransform* r = rt.get();
    if (!r) return;
    const eng::Vec2 size = r->size();
    if (adjustWidth)
        r->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, size.y);
    else
        r->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, size.x);
}
