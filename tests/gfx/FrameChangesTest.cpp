// The render device draws only what changed between frames; whatever it leaves out, the screen must hold
// exactly what drawing the whole frame gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

constexpr int kW = 64, kH = 48;

class FrameChanges : public testing::Test {
  protected:
    void SetUp() override {
        device_ = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
        ASSERT_TRUE(device_);
        picture_ = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                picture_->SetPixel(x, y, {uint8_t(x * 30), uint8_t(y * 30), uint8_t(200 - x * y), 255});
        glass_ = std::make_shared<Texture>(4, 4, Rgba8{40, 90, 200, 128});
        backdrop_ = std::make_shared<Texture>(2, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 2; ++x)
                backdrop_->SetPixel(x, y, {uint8_t(20 + 25 * y), 60, uint8_t(200 - 20 * y), 255});
    }

    // One frame: what `draw` records, finished as the platform finishes it; the screen it leaves.
    Image Frame(const std::function<void()>& draw) {
        device_->Clear(Color::Black());
        draw();
        device_->FinishFrame();
        Image shown = device_->ReadPixels();
        device_->Present();
        return shown;
    }
    // The same frame drawn whole.
    Image Whole(const std::function<void()>& draw) {
        device_->Invalidate();
        return Frame(draw);
    }

    std::unique_ptr<RenderDevice> device_;
    std::shared_ptr<Texture> picture_, glass_, backdrop_;
};

// An opaque backdrop stretched over the whole screen, the picture copied texel for texel top left and
// stretched top right, a translucent pane stretched over the bottom right, and a small flat badge at
// `badge` over them all.
std::function<void()> Scene(RenderDevice& device, const Texture& backdrop, const Texture& picture,
                            const Texture& glass, Vec2 badge, Color badgeColour = Color::Rgb8(250, 200, 40)) {
    return [&device, &backdrop, &picture, &glass, badge, badgeColour] {
        device.DrawQuad(&backdrop, {0, 0, kW, kH});
        device.DrawQuad(&picture, {4, 4, 8, 8});
        device.DrawQuad(&picture, {30.5f, 1.25f, 20.3f, 14.1f});
        device.DrawQuad(&glass, {20, 20, 44, 28});
        device.DrawQuad(nullptr, {badge.x, badge.y, 5, 4}, badgeColour);
    };
}

TEST_F(FrameChanges, AnUnchangedFrameIsNeitherDrawnNorPresented) {
    auto scene = Scene(*device_, *backdrop_, *picture_, *glass_, {50, 40});
    Image first = Frame(scene);
    EXPECT_TRUE(device_->presentedLastFrame());
    Image second = Frame(scene);
    EXPECT_FALSE(device_->presentedLastFrame());
    EXPECT_EQ(device_->lastFrameStats().drawn, 0);
    EXPECT_EQ(second.pixels(), first.pixels());  // the screen still holds it

    // A picture's pixels changing is a change, though every draw call is the same.
    picture_->SetPixel(3, 3, {255, 255, 255, 255});
    picture_->Apply();
    Image third = Frame(scene);
    EXPECT_TRUE(device_->presentedLastFrame());
    EXPECT_NE(third.pixels(), first.pixels());
}

// Frames after frames with small and large changes: each screen equals the same frame drawn whole.
TEST_F(FrameChanges, WhatIsRedrawnInPartEqualsTheWholeFrame) {
    struct Step {
        Vec2 badge;
        Color colour;
        bool partial;
    };
    const Step steps[] = {
        {{5, 30}, Color::Rgb8(250, 200, 40), false},  // first frame: whole
        {{6, 30}, Color::Rgb8(250, 200, 40), true},   // moved a pixel over the black
        {{6, 30}, Color::Rgb8(20, 200, 240), true},   // recoloured in place
        {{8, 10}, Color::Rgb8(20, 200, 240), true},   // onto the picture copied texel for texel
        {{35, 5}, Color::Rgb8(20, 200, 240), true},   // onto the stretched one, redrawn whole
        // Under the pane, taken in whole, and where the badge left on the stretched picture: two parts.
        {{40, 30}, Color::Rgb8(20, 200, 240), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "badge at " << step.badge.x << "," << step.badge.y);
        auto scene = Scene(*device_, *backdrop_, *picture_, *glass_, step.badge, step.colour);
        Image shown = Frame(scene);
        EXPECT_EQ(device_->lastFrameStats().partial, step.partial);
        EXPECT_EQ(shown.pixels(), Whole(scene).pixels());
    }
}

