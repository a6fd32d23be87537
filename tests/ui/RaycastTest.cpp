// Which graphic a pointer hits: the topmost, within masks, skipping what cannot or may not be hit.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/ui/UiTest.h"

namespace eng::test {
namespace {

// Lets each test name what a pointer would hit. The tests build a tree with the fixture's helpers,
// change it, then compare names, so graphics that overlap need different names.
class RaycastTest : public UiTest {
  protected:
    // Runs a frame before the raycast, so that objects just made or changed are laid out first.
    // Gives an empty string when nothing is hit, which lets a miss be compared like any other
    // result.
    std::string TopAt(Vec2 p) {
        Frames(1);
        auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject.get()->name();
    }
};

TEST_F(RaycastTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0);
    MakeGraphic(back, "BackA", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    MakeGraphic(back, "BackB", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 500}});
    MakeGraphic(front, "FrontA", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    EXPECT_EQ(TopAt({100, 100}), "FrontA");
    EXPECT_EQ(TopAt({300, 300}), "BackB");
    EXPECT_EQ(TopAt({900, 900}), "BackA");
    // Calls the raycast directly, with no frame of its own: it relies on the one the last TopAt
    // ran.
    auto all = EventSystem::RaycastAll({100, 100});
    // Stops the test on a wrong count, since the lines below index up to 2.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].gameObject.get()->name(), "BackB");
    EXPECT_EQ(all[2].gameObject.get()->name(), "BackA");
    // Moves the whole canvas below the one at order 0, so its graphic loses even though it still
    // covers the point.
    front.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(TopAt({100, 100}), "BackB");
}

// A front graphic over a back one; each case changes something about the front (or its parent) so
// that the pointer must reach the back graphic instead.
TEST_F(RaycastTest, WhatCannotBeHitLetsThePointerThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject& front, GameObject& holder)> change;
    };
    const Case cases[] = {
        {"inactive object", [](GameObject& f, GameObject&) { f.SetActive(false); }},
        {"inactive parent", [](GameObject&, GameObject& h) { h.SetActive(false); }},
        {"disabled graphic",
         [](GameObject& f, GameObject&) { f.GetComponent<Graphic>()->SetEnabled(false); }},
        {"not a raycast target",
         [](GameObject& f, GameObject&) { f.GetComponent<Graphic>()->raycastTarget = false; }},
        {"group not blocking",
         [](GameObject&, GameObject& h) { h.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"outside the parent's mask", [](GameObject&, GameObject& h) { h.AddComponent<RectMask>(); }},
    };
    // Each case builds its own tree, because the changes are not undone.
    for (const auto& c : cases) {
        GameObject& canvas = MakeCanvas("Canvas");
        MakeGraphic(canvas, "Back", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        // The holder is a small element at the bottom-left; the front graphic overhangs it to the right.
        GameObject& holder = MakeElement(canvas, "Holder", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
        GameObject& front =
            MakeGraphic(holder, "Front", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}}).gameObject();
        // Shows that the front graphic is hit before the change, so that the second check can only
        // pass because of it. The point x = 200 lies within the front's 300 units but beyond the
        // holder's 100.
        EXPECT_EQ(TopAt({200, 50}), "Front") << c.name;
        c.change(front, holder);
        EXPECT_EQ(TopAt({200, 50}), "Back") << c.name;
        // A canvas left over would put another "Front" and "Back" under the same point in the next
        // case.
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(RaycastTest, NestedMasksIntersect) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeElement(canvas, "Outer", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
    outer.AddComponent<RectMask>();
    // Spans 200 to 600 on both axes, so it shares only 200 to 400 with the outer mask.
    GameObject& inner = MakeElement(outer, "Inner", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {400, 400}});
    inner.AddComponent<RectMask>();
    MakeGraphic(inner, "Picture", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    EXPECT_EQ(TopAt({300, 300}), "Picture");
    EXPECT_EQ(TopAt({100, 100}), "");  // inside the outer mask only
    EXPECT_EQ(TopAt({500, 500}), "");  // inside the inner mask only
}

TEST_F(RaycastTest, ScaledAndRotatedElementsAreHitWhereTheyShow) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box =
        MakeGraphic(canvas, "Box", {{0, 0}, {0, 0}, {.5f, .5f}, {500, 500}, {200, 20}}).gameObject();
    box.transform().localEulerAngles = {0, 0, 90};
    // Scale applies before rotation, so the doubled length runs vertically: 200 * 2 = 400, from y
    // = 300 to 700. Unscaled it would end at 600 and the point at 690 would miss.
    box.transform().localScale = {2, 1, 1};
    // Now 40 wide and 400 high about (500, 500).
    EXPECT_EQ(TopAt({500, 690}), "Box");
    // Scaled but not turned, the box would reach from x = 300 to 700 and be hit here.
    EXPECT_EQ(TopAt({600, 500}), "");
}

TEST_F(RaycastTest, ScreenCenterOfIsWhereATapHits) {
    Screen::Set(2340, 1080);
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& button =
        MakeGraphic(canvas, "Button", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {160, 90}}).gameObject();
    Vec2 c = ScreenCenterOf(*button.GetComponent<RectTransform>());
    float s = canvas.GetComponent<Canvas>()->scaleFactor();
    // The pivot is the bottom-right corner, 40 units in from the screen's edge, and the centre is
    // half the width (80) further: 120 canvas units, times the scale for pixels.
    EXPECT_NEAR(c.x, 2340 - (40 + 80) * s, 1e-3f);
    EXPECT_NEAR(c.y, (40 + 45) * s, 1e-3f);
    EXPECT_EQ(TopAt(c), "Button");
}

}  // namespace
}  // namespace eng::test
