/*
 * Checks how raw finger calls become taps, pans and pinches. A finger is registered by
 * PotentialDrag, marked as dragging by BeginDrag, moved by DragPercent and dropped by Click, which
 * also tells whether the lift was a tap. The reading side polls GetDrag, GetZoom and GetClick, and
 * what these return is used up by the call. The functions are static but work on the
 * TouchController in the scene, so the state lasts only as long as that object, and without one
 * they log and return nothing.
 */
#include "game/play/TouchController.h"

#include "engine/core/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Vec2;

class TouchControllerTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A height of 1000 keeps the pinch numbers simple: 20 pixels of distance change are a zoom
        // of 0.02.
        eng::Screen::Set(1920, 1000);
        eng::GameObject::Create("Touch").AddComponent<TouchController>();
    }
    void TearDown() override {
        // The screen size is global, so it is put back for the tests that follow.
        eng::Screen::Set(1920, 1080);
        EngineTest::TearDown();
    }
    // The calls a panel makes for a finger that moves from `from` to `to` in one drag step.
    static void PressAndDrag(int id, Vec2 from, Vec2 to, Vec2 percent = {}) {
        TouchController::PotentialDrag(id, from);
        // Without this step the movement below would not count as a pan, as
        // PressedFingerThatHasNotDraggedGivesNoPan shows.
        TouchController::BeginDrag(id);
        TouchController::DragPercent(id, to, to - from, percent);
    }
};

TEST_F(TouchControllerTest, TapWithoutMovingIsAClickAndEndsTracking) {
    TouchController::PotentialDrag(1, {10, 10});
    EXPECT_EQ(TouchController::TouchCount(), 1);
    EXPECT_TRUE(TouchController::Click(1));
    EXPECT_EQ(TouchController::TouchCount(), 0);
}

TEST_F(TouchControllerTest, DraggedPressIsNoClickAndEndDragFindsNothingLeft) {
    PressAndDrag(1, {10, 10}, {40, 10});
    EXPECT_FALSE(TouchController::Click(1));
    EXPECT_EQ(TouchController::TouchCount(), 0);
    // Click has already dropped the finger, so a late EndDrag must cope with an unknown id and
    // leave the count at zero.
    TouchController::EndDrag(1);
    EXPECT_EQ(TouchController::TouchCount(), 0);
}

// Finger 1 lifts while finger 2 is still down, so it is no tap; finger 2 then lifts alone and is
// one.
TEST_F(TouchControllerTest, SecondFingerSpoilsTheFirstLiftButNotTheLastOne) {
    TouchController::PotentialDrag(1, {10, 10});
    TouchController::PotentialDrag(2, {90, 10});
    EXPECT_FALSE(TouchController::Click(1));
    EXPECT_TRUE(TouchController::Click(2));
}

TEST_F(TouchControllerTest, UntrackedReleaseIsAClickOnlyWhenNoFingerIsDown) {
    EXPECT_TRUE(TouchController::Click(7));
    TouchController::PotentialDrag(1, {10, 10});
    EXPECT_FALSE(TouchController::Click(7));
    // The refused release of 7 must not disturb finger 1.
    EXPECT_EQ(TouchController::TouchCount(), 1);
}

TEST_F(TouchControllerTest, BadPointerBookkeepingIsRepairedWithAWarning) {
    TouchController::PotentialDrag(3, {1, 1});
    TouchController::PotentialDrag(3, {2, 2});
    EXPECT_TRUE(log->Contains("WARNING! pointerId=3 already initialized without resolving!"));
    TouchController::DragPercent(4, {5, 5}, {1, 0}, {0.1f, 0});
    EXPECT_TRUE(log->Contains("WARNING! pointerId=4 not initialized!"));
    TouchController::BeginDrag(5);
    EXPECT_TRUE(log->Contains("WARNING! pointerId=5 not initialized!"));
    // The repeated press of 3 keeps a single entry, while the calls for the unknown 4 and 5 each
    // add one: three fingers in all.
    EXPECT_EQ(TouchController::TouchCount(), 3);
    EXPECT_EQ(log->Count("[error]"), 0);
}

TEST_F(TouchControllerTest, DragIsOneDraggingFingerAndIsTakenOnce) {
    PressAndDrag(1, {10, 10}, {20, 10}, {0.25f, -0.5f});
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0.25f, -0.5f));
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0, 0));

    // With a second finger down the movement is no longer a pan, although finger 1 is still
    // dragging.
    TouchController::PotentialDrag(2, {50, 50});
    TouchController::DragPercent(1, {30, 10}, {10, 0}, {0.25f, 0});
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0, 0));
}

