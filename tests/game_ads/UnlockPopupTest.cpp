/*
 * Opens the unlock popup over an offline ad SDK and follows it from waiting, through ready, to
 * closing and destruction. The ad manager and the popup meet through events and loaded-ad state,
 * so the tests steer the SDK's mode and the clock and then look at the popup. Closing takes time:
 * closing() turns true first, and the object disappears later. A test that wants a particular SDK
 * behaviour has to set the mode before the ad is requested.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/UnlockPopup.h"
#include "game/core/ZqEvents.h"
#include "game/scenes/menu/UnlockPopupTemplate.h"
#include "tests/game_ads/AdsFixture.h"

namespace {

class UnlockPopupTest : public AdsFixture {
  protected:
    // Returns the popup after its first frame, when it has already looked for an ad. The reference
    // is good only until the popup is destroyed; after that, ask Gone().
    UnlockPopup& Open() {
        eng::GameObject& popupTemplate = BuildUnlockPopupTemplate(*eng::SceneManager::ActiveScene());
        UnlockPopup& popup = *eng::GameObject::Instantiate(popupTemplate).GetComponent<UnlockPopup>();
        handle = &popup;
        Frames(1);
        return popup;
    }
    bool Gone() const { return !handle; }
    // All three signs must agree. Its negation does not mean ready, as one differing sign is
    // enough, so the ready state is checked sign by sign.
    bool Waiting(const UnlockPopup& p) const {
        return p.isInErrorState && p.errorMessage->activeSelf() && !p.WatchButton->interactable;
    }
    static void Tap(eng::Button& b) {
        eng::PointerEventData e;
        b.OnPointerClick(e);
    }
    eng::Ref<UnlockPopup> handle;
};

TEST_F(UnlockPopupTest, OpensWaitingWithoutALoadedAdAndTurnsReadyOnceOneHasLoaded) {
    UseMode(eng::ads::OfflineAdsMode::Slow);
    ZqAdManager& ads = StartedManager();
    ASSERT_FALSE(ads.IsRewardedAdLoaded());
    UnlockPopup& popup = Open();
    EXPECT_TRUE(Waiting(popup));
    Tap(*popup.WatchButton);  // not interactable: the click does nothing
    Seconds(8.5f);
    EXPECT_FALSE(popup.isInErrorState);
    EXPECT_FALSE(popup.errorMessage->activeSelf());
    EXPECT_TRUE(popup.WatchButton->interactable);
    // The early tap was dropped, not kept until the ad had loaded.
    EXPECT_FALSE(sdk->RewardedAdOnScreen());
}

TEST_F(UnlockPopupTest, WaitsForeverWithoutAnAdManagerUntilItsBackButtonClosesIt) {
    UnlockPopup& popup = Open();
    EXPECT_TRUE(Waiting(popup));
    Seconds(2);
    EXPECT_TRUE(Waiting(popup));
    // The per-frame look stays quiet: one error line, from opening.
    EXPECT_EQ(log->Count("No active ZqAdManager object found in the scene!"), 1);
    Tap(*popup.BackButton);
    Seconds(1);
    EXPECT_TRUE(Gone());
}

TEST_F(UnlockPopupTest, ClosesWithoutUnlockingWhenTheAdFailsToShowOrOnTheBackKey) {
    for (bool failShow : {true, false}) {
        SCOPED_TRACE(failShow);
        UseMode(failShow ? eng::ads::OfflineAdsMode::FailShow : eng::ads::OfflineAdsMode::Fill);
        if (!ZqAdManager::Existing()) StartedManager();
        // The second pass keeps the manager of the first, so an ad is requested anew under the
        // mode just set.
        ZqAdManager::instance()->RequestAndLoadRewardedAd();
        Seconds(1);
        UnlockPopup& popup = Open();
        ASSERT_FALSE(popup.isInErrorState);
        int unlocks = 0;
        popup.OnUnlocked.AddListener([&] { ++unlocks; });
        if (failShow)
            Tap(*popup.WatchButton);
        else
            eng::Input::ReleaseKey(eng::Key::Escape);
        Frames(2);
        EXPECT_TRUE(popup.closing());
        Seconds(1);
        EXPECT_TRUE(Gone());
        EXPECT_EQ(unlocks, 0);
    }
}

TEST_F(UnlockPopupTest, ARewardTellsEveryHandlerInOrderOnceThenCloses) {
    StartedManager();
    UnlockPopup& popup = Open();
    std::vector<int> calls;
    popup.OnUnlocked.AddListener([&] { calls.push_back(1); });
    popup.OnUnlocked.AddListener([&] {
        calls.push_back(2);
        EXPECT_FALSE(popup.closing());  // both run before the closing starts
    });
    Tap(*popup.WatchButton);
    // Long enough for the reward, while the ad itself is still on screen. The popup begins to
    // close without waiting for the ad to be closed.
    Seconds(5.2f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(popup.closing());
    // A late reward while the popup closes unlocks nothing twice.
    ZqEventManager::TriggerEvent(ZqEvents::RewardGranted);
    EXPECT_EQ(calls.size(), 2u);
    sdk->CloseRewardedAd();
    Seconds(1);
    EXPECT_TRUE(Gone());
}

TEST_F(UnlockPopupTest, ClosingTheAdEarlyKeepsThePopupOpenWithNothingUnlocked) {
    ZqAdManager& ads = StartedManager();
    UnlockPopup& popup = Open();
    int unlocks = 0;
    popup.OnUnlocked.AddListener([&] { ++unlocks; });
    Tap(*popup.WatchButton);
    Seconds(2);
    // Two seconds is short of the reward, which comes only after about five.
    sdk->CloseRewardedAd();
    Frames(1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(popup.closing());
    // The button stays usable while the next ad loads, unlike in a popup opened without one.
    EXPECT_TRUE(popup.WatchButton->interactable);
    // Pressing watch before the next ad has loaded does nothing; once it has, it shows.
    Tap(*popup.WatchButton);
    Frames(1);
    EXPECT_FALSE(sdk->RewardedAdOnScreen());
    // The test never requests this ad: closing the previous one made the manager load it.
    Seconds(0.6f);
    ASSERT_TRUE(ads.IsRewardedAdLoaded());
    Tap(*popup.WatchButton);
    Frames(1);
    EXPECT_TRUE(sdk->RewardedAdOnScreen());
}

}  // namespace