// Two opaque views far apart that change every frame (a level's two pictures), over a stretched backdrop
// and a translucent frame stretched round each: only the two views are drawn again, each through its own
// clip, and what lies between them is left alone.
TEST_F(FrameChanges, TwoViewsChangingFarApartAreRedrawnAloneInTwoParts) {
    auto left = RenderTexture::Create(16, 16), right = RenderTexture::Create(16, 16);
    left->SetOpaque(true);
    right->SetOpaque(true);
    int step = 0;
    auto scene = [&] {
        // Each view: a clear, then the picture zoomed past its edges, moving by a fraction each frame.
        for (const auto& view : {left, right}) {
            device_->SetTarget(view);
            device_->Clear(Color::Rgb8(200, 0, 200));
            float shift = 0.3f * static_cast<float>(step);
            device_->DrawQuad(picture_.get(), {-3.7f + shift, -2.2f, 24.4f, 21.9f});
            device_->SetTarget(nullptr);
        }
        device_->DrawQuad(backdrop_.get(), {0, 0, kW, kH});
        device_->DrawQuad(nullptr, {0, 0, kW, 6}, Color{0, 0, 0, 0.3f});  // a translucent bar
        device_->DrawQuad(glass_.get(), {2, 14, 20, 20});                 // the frames
        device_->DrawQuad(glass_.get(), {40, 14, 20, 20});
        device_->DrawQuad(left.get(), {4, 16, 16, 16});
        device_->DrawQuad(right.get(), {42, 16, 16, 16});
    };
    for (step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "frame " << step);
        Image shown = Frame(scene);
        if (step > 0) {
            EXPECT_TRUE(device_->lastFrameStats().partial);
            // The two picture draws into the views, then per part only the view: the clears under the
            // pictures, and the backdrop and frames under the views, are left out.
            EXPECT_EQ(device_->lastFrameStats().drawn, 4);
        }
        EXPECT_EQ(shown.pixels(), Whole(scene).pixels());
    }
}

// Two translucent bars crossing, each changing colour: two thin parts that overlap where they cross
// (their union is far larger). Drawn in two parts, the crossing is drawn twice, each time afresh from the
// clear up, and comes out as the frame drawn whole.
TEST_F(FrameChanges, CrossingChangesAreDrawnInTwoPartsAndLookAsDrawnWhole) {
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(testing::Message() << "frame " << step);
        auto scene = [&] {
            device_->DrawQuad(backdrop_.get(), {0, 0, kW, kH});
            device_->DrawQuad(picture_.get(), {20, 12, 8, 8});
            const uint8_t shade = static_cast<uint8_t>(60 * step);
            device_->DrawQuad(nullptr, {2, 14, 60, 4}, Color{1, shade / 255.f, 0, 0.5f});
            device_->DrawQuad(nullptr, {22, 2, 4, 44}, Color{0, shade / 255.f, 1, 0.5f});
        };
        Image shown = Frame(scene);
        EXPECT_EQ(device_->lastFrameStats().partial, step > 0);
        EXPECT_EQ(shown.pixels(), Whole(scene).pixels());
    }
}

