/*
 * Turns pointer events on an arrow into a scale effect, a click sound and OnClicked, and slides
 * the arrow between its two positions. The static recentlyClicked is the gate that presses and
 * clicks look at; ProcessClick closes it and then tells the subscribers.
 */
#include "game/menu/PackSwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/menu/ButtonEffects.h"

void PackSwitchButton::Awake() {
    rectTransform = gameObject().GetComponent<eng::RectTransform>();
}

// Only x and y of the target count. A call for the position the arrow already has starts no tween.
void PackSwitchButton::MoveTo(eng::Vec3 target, bool animated) {
    eng::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    eng::Vec2 at = rect->anchoredPosition();
    eng::Vec2 to{target.x, target.y};
    if (at.x == to.x && at.y == to.y) return;
    if (!animated) {
        rect->SetAnchoredPosition(to);
        return;
    }
    // The tween's callbacks hold a Ref and test it, since the rect may be destroyed while the
    // slide runs.
    eng::Ref<eng::RectTransform> r(rect);
    eng::Sequence::Create()
        .Append(eng::Tween::To<eng::Vec2>([r] { return r ? r->anchoredPosition() : eng::Vec2{}; },
                                          [r](eng::Vec2 v) {
                                              if (r) r->SetAnchoredPosition(v);
                                          },
                                          to, movementDuration)
                    .SetEase(movementEaseType))
        .SetLink(gameObject());
}

void PackSwitchButton::AnimatePressDown() {
    button_effects::ScaleTo(gameObject(), pressedScale, scaleTime, scaleEaseType);
}

void PackSwitchButton::AnimateReturnToNeutral() {
    button_effects::ScaleTo(gameObject(), neutralScale, scaleTime, scaleEaseType);
}

void PackSwitchButton::ProcessClick() {
    // Closed before the event goes out: a subscriber may call AllowInteraction(true) during
    // Invoke, and setting the flag afterwards would undo that.
    recentlyClicked = true;
    OnClicked.Invoke();
}

void PackSwitchButton::OnPointerDown(eng::PointerEventData&) {
    if (!recentlyClicked) AnimatePressDown();
}

void PackSwitchButton::OnPointerUp(eng::PointerEventData&) {
    AnimateReturnToNeutral();
}

void PackSwitchButton::OnPointerClick(eng::PointerEventData&) {
    // The sound answers every tap, also while a transition keeps the arrows shut.
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    if (recentlyClicked) return;
    AnimateReturnToNeutral();
    ProcessClick();
}
