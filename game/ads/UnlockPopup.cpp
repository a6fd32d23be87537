/*
 * Runs the unlock offer as a small state machine: waiting or ready, then closing. Start picks the
 * first state and Update polls the ad manager while waiting. The watch button only starts the
 * advertisement; its outcome comes back through the two events subscribed in OnEnable. Every way
 * out goes through OnBackButtonPressed, which sets closing_.
 */
#include "game/ads/UnlockPopup.h"

#include "engine/core/Input.h"
#include "game/ads/ZqAdManager.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

void UnlockPopup::Awake() {
    eng::Ref<UnlockPopup> self(this);
    if (WatchButton)
        WatchButton->onClick.AddListener([self] {
            if (self) self->OnWatchButtonPressed();
        });
    if (BackButton)
        BackButton->onClick.AddListener([self] {
            if (self) self->OnBackButtonPressed();
        });
}

void UnlockPopup::OnEnable() {
    ZqEventManager::StartListening(ZqEvents::CloseRewardPopup, this, &UnlockPopup::OnCloseRewardPopup);
    ZqEventManager::StartListening(ZqEvents::RewardGranted, this, &UnlockPopup::OnRewardGranted);
}

void UnlockPopup::OnDisable() {
    ZqEventManager::StopListening(ZqEvents::CloseRewardPopup, this, &UnlockPopup::OnCloseRewardPopup);
    ZqEventManager::StopListening(ZqEvents::RewardGranted, this, &UnlockPopup::OnRewardGranted);
}

void UnlockPopup::Start() {
    ZqAdManager* ads = ZqAdManager::instance();
    if (ads && ads->IsRewardedAdLoaded()) {
        ShowReady();
        return;
    }
    ShowWaiting();
    // Requested only when none is loaded, because a request discards the ad the manager holds.
    if (ads) ads->RequestAndLoadRewardedAd();
}

void UnlockPopup::Update() {
    // The back key closes the popup, as its back button does.
    if (eng::Input::GetKeyUp(eng::Key::Escape)) OnBackButtonPressed();
    // The closing_ test matters because ShowReady would switch the watch button on again while the
    // popup is closing.
    if (!isInErrorState || closing_) return;
    // A quiet look: without an ad manager the popup just keeps waiting.
    ZqAdManager* ads = ZqAdManager::Existing();
    if (ads && ads->IsRewardedAdLoaded()) ShowReady();
}

void UnlockPopup::ShowReady() {
    if (errorMessage) errorMessage->SetActive(false);
    if (WatchButton) WatchButton->interactable = true;
    isInErrorState = false;
}

void UnlockPopup::ShowWaiting() {
    if (errorMessage) errorMessage->SetActive(true);
    if (WatchButton) WatchButton->interactable = false;
    isInErrorState = true;
}

void UnlockPopup::SetPackName(const std::string& name) {
    if (PackName) PackName->text = name;
}

void UnlockPopup::OnWatchButtonPressed() {
    if (closing_) return;
    // The popup stays open here: RewardGranted or CloseRewardPopup closes it later.
    if (ZqAdManager* ads = ZqAdManager::instance()) ads->ShowRewardedAd();
}

void UnlockPopup::OnBackButtonPressed() {
    // The first call wins, so the back key, the button and an event arriving together start one
    // closing. Without a tween nothing is marked as closing and the buttons stay usable.
    if (closing_ || !popupTween) return;
    closing_ = true;
    if (WatchButton) WatchButton->interactable = false;
    if (BackButton) BackButton->interactable = false;
    popupTween->CloseAll();
}

void UnlockPopup::OnCloseRewardPopup(const std::string&) {
    OnBackButtonPressed();
}

void UnlockPopup::OnRewardGranted(const std::string&) {
    if (closing_ || rewarded_) return;
    // Set before the handlers run, so a second reward event, even one raised from inside a
    // handler, does not unlock again. Closing comes last because closing_ would block this method.
    rewarded_ = true;
    OnUnlocked.Invoke();
    OnBackButtonPressed();
}
