/*
 * Derives a control's state from counted presses and hovers, and fades the target graphic's tint
 * towards that state's colour. The pointer handlers only change the counts and call ApplyTint,
 * which starts a fade or, when instant, sets the colour at once. Update moves the fade on.
 * Subclasses that override OnEnable, OnDisable or Update must call these versions too.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: Disabled hides a press, and a press hides a hover.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressCount_ > 0) return SelectionState::Pressed;
    if (hoverCount_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Clears the counts so that a press or hover that never gets its end event cannot survive into
    // the next enable.
    pressCount_ = hoverCount_ = 0;
    ApplyTint(true);
}

void Selectable::Update() {
    // Checked each frame because interactable, the colours and canvas groups can change without a
    // call to this class.
    ApplyTint(false);
    if (fadeElapsed_ < colors.fadeDuration) {
        fadeElapsed_ = std::min(colors.fadeDuration, fadeElapsed_ + Time::deltaTime());
        // The division is sound: the test above lets only a duration greater than the elapsed time
        // through, and that is never negative.
        shownTint_ = Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / colors.fadeDuration);
        if (Graphic* g = targetGraphic.get()) g->SetTint(shownTint_);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    // Counted, not flagged: with two fingers down, lifting one leaves the control Pressed.
    ++pressCount_;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    // An up can arrive after OnDisable cleared the count, so it stops at zero.
    pressCount_ = std::max(0, pressCount_ - 1);
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++hoverCount_;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hoverCount_ = std::max(0, hoverCount_ - 1);
    ApplyTint(false);
}

Color Selectable::TargetTint() const {
    if (transition != SelectableTransition::ColorTint) return Color::White();
    Color c;
    switch (currentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    float k = colors.colorMultiplier;
    // A multiplier above 1 brightens up to the cap: 0.6 times 2 gives 1, not 1.2.
    return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), std::min(1.f, c.a * k)};
}

void Selectable::ApplyTint(bool instant) {
    // A graphic added after the control still becomes its target.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Color target = TargetTint();
    if (instant || colors.fadeDuration <= 0) {
        shownTint_ = fadeFrom_ = fadeTo_ = target;
        // Marks the fade as finished, so Update does not blend over the colour just set.
        fadeElapsed_ = colors.fadeDuration;
        if (Graphic* g = targetGraphic.get()) g->SetTint(shownTint_);
        return;
    }
    // Update calls this every frame; without this return a running fade would restart each time
    // and never get anywhere.
    if (target == fadeTo_) return;
    // Starts from the colour on show, so a change of state in mid-fade does not jump.
    fadeFrom_ = shownTint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
}

}  // namespace eng
