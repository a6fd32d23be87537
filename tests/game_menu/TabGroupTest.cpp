/*
 * Drives a group of three tabs and three pages through clicks, hovers and direct calls, and checks
 * the active page, the tab colours and the callbacks. The fixture builds the group on top of the
 * menu fixture and runs one frame, after which tab 0 is selected. The callbacks append to one
 * shared list, so the tests see their order as well as their number. The last test puts a main
 * menu manager and a preview pane over the same group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/menu/LevelPreview.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/TabGroup.h"
#include "game/menu/TabSwitchButton.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

const eng::Color kIdle{0.5f, 0.5f, 0.5f, 1}, kHover{0.8f, 0.8f, 0.8f, 1}, kSelected{1, 0.8f, 0.2f, 1};

// A bar of three tabs over three pages; every tab event is written down as "select 1", "deselect 0".
class TabGroupTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        eng::GameObject& bar = eng::GameObject::Create("Tabs");
        group = &bar.AddComponent<TabGroup>();
        group->tabIdleColor = kIdle;
        group->tabHoverColor = kHover;
        group->tabSelectedColor = kSelected;
        // Page i and tab i are made in the same pass, so an index means the same pair in pages,
        // tabs and objectsToSwap. A click on tabs[1] is therefore expected to leave only pages[1]
        // active.
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& page = eng::GameObject::Create("Page" + std::to_string(i));
            pages.push_back(&page);
            group->objectsToSwap.emplace_back(&page);
            eng::GameObject& tab = eng::GameObject::Create("Tab" + std::to_string(i), &bar);
            tab.AddComponent<eng::RectTransform>();
            tab.AddComponent<eng::UiImage>();
            auto& button = tab.AddComponent<TabSwitchButton>();
            button.tabGroup = group;
            // The index is captured by value because the loop variable is gone when the callback
            // runs.
            button.onTabSelected.AddListener([this, i] { events.push_back("select " + std::to_string(i)); });
            button.onTabDeselected.AddListener(
                [this, i] { events.push_back("deselect " + std::to_string(i)); });
            tabs.push_back(&button);
        }
        // The listeners are attached before this frame, so an event from the initial selection
        // would be recorded; the first test relies on this to show that there is none.
        Frames(1);
    }
    eng::Color ColourOf(int i) const { return tabs[static_cast<size_t>(i)]->graphic->color; }
    std::vector<bool> ActivePages() const {
        std::vector<bool> out;
        for (auto* p : pages) out.push_back(p->activeSelf());
        return out;
    }

    TabGroup* group = nullptr;
    std::vector<TabSwitchButton*> tabs;
    std::vector<eng::GameObject*> pages;
    std::vector<std::string> events;
};

TEST_F(TabGroupTest, TheFirstTabStartsSelectedQuietlyWithOnlyItsPageShown) {
    EXPECT_TRUE(group->selectedTab == tabs[0]);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ColourOf(1), kIdle);
}

TEST_F(TabGroupTest, ADisabledTabIgnoresClickAndHover) {
    group->DisableTabButton(2);
    Click(*tabs[2]);
    eng::PointerEventData e;
    tabs[2]->OnPointerEnter(e);
    EXPECT_TRUE(group->selectedTab == tabs[0]);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ColourOf(2), kIdle);
    // The same hover on an enabled, unselected tab does change the colour, which shows that tab 2
    // kept its idle colour because it was disabled.
    tabs[1]->OnPointerEnter(e);
    EXPECT_EQ(ColourOf(1), kHover);
    tabs[1]->OnPointerExit(e);
    EXPECT_EQ(ColourOf(1), kIdle);
}

TEST_F(TabGroupTest, SelectingShowsExactlyItsPageAndTheSelectedTabAgainRaisesNothing) {
    Click(*tabs[1]);
    Click(*tabs[1]);
    // The old tab is deselected before the new one is selected. The second click adds nothing, so
    // there are two entries and not four.
    EXPECT_EQ(events, (std::vector<std::string>{"deselect 0", "select 1"}));
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ColourOf(1), kSelected);
    EXPECT_EQ(ColourOf(0), kIdle);
}

TEST_F(TabGroupTest, SwitchToTabEnablesADisabledTabAndSelectsIt) {
    group->DisableTabButton(2);
    group->SwitchToTab(2);
    EXPECT_EQ(events, (std::vector<std::string>{"deselect 0", "select 2"}));
    EXPECT_FALSE(tabs[2]->IsDisabled());
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, false, true}));
    group->SwitchToTab(7);  // no such tab
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TabGroupTest, TheMainMenuLocksTheLevelTabUntilAPackIsChosenAndGivesWayToALiveOne) {
    bank = &MakeBank();
    eng::GameObject& paneObject = eng::GameObject::Create("Pane");
    paneObject.AddComponent<eng::RectTransform>().SetSizeDelta({100, 700});
    auto& pane = paneObject.AddComponent<LevelPreviewPane>();
    eng::GameObject& preview = eng::GameObject::CreateTemplate("Preview", eng::SceneManager::ActiveScene());
    preview.AddComponent<eng::RectTransform>().SetSizeDelta({240, 180});
    preview.AddComponent<LevelPreview>();
    pane.levelPreviewObject = &preview;

    auto& menu = eng::GameObject::Create("MainMenu").AddComponent<MainMenuManager>();
    menu.tabGroup = group;
    menu.levelPackPackIndex = 0;
    menu.levelPreviewPane = &pane;
    // Tab 2 holds the levels and is the one the menu locks; it must differ from tab 0, which
    // starts selected.
    menu.levelPreviewPaneIndex = 2;
    Frames(1);
    // The menu has had its frame and no pack is chosen yet, so this click must not get through.
    Click(*tabs[2]);
    EXPECT_TRUE(events.empty());
    menu.SwitchToPack("A");
    EXPECT_EQ(events, (std::vector<std::string>{"deselect 0", "select 2"}));
    EXPECT_EQ(paneObject.childCount(), 2u);  // A1 and A2

    // The reference turns empty when its object is destroyed, so the check below needs no access
    // to the destroyed object.
    eng::Ref<eng::GameObject> second(&eng::GameObject::Create("MainMenu2"));
    second->AddComponent<MainMenuManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(MainMenuManager::Instance == &menu);
}

}  // namespace
