// Pointer input through the event system into handlers: order, thresholds, several fingers, bubbling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/ui/EventRecorder.h"
#include "tests/ui/UiTest.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using Phase = PointerInput::Phase;

// Input is only queued by Send and reaches the handlers when a frame runs. Tests therefore choose
// between Step, for one input per frame, and several Sends before one frame.
class PointerDispatchTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        // A 600x400 panel in the lower-left part of the screen: x 100..700, y 100..500.
        panel = &MakeGraphic(*canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 400}}).gameObject();
        recorder = &panel->AddComponent<EventRecorder>();
        // Shares the recorder's list, so clearing it here also empties what the recorder writes
        // into.
        events = recorder->events;
        // Lets layout place the panel before the first input; the tests' coordinates rely on it.
        Frames(1);
    }

    void Send(int id, Phase phase, Vec2 at) { EventSystem::QueuePointer({id, phase, at}); }
    // One input, then one frame.
    void Step(int id, Phase phase, Vec2 at) {
        Send(id, phase, at);
        Frames(1);
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    EventRecorder* recorder = nullptr;
    std::shared_ptr<EventList> events;
};

TEST_F(PointerDispatchTest, OnePointerPressDragRelease) {
    // A finger has no hover before it touches, so its press brings the Enter first.
    Step(0, Phase::Down, {300, 300});
    EXPECT_THAT(*events, ElementsAre("Panel:Enter#0", "Panel:Down#0", "Panel:PotentialDrag#0"));
    events->clear();
    Step(0, Phase::Move, {305, 300});  // under the threshold
    EXPECT_TRUE(events->empty());
    Step(0, Phase::Move, {320, 300});
    EXPECT_THAT(*events, ElementsAre("Panel:BeginDrag#0", "Panel:Drag#0"));
    // The delta counts from the previous position, 305, while the threshold counts from the press:
    // 5 is under it and 20 is over it. The small move that raised no event is therefore not added
    // to the first drag.
    EXPECT_EQ(recorder->last.delta, (Vec2{15, 0}));
    EXPECT_TRUE(recorder->last.dragging);
    events->clear();
    Frames(1);  // no movement, no drag event
    Step(0, Phase::Move, {330, 290});
    EXPECT_THAT(*events, ElementsAre("Panel:Drag#0"));
    EXPECT_EQ(recorder->last.delta, (Vec2{10, -10}));
    events->clear();
    Step(0, Phase::Up, {330, 290});
    // The click comes before the end of the drag: the game's touch registry relies on it.
    EXPECT_THAT(*events, ElementsAre("Panel:Up#0", "Panel:Click#0", "Panel:EndDrag#0", "Panel:Exit#0"));
    EXPECT_EQ(recorder->last.pressPosition, (Vec2{300, 300}));
    // A finger's data is dropped with its release; an id without a press gives null.
    EXPECT_EQ(EventSystem::PointerData(0), nullptr);
}

TEST_F(PointerDispatchTest, ACancelEndsThePressAndDragWithoutAClick) {
    Step(0, Phase::Down, {300, 300});
    // 50 pixels from the press, so a drag is under way when the cancel arrives and needs its own
    // EndDrag.
    Step(0, Phase::Move, {350, 300});
    events->clear();
    Step(0, Phase::Cancel, {350, 300});
    EXPECT_THAT(*events, ElementsAre("Panel:Up#0", "Panel:EndDrag#0", "Panel:Exit#0"));
    EXPECT_EQ(EventSystem::PointerData(0), nullptr);
}

TEST_F(PointerDispatchTest, QuickPressesOnOneObjectCountUp) {
    // Returns the count from the last event of the tap, which is read after the release.
    auto tap = [&] {
        Step(0, Phase::Down, {300, 300});
        Step(0, Phase::Up, {300, 300});
        return recorder->last.clickCount;
    };
    EXPECT_EQ(tap(), 1);
    EXPECT_EQ(tap(), 2);  // two frames later
    // A pause of a second ends the series, so the next press counts from 1 again.
    Seconds(1);
    EXPECT_EQ(tap(), 1);
}

