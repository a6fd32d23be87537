#pragma once
// The advertising SDK of this platform: it serves test advertisements without a network. The banner is
// a strip at the bottom of the screen, above every scene; the rewarded ad covers the whole screen, counts
// down five seconds of game time, earns its reward when the count ends and then offers its close button
// ("AdCloseButton"). Both are marked as test advertisements and show a house advertisement whose texts
// and picture the game supplies. The mode decides how loads and shows go:
//   fill       every load succeeds after 0.5 s of game time
//   no-fill    every load fails with the message "No fill"
//   fail-show  loads succeed; every show fails
//   slow       loads succeed after 8 s
// Each request is logged once: "Ad request: banner, extras: none", "Ad request: rewarded, extras: npa=1".
// Callbacks are queued and delivered at the end of a frame, in the order they fell due.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng::ads {

enum class OfflineAdsMode { Fill, NoFill, FailShow, Slow };

// "fill", "no-fill", "fail-show", "slow"; empty for anything else.
std::optional<OfflineAdsMode> ParseOfflineAdsMode(const std::string& text);

// What the test advertisements advertise, and how they mark themselves.
struct HouseAd {
    std::string title = "Test advertisement";
    std::string tagline;
    std::string callToAction = "Play";
    std::shared_ptr<Sprite> picture;
    // Without a picture: where to get it the first time an advertisement shows, so that decoding it
    // costs the start nothing.
    std::function<std::shared_ptr<Sprite>()> loadPicture;
    std::shared_ptr<Sprite> closeIcon;
    std::string titleFont = "NotoSans";
    std::string bodyFont = "NotoSans";
    Color accent = Color::Rgb8(246, 190, 60);
    std::string testMark = "Test Ad";
    std::string fullScreenMark = "Test advertisement";
    // "%d" stands for the seconds left.
    std::string countdownText = "Reward in %d s";
    std::string rewardedText = "Reward earned";
};

struct OfflineAdsSettings {
    OfflineAdsMode mode = OfflineAdsMode::Fill;
    HouseAd house;
    float loadTime = 0.5f;
    float slowLoadTime = 8.f;
    float countdown = 5.f;
    double rewardAmount = 1;
    std::string rewardType = "unlock";
};

class OfflineAds : public AdsSdk {
  public:
    explicit OfflineAds(OfflineAdsSettings settings = {});
    ~OfflineAds() override;
    OfflineAds(const OfflineAds&) = delete;
    OfflineAds& operator=(const OfflineAds&) = delete;

    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> completed) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // What the provider holds, for tests and the automation.
    const RequestConfiguration& requestConfiguration() const;
    bool initialized() const;
    // A loaded banner that is shown and not destroyed is on the screen.
    bool BannerOnScreen() const;
    bool RewardedAdOnScreen() const;
    // Seconds left of the shown rewarded ad's countdown (0 once it ended or when none is shown).
    float CountdownLeft() const;
    // Closes the shown rewarded ad as its close button does, also before the countdown has ended.
    void CloseRewardedAd();

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace eng::ads
