/*
 * Drives the offline ad SDK through simulated time and checks what it reports and when. The
 * fixture builds an SDK in a chosen mode and makes a rewarded ad whose callbacks append lines to a
 * shared list. A test then calls load, show or close, advances the clock with Seconds or Frames,
 * and compares the list. Callbacks are expected after the call that caused them has returned, so
 * an outcome is checked only once time has moved on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSize.h"
#include "engine/ads/OfflineAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace eng::ads;

TEST(SmartBanner, HeightFollowsTheScreenHeightInDp) {
    struct Case {
        int pixels;
        float dpi;
        int banner;
    };
    // The rows sit on both sides of the steps at 400 and 720 dp, where the banner goes from 32 to
    // 50 to 90 dp. The result is converted back to pixels: 1080 px at 96 dpi is 1080 * 160 / 96 =
    // 1800 dp, so the banner is 90 dp, or 90 * 96 / 160 = 54 px.
    const Case cases[] = {
        {400, 160, 32},
        {401, 160, 50},
        {720, 160, 50},
        {721, 160, 90},
        // 320 dpi: two pixels a dp.
        {800, 320, 64},
        {1440, 320, 100},
        // A desktop screen at 96 dpi: 1080 px are 1800 dp.
        {1080, 96, 54},
        {0, 96, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartBannerHeightPixels(c.pixels, c.dpi), c.banner) << c.pixels << " px at " << c.dpi;
}

// One ad of each kind with every callback recorded as a line.
class OfflineAdsTest : public eng::test::EngineTest {
  protected:
    // Replaces the SDK of an earlier round. Tests that loop over modes declare their ads inside
    // the loop body, so those ads are gone before the next round gets here.
    void Use(OfflineAdsMode mode) {
        OfflineAdsSettings settings;
        settings.mode = mode;
        sdk = std::make_unique<OfflineAds>(settings);
    }
    // The callbacks capture the fixture, which outlives the ads because tests hold them in locals.
    // Callbacks must be set before LoadAd or Show for their lines to be recorded.
    std::unique_ptr<RewardedAd> Rewarded() {
        auto ad = sdk->CreateRewardedAd("unit");
        ad->OnAdLoaded = [this] { events.push_back("loaded"); };
        ad->OnAdFailedToLoad = [this](const AdError& e) { events.push_back("failed to load: " + e.message); };
        ad->OnAdOpening = [this] { events.push_back("opening"); };
        ad->OnAdFailedToShow = [this](const AdError&) { events.push_back("failed to show"); };
        ad->OnUserEarnedReward = [this](const Reward& r) { events.push_back("reward " + r.type); };
        ad->OnAdClosed = [this] { events.push_back("closed"); };
        return ad;
    }
    static bool CloseButtonShows() { return eng::GameObject::Find("/TestRewardedAd/AdCloseButton"); }

    std::unique_ptr<OfflineAds> sdk;
    std::vector<std::string> events;
};

TEST_F(OfflineAdsTest, LoadsGoAsTheModeSaysAndNeverInsideTheCall) {
    struct Case {
        OfflineAdsMode mode;
        float notYet, done;
        const char* outcome;
    };
    // Each pair of times brackets the moment of the outcome: nothing after 0.4 s and a result by
    // 0.6 s, or 7.9 s and 8.1 s for Slow. FailShow still loads, since its failure comes at Show.
    const Case cases[] = {
        {OfflineAdsMode::Fill, 0.4f, 0.2f, "loaded"},
        {OfflineAdsMode::FailShow, 0.4f, 0.2f, "loaded"},
        {OfflineAdsMode::NoFill, 0.4f, 0.2f, "failed to load: No fill"},
        {OfflineAdsMode::Slow, 7.9f, 0.2f, "loaded"},
    };
    for (const Case& c : cases) {
        Use(c.mode);
        events.clear();
        auto ad = Rewarded();
        ad->LoadAd(AdRequest{});
        EXPECT_TRUE(events.empty());
        Seconds(c.notYet);
        EXPECT_TRUE(events.empty());
        Seconds(c.done);
        // Comparing the whole list also catches a callback that fires twice.
        EXPECT_EQ(events, std::vector<std::string>{c.outcome});
        EXPECT_EQ(ad->IsLoaded(), std::string(c.outcome) == "loaded");
    }
}

TEST_F(OfflineAdsTest, EachRequestIsLoggedOnceWithItsExtras) {
    Use(OfflineAdsMode::Fill);
    auto banner = sdk->CreateBannerView("unit", AdSize::SmartBanner, AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    auto ad = Rewarded();
    ad->LoadAd(AdRequest{}.AddExtra("npa", "1"));
    // Long enough for both loads to finish, so a second log line written on completion would raise
    // the count above 2.
    Seconds(1);
    EXPECT_EQ(log->Count("Ad request: "), 2);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Ad request: banner, extras: none"));
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Ad request: rewarded, extras: npa=1"));
}

TEST_F(OfflineAdsTest, InitialisationCompletesAtTheNextFrameBoundary) {
    Use(OfflineAdsMode::Fill);
    int done = 0;
    sdk->Initialize([&](const InitializationStatus&) { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(sdk->initialized());
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sdk->initialized());
}

TEST_F(OfflineAdsTest, ARewardedAdCountsDownFiveSecondsThenEarnsAndOffersItsCloseButton) {
    Use(OfflineAdsMode::Fill);
    auto ad = Rewarded();
    ad->LoadAd(AdRequest{});
    // Past the 0.6 s by which a Fill load is done; the clear then drops its "loaded" line.
    Seconds(1);
    events.clear();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // an ad is shown once
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_TRUE(sdk->RewardedAdOnScreen());
    // The reward is due at five seconds: 4.8 s is just short of it, and the further 0.3 s makes
    // 5.1 s.
    Seconds(4.8f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(CloseButtonShows());
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward unlock"}));
    EXPECT_TRUE(CloseButtonShows());
    sdk->CloseRewardedAd();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward unlock", "closed"}));
    EXPECT_FALSE(sdk->RewardedAdOnScreen());
}

TEST_F(OfflineAdsTest, ShowsThatCannotHappenFailWithAMessage) {
    struct Case {
        OfflineAdsMode mode;
        bool load;
    };
    // Two ways to fail: an ad that loaded in a mode that refuses to show, and one that was never
    // loaded.
    const Case cases[] = {{OfflineAdsMode::FailShow, true}, {OfflineAdsMode::Fill, false}};
    for (const Case& c : cases) {
        Use(c.mode);
        events.clear();
        auto ad = Rewarded();
        if (c.load) ad->LoadAd(AdRequest{});
        Seconds(1);
        events.clear();
        ad->Show();
        Frames(1);
        EXPECT_EQ(events, std::vector<std::string>{"failed to show"});
        EXPECT_FALSE(sdk->RewardedAdOnScreen());
    }
}

TEST_F(OfflineAdsTest, ClosingEarlyEarnsNothingAndADroppedAdSaysNothing) {
    Use(OfflineAdsMode::Fill);
    auto ad = Rewarded();
    ad->LoadAd(AdRequest{});
    Seconds(1);
    ad->Show();
    Seconds(2);
    sdk->CloseRewardedAd();
    // With the 2 s before closing this makes 7 s, so a countdown that survived the close would
    // have added a reward line.
    Seconds(5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    events.clear();
    auto other = Rewarded();
    other->LoadAd(AdRequest{});
    // Destroyed while its load is still pending; the second that follows covers the time when
    // "loaded" would have come.
    other.reset();
    Seconds(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(OfflineAdsTest, TheBannerShowsWhenLoadedAndNotHiddenOrDestroyed) {
    for (OfflineAdsMode mode : {OfflineAdsMode::Fill, OfflineAdsMode::NoFill}) {
        Use(mode);
        auto banner = sdk->CreateBannerView("unit", AdSize::SmartBanner, AdPosition::Bottom);
        banner->LoadAd(AdRequest{});
        EXPECT_FALSE(sdk->BannerOnScreen());
        Seconds(1);
        const bool fills = mode == OfflineAdsMode::Fill;
        EXPECT_EQ(sdk->BannerOnScreen(), fills);
        banner->Hide();
        EXPECT_FALSE(sdk->BannerOnScreen());
        // Show brings back a filled banner without another LoadAd, but cannot make one appear
        // after NoFill.
        banner->Show();
        EXPECT_EQ(sdk->BannerOnScreen(), fills);
        banner->Destroy();
        EXPECT_FALSE(sdk->BannerOnScreen());
    }
}

}  // namespace
