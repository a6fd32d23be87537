/*
 * Plays through the level selection screen: showing a pack, paging with arrows and back key, the
 * unlock and coming-soon popups, and the timing of a page change. Stored progress is set up first,
 * then the menu is opened, and the results are read from the bank, the store and the visible
 * buttons. Two static gates, one for the pack arrows and one for the level buttons, close during a
 * transition and open at its end. The tests therefore wait before paging again, or count frames to
 * catch the middle of a change.
 */
#include <gtest/gtest.h>

#include "game/ads/UnlockPopup.h"
#include "game/menu/PackPageDots.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

using LevelSelectionTest = MenuFixture;

TEST_F(LevelSelectionTest, ShowsTheCurrentPacksLevelsWithTheirStatesFromTheBank) {
    // Entries are separated by % and the leading s means solved. With T1 and T2 solved the intro
    // leads to the selection, where A1 gets its check mark and A2, which has no entry, its cover.
    eng::Prefs::SetString(LevelBank::kLevelsKey, "sT1%sT2%sA1");
    BuildMenu();
    Click(*intro);
    // Long enough for the first setup to finish, so the buttons stand and both gates are open
    // again.
    Seconds(2);
    ASSERT_EQ(ShownLevels(), (std::vector<std::string>{"A1", "A2"}));
    std::vector<LevelButton*> b = Buttons();
    EXPECT_TRUE(b[0]->checkmarkObject->activeSelf());
    EXPECT_FALSE(b[0]->hiddenObject->activeSelf());
    EXPECT_FALSE(b[1]->checkmarkObject->activeSelf());
    EXPECT_TRUE(b[1]->hiddenObject->activeSelf());
    EXPECT_EQ(selection->PackNameContainer->text, "Pack A");
    EXPECT_EQ(selection->BackgroundImage->color, packs[0]->packColor);
    EXPECT_TRUE(bank->WasIntroSeen());
    EXPECT_TRUE(PackSwitchButton::IsInteractionAllowed());
    EXPECT_FALSE(LevelButton::recentlyClicked);
}

TEST_F(LevelSelectionTest, PagingFollowsTheBanksRules) {
    struct Case {
        const char* name;
        std::string unlocked;  // stored "PACKS"
        int forwardClicks;
        std::string pack;  // shown afterwards
        bool unlockOffered, comingSoon;
    };
    const Case cases[] = {
        {"onto an unlocked pack", "A%B", 1, "B", false, false},
        {"onto a locked pack", "A", 1, "A", true, false},
        {"past the last pack", "A%B%C", 3, "C", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu of the previous case goes first, and the store is written before the next one
        // opens, so each case starts from its own unlocks.
        DropMenu();
        eng::Prefs::SetString(LevelBank::kPacksKey, c.unlocked);
        OpenSelection();
        // With all packs unlocked, the first two clicks go from A to B and C, and the third goes
        // past the end and opens the popup. The wait matters because an arrow does not page during
        // a transition.
        for (int i = 0; i < c.forwardClicks; ++i) {
            Click(*selection->NextButton);
            Seconds(2);
        }
        EXPECT_EQ(CurrentPack(), c.pack);
        EXPECT_EQ(eng::FindObjectOfType<UnlockPopup>() != nullptr, c.unlockOffered);
        EXPECT_EQ(selection->ComingSoonPopup->gameObject().activeSelf(), c.comingSoon);
        EXPECT_EQ(ShownLevels().empty(), c.comingSoon);
        EXPECT_TRUE(PackSwitchButton::IsInteractionAllowed());
        // Behind the coming-soon popup the level gate stays shut while the arrows are free, since
        // paging back is the way out.
        EXPECT_EQ(LevelButton::recentlyClicked, c.comingSoon);
    }
}

TEST_F(LevelSelectionTest, ALockedPackKeepsItsLockAndOnlyTheRewardUnlocksIt) {
    OpenSelection();
    EXPECT_TRUE(selection->NextLockBadge->activeSelf());
    Click(*selection->NextButton);
    // The arrows are usable again at once; the pack shown and the store are unchanged.
    EXPECT_TRUE(PackSwitchButton::IsInteractionAllowed());
    EXPECT_EQ(CurrentPack(), "A");
    UnlockPopup* popup = eng::FindObjectOfType<UnlockPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PackName->text, "Pack B");
    // Offering the unlock must not write anything; the store changes when the reward is granted.
    EXPECT_FALSE(Stored(LevelBank::kPacksKey));
    // The handler is called directly in place of a watched ad. It unlocks the pack after the
    // current one and pages to it.
    selection->OnRewardGrantedHandler();
    Seconds(2);
    EXPECT_EQ(CurrentPack(), "B");
    // Nothing was stored before, yet A is written along with B: the pack open from the start
    // becomes part of the list.
    EXPECT_EQ(Stored(LevelBank::kPacksKey), "A%B");
    EXPECT_EQ(ShownLevels(), std::vector<std::string>{"B1"});
    EXPECT_TRUE(selection->NextLockBadge->activeSelf());  // C is still locked
}