// A curtain over a still screen: opaque bands round a hole and a translucent rim, moving every frame.
// While nothing under it changes, the screen under it is copied back from the frame it was kept in and
// only the curtain is drawn; whatever happens under it, every frame equals the frame drawn whole.
TEST_F(FrameChanges, AnOverlayOverAStillScreenIsDrawnAloneAndLooksAsDrawnWhole) {
    struct Step {
        Rect hole;
        Vec2 badge;    // under the curtain
        bool repaint;  // the picture under the curtain gets new pixels
        bool overlayOnly;
        bool underPatched;
    };
    const Rect open{0, 0, kW, kH}, wide{6, 4, 52, 40}, mid{12, 8, 40, 32}, small{20, 14, 24, 20};
    // Under a curtain that leaves most of the screen showing, the screen is kept as soon as it is drawn
    // whole, so the next frame draws over it.
    const Step steps[] = {
        {open, {1, 0}, false, false, false},    // nothing over the screen yet: drawn whole, kept whole
        {wide, {1, 0}, false, true, false},     // the curtain comes in over the kept screen
        {mid, {1, 0}, false, true, false},      // closing over what was kept
        {small, {1, 0}, false, true, false},    //
        {open, {1, 0}, false, true, false},     // gone: what the curtain covered shows from the kept screen
        {wide, {30, 20}, false, false, true},   // the badge moved under it: drawn again where it was and is
        {mid, {30, 20}, false, true, false},    //
        {small, {30, 20}, false, true, false},  //
        {mid, {30, 20}, true, false, true},     // the picture under it changed
        {wide, {30, 20}, false, true, false},   //
        {mid, {30, 20}, false, true, false},    //
        {small, {30, 20}, false, true, false},  //
    };
    const Color curtain = Color::Rgb8(24, 28, 44);
    auto frame = [&](const Step& step, bool overlay) {
        return [this, &step, overlay, curtain] {
            Scene(*device_, *backdrop_, *picture_, *glass_, step.badge)();
            if (overlay) device_->BeginOverlay();
            const Rect& h = step.hole;
            // Copies, as the canvas draws opaque flat rectangles.
            auto band = [&](const Rect& r) {
                device_->DrawQuad(nullptr, r, curtain, {0, 0, 1, 1}, BlendMode::None);
            };
            if (h.w >= kW && h.h >= kH) return;
            band({0, 0, kW, h.y});
            band({0, h.yMax(), kW, kH - h.yMax()});
            band({0, h.y, h.x, h.h});
            band({h.xMax(), h.y, kW - h.xMax(), h.h});
            device_->DrawQuad(glass_.get(), {h.x - 2, h.y - 2, h.w + 4, h.h + 4});
        };
    };
    auto paint = [&](uint8_t value) {
        picture_->SetPixel(3, 3, {value, value, value, 255});
        picture_->Apply();
    };
    std::vector<Image> shown;
    paint(0);
    for (const Step& step : steps) {
        if (step.repaint) paint(255);
        shown.push_back(Frame(frame(step, true)));
        SCOPED_TRACE(testing::Message() << "frame " << shown.size() - 1);
        EXPECT_TRUE(device_->presentedLastFrame());
        EXPECT_FALSE(device_->lastFrameStats().partial);
        EXPECT_EQ(device_->lastFrameStats().overlayOnly, step.overlayOnly);
        EXPECT_EQ(device_->lastFrameStats().underPatched, step.underPatched);
    }
    paint(0);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        if (steps[i].repaint) paint(255);
        EXPECT_EQ(shown[i].pixels(), Whole(frame(steps[i], false)).pixels());
    }
}

// A change over most of the screen is drawn whole: redrawing it through clips saves nothing.
TEST_F(FrameChanges, AChangeOverNearlyAllOfTheScreenIsDrawnWhole) {
    Color tint = Color{0.2f, 0.4f, 0.9f, 0.5f};
    auto scene = [&] {
        device_->DrawQuad(backdrop_.get(), {0, 0, kW, kH});
        device_->DrawQuad(nullptr, {1, 1, kW - 2, kH - 2}, tint);
    };
    Frame(scene);
    tint.a = 0.6f;
    Image shown = Frame(scene);
    EXPECT_TRUE(device_->presentedLastFrame());
    EXPECT_FALSE(device_->lastFrameStats().partial);
    EXPECT_EQ(shown.pixels(), Whole(scene).pixels());
}

// The backdrop is stretched ahead once while a badge moves over it. A screen then left still for many
// frames draws nothing, and when a small part of it changes at last, the stretched copy is still there:
// no second stretch of the whole backdrop.
TEST_F(FrameChanges, AStillScreenKeepsItsStretchedBackdropForItsNextChange) {
    Vec2 badge{5, 30};
    auto scene = [&] { Scene(*device_, *backdrop_, *picture_, *glass_, badge)(); };
    int stretched = 0;
    for (int i = 0; i < 4; ++i, badge.x += 1) {
        Frame(scene);
        stretched += device_->lastFrameStats().stretched;
    }
    EXPECT_EQ(stretched, 2);  // the backdrop and the pane, each once
    for (int i = 0; i < 20; ++i) Frame(scene);
    badge = {7, 31};
    Image shown = Frame(scene);
    EXPECT_TRUE(device_->lastFrameStats().partial);
    EXPECT_EQ(device_->lastFrameStats().stretched, 0);
    EXPECT_EQ(shown.pixels(), Whole(scene).pixels());
}

