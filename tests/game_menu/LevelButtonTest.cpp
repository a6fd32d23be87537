/*
 * Checks a single level button built from the real template: its state parts, thumbnail, press and
 * click animations, removal and delayed load. SetUp makes the bank and the template, and Make
 * turns the template into a button with a level. A click shuts a static gate shared by the buttons
 * and starts a half-second wait, after which the bank is asked for the level. Time moves only
 * through Frames and Seconds, at 30 frames a second, so the delays can be checked to the frame.
 */
#include <gtest/gtest.h>

#include "game/scenes/menu/LevelButtonTemplate.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

class LevelButtonTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        bank = &MakeBank();
        prefab = &menu_ui::BuildLevelButtonTemplate(*eng::SceneManager::ActiveScene());
    }
    // The zero delay lets the button start growing at once. A null level is accepted, which the
    // test of a button without a level relies on.
    LevelButton& Make(const std::shared_ptr<QVRLevel>& level) {
        LevelButton& b = *eng::GameObject::Instantiate(*prefab).GetComponent<LevelButton>();
        b.Initialize(0);
        b.SetLevelData(level);
        return b;
    }
    // A part that is missing or already destroyed counts as not shown.
    static bool Shown(const eng::Ref<eng::GameObject>& part) { return part && part->activeSelf(); }

    eng::GameObject* prefab = nullptr;
};

