/*
 * Exercises three developer helpers inside the test engine: a screenshot tool driven by key
 * releases, a generated gradient image, and a label that reports sizes. For the screenshots the
 * fixture adds a tool that writes into a scratch folder, fakes the key release and serves the
 * pending request, and the log then tells which file names were asked for. One test changes the
 * screen size, which is global, so it is put back after every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Image.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/tools/CaptureScreenshot.h"
#include "game/tools/GenerateUVTexture.h"
#include "game/tools/TestUISize.h"
#include "tests/support/EngineTest.h"

namespace {

class DeveloperToolsTest : public eng::test::EngineTest {
  protected:
    void TearDown() override {
        eng::Screen::Set(1920, 1080);
        EngineTest::TearDown();
    }
    CaptureScreenshot& Camera(const std::string& name) {
        auto& c = eng::GameObject::Create(name).AddComponent<CaptureScreenshot>();
        c.folder = dir.path().string();
        return c;
    }
    // The frame comes first so that the tool can see the release and queue its request. Serving
    // before it would find nothing to answer, and no line would reach the log.
    void ReleaseC() {
        eng::Input::ReleaseKey(eng::Key::C);
        Frames(1);
        // No screen here: each request is answered, as a failure naming its file.
        eng::ScreenCapture::ServePending();
    }
    eng::test::ScratchDir dir;
};

TEST_F(DeveloperToolsTest, EveryReleaseOfCTakesTheNextNumberAndASecondToolGivesWay) {
    CaptureScreenshot& first = Camera("Screenshots");
    Frames(3);  // C held down: nothing until it is released
    EXPECT_EQ(log->Count("Screenshot "), 0);
    ReleaseC();
    // The first file takes number 1, so after one release count already holds 2, the number for
    // the next file.
    EXPECT_EQ(first.count, 2);
    ReleaseC();
    ReleaseC();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(log->Count("/en-Screenshot-" + std::to_string(n) + ".png"), 1) << n;

    // A Ref turns false once its object is destroyed, so it can still be asked after the second
    // tool has gone.
    eng::Ref<eng::GameObject> second(&Camera("Screenshots2").gameObject());
    Frames(1);
    EXPECT_FALSE(second);
    ReleaseC();
    EXPECT_EQ(log->Count("/en-Screenshot-4.png"), 1);
    // The total over all numbers also rules out an extra request by the second tool under some
    // other number.
    EXPECT_EQ(log->Count("en-Screenshot-"), 4);
}

TEST_F(DeveloperToolsTest, TheUvImageRunsRedAlongXAndGreenUpYStoppingShortOfOne) {
    eng::Image img = GenerateUVTexture::Make();
    ASSERT_EQ(img.width(), 1024);
    ASSERT_EQ(img.height(), 1024);
    // Image rows run top to bottom: the texture's row 0 is the last one.
    EXPECT_EQ(img.GetPixel(0, 1023), (eng::Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.GetPixel(1023, 1023), (eng::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.GetPixel(0, 0), (eng::Rgba8{0, 255, 0, 255}));
    // Row 511 from the top is texture row 1023 - 511 = 512, so x and y are equal here and both
    // channels stand half way, at 128.
    EXPECT_EQ(img.GetPixel(512, 511), (eng::Rgba8{128, 128, 0, 255}));

    auto& tool = eng::GameObject::Create("UV").AddComponent<GenerateUVTexture>();
    tool.path = dir.File("UVTexture.png");
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(tool.path));
}

TEST_F(DeveloperToolsTest, TheSizeReportHasThreeLinesWithACanvasAndTwoWithout) {
    eng::Screen::Set(1080, 2340);
    eng::GameObject& canvasObject = eng::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    auto& scaler = canvasObject.AddComponent<eng::CanvasScaler>();
    scaler.scaleMode = eng::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.25f;
    eng::GameObject& button = eng::GameObject::Create("Button", &canvasObject);
    auto& rect = button.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({400, 120});
    eng::GameObject& text = eng::GameObject::Create("Report", &canvasObject);
    auto& label = text.AddComponent<eng::TextLabel>();
    auto& report = text.AddComponent<TestUISize>();
    report.btn = &rect;
    report.txt = &label;
    report.can = &canvas;
    eng::Canvas::UpdateAllLayouts();
    Frames(2);
    EXPECT_EQ(label.text, "Screen size = (1080 x 2340)\ncanvas.ScaleFactor = 2.25\n(400 x 120)");
    // Only the scale factor line depends on the canvas. The label is rewritten on the next frame,
    // so clearing the pointer is enough to drop it.
    report.can = nullptr;
    Frames(1);
    EXPECT_EQ(label.text, "Screen size = (1080 x 2340)\n(400 x 120)");
}

}  // namespace