TEST_F(LevelSelectionTest, TheBackKeyClosesTheUnlockPopupWithoutPagingAwayUnderIt) {
    // Paging back under the popup would make its reward unlock the pack after another one.
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B");
    OpenSelection();
    Click(*selection->NextButton);
    Seconds(2);
    ASSERT_EQ(CurrentPack(), "B");
    Click(*selection->NextButton);  // C is locked
    Frames(1);
    UnlockPopup* popup = eng::FindObjectOfType<UnlockPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PackName->text, "Pack C");
    Escape();
    Frames(1);
    // The popup is still on screen while it closes, and the one key press must not also have paged
    // back to A.
    EXPECT_TRUE(popup->closing());
    EXPECT_EQ(CurrentPack(), "B");
    Seconds(1);
    EXPECT_EQ(eng::FindObjectOfType<UnlockPopup>(), nullptr);
    Escape();  // with the popup gone the key pages back again
    Frames(1);
    EXPECT_EQ(CurrentPack(), "A");
}

TEST_F(LevelSelectionTest, TheComingSoonPopupKeepsTheLastPackAndBackClosesIt) {
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B%C");
    OpenSelection();
    Click(*selection->NextButton);
    Seconds(2);
    Click(*selection->NextButton);
    Seconds(2);
    ASSERT_EQ(CurrentPack(), "C");
    Click(*selection->NextButton);  // past the last pack
    Seconds(2);
    ASSERT_TRUE(selection->isComingSoonPopupOpen);
    EXPECT_EQ(selection->BackgroundImage->color, LevelSelection::kComingSoonGrey);
    // There is nothing further to page to, so the forward arrow has to be off screen.
    EXPECT_EQ(selection->NextButton->rectTransform->anchoredPosition().x,
              selection->NextButton->hiddenPosition.x);
    Escape();
    Frames(1);
    EXPECT_EQ(CurrentPack(), "C");  // back from the popup stays on the last pack
    EXPECT_FALSE(selection->isComingSoonPopupOpen);
    // The popup shrinks away (0.6 s) before the buttons come back.
    Seconds(0.55f);
    EXPECT_TRUE(ShownLevels().empty());
    Seconds(1.5f);
    // The buttons of C were taken away for the popup, so they are built anew although the current
    // pack never changed.
    EXPECT_EQ(ShownLevels(), std::vector<std::string>{"C1"});
    EXPECT_FALSE(selection->ComingSoonPopup->gameObject().activeSelf());
}

TEST_F(LevelSelectionTest, BackFromTheFirstPackClearsTheIntroAndReloadsTheMenu) {
    OpenSelection();
    ASSERT_TRUE(bank->WasIntroSeen());
    Click(*selection->PreviousButton);
    // No frame runs between the click and these checks: the flag and the loading transition are
    // set within the click itself.
    EXPECT_FALSE(bank->WasIntroSeen());
    EXPECT_TRUE(bank->InLoadingTransition());
    EXPECT_EQ(CurrentPack(), "A");
}

TEST_F(LevelSelectionTest, TheBackKeyAndTheArrowsDoNothingDuringATransition) {
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B%C");
    OpenSelection();
    Click(*selection->NextButton);
    Frames(1);
    // The bank moves to B as soon as the transition starts, long before B's buttons are shown. A
    // second step would therefore be seen as C.
    ASSERT_EQ(CurrentPack(), "B");
    const int sounds = Sounds();
    Escape();
    Click(*selection->NextButton);
    Frames(1);
    EXPECT_EQ(CurrentPack(), "B");
    // One sound more and not two: the back key is silent here.
    EXPECT_EQ(Sounds(), sounds + 1);  // the closed-gate arrow still answers with its sound
    EXPECT_FALSE(PackSwitchButton::IsInteractionAllowed());
}

