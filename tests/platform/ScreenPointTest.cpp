#include "engine/platform/ScreenPoint.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ScreenPointTest, NormalizedTopLeftBecomesBottomLeftPixels) {
    struct Case {
        Vec2 normalized, pixels;
    };
    const ScreenExtent screen{1920, 1080};
    const Case cases[] = {
        {{0, 0}, {0, 1080}},          // top-left corner
        {{1, 1}, {1920, 0}},          // bottom-right corner
        {{0.5f, 0.5f}, {960, 540}},   // centre
        {{0.25f, 0.1f}, {480, 972}},  // near the top: high y
    };
    for (const Case& c : cases) {
        Vec2 p = NormalizedToScreen(c.normalized, screen);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
        Vec2 back = ScreenToNormalized(p, screen);
        EXPECT_NEAR(back.x, c.normalized.x, 1e-6);
        EXPECT_NEAR(back.y, c.normalized.y, 1e-6);
    }
    EXPECT_EQ(ScreenToNormalized({5, 5}, {0, 0}), Vec2());
}

TEST(ScreenPointTest, WindowUnitsScaleToOutputPixelsOnHighDpi) {
    // A 640x360 window backed by 1280x720 pixels: one window unit is two pixels.
    Vec2 p = WindowToScreen({100, 50}, {640, 360}, {1280, 720});
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 720 - 100);
    Vec2 same = WindowToScreen({100, 50}, {640, 360}, {640, 360});
    EXPECT_FLOAT_EQ(same.y, 310);
}

}  // namespace
}  // namespace eng
