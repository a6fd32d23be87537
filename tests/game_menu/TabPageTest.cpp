/*
 * Walks through the built menu by object path: from the intro or the selection screen to the tab
 * page, and back by button or key. Taps call the click handler of the object directly, and the
 * frames and seconds after them let the pages change before visibility is checked. The last test
 * builds the pages twice over the same stored preferences.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/menu/LevelPackAvailablePopup.h"
#include "game/menu/LevelPreview.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PackAnnouncements.h"
#include "game/menu/PackBrowser.h"
#include "game/menu/TabSwitchButton.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

// The menu's pages as the scene builds them, with the tab page over the intro or the selection screen.
class TabPageTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // These flags belong to the classes and outlive a test, so a click in one test could
        // otherwise affect the next.
        LevelPackButton::recentlyClicked = false;
        LevelPreview::recentlyClicked = false;
    }
    static eng::GameObject* At(const char* path) { return eng::GameObject::Find(path); }
    static void Tap(const char* path) {
        eng::GameObject* o = At(path);
        // A missing path fails the test but leaves only this helper; the calling test goes on.
        ASSERT_NE(o, nullptr) << path;
        eng::PointerEventData e;
        // The first of the three components found takes the tap; an object with none of them
        // ignores it.
        if (auto* button = o->GetComponent<eng::Button>())
            button->OnPointerClick(e);
        else if (auto* tab = o->GetComponent<TabSwitchButton>())
            tab->OnPointerClick(e);
        else if (auto* pack = o->GetComponent<LevelPackButton>())
            pack->OnPointerClick(e);
    }
    // An object that is missing, or active under an inactive parent, counts as not shown.
    bool Shown(const char* path) const {
        eng::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(TabPageTest, TheLevelTabWaitsForAPackAndTheBackButtonWakesTheIntro) {
    BuildMenu();
    Tap("/MenuCanvas/IntroScreen/PacksButton");
    Frames(2);
    EXPECT_TRUE(Shown("/MenuCanvas/PackTabs/PackPage"));
    EXPECT_FALSE(Shown("/MenuCanvas/IntroScreen"));
    // No pack is chosen yet, so the level tab is still locked and the pack page stays.
    Tap("/MenuCanvas/PackTabs/TabBar/Tabs/LevelTab");
    EXPECT_TRUE(Shown("/MenuCanvas/PackTabs/PackPage"));
    EXPECT_FALSE(Shown("/MenuCanvas/PackTabs/LevelPage"));

    Seconds(1);
    Tap("/MenuCanvas/PackTabs/PackPage/PackStrip/Pack_A");
    Seconds(0.8f);
    EXPECT_TRUE(Shown("/MenuCanvas/PackTabs/LevelPage"));
    EXPECT_TRUE(Shown("/MenuCanvas/PackTabs/LevelPage/LevelPane/LevelPreview_A2"));

    Tap("/MenuCanvas/PackTabs/BackButton");
    Frames(1);
    EXPECT_FALSE(Shown("/MenuCanvas/PackTabs"));
    EXPECT_TRUE(Shown("/MenuCanvas/IntroScreen"));
}

TEST_F(TabPageTest, OverTheSelectionScreenTheBackKeyClosesItAndTheGatesOpenAgain) {
    OpenSelection();
    Tap("/MenuCanvas/LevelSelection/PacksButton");
    Frames(1);
    EXPECT_TRUE(Shown("/MenuCanvas/PackTabs"));
    EXPECT_FALSE(PackSwitchButton::IsInteractionAllowed());
    Escape();
    Frames(2);
    EXPECT_FALSE(Shown("/MenuCanvas/PackTabs"));
    EXPECT_TRUE(PackSwitchButton::IsInteractionAllowed());
    EXPECT_FALSE(LevelButton::recentlyClicked);
    EXPECT_EQ(CurrentPack(), "A");  // the key did not page the screen back
    EXPECT_TRUE(Shown("/MenuCanvas/LevelSelection"));
}

TEST_F(TabPageTest, ANewlyUnlockedPackIsAnnouncedOnTheSelectionScreenOnce) {
    // This must be stored before OpenSelection, which builds the bank. Pack B then counts as
    // unlocked but not yet announced.
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B");
    OpenSelection();
    Seconds(0.3f);
    EXPECT_NE(eng::FindObjectOfType<LevelPackAvailablePopup>(), nullptr);
    EXPECT_EQ(Stored(pack_announcements::kAnnouncedKey), "a:B");

    // The pages go but the stored announcement stays, so the second visit finds B already
    // announced and shows no popup.
    DropMenuPagesOnly();
    BuildMenu();
    Click(*intro);
    Seconds(3);
    EXPECT_EQ(eng::FindObjectOfType<LevelPackAvailablePopup>(), nullptr);
}

}  // namespace
