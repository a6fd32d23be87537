/*
 * Owns the SDK's banner and rewarded ad and links their callbacks to the game's events. The first
 * call of instance() starts the SDK through Init; when that finishes, PostInit requests both ads.
 * Consent is read each time a request is built, so it should be set before an ad is requested. The
 * static state outlives any single instance, while the ad objects are released in OnDestroy.
 */
#include "game/ads/ZqAdManager.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AudioBank.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

namespace {
// Does nothing when no audio bank exists.
void MuteMusic(bool mute) {
    if (AudioBank* audio = AudioBank::Instance.get()) audio->MusicMute(mute);
}
}  // namespace

ZqAdManager* ZqAdManager::Existing() {
    if (ZqAdManager* m = adManager.get()) return m;
    // Destruction is deferred, so a duplicate can still be found by the search after its Awake;
    // both tests keep it from being chosen.
    for (ZqAdManager* m : eng::FindObjectsOfType<ZqAdManager>())
        if (!m->duplicate_ && !m->gameObject().destroyRequested()) return m;
    return nullptr;
}

ZqAdManager* ZqAdManager::instance() {
    ZqAdManager* m = Existing();
    if (!m) {
        eng::Log::Error("No active ZqAdManager object found in the scene!");
        return nullptr;
    }
    // Registered before Init, because the SDK's completion callback looks the manager up through
    // adManager.
    adManager = m;
    if (!initializationStarted) m->Init();
    return m;
}

void ZqAdManager::SetPersonalizedAdsStatus(bool status) {
    personalizedAdsAllowed = status;
    eng::Log::Info(std::string("Personalized ads status set to ") + (status ? "True" : "False"));
}

void ZqAdManager::ResetForTests() {
    adManager.Reset();
    initializationStarted = adsInitialized = personalizedAdsAllowed = false;
}

void ZqAdManager::Awake() {
    // An instance that instance() registered before its own Awake ran passes the live != this test
    // and carries on as the live one.
    if (ZqAdManager* live = adManager.get(); live && live != this) {
        duplicate_ = true;
        eng::Destroy(gameObject());
        return;
    }
    adManager = this;
    eng::DontDestroyOnLoad(gameObject());
}

void ZqAdManager::OnEnable() {
    // A duplicate never subscribes, so each banner event is handled once; OnDisable mirrors this.
    if (duplicate_) return;
    ZqEventManager::StartListening(ZqEvents::ShowBannerAd, this, &ZqAdManager::ShowBannerAd);
    ZqEventManager::StartListening(ZqEvents::HideBannerAd, this, &ZqAdManager::HideBannerAd);
}

void ZqAdManager::OnDisable() {
    if (duplicate_) return;
    ZqEventManager::StopListening(ZqEvents::ShowBannerAd, this, &ZqAdManager::ShowBannerAd);
    ZqEventManager::StopListening(ZqEvents::HideBannerAd, this, &ZqAdManager::HideBannerAd);
}

void ZqAdManager::OnDestroy() {
    // The SDK objects go with the instance; a silenced music comes back.
    if (rewardedShowing_) MuteMusic(false);
    rewardedShowing_ = false;
    // For a duplicate all of this is empty work, since its ad pointers are null.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    rewardedAd.reset();
}

void ZqAdManager::Init() {
    // Set before the SDK call, so a further instance() call during start-up does not start it
    // twice.
    initializationStarted = true;
    eng::ads::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = eng::ads::TagForChildDirectedTreatment::Unspecified;
    eng::ads::MobileAds::SetRequestConfiguration(configuration);
    eng::ads::MobileAds::Initialize([](const eng::ads::InitializationStatus&) {
        // Looks up the current instance instead of capturing this, since the manager may be gone
        // when the SDK answers. The flag is then still set, but no ads are requested.
        if (ZqAdManager* m = adManager.get()) {
            m->PostInit();
        } else {
            eng::Log::Info("AdsInitialized");
            adsInitialized = true;
        }
    });
}

void ZqAdManager::PostInit() {
    eng::Log::Info("AdsInitialized");
    adsInitialized = true;
    RequestBanner();
    RequestAndLoadRewardedAd();
}

eng::ads::AdRequest ZqAdManager::CreateAdRequest() {
    eng::ads::AdRequest request;
    // Built anew for every load. An ad already loaded keeps the setting it was requested with,
    // which is why a changed consent needs a new banner. Until an answer is applied,
    // personalizedAdsAllowed is false and the extra is sent.
    if (!personalizedAdsAllowed) request.AddExtra("npa", "1");
    return request;
}

