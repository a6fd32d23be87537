/*
 * Builds the menu at several screen sizes and checks that its controls and main pieces stay above
 * the banner strip. The size parameter is applied before the menu fixture starts, and the strip's
 * height is then read for that screen. One test walks from the intro to the level selection and
 * measures both pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdSize.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menu/PackPageDots.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

struct Size {
    int w, h;
};

// The menu's pages on screens of several shapes: nothing the player works or looks at reaches into the
// banner's strip at the bottom.
class BannerStripTest : public MenuFixture, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        // Set before the base fixture runs, so that anything it lays out already sees the tested
        // size.
        eng::Screen::Set(GetParam().w, GetParam().h);
        MenuFixture::SetUp();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        // The screen size is shared by the whole process, so later tests get the usual one back.
        eng::Screen::Set(1920, 1080);
    }
    // Every control and the named pieces below `root`, active and drawn, stand above the strip.
    void ExpectAboveTheStrip(const eng::GameObject& root) {
        const float strip = static_cast<float>(eng::ads::SmartBannerHeightPixels());
        // With a strip of zero height the comparison below would mean little, so the check stops
        // here.
        ASSERT_GT(strip, 0);
        int checked = 0;
        for (eng::RectTransform* rect : root.GetComponentsInChildren<eng::RectTransform>()) {
            const eng::GameObject& o = rect->gameObject();
            const bool control = o.GetComponent<eng::Selectable>() || o.GetComponent<PackPageDots>() ||
                                 o.GetComponent<LevelButton>() || o.GetComponent<PackSwitchButton>();
            const bool piece = o.name() == "PictureA" || o.name() == "PictureB" || o.name() == "TapToPlay";
            if (!control && !piece) continue;
            ++checked;
            // The lower edge is compared, with half a pixel allowed for rounding: for a strip of
            // 90 pixels, 89.5 still passes.
            EXPECT_GE(rect->ScreenBounds().y, strip - 0.5f) << o.Path();
        }
        // Guards against a pass with nothing measured, for example after the named pieces are
        // renamed: at least four rectangles must have matched.
        EXPECT_GT(checked, 3) << root.Path();
    }
};

TEST_P(BannerStripTest, TheIntroAndTheLevelSelectionKeepTheStripFree) {
    SolveTutorial();
    BuildMenu();
    Frames(2);
    ExpectAboveTheStrip(intro->gameObject());
    Click(*intro);
    // Gives the change from intro to selection time to finish before positions are measured.
    Seconds(2);
    ExpectAboveTheStrip(selection->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerStripTest,
                         ::testing::Values(Size{1920, 1080}, Size{1280, 800}, Size{2340, 1080},
                                           Size{800, 480}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with a letter, as in 1280x800.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