// The limit is inclusive: 10 pixels starts a drag and 9.9 does not. Each case presses and releases
// anew, so no distance carries over to the next.
TEST_F(PointerDispatchTest, DragBeginsAtTheThresholdOnly) {
    struct Case {
        float distance;
        bool drags;
    };
    for (Case c : {Case{9.9f, false}, Case{10.f, true}, Case{40.f, true}}) {
        events->clear();
        Step(-1, Phase::Down, {300, 300});
        Step(-1, Phase::Move, {300, 300 + c.distance});
        Step(-1, Phase::Up, {300, 300 + c.distance});
        bool began = std::count(events->begin(), events->end(), "Panel:BeginDrag#-1") == 1;
        EXPECT_EQ(began, c.drags) << c.distance;
        EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:EndDrag#-1"), c.drags ? 1 : 0);
        // The panel takes both press and drag, so its click still comes.
        EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Click#-1"), 1) << c.distance;
    }
}

TEST_F(PointerDispatchTest, MovesWithinOneFrameMergeIntoOneDrag) {
    Step(0, Phase::Down, {300, 300});
    events->clear();
    for (float x : {310.f, 320.f, 335.f}) Send(0, Phase::Move, {x, 300});
    Frames(1);
    EXPECT_THAT(*events, ElementsAre("Panel:BeginDrag#0", "Panel:Drag#0"));
    // The whole move from 300 to 335 arrives as one delta, so a handler that adds up deltas gets
    // the same total however many inputs came in the frame.
    EXPECT_EQ(recorder->last.delta, (Vec2{35, 0}));
}

// Moves in one frame may merge, but a press and its release may not: both are handled in order, or
// a quick tap would be lost at a low frame rate.
TEST_F(PointerDispatchTest, ATapWithinOneFrameIsStillPressThenClick) {
    Send(0, Phase::Down, {300, 300});
    Send(0, Phase::Up, {300, 300});
    Frames(1);
    EXPECT_THAT(*events, ElementsAre("Panel:Enter#0", "Panel:Down#0", "Panel:PotentialDrag#0", "Panel:Up#0",
                                     "Panel:Click#0", "Panel:Exit#0"));
}

TEST_F(PointerDispatchTest, TwoFingersEachGetTheirOwnEvents) {
    Send(0, Phase::Down, {200, 300});
    Send(1, Phase::Down, {600, 300});
    Frames(1);
    events->clear();
    // A pinch: both fingers move apart in the same frames.
    for (int i = 1; i <= 3; ++i) {
        // Each finger moves 10 pixels a frame, so the first move already reaches the threshold and
        // BeginDrag comes in the first of the three frames.
        Send(0, Phase::Move, {200.f - 10 * i, 300});
        Send(1, Phase::Move, {600.f + 10 * i, 300});
        Frames(1);
    }
    // Within a frame the first pointer's events are finished before the second's begin, and
    // BeginDrag appears once for each finger.
    EXPECT_THAT(*events, ElementsAre("Panel:BeginDrag#0", "Panel:Drag#0", "Panel:BeginDrag#1", "Panel:Drag#1",
                                     "Panel:Drag#0", "Panel:Drag#1", "Panel:Drag#0", "Panel:Drag#1"));
    ASSERT_NE(EventSystem::PointerData(0), nullptr);
    ASSERT_NE(EventSystem::PointerData(1), nullptr);
    EXPECT_EQ(EventSystem::PointerData(0)->position, (Vec2{170, 300}));
    EXPECT_EQ(EventSystem::PointerData(1)->position, (Vec2{630, 300}));
    events->clear();
    Step(1, Phase::Up, {630, 300});
    EXPECT_THAT(*events, ElementsAre("Panel:Up#1", "Panel:Click#1", "Panel:EndDrag#1", "Panel:Exit#1"));
    // Lifting one finger leaves the other's press and drag as they were; its own Click and EndDrag
    // still come below.
    EXPECT_NE(EventSystem::PointerData(0), nullptr);
    events->clear();
    Step(0, Phase::Up, {170, 300});
    EXPECT_THAT(*events, ElementsAre("Panel:Up#0", "Panel:Click#0", "Panel:EndDrag#0", "Panel:Exit#0"));
}

