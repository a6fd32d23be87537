/*
 * Sends raw pointer input through the event system to two panels and reads back what they report
 * to TouchController. Input is only queued until a frame runs, so each step queues, runs a frame
 * and then checks. A panel turns a tap into a position from -1 to 1 with y upwards and its camera
 * id as the source, and a drag into a share of its own size. Each finger that goes down must also
 * be released, or it stays in the touch count.
 */
#include "game/play/DiffPanel.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/play/TouchController.h"
#include "tests/game_play/PlayTest.h"

namespace {

using eng::PointerInput;
using eng::Vec2;

// Two 800 x 800 panels, pivot top-left, on a 1920 x 1080 screen at scale 1: the left one spans
// x 110..910 and the right one 1010..1810, both y 140..940.
class DiffPanelTest : public play_test::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The expected numbers are in pixels and hold only at this size, where one canvas unit is
        // one pixel.
        eng::Screen::Set(1920, 1080);
        eng::GameObject::Create("EventSystem").AddComponent<eng::EventSystem>();
        eng::GameObject::Create("Touch").AddComponent<TouchController>();
        canvas = &eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>();
        // Positions count from the screen centre (960, 540): -850 puts the left edge at 110 and
        // 400 puts the top edge at 940.
        MakePanel("PanelL", {-850, 400}, 1);
        MakePanel("PanelR", {50, 400}, 2);
        Frames(1);
    }
    void MakePanel(const char* name, Vec2 at, int id) {
        eng::GameObject& o = eng::GameObject::Create(name, canvas);
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({800, 800});
        rt.SetAnchoredPosition(at);
        o.AddComponent<eng::Graphic>();
        o.AddComponent<DiffPanel>().cameraId = id;
    }
    static void Finger(int id, PointerInput::Phase phase, Vec2 at) {
        eng::EventSystem::QueuePointer({id, phase, at});
    }
    // Press and release get a frame each, so the panel sees them as two separate events.
    void Tap(int id, Vec2 at) {
        Finger(id, PointerInput::Phase::Down, at);
        Frames(1);
        Finger(id, PointerInput::Phase::Up, at);
        Frames(1);
    }

    eng::GameObject* canvas = nullptr;
};

TEST_F(DiffPanelTest, TapBecomesAClickNormalisedOverItsPanel) {
    Tap(0, {110 + 600, 140 + 200});  // three quarters across, a quarter up the left panel
    auto c = TouchController::GetClick();
    ASSERT_TRUE(c);
    // 600 of 800 pixels is 0.75, and 0.75 * 2 - 1 = 0.5; likewise 200 of 800 gives -0.5.
    EXPECT_NEAR(c->pos.x, 0.5f, 1e-4f);
    EXPECT_NEAR(c->pos.y, -0.5f, 1e-4f);
    EXPECT_EQ(c->source, 1);
    Tap(-1, {1810, 940});  // the mouse, at the right panel's top-right corner
    c = TouchController::GetClick();
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->pos.x, 1, 1e-4f);
    EXPECT_NEAR(c->pos.y, 1, 1e-4f);
    EXPECT_EQ(c->source, 2);
    EXPECT_EQ(TouchController::TouchCount(), 0);
}

TEST_F(DiffPanelTest, RightMouseButtonDoesNotTap) {
    // Pointer -2 is the right mouse button; it must neither click nor be counted as a touch.
    Tap(-2, {500, 500});
    EXPECT_FALSE(TouchController::GetClick());
    EXPECT_EQ(TouchController::TouchCount(), 0);
}

TEST_F(DiffPanelTest, DragMovesAsAShareOfThePanelAndIsNoClick) {
    Finger(0, PointerInput::Phase::Down, {500, 500});
    Frames(1);
    Finger(0, PointerInput::Phase::Move, {580, 460});
    Frames(1);
    Vec2 d = TouchController::GetDrag();
    EXPECT_NEAR(d.x, 80.f / 800, 1e-5f);
    EXPECT_NEAR(d.y, -40.f / 800, 1e-5f);
    Finger(0, PointerInput::Phase::Up, {580, 460});
    Frames(1);
    // The press turned into a drag, so its release gives no click but still removes the finger.
    EXPECT_FALSE(TouchController::GetClick());
    EXPECT_EQ(TouchController::TouchCount(), 0);
}

TEST_F(DiffPanelTest, FingersOnBothPanelsPinchTogether) {
    // x 800 lies on the left panel and x 1100 on the right, so each panel reports one finger and
    // the pinch is formed from both.
    Finger(0, PointerInput::Phase::Down, {800, 500});
    Finger(1, PointerInput::Phase::Down, {1100, 500});
    Frames(1);
    Finger(0, PointerInput::Phase::Move, {700, 500});
    Finger(1, PointerInput::Phase::Move, {1200, 500});
    Frames(1);
    // The distance grows from 300 to 500 pixels and is divided by the screen height, giving about
    // -0.185: spreading the fingers is negative.
    EXPECT_NEAR(TouchController::GetZoom(), (300.f - 500.f) / 1080, 1e-5f);
}

TEST_F(DiffPanelTest, ReleaseOverTheBlockingOverlayLeavesNoFingerBehind) {
    Finger(0, PointerInput::Phase::Down, {500, 500});
    Frames(1);
    // The overlay comes up over the panels while the finger is down.
    eng::GameObject& overlay = eng::GameObject::Create("Blocker", canvas);
    auto& rt = overlay.AddComponent<eng::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the overlay over the whole canvas; as
    // the newest child it lies above both panels.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    overlay.AddComponent<eng::Graphic>();
    // The pointer is now over the overlay, yet the panel that took the press has to learn of the
    // release, or the finger would stay counted.
    Finger(0, PointerInput::Phase::Up, {500, 500});
    Frames(1);
    EXPECT_EQ(TouchController::TouchCount(), 0);
    // The overlay has to be gone before the next tap, which would otherwise land on it.
    eng::Destroy(overlay);
    Frames(1);
    Tap(1, {500, 500});
    EXPECT_TRUE(TouchController::GetClick());
}

TEST_F(DiffPanelTest, PanelWithoutRectangleOrCanvasSaysSo) {
    // This object has no RectTransform and is outside the fixture's canvas, so it meets both
    // conditions. No frame runs before the checks, so both messages are logged while the component
    // is added.
    eng::GameObject::Create("Loose").AddComponent<DiffPanel>();
    EXPECT_TRUE(log->Contains("Error! DiffPanel script not attached to object with RectTransform."));
    EXPECT_TRUE(log->Contains("Error! No Canvas found."));
}

}  // namespace
