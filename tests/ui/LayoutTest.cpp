// Rectangles from anchors, pivot, position and size on a scaled canvas, at the screen sizes we ship for.
#include <gtest/gtest.h>

#include "tests/ui/UiTest.h"

namespace eng::test {
namespace {

struct ScreenCase {
    int width, height;
    float scale;  // what the scaler must give at the default match of 0.5
};
// At a match of 0.5 the scale is the square root of the two ratios multiplied, against a reference
// of 1920x1080. For 2340x1080 that is sqrt(1.21875 * 1) = 1.10397.
constexpr ScreenCase kScreens[] = {{1920, 1080, 1.f}, {2340, 1080, 1.103970f}, {1280, 800, 0.702728f}};

// The layout lists minimum anchor, maximum anchor, pivot, position and size, in canvas units; the
// expected rectangles are in pixels after scaling.
struct LayoutCase {
    const char* name;
    ElementLayout layout;
    Rect expected[3];  // screen pixels (bottom-left origin), one per screen above
};

// Where the two anchors meet, the size is the element's own: centred at 2340 wide, 200 * 1.10397 =
// 220.79 and x = 1170 - 110.40 = 1059.60. Where they lie apart, the size is added to the span
// between them: the right half at 1920 is 960 - 40 = 920 wide and starts at 960 + 20 = 980.
const LayoutCase kLayouts[] = {
    {"centred",
     {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
     {{860, 490, 200, 100}, {1059.60f, 484.80f, 220.79f, 110.40f}, {569.73f, 364.86f, 140.55f, 70.27f}}},
    {"stretched over the canvas",
     {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
     {{0, 0, 1920, 1080}, {0, 0, 2340, 1080}, {0, 0, 1280, 800}}},
    {"top-left corner with a margin",
     {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 80}},
     {{20, 980, 300, 80}, {22.08f, 969.60f, 331.19f, 88.32f}, {14.05f, 729.73f, 210.82f, 56.22f}}},
    {"right half inset by 20",
     {{.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
     {{980, 20, 920, 1040}, {1192.08f, 22.08f, 1125.84f, 1035.84f}, {654.05f, 14.05f, 611.89f, 771.89f}}},
    {"bottom-right corner, pivot in the corner",
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {64, 64}},
     {{1846, 10, 64, 64}, {2258.31f, 11.04f, 70.65f, 70.65f}, {1228.00f, 7.03f, 44.97f, 44.97f}}},
};

// The expected numbers are rounded to two decimals, so the tolerance has to be wider than that
// rounding. The label names the layout and screen in a failure, since one test checks many
// rectangles.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTol = 0.02f;
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.w, expected.w, kTol) << what;
    EXPECT_NEAR(actual.h, expected.h, kTol) << what;
}

class LayoutTest : public UiTest {};

// The elements are built once and then laid out again for each screen, which also shows that
// nothing from the previous size is left behind.
TEST_F(LayoutTest, RectanglesHoldAtEveryScreenSize) {
    GameObject& canvas = MakeCanvas("Canvas");
    std::vector<RectTransform*> elements;
    for (const auto& c : kLayouts)
        elements.push_back(MakeElement(canvas, c.name, c.layout).GetComponent<RectTransform>());
    // A canvas inside a canvas is laid out as an element and shares the root's scale.
    Canvas* nested = &MakeElement(canvas, "Nested").AddComponent<Canvas>();
    // The bound is the length of kScreens and of each expected array; a new screen needs an entry
    // in all of them and a change here.
    for (int s = 0; s < 3; ++s) {
        Screen::Set(kScreens[s].width, kScreens[s].height);
        // The new size reaches the canvas scale and the rectangles when a frame runs, so this must
        // come before the checks.
        Frames(1);
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), kScreens[s].scale, 1e-5f);
        // Compared exactly, because the nested canvas takes over the root's scale and does not
        // work out its own.
        EXPECT_EQ(nested->scaleFactor(), canvas.GetComponent<Canvas>()->scaleFactor());
        for (size_t i = 0; i < elements.size(); ++i)
            ExpectRectNear(elements[i]->ScreenBounds(), kLayouts[i].expected[s],
                           std::string(kLayouts[i].name) + " at " + std::to_string(kScreens[s].width) + "x" +
                               std::to_string(kScreens[s].height));
    }
}