TEST_F(PointerDispatchTest, ReleaseAwayFromThePressedObjectIsNoClick) {
    Step(-1, Phase::Down, {300, 300});
    events->clear();
    // The release still goes to the object that was pressed, so every Down gets its Up; only the
    // click needs the pointer to be over that object.
    Step(-1, Phase::Up, {1500, 900});
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Click#-1"), 0);
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Up#-1"), 1);
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Exit#-1"), 1);
}

// A button inside a draggable list: dragging the list must not click the button.
TEST_F(PointerDispatchTest, ADragTakenByAParentCancelsTheClick) {
    // Centred in the panel, which puts it at (400, 300) and 50 high: x 350 to 450, y 275 to 325.
    GameObject& button =
        MakeGraphic(*panel, "Button", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}).gameObject();
    auto& clicks = button.AddComponent<ClickRecorder>();
    Frames(1);
    Step(0, Phase::Down, {400, 300});
    // Past the threshold. The button has no drag handler, so the drag goes to the panel.
    Step(0, Phase::Move, {400, 330});
    // Back over the button before the release, so that the drag alone, and not the place of
    // release, is what stops the click.
    Step(0, Phase::Move, {400, 300});
    Step(0, Phase::Up, {400, 300});
    EXPECT_TRUE(clicks.events->empty());
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:EndDrag#0"), 1);

    // The cancelled click belongs to that one press; a fresh tap on the same button clicks again.
    Step(0, Phase::Down, {400, 300});
    Step(0, Phase::Up, {400, 300});
    EXPECT_THAT(*clicks.events, ElementsAre("Button:Click#0"));
}

TEST_F(PointerDispatchTest, EventsBubbleToTheNearestHandler) {
    // A plain graphic on top of the panel has no handlers: the panel receives for it.
    MakeGraphic(*panel, "Label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    Frames(1);
    Step(-1, Phase::Down, {300, 300});
    Step(-1, Phase::Up, {300, 300});
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Click#-1"), 1);
    // The raycast result still names the object that was hit, although a parent handled the event.
    EXPECT_EQ(recorder->last.pointerCurrentRaycast.get()->name(), "Label");
}

TEST_F(PointerDispatchTest, MouseHoverEntersAndExits) {
    Step(-1, Phase::Move, {1500, 900});
    EXPECT_TRUE(events->empty());
    Step(-1, Phase::Move, {300, 300});
    // A move within the panel must not repeat the Enter, and with no button held it is not a drag
    // either.
    Step(-1, Phase::Move, {310, 300});
    Step(-1, Phase::Move, {1500, 900});
    EXPECT_THAT(*events, ElementsAre("Panel:Enter#-1", "Panel:Exit#-1"));
}

TEST_F(PointerDispatchTest, ScrollGoesToTheObjectUnderThePoint) {
    // The single scroll amount arrives as the vertical part of the delta. The second scroll lies
    // outside the panel and must not reach it.
    EventSystem::QueueScroll({{300, 300}, 2.f});
    EventSystem::QueueScroll({{1500, 900}, 1.f});
    Frames(1);
    EXPECT_THAT(*events, ElementsAre("Panel:Scroll#-1"));
    EXPECT_EQ(recorder->last.scrollDelta, (Vec2{0, 2}));
}

TEST_F(PointerDispatchTest, ASecondPressWithoutReleaseIsRepaired) {
    Step(0, Phase::Down, {300, 300});
    Step(0, Phase::Down, {320, 300});
    EXPECT_TRUE(log->Contains("pointer 0 pressed again without a release"));
    events->clear();
    // The repeated press leaves one press open, not two, so this release gives a single click.
    Step(0, Phase::Up, {320, 300});
    EXPECT_EQ(std::count(events->begin(), events->end(), "Panel:Click#0"), 1);
}

TEST_F(PointerDispatchTest, NothingIsDeliveredWithoutAnEnabledEventSystem) {
    eventSystem->SetEnabled(false);
    Step(0, Phase::Down, {300, 300});
    Step(0, Phase::Up, {300, 300});
    eventSystem->SetEnabled(true);
    // Input sent while the system was off must be gone and not merely held back; a queue kept
    // until now would be delivered in this frame.
    Frames(1);
    EXPECT_TRUE(events->empty());
}

}  // namespace
}  // namespace eng::test
