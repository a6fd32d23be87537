// The loading iris drawn as opaque bands and a rim: every pixel shows the curtain as much as its level
// asks, with no gap where bands meet each other or the rim, on a canvas scaled by an odd factor.
#include "game/ui/IrisCurtain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

const eng::Color kCurtain = eng::Color::Rgb8(24, 28, 44);
// What lies under the curtain. Its red, 230, is far from the curtain's 24, so the red channel
// alone can measure how much of the curtain a pixel shows.
constexpr eng::Rgba8 kBelow{230, 180, 120, 255};
// Width of the rim in units of level: the cover rises from 0 to 1 over this distance.
constexpr float kSoftness = 0.08f;

// Draws a curtain and its rim on a headless device and hands back the pixels. Start must come
// before Draw, and for another size the device and the popup of the size before are removed first.
class IrisCurtainTest : public eng::test::EngineTest {
  protected:
    // The softness is set on the curtain's material alone. The rim gets its colour and a pointer
    // to the curtain, so both are steered through that one component.
    void Start(int w, int h) {
        eng::Screen::Set(w, h);
        device_ = eng::RenderDevice::Create({.headless = true, .width = w, .height = h});
        ASSERT_TRUE(device_);
        eng::GameObject& root = eng::GameObject::Create("Popup");
        root.AddComponent<eng::Canvas>();
        root.AddComponent<eng::CanvasScaler>();
        curtain_ = &Stretched(root, "Iris").AddComponent<IrisCurtain>();
        curtain_->color = kCurtain;
        curtain_->material = eng::Material::Create();
        curtain_->material->SetFloat("_Softness", kSoftness);
        auto& rim = Stretched(curtain_->gameObject(), "Rim").AddComponent<IrisRim>();
        rim.color = kCurtain;
        rim.curtain = curtain_;
    }
    // When the loop below runs to its end it has already released the device, and resetting an
    // empty pointer does nothing. The screen size outlives the test, so it is put back for the
    // next one.
    void TearDown() override {
        EngineTest::TearDown();
        device_.reset();
        eng::Screen::Set(1920, 1080);
    }
    // Anchors on the parent's corners with no extra size make the child fill its parent at any
    // screen size.
    static eng::GameObject& Stretched(eng::GameObject& parent, const char* name) {
        eng::GameObject& o = eng::GameObject::Create(name, &parent);
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        return o;
    }
    // The clear removes the picture of the case before, so what is left of kBelow shows how much
    // this case leaves uncovered.
    eng::Image Draw(bool closing, float completion) {
        curtain_->closing = closing;
        curtain_->material->SetFloat("_Completion", completion);
        device_->Clear(eng::Rgba8(kBelow).ToColor());
        eng::UiRenderer::DrawAll(*device_);
        return device_->ReadPixels();
    }

    std::unique_ptr<eng::RenderDevice> device_;
    // Owned by its game object, not by the fixture; no longer valid once the popup is destroyed,
    // until Start sets it again.
    IrisCurtain* curtain_ = nullptr;
};

TEST_F(IrisCurtainTest, ShowsTheCurtainAsMuchAsEachPixelsLevelAsks) {
    struct Case {
        const char* name;
        bool closing;
        float completion;
    };
    const Case cases[] = {{"closed nothing yet", true, 0},
                          {"closing from the corners", true, 0.2f},
                          {"closing half way", true, 0.5f},
                          {"closing, rim past the centre", true, 0.95f},
                          {"closed", true, 1},
                          {"opening from all covered", false, 0},
                          {"opening, rim at the centre", false, 0.05f},
                          {"opening half way", false, 0.5f},
                          {"opened nearly", false, 0.85f},
                          {"opened", false, 1}};
    const eng::Rgba8 curtain = eng::Rgba8::From(kCurtain);
    for (auto [w, h] : {std::pair{683, 384}, std::pair{640, 480}}) {
        Start(w, h);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " " << c.name);
            // The level where the rim begins; the curtain is full one softness further out.
            // Stretching completion by 1 + softness lets the whole rim pass the centre: closing at
            // 0.95 gives 1 - 0.95 * 1.08 = -0.026, so the centre is already covered by 0.026 /
            // 0.08, about a third.
            const float inner =
                c.closing ? 1 - c.completion * (1 + kSoftness) : c.completion * (1 + kSoftness) - kSoftness;
            eng::Image shown = Draw(c.closing, c.completion);
            int wrong = 0;
            // Stops at five wrong pixels, so that a bad picture does not fill the report with
            // thousands of lines.
            for (int y = 0; y < h && wrong < 5; ++y)
                for (int x = 0; x < w && wrong < 5; ++x) {
                    // Measured at the pixel's centre, as a share of width and height, so the iris
                    // is an ellipse fitted to the screen. The factor 2 puts level 1 at the
                    // corners: the root of 2 * (0.25 + 0.25).
                    float u = (x + 0.5f) / w - 0.5f, v = (y + 0.5f) / h - 0.5f;
                    float level = std::sqrt(2 * (u * u + v * v));
                    float cover = std::clamp((level - inner) / kSoftness, 0.f, 1.f);
                    // A pixel's width of level either side of the rim's edges may round either way.
                    float slack = 1.5f / std::min(w, h) / kSoftness;
                    // At 683 x 384 the slack is 1.5 / 384 / 0.08, about 0.049, so a cover of 0.5
                    // may show as anything from 0.451 to 0.549.
                    float lo = std::clamp(cover - slack, 0.f, 1.f), hi = std::clamp(cover + slack, 0.f, 1.f);
                    eng::Rgba8 p = shown.GetPixel(x, y);
                    // Red expected at cover k: 230 at none, 24 at full. More cover means less red,
                    // which is why the highest cover gives the lower bound.
                    auto shade = [&](float k) { return kBelow.r + (curtain.r - kBelow.r) * k; };
                    // Between the shades of the lowest and the highest cover, a step of the ramp either side.
                    bool ok = p.r >= shade(hi) - 8 && p.r <= shade(lo) + 8;
                    if (lo == 1) ok = p == curtain;
                    if (hi == 0) ok = p == kBelow;
                    if (!ok) {
                        ++wrong;
                        ADD_FAILURE() << "pixel " << x << "," << y << " level " << level
                                      << " shows r=" << int(p.r) << ", cover " << cover;
                    }
                }
        }
        device_.reset();
        eng::Destroy(curtain_->gameObject().parent() ? *curtain_->gameObject().parent()
                                                     : curtain_->gameObject());
        // A frame lets the destruction take effect, so that the old popup is not drawn along with
        // the next size's.
        Frames(1);
    }
}

}  // namespace
