#include "engine/platform/FrameClock.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(FrameClockTest, WallClockStepsAreClampedAndTheFirstFrameGetsOneTargetFrame) {
    struct Case {
        double wall;
        int fps;
        float step;
    };
    const Case cases[] = {
        {0.0, 30, 1.f / 30},   // no previous frame
        {0.0, 0, 1.f / 60},    // no target: the default rate
        {0.016, 60, 0.016f},   // an ordinary frame
        {0.1, 60, 0.1f},       // at the limit
        {2.5, 60, 0.1f},       // a stall (window dragged, debugger) does not leap the game ahead
        {-1.0, 30, 1.f / 30},  // a clock that went backwards
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FrameClock::ClampStep(c.wall, 0.1f, c.fps), c.step) << c.wall;
}

TEST(FrameClockTest, AFixedStepIgnoresTheWallClock) {
    FrameClock clock({.fixedStep = 0.05f, .maxStep = 0.1f, .pace = false});
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(clock.NextStep(60), 0.05f);
}

}  // namespace
}  // namespace eng
