/*
 * Follows pack announcements from stored progress to the popups shown on screen. The panel makes
 * one popup per announcement from a template, opens them one after another, closes each after its
 * display time and finally removes itself. Setup fills a popup with the text for its kind and a
 * pack taken from the level bank, so the bank has to exist first. A separate group of functions
 * compares progress with what was already announced to decide what is still due. Timed checks
 * depend on the delays set up here and on a 0.25 s closing tween.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/menu/AnnouncementPanel.h"
#include "game/menu/AnnouncementPopup.h"
#include "game/menu/LevelPackAvailablePopup.h"
#include "game/menu/PackAnnouncements.h"
#include "game/ui/PopupTween.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

// A popup template (stored inactive, so that its opening runs when it is shown) with a view-only pack
// display, a text and an icon, and a panel over it.
class AnnouncementTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Pack names and levels come from this bank, and announcements for packs it does not hold
        // are dropped.
        bank = &MakeBank();
        eng::Scene& scene = *eng::SceneManager::ActiveScene();
        eng::GameObject& t = eng::GameObject::CreateTemplate("Announcement", &scene);
        t.AddComponent<eng::RectTransform>();
        eng::GameObject& pack = eng::GameObject::Create("Pack", &t);
        pack.AddComponent<eng::RectTransform>();
        eng::GameObject& name = eng::GameObject::Create("Name", &pack);
        name.AddComponent<eng::TextLabel>();
        auto& display = pack.AddComponent<LevelPackButton>();
        display.namedGameObjects = {&name};
        eng::GameObject& text = eng::GameObject::Create("Text", &t);
        eng::GameObject& icon = eng::GameObject::Create("Icon", &t);
        auto& popup = t.AddComponent<AnnouncementPopup>();
        popup.PackDisplay = &display;
        popup.AnnouncementTextComponent = &text.AddComponent<eng::RichTextLabel>();
        popup.AnnouncementIcon = &icon.AddComponent<eng::UiImage>();
        // The doubled backslash leaves a literal backslash and n in the text, as an author would
        // type it; Setup turns the pair into a line break.
        popup.AnnouncementElements = {{AnnouncementType::PackComplete, nullptr, "Pack solved"},
                                      {AnnouncementType::PackAvailable, nullptr, "New\\npack"}};
        auto& tween = t.AddComponent<PopupTween>();
        // The tween acts on the popup's own root and takes 0.25 s, which is the time between a
        // popup starting to close and being gone.
        tween.TweenElements = {{&t, 0.25f, 0, true, true, false}};
        t.SetActive(false);
        popupTemplate = &t;
    }
    // Fields are filled in before any frame runs, because the panel builds its popups on its first
    // frame. With these values popup i, counted from 0, opens at 0.5 * (i + 1) s and starts
    // closing 3 s later.
    AnnouncementPanel& Panel(std::vector<AnnouncementPack> list) {
        eng::GameObject& o = eng::GameObject::Create("Panel");
        o.AddComponent<eng::RectTransform>();
        auto& tween = o.AddComponent<PopupTween>();
        tween.TweenElements = {{&o, 0.25f, 0, true, true, false}};
        auto& panel = o.AddComponent<AnnouncementPanel>();
        panel.AnnouncementPopupPrefab = popupTemplate;
        panel.globalDelay = 0;
        panel.delay = 0.5f;
        panel.displayTime = 3;
        panel.announcements = std::move(list);
        return panel;
    }
    // The popups are the panel's direct children, in creation order. The pointers are raw and die
    // with their popups, so the list has to be fetched again once time has passed.
    static std::vector<eng::GameObject*> Popups(const AnnouncementPanel& p) {
        std::vector<eng::GameObject*> out;
        for (const auto& c : p.gameObject().children()) out.push_back(c.get());
        return out;
    }
    eng::GameObject* popupTemplate = nullptr;
};

TEST_F(AnnouncementTest, ThePanelShowsEachInTurnClosesEachAfterItsTimeAndThenItself) {
    // Fixed steps of 1/30 s: each check sits a frame or two after the time it is about.
    eng::Ref<AnnouncementPanel> panel(&Panel({{AnnouncementType::PackAvailable, "B"},
                                              {AnnouncementType::PackAvailable, "C"},
                                              {AnnouncementType::PackComplete, "A"}}));
    Frames(1);
    std::vector<eng::GameObject*> p = Popups(*panel);
    ASSERT_EQ(p.size(), 3u);
    // The column is centred on y = 40 with 340 between neighbours: 40 + 340 = 380, 40 and 40 - 340
    // = -300.
    const float offsets[] = {380, 40, -300};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(p[i]->GetComponent<eng::RectTransform>()->anchoredPosition().y, offsets[i]);
    auto shown = [&] {
        std::vector<bool> s;
        for (auto* o : Popups(*panel)) s.push_back(o->activeSelf());
        return s;
    };
    // All popups exist from the first frame but start inactive, each waiting for its turn.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // Just past the first opening at 0.5 s; the next two checks fall at about 1.05 s and 1.55 s,
    // after the openings at 1.0 s and 1.5 s.
    Seconds(0.55f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    Seconds(0.5f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    Seconds(0.5f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    // The first closes from 3.5 s (0.25 s of shrinking); the others stay.
    Seconds(2.3f);  // 3.85
    EXPECT_EQ(Popups(*panel).size(), 2u);
    // The second started closing at 4.0 s and was gone at 4.25 s, while the third stays until 4.5
    // s.
    Seconds(0.5f);  // 4.35
    EXPECT_EQ(Popups(*panel).size(), 1u);
    ASSERT_TRUE(panel);
    Seconds(0.45f);  // 4.8: the panel began closing at 4.5 and is gone 0.25 s later
    EXPECT_FALSE(panel);
}

TEST_F(AnnouncementTest, APackTheBankDoesNotHoldIsLeftOutAndTheDefaultListNamesOnlyTestPacks) {
    AnnouncementPanel& fixed = Panel({});
    // Takes the list from a freshly built panel, so that the defaults are tested and not the list
    // passed to Panel.
    fixed.announcements = AnnouncementPanel{}.announcements;
    EXPECT_EQ(fixed.announcements,
              (std::vector<AnnouncementPack>{{AnnouncementType::PackAvailable, "TESTPACK-1"},
                                             {AnnouncementType::PackAvailable, "TESTPACK-2"},
                                             {AnnouncementType::PackComplete, "TESTPACK-1"}}));
    Frames(1);
    EXPECT_TRUE(Popups(fixed).empty());
    // Each skipped entry is logged, and the two packs are named three times in all.
    EXPECT_EQ(log->Count("Announcement for pack TESTPACK-"), 3);

    AnnouncementPanel& mixed =
        Panel({{AnnouncementType::PackComplete, "A"}, {AnnouncementType::PackAvailable, "X"}});
    Frames(1);
    // X is unknown to the bank, so only A gets a popup. The layout counts the popups made, not the
    // entries listed, otherwise A would sit off centre.
    ASSERT_EQ(Popups(mixed).size(), 1u);
    // Alone, it stands at the column's centre.
    EXPECT_FLOAT_EQ(Popups(mixed)[0]->GetComponent<eng::RectTransform>()->anchoredPosition().y, 40);
}

TEST_F(AnnouncementTest, SetupFillsTextIconAndAViewOnlyPackFromTheLastElementOfItsKind) {
    eng::GameObject& o = eng::GameObject::Instantiate(*popupTemplate);
    auto* popup = o.GetComponent<AnnouncementPopup>();
    // Now two elements match PackComplete, and the one added last has to win over "Pack solved".
    popup->AnnouncementElements.push_back({AnnouncementType::PackComplete, nullptr, "Every picture\\ndone"});
    popup->Setup(AnnouncementType::PackComplete, "B");
    EXPECT_EQ(popup->AnnouncementTextComponent->text, "Every picture\ndone");
    EXPECT_TRUE(popup->PackDisplay->viewOnly);
    EXPECT_EQ(popup->PackDisplay->namedGameObjects[0]->GetComponent<eng::TextLabel>()->text, "Pack B");
    // Setup can be called again on the same popup and replaces the earlier text.
    popup->Setup(AnnouncementType::PackAvailable, "B");
    EXPECT_EQ(popup->AnnouncementTextComponent->text, "New\npack");

    popup->AnnouncementElements.clear();
    popup->AnnouncementAssets.clear();
    popup->AnnouncementTextComponent->text = "as authored";
    // With both lists empty nothing matches the kind, so the text already in the label is left
    // alone.
    popup->Setup(AnnouncementType::PackAvailable, "B");
    EXPECT_EQ(popup->AnnouncementTextComponent->text, "as authored");
}

TEST_F(AnnouncementTest, ThePackAvailablePopupRevealsItsPackAfterASecondAndClosesItself) {
    eng::GameObject& o = eng::GameObject::Create("Available");
    o.AddComponent<eng::RectTransform>();
    eng::GameObject& pack = eng::GameObject::Create("Pack", &o);
    auto& popup = o.AddComponent<LevelPackAvailablePopup>();
    popup.packPreviewObject = &pack.AddComponent<LevelPackButton>();
    auto& tween = o.AddComponent<PopupTween>();
    tween.TweenElements = {{&o, 0.25f, 0, true, true, false}};
    popup.masterPopupTween = &tween;
    // Counted from opening: the popup starts closing at 2 s and, after 0.25 s of tween, is gone at
    // about 2.25 s.
    popup.closeDelay = 2;
    eng::Ref<eng::GameObject> alive(&o);
    Frames(1);
    // The pack starts out active and is hidden by the popup on its first frame, to be revealed
    // later.
    EXPECT_FALSE(pack.activeSelf());
    Seconds(1.05f);
    EXPECT_TRUE(pack.activeSelf());
    // About 2.35 s have now passed, enough for the close delay and the tween together.
    Seconds(1.3f);
    EXPECT_FALSE(alive);
}

TEST_F(AnnouncementTest, ProgressAnnouncesUnlocksAndCompletedPacksOnceEach) {
    // The inputs are lists separated by %: open packs, levels with their state in front (s counts
    // as solved, u does not), and keys already announced. In a key, "a:" stands for a pack made
    // available and "c:" for a completed one.
    struct Case {
        std::string packs, levels, announced;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"A", "", "", {}},            // the first pack is open from the start
        {"A%B", "uA1", "", {"a:B"}},  // B unlocked
        {"A%B", "sA1%sA2%sB1", "a:B", {"c:A", "c:B"}},
        {"A%B%C", "sA1%sA2", "a:B%c:A", {"a:C"}},  // what was shown stays shown
        {"A", "sA1%uA2", "", {}},                  // a pack half solved is not complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packs + " " + c.levels);
        eng::Prefs::SetString(LevelBank::kPacksKey, c.packs);
        eng::Prefs::SetString(LevelBank::kLevelsKey, c.levels);
        eng::Prefs::Save();
        // Progress is written to the store first, then the bank is restarted so that it reads this
        // round's values.
        LevelBank& b = Restart();
        std::vector<std::string> got;
        // Pending leaves out what was announced before. In the fourth case A is complete but "c:A"
        // is in the list, so only C's unlock remains.
        for (const AnnouncementPack& a :
             pack_announcements::Pending(b, pack_announcements::Parse(c.announced)))
            got.push_back(pack_announcements::Key(a));
        EXPECT_EQ(got, c.expected);
    }
    // The loop passed its announced lists as arguments and did not write them to the store, so the
    // stored value is this one key alone.
    pack_announcements::MarkShown({{AnnouncementType::PackAvailable, "C"}});
    EXPECT_EQ(Stored(pack_announcements::kAnnouncedKey), "a:C");
    // The bank still holds the last case, with only A open and half solved, so nothing is due.
    EXPECT_TRUE(pack_announcements::PendingFromStore(*LevelBank::Instance()).empty());
}

}  // namespace
