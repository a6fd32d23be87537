/*
 * Runs the screen as chained sequences and keeps no current pack of its own: Setup reads it from
 * the bank each time, so a switch changes the bank first and calls Setup after. Start runs
 * PreSetup at once and Setup after a wait. Setup clears the old buttons, waits for them, and then
 * runs Build, ShowArrows and SetGates in that order. Paging forward with no next pack available
 * shows the coming-soon popup and leaves the bank where it is.
 */
#include "game/menu/LevelSelection.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/ads/ZqAdManager.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"

namespace {

// Pack names are keys of the text table too, so they show in the device language.
std::string Translated(const std::string& text) {
    LangManager* lang = LangManager::instance.get();
    return lang ? lang->GetString(text) : text;
}

// The pack after the current one, the one the unlock popup offers; null at the last pack.
std::shared_ptr<QVRPack> NextPack(const LevelBank& bank) {
    const auto& packs = bank.GetAllPacks();
    auto current = bank.GetCurrentPack();
    auto at = std::find(packs.begin(), packs.end(), current);
    // Packs are matched by pointer, not by ID. A current pack that is not in the list gives null
    // too, and that test must come first, since at + 1 is not valid at the end.
    if (at == packs.end() || at + 1 == packs.end()) return nullptr;
    return *(at + 1);
}
}  // namespace

void LevelSelection::OnEnable() {
    eng::Ref<LevelSelection> self(this);
    if (PackSwitchButton* previous = PreviousButton.get())
        previousHandle_ = previous->OnClicked.AddListener([self] {
            if (self) self->SwitchBackward();
        });
    if (PackSwitchButton* next = NextButton.get())
        nextHandle_ = next->OnClicked.AddListener([self] {
            if (self) self->SwitchForward();
        });
}

void LevelSelection::OnDisable() {
    if (PackSwitchButton* previous = PreviousButton.get())
        previous->OnClicked.RemoveListener(previousHandle_);
    if (PackSwitchButton* next = NextButton.get()) next->OnClicked.RemoveListener(nextHandle_);
    previousHandle_ = nextHandle_ = 0;
}

void LevelSelection::Start() {
    PreSetup();
    eng::Ref<LevelSelection> self(this);
    // The wait is as long as the intro spring of PreSetup, 0.8 seconds, so Setup begins when the
    // background has its full width.
    eng::Sequence::Create()
        .PrependInterval(kPreSetupWait)
        .AppendCallback([self] {
            if (self) self->Setup();
        })
        .SetLink(gameObject());
    // Have an advertisement ready by the time the player reaches a locked pack.
    if (ZqAdManager* ads = ZqAdManager::instance(); ads && !ads->IsRewardedAdLoaded())
        ads->RequestAndLoadRewardedAd();
}

void LevelSelection::Update() {
    if (eng::Input::GetKeyUp(eng::Key::Escape)) BackButtonHandler("");
}

void LevelSelection::PreSetup() {
    LevelBank* bank = LevelBank::Instance();
    std::shared_ptr<QVRPack> pack = bank ? bank->GetCurrentPack() : nullptr;
    HideArrows(false);
    for (auto it = currentLevelButtons.rbegin(); it != currentLevelButtons.rend(); ++it)
        if (LevelButton* b = it->get()) b->Kill(0);
    currentLevelButtons.clear();
    if (pack) SetBackgroundColor(pack->packColor);
    SetPackName("");
    if (bank && !bank->WasIntroSeen()) {
        bank->SetIntroSeen();
        // The background springs open sideways over the intro.
        if (eng::UiImage* background = BackgroundImage.get()) {
            eng::Transform& t = background->transform();
            eng::Vec3 authored = t.localScale;
            t.localScale = {0, 1, 1};
            eng::Sequence::Create()
                .Append(eng::Tween::LocalScale(t, authored, kPreSetupWait).SetEase(eng::Ease::OutBounce))
                .SetLink(background->gameObject());
        }
    }
}

// With ten buttons the last one starts at 9 * 0.05 = 0.45 seconds, so the wait is the shrink time
// plus 0.65. An empty list returns early, before the unsigned n - 1 could wrap round.
float LevelSelection::KillShownButtons() {
    const size_t n = currentLevelButtons.size();
    if (n == 0) return 0;
    float delay = 0;
    for (auto it = currentLevelButtons.rbegin(); it != currentLevelButtons.rend(); ++it) {
        if (LevelButton* b = it->get()) b->Kill(delay);
        delay += kKillStep;
    }
    currentLevelButtons.clear();
    return LevelButton::kShrinkTime + static_cast<float>(n - 1) * kKillStep + 0.2f;
}

