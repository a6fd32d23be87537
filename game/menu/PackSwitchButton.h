#pragma once
// An arrow of the level selection screen that pages to the previous or next pack. It slides between a
// hidden (off screen) and a visible position, shrinks while pressed, and raises OnClicked on a click that
// passes the gate. One gate is shared by both arrows (and obeyed by the back key): a click closes it, and
// only AllowInteraction(true) opens it again, once the screen has finished its transition.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

class PackSwitchButton : public eng::Component,
                         public eng::PointerDownHandler,
                         public eng::PointerUpHandler,
                         public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(PackSwitchButton)

    eng::Vec3 hiddenPosition;
    eng::Vec3 visiblePosition;
    float movementDuration = 0.35f;
    eng::Ease movementEaseType = eng::Ease::OutCubic;
    bool isForwardButton = false;
    float neutralScale = 1;
    float pressedScale = 0.88f;
    float scaleTime = 0.1f;
    eng::Ease scaleEaseType = eng::Ease::OutQuad;
    static inline bool recentlyClicked = false;
    eng::Ref<eng::RectTransform> rectTransform;
    // Subscribers get a handle back for unsubscribing.
    eng::UiEvent<> OnClicked;

    void Hide(bool animated) { MoveTo(hiddenPosition, animated); }
    void Show(bool animated) { MoveTo(visiblePosition, animated); }
    void AnimatePressDown();
    void AnimateReturnToNeutral();
    void ProcessClick();
    static void AllowInteraction(bool interactionAllowed) { recentlyClicked = !interactionAllowed; }
    static bool IsInteractionAllowed() { return !recentlyClicked; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

  protected:
    void Awake() override;

  private:
    void MoveTo(eng::Vec3 target, bool animated);
};