TEST_F(LayoutTest, ScalerBlendsWidthAndHeightRatios) {
    struct Case {
        ScaleMode mode;
        float match;
        int w, h;
        float expected;
    };
    // A match of 0 follows the width and 1 the height. At 3840x540 the ratios are 2 and 0.5, which
    // blend to 1; a plain average would give 1.25. A screen of zero size gives 1, so later
    // divisions by the scale stay defined. Constant mode ignores the screen and returns the
    // scaler's own factor.
    const Case cases[] = {
        {ScaleMode::ScaleWithScreenSize, 0.f, 2340, 1080, 2340.f / 1920.f},
        {ScaleMode::ScaleWithScreenSize, 1.f, 2340, 1080, 1.f},
        {ScaleMode::ScaleWithScreenSize, 0.5f, 3840, 540, 1.f},
        {ScaleMode::ScaleWithScreenSize, 0.5f, 3840, 2160, 2.f},
        {ScaleMode::ScaleWithScreenSize, 0.5f, 0, 0, 1.f},
        {ScaleMode::ConstantPixelSize, 0.5f, 2340, 1080, 1.5f},
    };
    for (const auto& c : cases) {
        // A scaler on no object is enough, since the screen size is passed in and no canvas has to
        // be laid out.
        CanvasScaler scaler;
        scaler.scaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        // Set in every case, so the screen-size cases also show that they do not use it.
        scaler.scaleFactor = 1.5f;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.w, c.h), c.expected, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsSize) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    GameObject& fill = MakeElement(panel, "Fill", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});
    GameObject& corner = MakeElement(panel, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    Frames(1);
    // The pivot is at the left edge, so the panel grows to the right and now spans 100 to 700. The
    // stretched child becomes 600 - 20 = 580 wide, and the corner child moves to 700 - 10 = 690.
    panel.GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 600);
    // Read before any frame runs: the setter lays out the subtree at once.
    ExpectRectNear(fill.GetComponent<RectTransform>()->ScreenBounds(), {110, 110, 580, 180}, "fill");
    ExpectRectNear(corner.GetComponent<RectTransform>()->ScreenBounds(), {690, 290, 10, 10}, "corner");
    // Only the chosen axis changes. As the anchors coincide, the size delta equals the size
    // itself.
    EXPECT_EQ(panel.GetComponent<RectTransform>()->sizeDelta(), (Vec2{600, 200}));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeElement(canvas, "Box", {{0, 0}, {0, 0}, {.5f, .5f}, {50, 60}, {20, 20}});
    Frames(1);
    auto& rt = *box.GetComponent<RectTransform>();
    // A plain write to the field, with no setter to tell the layout about it. The anchored
    // position must still read 50 + 30 = 80 at once.
    box.transform().localPosition.x += 30;  // as a move tween does
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{80, 60}));
    Frames(1);
    // Checked again after a frame: layout must take over the moved position and not put the box
    // back at 50.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{80, 60}));
    // The pivot is in the middle of a 20x20 box, so its corner is 10 less on each axis than the
    // anchored position.
    ExpectRectNear(rt.ScreenBounds(), {70, 50, 20, 20}, "after layout");
    rt.SetAnchoredPosition({10, 10});
    Frames(1);
    ExpectRectNear(rt.ScreenBounds(), {0, 0, 20, 20}, "after SetAnchoredPosition");
}

// A panel with its pivot at the top-left corner, as the comparison panels have: a point maps to local
// x 0..w and y -h..0, which the game normalises to -1..+1.
TEST_F(LayoutTest, ScreenPointToLocalPointIsRelativeToThePivot) {
    // A screen with a scale other than 1, so a conversion that forgot the canvas scale would miss
    // the expected points.
    Screen::Set(1280, 800);
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement(canvas, "Panel", {{0, 1}, {0, 1}, {0, 1}, {100, -100}, {800, 800}});
    Frames(1);
    auto& rt = *panel.GetComponent<RectTransform>();
    // The corners run from bottom-left through top-left and top-right to bottom-right, and the
    // cases below index them by that order.
    auto corners = rt.GetScreenCorners();
    struct Case {
        Vec2 screen;
        Vec2 normalised;
    };
    const Case cases[] = {{corners[1], {-1, 1}},  // top-left
                          {corners[3], {1, -1}},  // bottom-right
                          {(corners[0] + corners[2]) / 2, {0, 0}}};
    for (const auto& c : cases) {
        Vec2 local;
        ASSERT_TRUE(rt.ScreenPointToLocalPoint(c.screen, nullptr, local));
        Rect r = rt.rect();
        // Local x from 0 to w maps to -1 to 1. Local y is 0 at the top and -h at the bottom, so it
        // needs + 1 where x has - 1: the centre, y = -h / 2, gives -1 + 1 = 0.
        Vec2 pos{2 * local.x / r.w - 1, 2 * local.y / r.h + 1};
        EXPECT_NEAR(pos.x, c.normalised.x, 1e-4f);
        EXPECT_NEAR(pos.y, c.normalised.y, 1e-4f);
    }
    // One pixel inside and one outside the same corner; the edge itself is not tested, as rounding
    // could put it on either side.
    EXPECT_TRUE(rt.ContainsScreenPoint(corners[0] + Vec2{1, 1}));
    EXPECT_FALSE(rt.ContainsScreenPoint(corners[0] - Vec2{1, 1}));
}

TEST_F(LayoutTest, CopiesKeepTheirLayout) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeElement(canvas, "Box", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 40}});
    Frames(1);
    GameObject& copy = GameObject::Instantiate(box, &canvas);
    Frames(1);
    // The copy lies exactly over the original: 1920 - 5 - 30 = 1885 and 1080 - 5 - 40 = 1035.
    // Losing the anchors or pivot in the copy would move it away from the top-right corner.
    ExpectRectNear(copy.GetComponent<RectTransform>()->ScreenBounds(), {1885, 1035, 30, 40}, "copy");
}

}  // namespace
}  // namespace eng::test
