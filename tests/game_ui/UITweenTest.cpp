/*
 * Runs tweens on an element with a rectangle and a graphic, and checks the position, scale or
 * colour they leave on it as time passes. Make builds the element and the tests then step time
 * with Frames or Seconds. No end value is set anywhere: a run goes from the starting value to what
 * the element held when the run began.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UITween.h"
#include "tests/support/EngineTest.h"

namespace {

class UITweenTest : public eng::test::EngineTest {
  protected:
    UITween& Make(UITweenType type, bool loop, bool autoStart = true) {
        eng::GameObject& o = eng::GameObject::Create("Element");
        // Inactive until the fields below are set, so that the tween does not become active with
        // its defaults.
        o.SetActive(false);
        rect = &o.AddComponent<eng::RectTransform>();
        rect->SetAnchoredPosition({100, 50});
        o.AddComponent<eng::Graphic>();
        o.transform().localScale = {1, 1, 1};
        auto& t = o.AddComponent<UITween>();
        t.tweenType = type;
        t.loop = loop;
        t.autoStart = autoStart;
        t.tweenTime = 0.2f;
        t.delay = 0.1f;
        t.easeType = eng::Ease::Linear;
        // Neither start equals what the element holds, (100, 50) or scale 1, so a jump to it
        // shows.
        t.startingValue = type == UITweenType::Position ? eng::Vec3{0, 0, 0} : eng::Vec3{3, 3, 1};
        o.SetActive(true);
        return t;
    }
    static void ExpectNear(eng::Vec2 a, eng::Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }
    // The element of the latest Make; each call points it at the new one.
    eng::RectTransform* rect = nullptr;
};

TEST_F(UITweenTest, LoopingPositionIsASawToothUntilDestroyed) {
    UITween& t = Make(UITweenType::Position, true);
    Frames(1);  // first frame: the run starts, the element jumps to the starting value
    ExpectNear(rect->anchoredPosition(), {0, 0});
    // Each period: 0.1 s wait, 0.2 s back to (100, 50), then the jump again.
    for (int period = 0; period < 3; ++period) {
        // The values fit frames of 1/30 s: 3 frames are the wait, 3 more half the move, 2 more
        // five sixths of it (100 * 5/6 = 83.333).
        Frames(3);
        ExpectNear(rect->anchoredPosition(), {0, 0});
        Frames(3);
        ExpectNear(rect->anchoredPosition(), {50, 25});
        Frames(2);
        ExpectNear(rect->anchoredPosition(), {83.333f, 41.667f});
        Frames(1);  // end of the move, and the next run jumps back at once
        ExpectNear(rect->anchoredPosition(), {0, 0});
    }
    t.DeleteMe();
    Seconds(1);
    EXPECT_EQ(eng::FindObjectOfType<UITween>(), nullptr);
}

TEST_F(UITweenTest, ScaleRunEndsOnTheValueHeldWhenTheRunBegan) {
    UITween& t = Make(UITweenType::Scale, false);
    Frames(1);
    EXPECT_EQ(t.transform().localScale, (eng::Vec3{3, 3, 1}));
    // Delay and move together, 0.1 + 0.2 s; the further second shows that nothing starts again
    // without loop.
    Seconds(0.3f);
    EXPECT_EQ(t.transform().localScale, (eng::Vec3{1, 1, 1}));
    Seconds(1);
    EXPECT_EQ(t.transform().localScale, (eng::Vec3{1, 1, 1}));
    // A restart before the first frame of a manual run takes what the element holds then.
    t.SetDelay(0);
    t.RestartTween();
    // The starting value is there straight after the call, before another frame runs.
    EXPECT_EQ(t.transform().localScale, (eng::Vec3{3, 3, 1}));
    Seconds(0.2f);
    EXPECT_EQ(t.transform().localScale, (eng::Vec3{1, 1, 1}));
}

TEST_F(UITweenTest, AlphaAndNoAutoStartChangeNothing) {
    struct Case {
        UITweenType type;
        bool autoStart;
    };
    for (Case c : {Case{UITweenType::Alpha, true}, Case{UITweenType::Scale, false}}) {
        UITween& t = Make(c.type, true, c.autoStart);
        Seconds(1);
        EXPECT_EQ(t.transform().localScale, (eng::Vec3{1, 1, 1}));
        ExpectNear(rect->anchoredPosition(), {100, 50});
        EXPECT_EQ(t.gameObject().GetComponent<eng::Graphic>()->color, eng::Color::White());
        // Gone before the next case makes its own element, so two tweens do not run side by side.
        eng::Destroy(t.gameObject());
        Frames(1);
    }
}

}  // namespace
