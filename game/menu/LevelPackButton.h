#pragma once
// One pack on the menu's pack strip: the pack's colour on its coloured parts and its name on its named
// parts. It slides in from the right after its wait, shrinks while pressed, and a click throws off a
// growing, fading copy of its highlight and opens the pack's levels 0.75 s later. One gate is shared by
// every pack button: while a click is being processed all of them ignore the pointer. The announcements
// use the same button as a display only (MakeUnclickable).
//
// The strip also shows the pack's preview level's thumbnail on the button, when it has a place for it.
// A locked pack shows its lock part and opens nothing: a click only gives the button a short shake, so
// that the strip never leads past the unlock offer of the level selection screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiImage.h"

class LevelPackButton : public eng::Component,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler,
                        public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(LevelPackButton)

    // From a click to the pack's levels; also how long the gate stays closed.
    static constexpr float kOpenDelay = 0.75f;
    // How far right of its place a button waits before it slides in.
    static constexpr float kSlideDistance = 2000;

    // Shown while the button is edited in an authoring tool; not used at run time.
    std::string packDisplayName;
    eng::Color mainColor = eng::Color::White();
    std::vector<eng::Ref<eng::GameObject>> colorizedGameObjects;
    std::vector<eng::Ref<eng::GameObject>> namedGameObjects;
    eng::Ref<eng::GameObject> activationObject;
    float tweenTime = 0.5f;
    eng::Ease easeType = eng::Ease::OutCubic;
    float neutralScale = 1;
    float pressedScale = 0.92f;
    float scaleTime = 0.1f;
    eng::Ease scaleEaseType = eng::Ease::OutQuad;
    static inline bool recentlyClicked = false;
    bool viewOnly = false;
    std::string packID;
    // Shows the pack's preview picture when the strip sets one; optional.
    eng::Ref<eng::UiImage> previewImageHolder;
    // Shown while the pack is locked; optional.
    eng::Ref<eng::GameObject> lockedObject;
    bool locked = false;

    void Initialize(float delay);
    void SetPackID(const std::string& id) { packID = id; }
    void SetPackValues(eng::Color c, const std::string& displayName);
    void SetLocked(bool isLocked);
    void AnimatePressDown();
    void AnimateReturnToNeutral();
    void AnimateActivation();
    void ProcessClick();
    void MakeUnclickable() { viewOnly = true; }
    // The pack's preview picture (the thumbnail of its preview level) into previewImageHolder, when the
    // button has one; a pack the bank does not hold, or a missing thumbnail, leaves it blank with a warning.
    void ShowPackPicture(const std::string& id);

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

  private:
    bool Ignores() const { return recentlyClicked || viewOnly; }
    void Shake();
};
