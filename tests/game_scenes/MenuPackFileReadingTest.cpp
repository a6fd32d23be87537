// The menu of a run over a catalog far longer than what the player reaches: showing it reads only the
// packs it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/ConsentPopup.h"
#include "game/ads/ZqAdManager.h"
#include "game/content/LevelBank.h"
#include "game/menu/IntroScreen.h"
#include "game/menu/LevelSelection.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The test catalog with forty more packs after its three, none of which has a file: reading one says so.
class MenuPackFileReadingTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::copy("tests/data", root.path(), fs::copy_options::recursive);
        std::string packs = R"("alpha", "beta", "gamma")";
        for (int i = 1; i <= 40; ++i) packs += ", \"unread" + std::to_string(i) + "\"";
        std::ofstream(root.path() / "content/catalog.json")
            << R"({"packs": [)" << packs << R"(], "tutorial": ["t1", "t2"]})";
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(root.path().string());
        ZqAdManager::ResetForTests();
        eng::Prefs::SetInt(ConsentPopup::kAdsKey, 1);
        UseScenes(GameBuildList());
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::ads::MobileAds::Uninstall();
        ZqAdManager::ResetForTests();
        eng::Resources::SetRoot(previousRoot);
    }
    eng::test::ScratchDir root;
    std::string previousRoot;
};

TEST_F(MenuPackFileReadingTest, TheMenuAndItsLevelSelectionReadOnlyThePacksTheyShow) {
    // A player past the tutorial who unlocked the second pack: its announcement, the page dots, the
    // arrows and the lock badge all run.
    eng::Prefs::SetString(LevelBank::kPacksKey, "alpha%beta");
    eng::Prefs::SetString(LevelBank::kLevelsKey, "st1%st2");
    Frames(2);
    ASSERT_EQ(eng::SceneManager::ActiveScene()->name(), "MainMenu");
    LevelBank* bank = LevelBank::Instance();
    ASSERT_NE(bank, nullptr);
    IntroScreen* intro = eng::FindObjectOfType<IntroScreen>();
    LevelSelection* selection = eng::FindObjectOfType<LevelSelection>(true);
    ASSERT_TRUE(intro && selection && selection->NextButton);
    eng::PointerEventData click;
    intro->OnPointerClick(click);
    Seconds(3);
    selection->NextButton->OnPointerClick(click);
    Seconds(4);
    EXPECT_EQ(bank->CurrentPackID(), "beta");
    EXPECT_EQ(selection->currentLevelButtons.size(), bank->GetCurrentPack()->levels.size());

    EXPECT_EQ(bank->GetAllPacks().size(), 43u);
    EXPECT_EQ(log->Count("content/packs/unread"), 0);
    EXPECT_TRUE(bank->GetAllPacks()[2]->FileRead());
    EXPECT_FALSE(bank->GetAllPacks()[3]->FileRead());
}

}  // namespace
