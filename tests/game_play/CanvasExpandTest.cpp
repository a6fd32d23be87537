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

// The 1920 x 1080 reference layout stays wholly on screen: wider screens follow the height, narrower
// ones (down to portrait) the width, and the screen changing under a live canvas is followed.
TEST_F(CanvasExpandTest, TheWholeReferenceLayoutStaysOnScreenAtEveryAspect) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1.f},          {3840, 2160, 2.f},           {2340, 1080, 1.f},
        {2560, 1080, 1.f},          {1921, 1080, 1.f},           {1920, 1079, 1079.f / 1080.f},
        {1024, 768, 1024.f / 1920}, {1000, 1000, 1000.f / 1920}, {1080, 2340, 1080.f / 1920},
        {640, 1136, 640.f / 1920},
    };
    eng::Screen::Set(cases[0].w, cases[0].h);
    auto& root = eng::GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    root.AddComponent<eng::CanvasScaler>();
    root.AddComponent<CanvasExpand>();
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        eng::Screen::Set(c.w, c.h);
        Frames(2);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << at;
        // In canvas units the screen holds the reference on both axes.
        EXPECT_GE(c.w / canvas.scaleFactor(), 1920 - 0.01f) << at;
        EXPECT_GE(c.h / canvas.scaleFactor(), 1080 - 0.01f) << at;
    }
}

}  // namespace