void LevelSelection::Setup() {
    LevelBank* bank = LevelBank::Instance();
    std::shared_ptr<QVRPack> pack = bank ? bank->GetCurrentPack() : nullptr;
    HideArrows(true);
    SetGates(false);
    float wait = KillShownButtons();
    // Opening the popup has already cleared the buttons, so the wait grows from zero to the 0.6
    // seconds the popup takes to close.
    if (isComingSoonPopupOpen) {
        CloseComingSoonPopup();
        wait += kPopupTime;
    }
    if (!LevelPreviewPrefab) {
        eng::Log::Info("Error. No LevelPreviewPrefab found!");
        return;
    }
    // The blanking takes 0.5 seconds and must end before Build starts its own fade of the same
    // label. On a shorter wait it is left out, and Build fades the old name straight into the new
    // one.
    if (wait > 0.5f) FadePackName(" ", kFadeTime);
    eng::Ref<LevelSelection> self(this);
    eng::Sequence::Create()
        .PrependInterval(wait)
        .AppendCallback([self, pack] {
            if (self) self->Build(pack);
        })
        .AppendCallback([self] {
            if (self) self->ShowArrows(true);
        })
        .AppendInterval(kGateWait)
        .AppendCallback([] { SetGates(true); })
        .SetLink(gameObject());
}

void LevelSelection::Build(const std::shared_ptr<QVRPack>& pack) {
    LevelBank* bank = LevelBank::Instance();
    // Set ahead of the early return, so the badge follows the bank even when there is no pack to
    // build.
    if (NextLockBadge)
        NextLockBadge->SetActive(bank && bank->IsNextPackAvailable() && !bank->IsNextPackUnlocked());
    if (!pack || !BackgroundImage || !PackNameContainer || !LevelPreviewPrefab) return;
    FadeBackgroundColor(pack->packColor, kFadeTime);
    FadePackName(Translated(pack->packName), kFadeTime);
    // Button i comes in after i * 0.05 seconds, so the fourth waits 0.15. A null level still gets
    // a button, in the unseen state, and keeps its place in the order.
    for (size_t i = 0; i < pack->levels.size(); ++i) {
        const auto& level = pack->levels[i];
        eng::GameObject& copy = eng::GameObject::Instantiate(*LevelPreviewPrefab, LevelPreviewPanel.get());
        // Named after its level, so that scripts and the object overlay can tell the buttons apart.
        if (level) copy.SetName("LevelButton_" + level->levelID);
        LevelButton* button = copy.GetComponent<LevelButton>();
        if (!button) {
            eng::Log::Info("Error initializing level preview button. No LevelButton component found!");
            continue;
        }
        button->Initialize(static_cast<float>(i) * kAppearStep);
        button->SetLevelData(level);
        button->SetState(level && bank ? bank->GetLevelState(level->levelID) : LevelState::unseen);
        currentLevelButtons.emplace_back(button);
    }
}

// The branches that start no transition open the pack gate themselves, as no later callback will
// do it for them.
void LevelSelection::SwitchForward() {
    LevelBank* bank = LevelBank::Instance();
    if (!bank) {
        PackSwitchButton::AllowInteraction(true);
        return;
    }
    if (!bank->IsNextPackAvailable()) {
        ShowComingSoonPopup();
    } else if (bank->IsNextPackUnlocked()) {
        bank->SwitchToNextPack();
        Setup();
    } else {
        OpenUnlockPopup();
        PackSwitchButton::AllowInteraction(true);
    }
}

void LevelSelection::OnRewardGrantedHandler() {
    if (LevelBank* bank = LevelBank::Instance()) bank->UnlockNextPackAndSwitch();
    Setup();
}

void LevelSelection::SwitchBackward() {
    // The coming-soon popup stands one step past the last pack, while the bank still holds that
    // pack as current. Going back from it therefore only runs Setup, which closes the popup and
    // rebuilds the pack; moving the bank as well would skip one.
    if (!isComingSoonPopupOpen)
        if (LevelBank* bank = LevelBank::Instance()) bank->SwitchToPreviousPack();
    Setup();
}

void LevelSelection::BackButtonHandler(const std::string&) {
    // With the unlock popup up, the key closes the popup; paging away under it would make its reward
    // unlock the pack after another one.
    if (unlockPopup_) return;
    // A shut gate means a transition is still running, and paging now would start a second one
    // over it.
    if (PackSwitchButton::IsInteractionAllowed()) SwitchBackward();
}

