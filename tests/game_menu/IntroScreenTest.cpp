/*
 * Drives the menu's intro page with simulated clicks, back keys and frames, and checks which page
 * or level follows. A click leads to the first unsolved tutorial level while one remains,
 * otherwise to the level selection, whose first frame marks the intro as seen in the bank. That
 * flag outlives the pages and bears on whether rebuilt pages skip the intro and whether the back
 * key quits.
 */
#include <gtest/gtest.h>

#include "game/menu/BeckToMain.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

using IntroScreenTest = MenuFixture;

TEST_F(IntroScreenTest, AClickOpensTheFirstUnsolvedTutorialLevelEvenWhenTheIntroWasPassed) {
    eng::Prefs::SetString(LevelBank::kLevelsKey, "sT1");
    BuildMenu();
    // The seen flag alone must not lead to the selection: with T1 solved and T2 open, the click
    // still goes to T2.
    bank->SetIntroSeen();
    Click(*intro);
    EXPECT_EQ(bank->CurrentLevelID(), "T2");
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundClick"});
    EXPECT_FALSE(selection->gameObject().activeSelf());
}

TEST_F(IntroScreenTest, WithoutATutorialAClickOpensTheSelectionOverTheIntro) {
    SolveTutorial();
    BuildMenu();
    Click(*intro);
    Frames(1);
    EXPECT_TRUE(selection->gameObject().activeSelf());
    EXPECT_TRUE(intro->gameObject().activeSelf());
    EXPECT_TRUE(bank->WasIntroSeen());  // set by the selection screen's first frame
    EXPECT_FALSE(bank->InLoadingTransition());
}

TEST_F(IntroScreenTest, APassedIntroWithNoTutorialLeftIsSkippedAtOnce) {
    SolveTutorial();
    BuildMenu();
    Click(*intro);
    Frames(1);
    // The menu scene comes again (back from a level): a new bank copy gives way, the pages are new.
    DropMenuPagesOnly();
    BuildMainMenuPages(*eng::SceneManager::ActiveScene());
    // The fixture's pointers still refer to the dropped pages, so both are looked up again before
    // the checks.
    intro = eng::FindObjectOfType<IntroScreen>(true);
    selection = eng::FindObjectOfType<LevelSelection>(true);
    Frames(1);
    EXPECT_FALSE(intro->gameObject().activeSelf());
    EXPECT_TRUE(selection->gameObject().activeSelf());
}

TEST_F(IntroScreenTest, TheBackKeyQuitsOnlyBeforeTheIntroWasPassed) {
    SolveTutorial();
    BuildMenu();
    Click(*intro);
    Frames(1);
    ASSERT_TRUE(bank->WasIntroSeen());
    Escape();
    Frames(1);
    EXPECT_FALSE(eng::Application::QuitRequested());
    EXPECT_FALSE(log->Contains("QUIT"));

    // Rebuilding the whole menu puts the intro back to not passed, so the same key now quits.
    DropMenu();
    BuildMenu();
    Escape();
    Frames(1);
    EXPECT_TRUE(eng::Application::QuitRequested());
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "QUIT"));
}

TEST_F(IntroScreenTest, BackFromTheFirstPackDoesNotQuitThoughItClearsTheIntroFlagInThatFrame) {
    SolveTutorial();
    BuildMenu();
    Click(*intro);
    Seconds(2);
    bank->SwitchToPreviousPack();  // what the back key does there, whichever page hears it first
    ASSERT_FALSE(bank->WasIntroSeen());
    // The flag is already clear when the key arrives, so a quit rule that looked at the flag alone
    // would fail here.
    Escape();
    Frames(1);
    EXPECT_FALSE(eng::Application::QuitRequested());
}

TEST_F(IntroScreenTest, TheBackButtonPlaysTheClickAndAppliesTheBanksBackRule) {
    BuildMenu();
    int pressed = 0;
    ZqEventManager::StartListening(
        ZqEvents::BackButtonPressed,
        ZqStringListener::Make(this, "back", [&](const std::string&) { ++pressed; }));
    auto& back = eng::GameObject::Create("Back").AddComponent<BeckToMain>();
    back.OnClick();
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundClick"});
    EXPECT_EQ(pressed, 1);  // in the menu scene the bank raises "BackButtonPressed"
    eng::SceneManager::LoadScene(2);
    // The second button is created after the scene change, so its click is judged by the new
    // active scene.
    eng::GameObject::Create("Back").AddComponent<BeckToMain>().OnClick();
    EXPECT_TRUE(bank->InLoadingTransition());  // from a level: back to the menu
}

}  // namespace