TEST_F(LevelButtonTest, EachStateShowsItsParts) {
    struct Case {
        LevelState state;
        bool cover, checkmark;
    };
    const Case cases[] = {{LevelState::unseen, true, false},
                          {LevelState::unsolved, false, false},
                          {LevelState::solved, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        LevelButton& b = Make(a1);
        b.SetState(c.state);
        EXPECT_EQ(Shown(b.hiddenObject), c.cover);
        EXPECT_EQ(Shown(b.checkmarkObject), c.checkmark);
        // A value outside the three states leaves the parts as they are.
        b.SetState(static_cast<LevelState>(7));
        EXPECT_EQ(Shown(b.hiddenObject), c.cover);
        EXPECT_EQ(Shown(b.checkmarkObject), c.checkmark);
    }
}

TEST_F(LevelButtonTest, ThumbnailComesFromTheLevelsResourceAndAMissingOneBlanksIt) {
    LevelButton& b = Make(Level("p1l1"));
    EXPECT_NE(b.previewImageHolder->sprite, nullptr);
    b.SetLevelData(Level("no-such-level"));
    // The old sprite must be cleared, or the button would show one level's picture while its
    // target is another.
    EXPECT_EQ(b.previewImageHolder->sprite, nullptr);
    EXPECT_EQ(b.targetLevel->levelID, "no-such-level");
}

TEST_F(LevelButtonTest, ASecondClickWhileTheFirstIsUnderWayIsIgnoredAndTheLoadComesHalfASecondLater) {
    LevelButton& first = Make(a1);
    LevelButton& second = Make(a2);
    Click(first);
    Frames(1);
    Click(second);
    Click(first);
    EXPECT_EQ(Sounds(), 1);  // a blocked click is silent
    // One frame has passed since the click, so 15 - 2 = 13 more make 14, or 0.47 s, just short of
    // the load. The single frame below reaches 15, or 0.5 s, and the request appears.
    Frames(static_cast<int>(0.5f * 30) - 2);
    EXPECT_FALSE(log->Contains("Request to load level"));
    EXPECT_EQ(bank->CurrentLevelID(), "TEST_07");
    Frames(1);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Request to load level A1"));
    EXPECT_EQ(log->Count("Request to load level"), 1);
    EXPECT_EQ(bank->CurrentLevelID(), "A1");
    EXPECT_TRUE(bank->InLoadingTransition());
    // The gate stays shut after the request; only the screen opens it.
    EXPECT_TRUE(LevelButton::recentlyClicked);
}

TEST_F(LevelButtonTest, ClickThrowsOffAGrowingFadingCopyOfTheHighlight) {
    LevelButton& b = Make(a1);
    // Lets the button finish growing in, so that the animation under test starts from a settled
    // card.
    Seconds(0.5f);
    eng::GameObject& card = b.gameObject();
    const size_t before = card.childCount();
    Click(b);
    ASSERT_EQ(card.childCount(), before + 1);
    // The copy is appended as the last child. It must still exist 0.8 s later, because its end
    // values of scale 4 and alpha 0 are read from it.
    eng::GameObject& copy = card.GetChild(card.childCount() - 1);
    Seconds(0.8f);
    EXPECT_NEAR(copy.transform().localScale.x, 4.f, 1e-4);
    EXPECT_NEAR(copy.GetComponent<eng::UiImage>()->color.a, 0.f, 1e-4);
    EXPECT_FALSE(copy.GetComponent<eng::UiImage>()->raycastTarget);  // an invisible copy must not catch taps
}

TEST_F(LevelButtonTest, PressShrinksUnlessBlockedAndReleaseAlwaysReturnsToNeutral) {
    LevelButton& b = Make(a1);
    Seconds(0.5f);
    Press(b);
    Seconds(0.2f);
    EXPECT_NEAR(b.transform().localScale.x, b.pressedScale, 1e-4);
    Release(b);
    // The release needs time to bring the scale back to neutral; only then does the blocked press
    // prove that nothing shrinks.
    Seconds(0.2f);
    LevelButton::AllowInteraction(false);
    Press(b);
    Seconds(0.2f);
    EXPECT_NEAR(b.transform().localScale.x, b.neutralScale, 1e-4);
}

TEST_F(LevelButtonTest, KillAtZeroGoesAtOnceAndADelayedKillShrinksFirst) {
    LevelButton& now = Make(a1);
    LevelButton& later = Make(a2);
    Seconds(0.5f);
    // These references turn false once their objects are destroyed, so they can be tested after
    // the kill, when the plain button references no longer may be used.
    eng::Ref<eng::GameObject> nowObject(&now.gameObject()), laterObject(&later.gameObject());
    now.Kill(0);
    later.Kill(0.05f);
    Frames(1);
    EXPECT_FALSE(nowObject);
    ASSERT_TRUE(laterObject);
    // About 0.13 s after the kill the delayed button is past its 0.05 s wait but still has some
    // size; by about 0.23 s it must be gone.
    Seconds(0.1f);
    EXPECT_GT(laterObject->transform().localScale.x, 0.f);
    Seconds(0.1f);
    EXPECT_FALSE(laterObject);
}

TEST_F(LevelButtonTest, ThePendingLoadDiesWithItsButton) {
    LevelButton& b = Make(a1);
    Click(b);
    eng::Destroy(b.gameObject());
    // Twice the half-second delay, so a load that had outlived its button would have shown up by
    // now.
    Seconds(1);
    EXPECT_FALSE(log->Contains("Request to load level"));
    EXPECT_EQ(bank->CurrentLevelID(), "TEST_07");
}

TEST_F(LevelButtonTest, AButtonWithoutALevelSaysSoAndFreesTheGate) {
    LevelButton& b = Make(nullptr);
    Click(b);
    Seconds(0.6f);
    EXPECT_TRUE(log->Contains("Level button clicked without a level"));
    EXPECT_FALSE(bank->InLoadingTransition());
    // With no load under way the gate has to open again, unlike after a real request, or no level
    // button could be clicked any more.
    EXPECT_FALSE(LevelButton::recentlyClicked);
}

TEST_F(LevelButtonTest, CheckmarkAppearsThreeTenthsAfterItsButton) {
    // Make would call Initialize(0), so the button is built by hand to get its 0.2 s delay. The
    // check mark then starts at 0.2 + 0.3 = 0.5 s.
    LevelButton& b = *eng::GameObject::Instantiate(*prefab).GetComponent<LevelButton>();
    b.SetState(LevelState::solved);
    b.Initialize(0.2f);
    eng::Transform& check = b.checkmarkObject->transform();
    Seconds(0.5f);  // the button has grown for 0.3 s, the check mark not at all
    EXPECT_GT(b.transform().localScale.x, 0.5f);
    EXPECT_NEAR(check.localScale.x, 0.f, 1e-4);
    Seconds(0.5f);
    EXPECT_GT(check.localScale.x, 0.5f);
}

}  // namespace