// A picture stretched ahead (opaque or blended, tinted or not) looks exactly as the device draws it
// stretched in one go: the first frame draws it at once, the later ones copy or blend the stretched copy.
TEST_F(FrameChanges, APictureStretchedAheadLooksAsStretchedAtOnce) {
    struct Case {
        const char* name;
        const Texture* texture;
        Color tint;
        BlendMode blend;
    };
    // Translucent and not one colour a row, so that it is stretched as any picture is.
    auto pane = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pane->SetPixel(x, y, {40, uint8_t(60 + 40 * x), 200, uint8_t(60 + 30 * x + y)});
    const Case cases[] = {
        {"opaque", picture_.get(), Color::White(), BlendMode::Alpha},
        {"opaque, tinted", picture_.get(), Color::Rgb8(200, 150, 255), BlendMode::Alpha},
        {"translucent", pane.get(), Color::White(), BlendMode::Alpha},
        {"faded", picture_.get(), Color{1, 0.8f, 0.6f, 0.5f}, BlendMode::Alpha},
        {"added", pane.get(), Color{1, 1, 1, 0.7f}, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = [&] {
            device_->DrawQuad(backdrop_.get(), {0, 0, kW, kH});
            device_->DrawQuad(c.texture, {5, 3, 37, 29}, c.tint, {0, 0, 1, 1}, c.blend);
        };
        Image atOnce = Whole(scene);
        int stretched = 0;
        for (int i = 0; i < 3; ++i) {
            Whole(scene);
            stretched += device_->lastFrameStats().stretched;
        }
        EXPECT_GE(stretched, 1);
        EXPECT_EQ(Whole(scene).pixels(), atOnce.pixels());
    }
}

TEST_F(FrameChanges, DrawsUnderAnOpaqueRectangleAreLeftOut) {
    auto covered = [&] {
        device_->DrawQuad(glass_.get(), {10, 10, 20, 20});               // under the picture
        device_->DrawQuad(nullptr, {5, 5, 4, 4}, Color::Rgb8(9, 9, 9));  // beside it: shows
        device_->DrawQuad(picture_.get(), {8, 8, 24, 24});               // opaque: a copy
    };
    Image shown = Frame(covered);
    EXPECT_EQ(device_->lastFrameStats().leftOut, 1);
    EXPECT_EQ(device_->lastFrameStats().drawn, 2);  // the square beside, the picture

    // Without the picture on top, the pane shows.
    Image bare = Whole([&] {
        device_->DrawQuad(glass_.get(), {10, 10, 20, 20});
        device_->DrawQuad(nullptr, {5, 5, 4, 4}, Color::Rgb8(9, 9, 9));
    });
    EXPECT_EQ(device_->lastFrameStats().leftOut, 0);
    EXPECT_NE(bare.GetPixel(20, 20), shown.GetPixel(20, 20));
    EXPECT_EQ(bare.GetPixel(6, 6), shown.GetPixel(6, 6));
}

TEST_F(FrameChanges, ARenderTextureDrawnAsBeforeKeepsItsPixels) {
    auto target = RenderTexture::Create(16, 16);
    Color inside = Color::Rgb8(200, 30, 30);
    auto scene = [&] {
        device_->SetTarget(target);
        device_->Clear(Color::Rgb8(10, 10, 10));
        device_->DrawQuad(nullptr, {2, 2, 6, 6}, inside);
        device_->SetTarget(nullptr);
        device_->DrawQuad(target.get(), {4, 4, 32, 32});
        device_->DrawQuad(nullptr, {1, 1, 2, 2}, Color::White());
    };
    Image first = Frame(scene);
    Frame(scene);
    EXPECT_EQ(device_->lastFrameStats().targetsKept, 1);
    EXPECT_FALSE(device_->presentedLastFrame());

    // The screen's own change leaves the texture alone but shows it again.
    auto moved = [&] {
        scene();
        device_->DrawQuad(nullptr, {50, 2, 2, 2}, Color::White());
    };
    Image second = Frame(moved);
    EXPECT_EQ(device_->lastFrameStats().targetsKept, 1);
    EXPECT_EQ(second.GetPixel(10, 10), first.GetPixel(10, 10));
    EXPECT_EQ(second.pixels(), Whole(moved).pixels());

    // What the texture holds changes: it is drawn again, and so is the screen that shows it.
    inside = Color::Rgb8(30, 200, 30);
    Image third = Frame(moved);
    EXPECT_EQ(device_->lastFrameStats().targetsKept, 0);
    EXPECT_NE(third.GetPixel(10, 10), first.GetPixel(10, 10));
    EXPECT_EQ(third.pixels(), Whole(moved).pixels());
}

// A texture not held by a shared pointer may be gone by the end of the frame: it is drawn at once.
TEST_F(FrameChanges, ATextureOnTheStackIsDrawnAtOnce) {
    Image shown = Frame([&] {
        Texture local(2, 2, {0, 250, 0, 255});
        device_->DrawQuad(&local, {4, 4, 8, 8});
        device_->DrawQuad(nullptr, {6, 6, 2, 2}, Color::Rgb8(250, 0, 0));
    });
    EXPECT_EQ(shown.GetPixel(5, 5), (Rgba8{0, 250, 0, 255}));
    EXPECT_EQ(shown.GetPixel(6, 6), (Rgba8{250, 0, 0, 255}));
}

}  // namespace
// A picture of one colour a row (a backdrop's gradient) is stretched by filling its rows: each row must
// come out as the device's own stretch makes it. The reference is the same picture with one texel of its
// first row changed, which the device stretches itself; away from where that row shows, the two agree.
TEST(RowFilledStretch, GivesTheDevicesOwnStretchedPixels) {
    struct Case {
        const char* name;
        int screenW, screenH, texW, texH;
        Rect dst, uv;
        Color tint;
        uint8_t alpha;
    };
    const Case cases[] = {
        {"a backdrop at 1920x1080",
         1920,
         1080,
         4,
         256,
         {0, 0, 1920, 1080},
         {0, 0, 1, 1},
         Color::White(),
         255},
        {"tinted, in part of the screen",
         96,
         80,
         2,
         8,
         {7, 5, 61, 70},
         {0, 0, 1, 1},
         Color::Rgb8(200, 150, 255),
         255},
        {"shrunk", 64, 48, 3, 90, {0, 0, 64, 31}, {0, 0, 1, 1}, Color::White(), 255},
        {"upside down", 64, 200, 3, 5, {0, 0, 50, 200}, {0, 1, 1, -1}, Color::White(), 255},
        {"translucent", 64, 120, 2, 8, {4, 4, 40, 110}, {0, 0, 1, 1}, Color{1, 1, 1, 0.6f}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = RenderDevice::Create({.headless = true, .width = c.screenW, .height = c.screenH});
        ASSERT_TRUE(device);
        auto gradient = std::make_shared<Texture>(c.texW, c.texH);
        for (int y = 0; y < c.texH; ++y)
            for (int x = 0; x < c.texW; ++x)
                gradient->SetPixel(x, y,
                                   {uint8_t(250 - 7 * y), uint8_t(40 + 3 * y), uint8_t(90 + y), c.alpha});
        auto reference = std::make_shared<Texture>(gradient->image());
        reference->SetPixel(0, 0, {0, 255, 0, c.alpha});
        auto shown = [&](const Texture& picture) {
            device->Invalidate();
            device->Clear(Color::Rgb8(30, 60, 90));
            device->DrawQuad(&picture, c.dst, c.tint, c.uv);
            device->FinishFrame();
            Image image = device->ReadPixels();
            device->Present();
            return image;
        };
        int filled = 0;
        Image first = shown(*gradient);
        filled += device->lastFrameStats().stretched;
        Image later = shown(*gradient);
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(later.pixels(), first.pixels());
        Image expected = shown(*reference);
        // Where the changed first row shows (top, or bottom when upside down): a texel and a half of it.
        int margin = static_cast<int>(std::ceil(1.5f * c.dst.h / static_cast<float>(c.texH))) + 1;
        bool atTop = c.uv.h > 0;
        int y0 = static_cast<int>(c.dst.y) + (atTop ? margin : 0);
        int y1 = static_cast<int>(c.dst.yMax()) - (atTop ? 0 : margin);
        ASSERT_LT(y0, y1);
        size_t row = static_cast<size_t>(c.screenW) * 4;
        auto rows = [&](const Image& image, int from, int to) {
            return std::vector<uint8_t>(image.pixels().begin() + from * row,
                                        image.pixels().begin() + to * row);
        };
        EXPECT_TRUE(rows(first, y0, y1) == rows(expected, y0, y1));
        // Around the picture, nothing was touched.
        EXPECT_TRUE(rows(first, 0, static_cast<int>(c.dst.y)) ==
                    rows(expected, 0, static_cast<int>(c.dst.y)));
    }
}

}  // namespace eng
