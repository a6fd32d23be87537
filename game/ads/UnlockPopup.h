#pragma once
// The offer to unlock the next pack for watching a rewarded advertisement. The level selection screen
// creates it and adds its handler to OnUnlocked. It opens in the ready state when an advertisement is
// loaded, else waiting (its notice shown, the watch button off) until one has loaded; it never goes back
// from ready to waiting. It closes itself with its PopupTween on the back button or the back key, when
// the advertisement fails to show, and once the reward has been earned, after telling its handlers.
// From the moment its closing begins it does nothing more, so a late reward unlocks nothing twice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/PopupTween.h"

class UnlockPopup : public eng::Component {
  public:
    ENG_COMPONENT(UnlockPopup)
    // Copies start with no handlers: they belong to whoever created the popup.
    UnlockPopup(const UnlockPopup& o)
        : eng::Component(o),
          popupTween(o.popupTween),
          errorMessage(o.errorMessage),
          BackButton(o.BackButton),
          WatchButton(o.WatchButton),
          PackName(o.PackName) {}
    UnlockPopup() = default;

    using UnlockAction = eng::UiEvent<>;

    eng::Ref<PopupTween> popupTween;
    eng::Ref<eng::GameObject> errorMessage;
    eng::Ref<eng::Button> BackButton;
    eng::Ref<eng::Button> WatchButton;
    // Names the pack on offer.
    eng::Ref<eng::TextLabel> PackName;
    UnlockAction OnUnlocked;
    bool isInErrorState = false;

    void SetPackName(const std::string& name);
    void OnWatchButtonPressed();
    void OnBackButtonPressed();
    void OnCloseRewardPopup(const std::string& strarg);
    void OnRewardGranted(const std::string& strarg);
    bool closing() const { return closing_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void ShowReady();
    void ShowWaiting();
    bool closing_ = false;
    bool rewarded_ = false;
};
