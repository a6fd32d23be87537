#pragma once
// The level selection screen: one pack at a time, its background tinted in the pack's colour, the pack's
// name, and one level button per level. The arrows page through the packs; the current pack and the
// paging rules belong to the level bank, and this screen asks it and animates the result. Every change
// of pack runs the same staged transition: the old buttons shrink away one after the other, colour and
// name cross-fade, the new buttons come in one after the other, the arrows slide back, and only then are
// the gates of both button kinds opened again.
//
// Locked packs: paging forward onto one opens the unlock popup over the screen; once the player has
// earned its reward, OnRewardGrantedHandler unlocks the pack through the bank and shows it. While the
// popup is up the back key is the popup's: it closes the popup and leaves the pack shown as it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/ads/UnlockPopup.h"
#include "game/content/QVRPack.h"
#include "game/menu/LevelButton.h"
#include "game/menu/PackSwitchButton.h"

class LevelSelection : public eng::Component {
  public:
    ENG_COMPONENT(LevelSelection)

    // Timing of the staged transition, in seconds.
    static constexpr float kPreSetupWait = 0.8f;
    static constexpr float kKillStep = 0.05f;
    static constexpr float kAppearStep = 0.05f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kPopupTime = 0.6f;
    static constexpr float kGateWait = 0.1f;
    static constexpr eng::Color kComingSoonGrey{0.66f, 0.66f, 0.66f, 1};

    eng::Ref<eng::GameObject> LevelPreviewPrefab;
    eng::Ref<eng::GameObject> LevelPreviewPanel;
    eng::Ref<PackSwitchButton> PreviousButton;
    eng::Ref<PackSwitchButton> NextButton;
    eng::Ref<eng::UiImage> BackgroundImage;
    eng::Ref<eng::RichTextLabel> PackNameContainer;
    // The unlock popup's template; it carries an UnlockPopup.
    eng::Ref<eng::GameObject> PackUnlockPopup;
    eng::Ref<eng::RectTransform> ComingSoonPopup;
    // Shown on the next arrow while the pack after the current one is locked.
    eng::Ref<eng::GameObject> NextLockBadge;
    bool isComingSoonPopupOpen = false;
    std::vector<eng::Ref<LevelButton>> currentLevelButtons;

    void PreSetup();
    void Setup();
    void FadeBackgroundColor(eng::Color newColor, float fadeDuration);
    void SetBackgroundColor(eng::Color c);
    void FadePackName(const std::string& newName, float fadeDuration);
    void SetPackName(const std::string& newName);
    void BackButtonHandler(const std::string& strarg);
    void OnRewardGrantedHandler();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void SwitchForward();
    void SwitchBackward();
    void ShowComingSoonPopup();
    void CloseComingSoonPopup();
    void OpenUnlockPopup();
    // Removes the shown buttons last to first, each a step later; returns the wait until they are gone.
    float KillShownButtons();
    // Fills the panel with the buttons of `pack`, the pack that was current when the transition began.
    void Build(const std::shared_ptr<QVRPack>& pack);
    void ShowArrows(bool animated);
    void HideArrows(bool animated);
    static void SetGates(bool open);

    int previousHandle_ = 0;
    int nextHandle_ = 0;
    // The unlock popup this screen opened, while it lives.
    eng::Ref<UnlockPopup> unlockPopup_;
};
