/*
 * Runs the game's real scene list from scene 0 and checks that it moves between menu and level
 * without losing or doubling its long-lived objects. The fixture prepares the resource root, the
 * ad manager and the stored consent before it hands over the list, because the first scene already
 * depends on them. Levels are opened through the bank or a start option, and three seconds of
 * frames cover a loading transition.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/ads/ConsentPopup.h"
#include "game/ads/ZqAdManager.h"
#include "game/content/LevelBank.h"
#include "game/content/MaskedLoadingTransition.h"
#include "game/core/AudioBank.h"
#include "game/core/LangManager.h"
#include "game/core/ZqEventManager.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/EngineTest.h"

namespace {

// The game's own build list on the test catalog, from the start of a run.
class GameScenesTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource root is global; the old one is kept so that TearDown can put it back.
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot("tests/data");
        ZqAdManager::ResetForTests();
        // Consent given in an earlier run: scene 0 goes straight on to the menu.
        eng::Prefs::SetInt(ConsentPopup::kAdsKey, 1);
        UseScenes(GameBuildList());
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::ads::MobileAds::Uninstall();
        // Reset on both sides of a test, so ad state neither comes in from an earlier one nor goes
        // on to the next.
        ZqAdManager::ResetForTests();
        eng::Resources::SetRoot(previousRoot);
    }
    static std::string Active() { return eng::SceneManager::ActiveScene()->name(); }
    template <class T>
    static size_t Count() {
        return eng::FindObjectsOfType<T>().size();
    }
    std::string previousRoot;
};

TEST_F(GameScenesTest, RunStartsInTheMenuWithOneOfEachSingleInstanceThroughReloads) {
    Frames(2);
    ASSERT_EQ(Active(), "MainMenu");
    LevelBank* bank = LevelBank::Instance();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->GetAllPacks().size(), 3u);
    EXPECT_EQ(bank->tutorialList.size(), 2u);
    ZqAdManager* adManager = ZqAdManager::instance();
    ASSERT_NE(adManager, nullptr);

    // A second round shows whether coming back to the menu builds another copy of an object that
    // outlived it.
    for (int round = 0; round < 2; ++round) {
        bank->LoadLevel("a2");
        ASSERT_NE(eng::FindObjectOfType<MaskedLoadingTransition>(),
                  nullptr);  // the template outlives the menu
        Seconds(3);
        EXPECT_EQ(Active(), "GameLevel");
        // Releasing Escape in the level is what leads back to the menu.
        eng::Input::ReleaseKey(eng::Key::Escape);
        Frames(1);
        Seconds(3);
        EXPECT_EQ(Active(), "MainMenu");
        EXPECT_EQ(LevelBank::Instance(), bank);
        EXPECT_FALSE(bank->InLoadingTransition());
        EXPECT_EQ(Count<LevelBank>(), 1u);
        EXPECT_EQ(Count<ZqEventManager>(), 1u);
        EXPECT_EQ(Count<AudioBank>(), 1u);
        EXPECT_EQ(Count<LangManager>(), 1u);
        EXPECT_EQ(Count<ZqAdManager>(), 1u);
        EXPECT_EQ(ZqAdManager::instance(), adManager);
    }
    // Opening and leaving a level must not mark it as solved.
    EXPECT_EQ(bank->GetLevelState("a2"), LevelState::unsolved);
}

TEST_F(GameScenesTest, StartOptionLevelWaitsForTheBank) {
    GameStarted({.level = "b1"});
    // The request comes before any bank exists, so it has to be kept until the menu has brought
    // one.
    EXPECT_EQ(LevelBank::Instance(), nullptr);
    Seconds(3);
    EXPECT_EQ(Active(), "GameLevel");
    ASSERT_NE(LevelBank::Instance(), nullptr);
    EXPECT_EQ(LevelBank::Instance()->CurrentLevelID(), "b1");
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Request to load level b1"));
    // Asked once only: later scene loads do not repeat it.
    LevelBank::Instance()->LoadLevel("MENU");
    Seconds(3);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(log->Count("Request to load level b1"), 1);
}

}  // namespace
