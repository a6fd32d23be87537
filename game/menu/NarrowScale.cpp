#include "game/menu/NarrowScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

void NarrowScale::Awake() {
    if (auto* rt = gameObject().GetComponent<eng::RectTransform>()) authored_ = rt->anchoredPosition();
    Apply();
}

void NarrowScale::Apply() {
    int narrow = eng::Screen::height() > eng::Screen::width() ? 1 : 0;
    // Only on a change of shape: the group is left alone (and not redrawn) otherwise.
    if (narrow == shown_) return;
    shown_ = narrow;
    float k = narrow ? scale : 1.f;
    transform().localScale = {k, k, 1};
    if (auto* rt = gameObject().GetComponent<eng::RectTransform>())
        rt->SetAnchoredPosition(narrow ? authored_ + offset : authored_);
}