void ZqAdManager::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView = eng::ads::MobileAds::Sdk().CreateBannerView(kBannerUnitId, eng::ads::AdSize::SmartBanner,
                                                             eng::ads::AdPosition::Bottom);
    bannerView->LoadAd(CreateAdRequest());
    // Records what was last asked of the view, not whether an ad has arrived. A new view counts as
    // visible, so a following ShowBannerAd returns early.
    bannerVisible = true;
}

void ZqAdManager::ShowBannerAd(const std::string&) {
    // Going through instance() means that a banner event can itself be what starts the SDK. With
    // no banner yet there is nothing to show, and PostInit will create one.
    ZqAdManager* m = instance();
    if (!m || !m->bannerView || m->bannerVisible) return;
    eng::Log::Info("showing banner now");
    m->bannerView->Show();
    m->bannerVisible = true;
}

void ZqAdManager::HideBannerAd(const std::string&) {
    ZqAdManager* m = instance();
    if (!m) return;
    eng::Log::Info("hiding banner now");
    if (m->bannerView) m->bannerView->Hide();
    m->bannerVisible = false;
}

void ZqAdManager::RequestAndLoadRewardedAd() {
    // An ad replaced while on screen never reports its closing: give the music back now.
    if (rewardedShowing_) MuteMusic(false);
    rewardedShowing_ = false;
    rewardedAd.reset();
    rewardedAd = eng::ads::MobileAds::Sdk().CreateRewardedAd(kRewardedUnitId);
    // The callbacks hold a Ref and test it, so one that arrives after the manager is gone does
    // nothing.
    eng::Ref<ZqAdManager> self(this);
    rewardedAd->OnAdLoaded = [self] {
        if (self) self->HandleRewardedAdLoaded();
    };
    rewardedAd->OnAdFailedToLoad = [self](const eng::ads::AdError& e) {
        if (self) self->HandleRewardedAdFailedToLoad(e);
    };
    rewardedAd->OnAdOpening = [self] {
        if (self) self->HandleRewardedAdOpening();
    };
    rewardedAd->OnAdFailedToShow = [self](const eng::ads::AdError& e) {
        if (self) self->HandleRewardedAdFailedToShow(e);
    };
    rewardedAd->OnUserEarnedReward = [self](const eng::ads::Reward& r) {
        if (self) self->HandleUserEarnedReward(r);
    };
    rewardedAd->OnAdClosed = [self] {
        if (self) self->HandleRewardedAdClosed();
    };
    // Loading starts only after all callbacks are attached, so even an immediate result reaches
    // its handler.
    rewardedAd->LoadAd(CreateAdRequest());
}

bool ZqAdManager::IsRewardedAdLoaded() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void ZqAdManager::ShowRewardedAd() {
    // Silently does nothing when no ad is loaded; callers get no result and can ask
    // IsRewardedAdLoaded first.
    if (IsRewardedAdLoaded()) rewardedAd->Show();
}

void ZqAdManager::HandleRewardedAdLoaded() {
    eng::Log::Info("HandleRewardedAdLoaded event received");
}

void ZqAdManager::HandleRewardedAdFailedToLoad(const eng::ads::AdError& error) {
    eng::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void ZqAdManager::HandleRewardedAdOpening() {
    eng::Log::Info("HandleRewardedAdOpening event received");
    // Remembered so that OnDestroy or a new request can give the music back if the closing
    // callback never comes.
    rewardedShowing_ = true;
    MuteMusic(true);
}

void ZqAdManager::HandleRewardedAdFailedToShow(const eng::ads::AdError& error) {
    eng::Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
    // An open UnlockPopup listens for this and closes without unlocking anything.
    ZqEventManager::TriggerEvent(ZqEvents::CloseRewardPopup);
}

void ZqAdManager::HandleUserEarnedReward(const eng::ads::Reward& reward) {
    std::ostringstream amount;
    amount << reward.amount;
    eng::Log::Info("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
    // The amount and type go only to the log: one earned reward means one unlock, whatever its
    // amount.
    ZqEventManager::TriggerEvent(ZqEvents::RewardGranted);
}

void ZqAdManager::HandleRewardedAdClosed() {
    eng::Log::Info("HandleRewardedAdClosed event received");
    // Cleared before the new request, which would otherwise treat the ad as still on screen and
    // unmute a second time.
    rewardedShowing_ = false;
    MuteMusic(false);
    // A rewarded ad can be shown once, so the next one is fetched at once and a later popup may
    // open in its ready state.
    RequestAndLoadRewardedAd();
}
