/*
 * Checks the ad manager against the offline SDK, mostly by counting log lines, since each request
 * logs its kind and extras. Initialization, the consent status and the instance are static state,
 * while the banner and the rewarded ad belong to one manager object. Control comes in by direct
 * calls or by global events, and results go out as events, log lines and the music volume. SDK
 * callbacks need frames to arrive, so the tests advance time between an action and its check.
 */
#include <gtest/gtest.h>

#include "game/core/ZqEvents.h"
#include "tests/game_ads/AdsFixture.h"

namespace {

using ZqAdManagerTest = AdsFixture;

TEST_F(ZqAdManagerTest, EveryRequestCarriesNpaUntilPersonalisedAdsAreAllowed) {
    ZqAdManager& ads = StartedManager();
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "AdsInitialized"));
    EXPECT_EQ(log->Count("Ad request: banner, extras: npa=1"), 1);
    EXPECT_EQ(log->Count("Ad request: rewarded, extras: npa=1"), 1);

    // Changes later requests only; it sends none itself, so each new request below is made by
    // hand.
    ZqAdManager::SetPersonalizedAdsStatus(true);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Personalized ads status set to True"));
    ads.RequestBanner();
    EXPECT_EQ(log->Count("Ad request: banner, extras: none"), 1);
    // The rewarded ad already loaded keeps its request until it is replaced.
    EXPECT_EQ(log->Count("Ad request: rewarded, extras: none"), 0);
    ads.RequestAndLoadRewardedAd();
    EXPECT_EQ(log->Count("Ad request: rewarded, extras: none"), 1);

    ZqAdManager::SetPersonalizedAdsStatus(false);
    ads.RequestBanner();
    // Two in total: the one from the start and this one. The request made while ads were allowed
    // logged "extras: none".
    EXPECT_EQ(log->Count("Ad request: banner, extras: npa=1"), 2);
    EXPECT_EQ(sdk->requestConfiguration().tagForChildDirectedTreatment,
              eng::ads::TagForChildDirectedTreatment::Unspecified);
}

TEST_F(ZqAdManagerTest, ASecondInstanceGivesWayAndTheFirstKeepsItsAds) {
    ZqAdManager& first = StartedManager();
    ZqAdManager& second = AddManager();
    // The second manager destroys itself, so its reference must not be used after this frame.
    Frames(1);
    EXPECT_EQ(ZqAdManager::instance(), &first);
    EXPECT_EQ(eng::FindObjectsOfType<ZqAdManager>().size(), 1u);
    (void)second;
    EXPECT_TRUE(first.bannerView);
    EXPECT_TRUE(first.IsRewardedAdLoaded());
    // A second line would mean that the extra manager had initialized the SDK again.
    EXPECT_EQ(log->Count("AdsInitialized"), 1);
}

TEST_F(ZqAdManagerTest, ShowingTheBannerBeforeInitialisationOnlyStartsIt) {
    AddManager();
    Frames(1);
    EXPECT_FALSE(ZqAdManager::initializationStarted);
    // The started flag is set within the event, but initialization completes only later, so the
    // banner cannot show yet.
    ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
    EXPECT_TRUE(ZqAdManager::initializationStarted);
    EXPECT_FALSE(ZqAdManager::AdsInitialized());
    EXPECT_FALSE(log->Contains("showing banner now"));
    Seconds(1);
    EXPECT_TRUE(ZqAdManager::AdsInitialized());
    // The banner came up without a second show event.
    EXPECT_TRUE(sdk->BannerOnScreen());
    // Hiding twice says so twice.
    ZqEventManager::TriggerEvent(ZqEvents::HideBannerAd);
    ZqEventManager::TriggerEvent(ZqEvents::HideBannerAd);
    EXPECT_EQ(log->Count("hiding banner now"), 2);
    EXPECT_FALSE(sdk->BannerOnScreen());
    ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
    // Only this show is counted; the first event merely started initialization and logged no such
    // line.
    EXPECT_EQ(log->Count("showing banner now"), 1);
    EXPECT_TRUE(sdk->BannerOnScreen());
}

TEST_F(ZqAdManagerTest, TheRewardedCycleSilencesTheMusicGrantsTheRewardAndLoadsTheNext) {
    ZqAdManager& ads = StartedManager();
    int granted = 0;
    ZqEventManager::StartListening(
        ZqEvents::RewardGranted,
        ZqStringListener::Make(this, "granted", [&](const std::string&) { ++granted; }));
    ASSERT_TRUE(ads.IsRewardedAdLoaded());
    ASSERT_EQ(MusicVolume(), 1.f);
    ads.ShowRewardedAd();
    Frames(1);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "HandleRewardedAdOpening event received"));
    // The volume goes from 1 to 0 on opening, stays at 0 through the reward, and returns to 1 only
    // on closing.
    EXPECT_EQ(MusicVolume(), 0.f);
    Seconds(5.1f);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "HandleRewardedAdRewarded event received for 1 unlock"));
    EXPECT_EQ(MusicVolume(), 0.f);  // still on screen
    sdk->CloseRewardedAd();
    Frames(1);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "HandleRewardedAdClosed event received"));
    EXPECT_EQ(MusicVolume(), 1.f);
    // A shown ad is used up; the next one is loaded without a call from here.
    EXPECT_FALSE(ads.IsRewardedAdLoaded());
    Seconds(0.6f);
    EXPECT_TRUE(ads.IsRewardedAdLoaded());
    EXPECT_EQ(granted, 1);
}

TEST_F(ZqAdManagerTest, AFailedShowAsksThePopupToCloseAndAFailedLoadIsOnlyLogged) {
    UseMode(eng::ads::OfflineAdsMode::FailShow);
    ZqAdManager& ads = StartedManager();
    int closes = 0;
    ZqEventManager::StartListening(
        ZqEvents::CloseRewardPopup,
        ZqStringListener::Make(this, "close", [&](const std::string&) { ++closes; }));
    ads.ShowRewardedAd();
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log->Contains("HandleRewardedAdFailedToShow event received with message: "));
    // The ad never opened, so the music plays on at full volume.
    EXPECT_EQ(MusicVolume(), 1.f);

    UseMode(eng::ads::OfflineAdsMode::NoFill);
    ads.RequestAndLoadRewardedAd();
    Seconds(1);
    // A failed load is logged as information, not as an error.
    EXPECT_TRUE(
        log->Has(eng::LogLevel::Info, "HandleRewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(ads.IsRewardedAdLoaded());
}

TEST_F(ZqAdManagerTest, WithoutAnInstanceTheAccessorSaysSoAndTheBannerEventsDoNothing) {
    EXPECT_EQ(ZqAdManager::instance(), nullptr);
    EXPECT_TRUE(log->Has(eng::LogLevel::Error, "No active ZqAdManager object found in the scene!"));
    // Without a manager nothing reacts to the event, so initialization is not started either.
    ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
    EXPECT_FALSE(ZqAdManager::initializationStarted);
}

}  // namespace
