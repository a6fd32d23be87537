/*
 * Sends clicks and both setters through Set, which applies the group's rule, updates the check
 * mark, lets the group turn the others off and then calls the listeners. The toggle is registered
 * with its group only while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group();
    if (!on && g && g->enabled() && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The last toggle on in a group that may not be all off stays on.
        bool othersOn = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) othersOn = true;
        // Refused: the value stays on and no listener runs.
        if (!othersOn) return;
    }
    // Must be set before NotifyToggleOn: the others turning off look for another toggle that is
    // on, and would refuse if this one still read off.
    isOn_ = on;
    ShowGraphic();
    // The other toggles' listeners hear "off" before this toggle's own hear "on".
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    // An inactive toggle only stores the group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!IsPrimary(e) || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) {
        Color t = g->tint();
        // Only the tint's alpha changes, so the graphic's object stays active while hidden.
        t.a = isOn_ ? 1.f : 0.f;
        g->SetTint(t);
    }
}

}  // namespace eng
