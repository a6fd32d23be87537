// The level scene's panels at the five screen shapes we ship for: side by side and as authored when the
// screen is wide, stacked at (nearly) full width when it is tall; always inside the canvas, below the top
// bar and clear of each other and of the credit line.
#include "game/play/LevelLayout.h"

#include <gtest/gtest.h>

namespace {

struct Box {
    float left, right, bottom, top;
};
Box Square(eng::Vec2 centre, float side) {
    return {centre.x - side / 2, centre.x + side / 2, centre.y - side / 2, centre.y + side / 2};
}
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(LevelLayoutTest, PanelsFitEveryScreenShape) {
    struct Case {
        int w, h;
        bool portrait;
    } cases[] = {
        {1920, 1080, false}, {2340, 1080, false}, {1280, 800, false}, {1080, 1920, true}, {1080, 2340, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Vec2 canvas = LevelLayout::CanvasUnitsFor(c.w, c.h);
        // The canvas keeps the screen's shape.
        EXPECT_NEAR(canvas.x / canvas.y, static_cast<float>(c.w) / c.h, 1e-3f);
        LevelLayoutRects r = LevelLayout::Compute(canvas);
        EXPECT_EQ(r.portrait, c.portrait);
        Box l = Square(r.left, r.panel), rt = Square(r.right, r.panel);
        for (const Box& b : {l, rt}) {
            EXPECT_GE(b.left, -canvas.x / 2);
            EXPECT_LE(b.right, canvas.x / 2);
            EXPECT_LE(b.top, canvas.y / 2 - LevelLayout::kTopBar);
            EXPECT_GE(b.bottom, r.credit.y + 20);  // above the credit line's middle and its half height
        }
        EXPECT_FALSE(Overlap(l, rt));
        if (c.portrait) {
            EXPECT_GT(l.bottom, rt.top) << "the left (original) picture stands on top";
            EXPECT_FLOAT_EQ(r.left.x, 0);
            EXPECT_GE(r.panel, 0.75f * canvas.x) << "pictures at (nearly) the full width";
        } else {
            // As authored: 840 units side by side, 40 apart, 10 below the middle.
            EXPECT_FLOAT_EQ(r.panel, 840);
            EXPECT_FLOAT_EQ(r.left.x, -440);
            EXPECT_FLOAT_EQ(r.right.x, 440);
            EXPECT_FLOAT_EQ(r.left.y, -10);
        }
    }
    // The tallest phone gets pictures the full width less the side margins.
    LevelLayoutRects tall = LevelLayout::Compute(LevelLayout::CanvasUnitsFor(1080, 2340));
    EXPECT_FLOAT_EQ(tall.panel, 1040);
}

}  // namespace
