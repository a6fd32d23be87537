#include "game/play/CanvasExpand.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/EngineTest.h"

namespace {

class CanvasExpandTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The event system lays the canvases out each frame.
        eng::GameObject::Create("EventSystem").AddComponent<eng::EventSystem>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Screen::Set(1920, 1080);
    }
};

// The reference layout stays wholly on screen: 1920 x 1080 on screens at least as wide as tall (wider
// screens follow the height, narrower ones the width), 1080 x 1920 on taller ones, so that a phone held
// upright keeps buttons and text at their size; the screen changing under a live canvas is followed.
// With the portrait reference off, tall screens keep the landscape one.
TEST_F(CanvasExpandTest, TheWholeReferenceLayoutStaysOnScreenAtEveryAspect) {
    struct Case {
        int w, h;
        float scale;
        float landscapeScale;  // with portraitReference off
    };
    const Case cases[] = {
        {1920, 1080, 1.f, 1.f},
        {3840, 2160, 2.f, 2.f},
        {2340, 1080, 1.f, 1.f},
        {2560, 1080, 1.f, 1.f},
        {1921, 1080, 1.f, 1.f},
        {1920, 1079, 1079.f / 1080.f, 1079.f / 1080.f},
        {1024, 768, 1024.f / 1920, 1024.f / 1920},
        {1000, 1000, 1000.f / 1920, 1000.f / 1920},
        {1080, 1920, 1.f, 1080.f / 1920},
        {1080, 2340, 1.f, 1080.f / 1920},
        {640, 1136, 1136.f / 1920, 640.f / 1920},  // a little wider than 9:16: follows the height
        {1200, 1600, 1600.f / 1920, 1200.f / 1920},
    };
    for (bool portraitReference : {true, false}) {
        eng::Screen::Set(cases[0].w, cases[0].h);
        auto& root = eng::GameObject::Create("Canvas");
        auto& canvas = root.AddComponent<eng::Canvas>();
        root.AddComponent<eng::CanvasScaler>();
        root.AddComponent<CanvasExpand>().portraitReference = portraitReference;
        for (const Case& c : cases) {
            const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                   (portraitReference ? "" : " (landscape reference)");
            eng::Screen::Set(c.w, c.h);
            Frames(2);
            EXPECT_NEAR(canvas.scaleFactor(), portraitReference ? c.scale : c.landscapeScale, 1e-4f) << at;
            // In canvas units the screen holds the reference on both axes.
            eng::Vec2 ref = CanvasExpand::ReferenceFor(c.w, c.h, portraitReference);
            EXPECT_GE(c.w / canvas.scaleFactor(), ref.x - 0.01f) << at;
            EXPECT_GE(c.h / canvas.scaleFactor(), ref.y - 0.01f) << at;
        }
        eng::Destroy(root);
        Frames(1);
    }
}

}  // namespace
