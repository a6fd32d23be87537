/*
 * Steps a DiffView by hand, with no scene around it. The tests set the area, size and position
 * directly, then call Step with a drag, a pinch callback and a frame time, or ask a query that
 * returns a value. Step has the widest contract here: it pans by the drag, scales by the pinch or
 * runs the animated zoom in its place, and brings the view back inside the area before it returns.
 */
#include "game/play/DiffView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Vec2;

// The largest view an area of 10 x 10 allows: size is a half-height, so 5 shows all of it and
// growing further is clamped.
DiffView AreaTen() {
    DiffView v;
    v.visibleArea = {10, 10};
    v.size = 5;
    return v;
}

struct PinchSizeCase {
    float size, zoom, expected;
};

class PinchSizeTest : public ::testing::TestWithParam<PinchSizeCase> {};

TEST_P(PinchSizeTest, PinchScalesTheSizeWithinAFifthToAHalfOfTheArea) {
    DiffView v = AreaTen();
    v.size = GetParam().size;
    v.Step(
        {}, [&] { return GetParam().zoom; }, 1.f / 30);
    EXPECT_NEAR(v.size, GetParam().expected, 1e-5f);
}

// The expected sizes follow size * (1 + 2 * zoom), then the limits 10 / 5 = 2 and 10 / 2 = 5: 4 *
// 0.8 = 3.2 stays, 2.2 * 0.8 = 1.76 is raised to 2, and 4.8 * 1.2 = 5.76 is cut to 5.
INSTANTIATE_TEST_SUITE_P(Cases, PinchSizeTest,
                         ::testing::Values(PinchSizeCase{4, -0.1f, 3.2f}, PinchSizeCase{2.2f, -0.1f, 2},
                                           PinchSizeCase{4.8f, 0.1f, 5}, PinchSizeCase{3, 0, 3}));

TEST(DiffViewTest, AnimatedZoomOutToInTakesSixFramesAtSixtyPerSecond) {
    DiffView v = AreaTen();
    v.StartZoom(2.5f);
    int pinchAsked = 0;
    // Asking for the pinch consumes its movement, so the callback counts its calls; -1 would also
    // shrink the view visibly if Step used it too early.
    auto pinch = [&] {
        ++pinchAsked;
        return -1.f;
    };
    float before = v.size;
    for (int frame = 1; frame <= 6; ++frame) {
        v.Step({}, pinch, 1.f / 60);
        // The zoom moves at most 25 units a second. From 5 to 2.5 that is 0.1 s, or six frames of
        // 25 / 60 = 0.417 each.
        EXPECT_LE(before - v.size, 25.f / 60 + 1e-5f) << "frame " << frame;
        // The flag drops in the very step that reaches the target, not one frame later.
        EXPECT_EQ(v.inTransition, frame < 6) << "frame " << frame;
        before = v.size;
    }
    EXPECT_FLOAT_EQ(v.size, 2.5f);
    EXPECT_EQ(pinchAsked, 0);  // a pinch during the animation is ignored and its movement kept
    v.Step({}, pinch, 1.f / 60);
    EXPECT_EQ(pinchAsked, 1);
}

TEST(DiffViewTest, AnimatedTargetOutsideTheRangeIsClampedAndReached) {
    DiffView v = AreaTen();
    v.size = 3;
    v.StartZoom(50);
    // From 3 to the clamped 5 at 25 / 30 = 0.83 a step takes three steps; the cap of ten keeps a
    // zoom that never arrives from hanging the test.
    for (int i = 0; i < 10 && v.inTransition; ++i) v.Step({}, nullptr, 1.f / 30);
    EXPECT_FALSE(v.inTransition);
    EXPECT_FLOAT_EQ(v.targetSize, 5);
    EXPECT_TRUE(v.IsZoomedOut());
}

TEST(DiffViewTest, DragStillPansDuringAnAnimatedZoom) {
    DiffView v = AreaTen();
    v.size = 2;
    // Zooming to the size already held starts an animation that leaves the size at 2, so the
    // drag's scale stays known: 0.1 * 4 = 0.4 and 0.05 * 4 = 0.2.
    v.StartZoom(2);
    v.Step({-0.1f, 0.05f}, nullptr, 1.f / 30);
    // The picture follows the finger: finger left and up moves the view right and down by 2s per panel.
    EXPECT_NEAR(v.position.x, 0.4f, 1e-5f);
    EXPECT_NEAR(v.position.y, -0.2f, 1e-5f);
}

TEST(DiffViewTest, DragPastTheRightEdgeIsUndoneInTheSameFrame) {
    DiffView v = AreaTen();
    v.size = 2;
    v.position = {3, 0};  // view's right edge on the area's right edge
    // The drag alone would carry x from 3 to 3 + 0.25 * 4 = 4; the correction of -1 is applied
    // before Step returns.
    v.Step(
        {-0.25f, 0}, [] { return 0.f; }, 1.f / 30);
    EXPECT_FLOAT_EQ(v.position.x, 3);
}

struct BoundsCase {
    const char* name;
    Vec2 position;
    float size, aspect;
    Vec2 expected;
};

class BoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, CorrectionMovesTheViewEdgeOntoTheAreaEdge) {
    const BoundsCase& c = GetParam();
    DiffView v;
    // Unequal sides give x and y different limits, 5 and 4, so a mix-up of the axes shows. For
    // example, bottomLeft reaches -4 - 2 = -6 and -3 - 2 = -5, one unit past each edge.
    v.visibleArea = {10, 8};
    v.position = c.position;
    v.size = c.size;
    v.aspect = c.aspect;
    Vec2 got = v.BoundsCorrection();
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsTest,
                         ::testing::Values(BoundsCase{"inside", {0, 0}, 2, 1, {0, 0}},
                                           BoundsCase{"left", {-4, 0}, 2, 1, {1, 0}},
                                           BoundsCase{"right", {4.5f, 0}, 2, 1, {-1.5f, 0}},
                                           BoundsCase{"bottomLeft", {-4, -3}, 2, 1, {1, 1}},
                                           BoundsCase{"top", {0, 3.5f}, 2, 1, {0, -1.5f}},
                                           // A wide view uses its width: aspect 2 makes the half-width 4.
                                           BoundsCase{"wide", {2, 0}, 2, 2, {-1, 0}},
                                           // Wider than the area on both sides: the right edge wins.
                                           BoundsCase{"tooWide", {0, 0}, 3, 2, {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiffViewTest, ClickMapsPanelCornersToTheViewCorners) {
    DiffView v = AreaTen();
    v.size = 2;
    Vec2 cam{-20, 1};
    // The point is cam + panel * size: -20 + 1 * 2 = -18 and 1 + 1 * 2 = 3.
    EXPECT_EQ(v.ClickPoint(cam, {1, 1}), Vec2(-18, 3));
    EXPECT_EQ(v.ClickPoint(cam, {-1, -0.5f}), Vec2(-22, 0));
}

TEST(DiffViewTest, ZoomedOutMeansApproximatelyHalfTheAreaHeight) {
    DiffView v = AreaTen();
    EXPECT_TRUE(v.IsZoomedOut());
    v.size = 5 - 1e-6f;
    EXPECT_TRUE(v.IsZoomedOut());
    v.size = 4.999f;
    EXPECT_FALSE(v.IsZoomedOut());
    EXPECT_TRUE(ApproximatelyEqual(0, 0));
    // The tolerance shrinks with the values compared, so next to zero even 1e-30 counts as
    // different.
    EXPECT_FALSE(ApproximatelyEqual(0, 1e-30f));
}

}  // namespace