TEST_F(LevelSelectionTest, APageChangeTakesTheOldButtonsAwayLastFirstBeforeTheNewOnesComeIn) {
    // Twelve levels: the last goes at once, the first starts shrinking 0.55 s later, and the new pack is
    // built after W = 0.1 + 0.55 + 0.2 = 0.85 s, the old name fading to a blank first.
    std::vector<std::shared_ptr<QVRLevel>> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(Level("A" + std::to_string(i + 1)));
    packs[0]->levels = twelve;
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B");
    OpenSelection();
    std::vector<eng::Ref<eng::GameObject>> old;
    // References that notice destruction are kept, because most of the old buttons are gone by the
    // time they are checked.
    for (LevelButton* b : Buttons()) old.emplace_back(&b->gameObject());
    ASSERT_EQ(old.size(), 12u);
    // Frame k of the transition shows k / 30 s of it.
    Click(*selection->NextButton);
    Frames(1);
    // The last button has no delay and is gone after one frame. The delays grow towards the front,
    // eleven steps of 0.05 s giving the first button its 0.55 s.
    EXPECT_FALSE(old[11]);
    EXPECT_TRUE(old[0]);
    EXPECT_TRUE(LevelButton::recentlyClicked);
    Frames(15);  // 0.53 s
    EXPECT_EQ(selection->PackNameContainer->text, " ");
    ASSERT_TRUE(old[0]);
    EXPECT_NEAR(old[0]->transform().localScale.x, 1.f, 1e-4);  // not shrinking before 0.55 s
    Frames(6);                                                 // 0.73 s
    EXPECT_FALSE(old[0]);
    // Frame 25 is at 0.83 s, before W, and frame 26 at 0.87 s is the first past it, so the new
    // button must appear exactly there.
    Frames(3);  // 0.83 s
    EXPECT_TRUE(ShownLevels().empty());
    Frames(1);  // 0.87 s
    EXPECT_EQ(ShownLevels(), std::vector<std::string>{"B1"});
    Frames(2);  // 0.93 s
    // The new buttons are up already, but the gates stay shut a little longer, opening between
    // 0.93 s and 0.97 s.
    EXPECT_FALSE(PackSwitchButton::IsInteractionAllowed());
    Frames(1);  // 0.97 s
    EXPECT_TRUE(PackSwitchButton::IsInteractionAllowed());
    EXPECT_FALSE(LevelButton::recentlyClicked);
}

TEST_F(LevelSelectionTest, WithoutATemplateTheScreenSaysSoAndStaysShut) {
    SolveTutorial();
    BuildMenu();
    // Has to come after the menu is built and before the click, because the screen needs the
    // template when it is set up.
    selection->LevelPreviewPrefab.Reset();
    Click(*intro);
    Seconds(2);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Error. No LevelPreviewPrefab found!"));
    EXPECT_TRUE(ShownLevels().empty());
    // The setup stops before the step that opens the gate, so the arrows stay blocked too.
    EXPECT_FALSE(PackSwitchButton::IsInteractionAllowed());
}

TEST_F(LevelSelectionTest, ArrowsThatAreAlreadyInPlaceDoNotMove) {
    OpenSelection();
    PackSwitchButton& next = *selection->NextButton;
    ASSERT_EQ(next.rectTransform->anchoredPosition().x, next.visiblePosition.x);
    next.Show(true);
    // An animated Show that restarted its slide would have the arrow away from its place after
    // this frame.
    Frames(1);
    EXPECT_EQ(next.rectTransform->anchoredPosition().x, next.visiblePosition.x);
    // Without animation the arrow must jump, so its position is checked with no frame in between.
    next.Hide(false);
    EXPECT_EQ(next.rectTransform->anchoredPosition().x, next.hiddenPosition.x);
}

}  // namespace

namespace {

TEST_F(LevelSelectionTest, PackDotsFollowTheCurrentPackAndTheUnlocks) {
    eng::Prefs::SetString(LevelBank::kPacksKey, "A%B");
    OpenSelection();
    auto* dots = eng::FindObjectOfType<PackPageDots>();
    ASSERT_NE(dots, nullptr);
    // Reads the dots anew on each call, in pack order, so the same helper serves before and after
    // paging.
    auto colours = [&] {
        std::vector<eng::Color> out;
        for (const auto& d : dots->dots()) out.push_back(d->color);
        return out;
    };
    EXPECT_EQ(colours(),
              (std::vector<eng::Color>{dots->currentColor, dots->unlockedColor, dots->lockedColor}));
    Click(*selection->NextButton);
    // One frame is enough, since the dots follow the bank's current pack and do not wait for the
    // new buttons. A turns from current to unlocked, and C stays locked.
    Frames(1);
    EXPECT_EQ(colours(),
              (std::vector<eng::Color>{dots->unlockedColor, dots->currentColor, dots->lockedColor}));
}

}  // namespace

namespace {

TEST_F(LevelSelectionTest, TheFirstSetupBuildsAtOnceWithoutBlankingTheNameWhileTheBackgroundSpringsOpen) {
    SolveTutorial();
    BuildMenu();
    Click(*intro);
    Frames(1);
    eng::Transform& background = selection->BackgroundImage->transform();
    EXPECT_LT(background.localScale.x, 0.2f);
    // Only the width springs open; the height is full from the start.
    EXPECT_EQ(background.localScale.y, 1.f);
    // Nothing is shown yet, so W = 0: the buttons come as soon as the 0.8 s of preparation are over.
    int frames = 1;
    bool blanked = false;
    // The limit of 60 frames ends the loop even if the buttons never come, and the checks below
    // then fail instead of hanging.
    while (ShownLevels().empty() && frames < 60) {
        Frames(1);
        ++frames;
        // Remembers a blank seen in any frame, because the name would be back by the end of the
        // loop.
        blanked = blanked || selection->PackNameContainer->text == " ";
    }
    // 0.8 s at 30 frames a second is 24 frames; the range leaves room for up to two more.
    EXPECT_LE(frames, 26);
    EXPECT_GE(frames, 24);
    EXPECT_FALSE(blanked);
    EXPECT_EQ(background.localScale.x, 1.f);
}

}  // namespace