TEST_F(TouchControllerTest, PressedFingerThatHasNotDraggedGivesNoPan) {
    TouchController::PotentialDrag(1, {10, 10});
    TouchController::DragPercent(1, {12, 10}, {2, 0}, {0.01f, 0});
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0, 0));
}

// Finger 1 goes from a0 to a1 and finger 2 from b0 to b1; expected is the old distance minus the
// new one, divided by the screen height.
struct PinchCase {
    const char* name;
    Vec2 a0, a1, b0, b1;
    float expected;
};

class PinchTest : public TouchControllerTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PinchTest, ZoomIsDistanceChangeOverScreenHeight) {
    const PinchCase& c = GetParam();
    PressAndDrag(1, c.a0, c.a1);
    if (c.b0 == c.b1) {
        TouchController::PotentialDrag(2, c.b0);  // this finger holds still
    } else {
        PressAndDrag(2, c.b0, c.b1);
    }
    EXPECT_NEAR(TouchController::GetZoom(), c.expected, 1e-6f);
    // The movement is used up: asking again in the same frame gives nothing.
    EXPECT_EQ(TouchController::GetZoom(), 0.f);
}

// Apart goes from 180 to 200 pixels, (180 - 200) / 1000 = -0.02, and together is the reverse. With
// one finger still, 200 shrinks to 150 and gives 0.05. In slide both fingers move 50 pixels the
// same way, so the distance stays 200 and the zoom is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinchTest,
    ::testing::Values(PinchCase{"apart", {110, 500}, {100, 500}, {290, 500}, {300, 500}, -0.02f},
                      PinchCase{"together", {100, 500}, {110, 500}, {300, 500}, {290, 500}, 0.02f},
                      // Only one finger moves: the other's press position anchors the pinch.
                      PinchCase{"oneStill", {300, 500}, {250, 500}, {100, 500}, {100, 500}, 0.05f},
                      PinchCase{"slide", {100, 100}, {150, 100}, {300, 100}, {350, 100}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControllerTest, ZoomNeedsExactlyTwoFingersAndOtherwiseClearsNothing) {
    PressAndDrag(1, {10, 10}, {20, 10}, {0.5f, 0});
    EXPECT_EQ(TouchController::GetZoom(), 0.f);
    // The GetZoom call before it had only one finger to work with and must leave that finger's pan
    // to be taken here.
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0.5f, 0));

    PressAndDrag(2, {100, 10}, {120, 10});
    PressAndDrag(3, {200, 10}, {220, 10});
    EXPECT_EQ(TouchController::GetZoom(), 0.f);
}

// The first and third clicks share their second argument, which shows that clicks are neither
// merged nor grouped by it.
TEST_F(TouchControllerTest, ClicksComeOutInRegistrationOrder) {
    TouchController::RegisterClick({0.1f, 0.1f}, 1);
    TouchController::RegisterClick({0.2f, 0.2f}, 2);
    TouchController::RegisterClick({0.3f, 0.3f}, 1);
    for (float x : {0.1f, 0.2f, 0.3f}) {
        auto c = TouchController::GetClick();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->pos.x, x);
    }
    EXPECT_FALSE(TouchController::GetClick());
}

TEST_F(TouchControllerTest, WithoutARegistryEveryCallLogsAndReturnsNothing) {
    for (auto* tc : eng::FindObjectsOfType<TouchController>()) eng::Destroy(tc->gameObject());
    Frames(1);
    // With a registry and no finger down this same call would return true.
    EXPECT_FALSE(TouchController::Click(1));
    EXPECT_FALSE(TouchController::GetClick());
    EXPECT_EQ(TouchController::GetDrag(), Vec2(0, 0));
    EXPECT_EQ(TouchController::GetZoom(), 0.f);
    EXPECT_EQ(log->Count("No active DiffController object found in the scene!"), 4);
}

// The press and the click are left pending on purpose, so anything carried over into the next
// scene would show up.
TEST_F(TouchControllerTest, ANewSceneBringsAFreshRegistry) {
    TouchController::PotentialDrag(1, {10, 10});
    TouchController::RegisterClick({0, 0}, 1);
    UseScenes(
        {{"Next", [](eng::Scene& s) { eng::GameObject::CreateIn(s, "T").AddComponent<TouchController>(); }}});
    EXPECT_EQ(TouchController::TouchCount(), 0);
    EXPECT_FALSE(TouchController::GetClick());
}

}  // namespace