void LevelSelection::ShowComingSoonPopup() {
    isComingSoonPopupOpen = true;
    HideArrows(true);
    SetGates(false);
    float wait = KillShownButtons();
    FadeBackgroundColor(kComingSoonGrey, kFadeTime);
    FadePackName(" ", kFadeTime);
    eng::Sequence seq = eng::Sequence::Create().PrependInterval(wait);
    if (eng::RectTransform* popup = ComingSoonPopup.get()) {
        popup->gameObject().SetActive(true);
        popup->transform().localScale = {0, 0, 0};
        seq.Append(eng::Tween::LocalScale(popup->transform(), 1.f, kPopupTime).SetEase(eng::Ease::OutBack));
    }
    eng::Ref<PackSwitchButton> previous = PreviousButton;
    // Only the back arrow returns and only the pack gate opens, as there is nothing further on and
    // no level button is shown.
    seq.AppendCallback([previous] {
           if (previous) previous->Show(true);
           PackSwitchButton::AllowInteraction(true);
       })
        .SetLink(gameObject());
}

// The flag drops at once, though the popup shrinks for 0.6 seconds more and is deactivated only at
// zero size. Setup adds that time to its wait so that the new buttons do not come in under it.
void LevelSelection::CloseComingSoonPopup() {
    isComingSoonPopupOpen = false;
    eng::RectTransform* popup = ComingSoonPopup.get();
    if (!popup) return;
    eng::Ref<eng::GameObject> object(&popup->gameObject());
    eng::Sequence::Create()
        .Append(eng::Tween::LocalScale(popup->transform(), 0.f, kPopupTime).SetEase(eng::Ease::OutQuad))
        .AppendCallback([object] {
            if (object) object->SetActive(false);
        })
        .SetLink(popup->gameObject());
}

// While unlockPopup_ refers to a live popup, another call does nothing. The reward comes back
// later through OnUnlocked, which leads to OnRewardGrantedHandler.
void LevelSelection::OpenUnlockPopup() {
    if (unlockPopup_) return;
    if (!PackUnlockPopup) {
        eng::Log::Info("Error. No PackUnlockPopup found!");
        return;
    }
    eng::GameObject& copy = eng::GameObject::Instantiate(*PackUnlockPopup);
    UnlockPopup* popup = copy.GetComponent<UnlockPopup>();
    if (!popup) {
        eng::Log::Info("Error. The PackUnlockPopup has no UnlockPopup component!");
        return;
    }
    if (LevelBank* bank = LevelBank::Instance())
        if (auto next = NextPack(*bank)) popup->SetPackName(Translated(next->packName));
    eng::Ref<LevelSelection> self(this);
    popup->OnUnlocked.AddListener([self] {
        if (self) self->OnRewardGrantedHandler();
    });
    unlockPopup_ = popup;
}

void LevelSelection::FadeBackgroundColor(eng::Color newColor, float fadeDuration) {
    eng::UiImage* background = BackgroundImage.get();
    if (!background) return;
    eng::Color old = background->color;
    eng::Ref<eng::UiImage> image(background);
    eng::Sequence::Create()
        .Append(eng::Tween::Value(0, 1, fadeDuration,
                                  [image, old, newColor](float v) {
                                      if (image) image->color = eng::Lerp(old, newColor, eng::Clamp01(v));
                                  }))
        .SetLink(background->gameObject());
}

void LevelSelection::SetBackgroundColor(eng::Color c) {
    if (BackgroundImage) BackgroundImage->color = c;
}

// Swaps the text while it is invisible: for a fade of 0.5 seconds the old name goes out in 0.25,
// the new text is set at alpha 0 and comes in over the other 0.25. The name is captured by value,
// as the caller's string may be gone by then.
void LevelSelection::FadePackName(const std::string& newName, float fadeDuration) {
    eng::RichTextLabel* label = PackNameContainer.get();
    if (!label) return;
    eng::Ref<eng::RichTextLabel> l(label);
    auto alpha = [l](float a) {
        if (l) l->color.a = a;
    };
    eng::Sequence::Create()
        .Append(eng::Tween::Value(1, 0, fadeDuration * 0.5f, alpha))
        .AppendCallback([l, newName] {
            if (l) l->text = newName;
        })
        .Append(eng::Tween::Value(0, 1, fadeDuration * 0.5f, alpha))
        .SetLink(label->gameObject());
}

void LevelSelection::SetPackName(const std::string& newName) {
    if (PackNameContainer) PackNameContainer->text = newName;
}

void LevelSelection::ShowArrows(bool animated) {
    if (PreviousButton) PreviousButton->Show(animated);
    if (NextButton) NextButton->Show(animated);
}

void LevelSelection::HideArrows(bool animated) {
    if (PreviousButton) PreviousButton->Hide(animated);
    if (NextButton) NextButton->Hide(animated);
}

// Static, as each gate belongs to a whole button class and not to one button; the last callback in
// Setup can thus call it without a Ref to the screen.
void LevelSelection::SetGates(bool open) {
    LevelButton::AllowInteraction(open);
    PackSwitchButton::AllowInteraction(open);
}
