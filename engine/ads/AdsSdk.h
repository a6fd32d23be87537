#pragma once
// The mobile advertising SDK as the game uses it: a global request configuration, initialisation with
// a completion callback, a banner view and a rewarded ad. A platform provides one implementation (this
// build ships OfflineAds, which serves test advertisements; a phone build would forward these calls to
// the phone's SDK). Every callback arrives on the main thread at a frame boundary, never inside the
// call that caused it, and never after the object it belongs to was destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"

namespace eng::ads {

// The child-directed-treatment tag; -1 leaves it unspecified.
enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

struct InitializationStatus {};
struct AdError {
    std::string message;
};
struct Reward {
    double amount = 0;
    std::string type;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; the object may then only be deleted.
    virtual void Destroy() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void(const InitializationStatus&)> completed) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

// The SDK of this run. Without an installed one, an offline provider in its default mode is made on
// first use.
class MobileAds {
  public:
    static AdsSdk& Sdk();
    static void Install(std::unique_ptr<AdsSdk> sdk);
    // Drops the installed SDK (tests, shutdown).
    static void Uninstall();

    static void SetRequestConfiguration(const RequestConfiguration& c) { Sdk().SetRequestConfiguration(c); }
    static void Initialize(std::function<void(const InitializationStatus&)> completed) {
        Sdk().Initialize(std::move(completed));
    }
};

}  // namespace eng::ads
