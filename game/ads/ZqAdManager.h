#pragma once
// The game's one contact with the advertising SDK. It starts the SDK on the first use of its accessor,
// keeps one banner at the bottom of the screen that other code shows and hides through "ShowBannerAd"
// and "HideBannerAd", and keeps one rewarded advertisement loaded for the unlock popup. Every request
// carries "npa" = "1" while the player has not allowed personalised advertising. The rewarded ad's
// callbacks become "RewardGranted" and "CloseRewardPopup"; the music is silenced while it shows. One
// instance lives for the whole run; a copy that a reloaded scene brings destroys its own object.
#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZqAdManager : public eng::Component {
  public:
    ENG_COMPONENT(ZqAdManager)
    // The copy carries no SDK objects: they belong to the one live instance.
    ZqAdManager(const ZqAdManager& o) : eng::Component(o) {}
    ZqAdManager() = default;

    // The ad units of the game's advertising account.
    static constexpr const char* kBannerUnitId = "doubletake-banner";
    static constexpr const char* kRewardedUnitId = "doubletake-rewarded";

    static inline eng::Ref<ZqAdManager> adManager;
    static inline bool initializationStarted = false;
    static inline bool adsInitialized = false;
    static inline bool personalizedAdsAllowed = false;

    // The single instance (searched for when none is registered), started on first use; null with an
    // error line when there is none.
    static ZqAdManager* instance();
    // The same without the search's error line and without starting the SDK (per-frame checks).
    static ZqAdManager* Existing();
    static bool AdsInitialized() { return adsInitialized; }
    static void SetPersonalizedAdsStatus(bool status);
    // Forgets the run's state (tests start each case afresh).
    static void ResetForTests();

    std::unique_ptr<eng::ads::BannerView> bannerView;
    bool bannerVisible = false;
    std::unique_ptr<eng::ads::RewardedAd> rewardedAd;

    void RequestBanner();
    void ShowBannerAd(const std::string& strarg);
    void HideBannerAd(const std::string& strarg);
    void RequestAndLoadRewardedAd();
    bool IsRewardedAdLoaded() const;
    void ShowRewardedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const eng::ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const eng::ads::AdError& error);
    void HandleUserEarnedReward(const eng::ads::Reward& reward);
    void HandleRewardedAdClosed();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Init();
    void PostInit();
    static eng::ads::AdRequest CreateAdRequest();
    // Creation bailed out because another instance is in use.
    bool duplicate_ = false;
    // A rewarded ad has opened and not yet closed: the music is silenced.
    bool rewardedShowing_ = false;
};
