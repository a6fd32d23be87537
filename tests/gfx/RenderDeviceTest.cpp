/*
 * Checks the render device by drawing small scenes and comparing the pixels read back with values
 * worked out by hand. Most tests share a fixture that opens a 16 x 12 headless device and clears
 * it to black, and two parameterised fixtures build on it to run one scene per blend mode. A test
 * draws, reads the frame back and compares; Present comes in where the frame's statistics are
 * wanted. Since a second device is refused while one lives, the fixture must let go of its own
 * before the next test can open another.
 */
#include "engine/gfx/RenderDevice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A small headless screen; every pixel it shows can be checked by value.
class HeadlessDevice : public testing::Test {
  protected:
    // Cleared here so that a test may take any pixel it has not drawn on to be black.
    void SetUp() override {
        device_ = RenderDevice::Create({.headless = true, .width = 16, .height = 12});
        ASSERT_TRUE(device_);
        device_->Clear(Color::Black());
    }
    // Reads the whole frame back on every call, so tests that check many pixels keep one Image
    // from ReadPixels instead.
    Rgba8 At(int x, int y) { return device_->ReadPixels().GetPixel(x, y); }

    std::unique_ptr<RenderDevice> device_;
};

TEST_F(HeadlessDevice, IsCurrentWhileItLives) {
    EXPECT_EQ(RenderDevice::Current(), device_.get());
    EXPECT_EQ(device_->OutputSize(), (PixelSize{16, 12}));
    LogCapture log;
    // The refusal gives a null device and one log line, and the first device stays usable.
    EXPECT_FALSE(RenderDevice::Create({.headless = true}));  // one device at a time
    EXPECT_EQ(log.Lines().size(), 1u);
    // Destroying the device is what clears Current; the tests without a device rely on it.
    device_.reset();
    EXPECT_EQ(RenderDevice::Current(), nullptr);
}

TEST_F(HeadlessDevice, FlatQuadsCoverExactlyTheirPixels) {
    // Position then size, with the far edges left out: red covers columns 2 to 5 and rows 1 to 3,
    // blue columns 4 to 7 and rows 2 to 5. The black pixels checked below lie just outside.
    device_->DrawQuad(nullptr, {2, 1, 4, 3}, Color::Rgb8(255, 0, 0));
    device_->DrawQuad(nullptr, {4, 2, 4, 4}, Color::Rgb8(0, 0, 255));  // overlaps the red one
    Image frame = device_->ReadPixels();
    ASSERT_EQ(frame.width(), 16);
    EXPECT_EQ(frame.GetPixel(2, 1), kRed);
    EXPECT_EQ(frame.GetPixel(3, 3), kRed);
    EXPECT_EQ(frame.GetPixel(4, 2), kBlue);  // drawn later, on top
    EXPECT_EQ(frame.GetPixel(7, 5), kBlue);
    EXPECT_EQ(frame.GetPixel(1, 1), kBlack);
    EXPECT_EQ(frame.GetPixel(6, 1), kBlack);
    EXPECT_EQ(frame.GetPixel(8, 5), kBlack);
    EXPECT_EQ(frame.GetPixel(4, 6), kBlack);
}

TEST_F(HeadlessDevice, TexturedQuadShowsTexelsAtPointFiltering) {
    Texture checker(2, 2);
    checker.SetPixel(0, 0, kRed);
    checker.SetPixel(1, 0, kGreen);
    checker.SetPixel(0, 1, kBlue);
    checker.SetPixel(1, 1, {255, 255, 255, 255});
    checker.SetFilter(FilterMode::Point);
    // Two texels over eight pixels make each texel a 4 x 4 block, so pixel (6, 2) falls in texel
    // (1, 0), which is green.
    device_->DrawQuad(&checker, {0, 0, 8, 8});
    Image frame = device_->ReadPixels();
    EXPECT_EQ(frame.GetPixel(1, 1), kRed);
    EXPECT_EQ(frame.GetPixel(6, 2), kGreen);
    EXPECT_EQ(frame.GetPixel(2, 6), kBlue);
    EXPECT_EQ(frame.GetPixel(6, 6), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(frame.GetPixel(9, 1), kBlack);

    // Writes reach the device only after Apply.
    checker.SetPixel(0, 0, kGreen);
    // The device already holds a copy from the first draw, and this draw must still use it, so the
    // pixel stays red.
    device_->DrawQuad(&checker, {0, 0, 8, 8});
    EXPECT_EQ(At(1, 1), kRed);
    checker.Apply();
    device_->DrawQuad(&checker, {0, 0, 8, 8});
    EXPECT_EQ(At(1, 1), kGreen);
}

TEST_F(HeadlessDevice, VertexColourTintsTheTexture) {
    Texture white(1, 1, {255, 255, 255, 255});
    device_->DrawQuad(&white, {0, 0, 4, 4}, Color::Rgb8(255, 128, 0));
    EXPECT_EQ(At(1, 1), (Rgba8{255, 128, 0, 255}));
}

// Half of red 200 over half of blue 200 gives about 100 of each. The texture alone is opaque, so a
// device that judged by the texture and skipped blending would show 200 and 0.
TEST_F(HeadlessDevice, TranslucentTintBlendsEvenAnOpaqueTexture) {
    device_->Clear(Color::Rgb8(0, 0, 200));
    Texture opaque(1, 1, {200, 0, 0, 255});
    device_->DrawQuad(&opaque, {0, 0, 4, 4}, Color{1, 1, 1, 0.5f});
    Rgba8 p = At(1, 1);
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.b, 100, 1);
}

// A quad that runs off the target is trimmed before drawing; the texels must stay where they were.
TEST_F(HeadlessDevice, TrimmedQuadKeepsItsTexelsInPlace) {
    Texture strip(4, 1);
    const Rgba8 colours[4] = {kRed, kGreen, kBlue, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) strip.SetPixel(i, 0, colours[i]);
    strip.SetFilter(FilterMode::Point);
    device_->DrawQuad(&strip, {-15, 0, 40, 4});  // 10 pixels per texel, 1.5 texels off the left edge
    Image frame = device_->ReadPixels();
    // Pixel 0 lies 15 pixels into the quad, which is texel 1, green. Blue starts 20 pixels in, at
    // pixel 5, and white 30 in, at pixel 15. Texture coordinates left untrimmed would squeeze the
    // whole strip into the visible part.
    EXPECT_EQ(frame.GetPixel(0, 1), kGreen);
    EXPECT_EQ(frame.GetPixel(4, 1), kGreen);
    EXPECT_EQ(frame.GetPixel(5, 1), kBlue);
    EXPECT_EQ(frame.GetPixel(14, 1), kBlue);
    EXPECT_EQ(frame.GetPixel(15, 1), colours[3]);  // the last column; the white texel runs past the edge
    EXPECT_EQ(frame.GetPixel(15, 4), kBlack);
}

// One blend mode and the colour it should leave. The name also becomes the test's suffix, so it
// must be unique and made of letters and digits.
struct BlendCase {
    const char* name;
    BlendMode mode;
    Rgba8 expected;
    // Test logs name the case instead of dumping its bytes.
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class HeadlessBlend : public HeadlessDevice, public testing::WithParamInterface<BlendCase> {};

// Grey (100,100,100) under a half-transparent (200,50,0) quad.
TEST_P(HeadlessBlend, CombinesWithWhatIsBelow) {
    device_->Clear(Color::Rgb8(100, 100, 100));
    Texture source(1, 1, {200, 50, 0, 128});
    device_->DrawQuad(&source, {0, 0, 4, 4}, Color::White(), {0, 0, 1, 1}, GetParam().mode);
    // Compared to within 1 because the blend rounds. The alpha in the expected colour is not
    // compared.
    Rgba8 got = At(2, 2);
    Rgba8 want = GetParam().expected;
    EXPECT_NEAR(got.r, want.r, 1);
    EXPECT_NEAR(got.g, want.g, 1);
    EXPECT_NEAR(got.b, want.b, 1);
}

// Source alpha 128 is about 0.502. Red under Alpha is 200 * 0.502 + 100 * 0.498 = 150, and under
// Additive 100 + 200 * 0.502 = 200. Multiply adds the product to what the alpha lets through: 100
// * 200 / 255 + 100 * 0.498 = 128. None copies the source and ignores its alpha.
INSTANTIATE_TEST_SUITE_P(Modes, HeadlessBlend,
                         testing::Values(BlendCase{"Alpha", BlendMode::Alpha, {150, 75, 50, 255}},
                                         BlendCase{"Additive", BlendMode::Additive, {200, 125, 100, 255}},
                                         BlendCase{"Multiply", BlendMode::Multiply, {128, 69, 50, 255}},
                                         BlendCase{"None", BlendMode::None, {200, 50, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quad whose every corner is fully transparent: blended or added it cannot change a pixel and is left
// out; multiplied or copied it is still drawn (what is below may change).
struct InvisibleCase {
    const char* name;
    BlendMode mode;
    bool leftOut;
    friend void PrintTo(const InvisibleCase& c, std::ostream* os) { *os << c.name; }
};

class HeadlessInvisible : public HeadlessDevice, public testing::WithParamInterface<InvisibleCase> {};

// Runs one frame without a texture and one with, because both kinds of quad must be judged by
// their corner alpha. The texture itself is opaque, so the transparency comes from the vertex
// colour alone.
TEST_P(HeadlessInvisible, IsLeftOutOnlyWhereItsBlendChangesNothing) {
    const Rgba8 grey{100, 100, 100, 255};
    Texture source(1, 1, {200, 50, 0, 255});
    for (const Texture* texture : std::initializer_list<const Texture*>{nullptr, &source}) {
        SCOPED_TRACE(texture ? "textured" : "flat");
        device_->Clear(Color::Rgb8(100, 100, 100));
        // Red and green are not zero although alpha is, so an additive blend that forgot the alpha
        // would brighten the pixel.
        device_->DrawQuad(texture, {0, 0, 4, 4}, Color{0.8f, 0.2f, 0, 0}, {0, 0, 1, 1}, GetParam().mode);
        device_->FinishFrame();
        if (GetParam().leftOut) {
            EXPECT_EQ(At(2, 2), grey);
        }
        // Outside the quad, so grey in every mode.
        EXPECT_EQ(At(6, 6), grey);
        device_->Present();
        // The statistics describe the frame that Present just ended. They start again each frame:
        // the second pass expects 1 again, not 2.
        EXPECT_EQ(device_->lastFrameStats().leftOut, GetParam().leftOut ? 1 : 0);
        EXPECT_EQ(device_->lastFrameStats().drawn, GetParam().leftOut ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HeadlessInvisible,
                         testing::Values(InvisibleCase{"Alpha", BlendMode::Alpha, true},
                                         InvisibleCase{"Additive", BlendMode::Additive, true},
                                         InvisibleCase{"Multiply", BlendMode::Multiply, false},
                                         InvisibleCase{"None", BlendMode::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opaque flat rectangles are filled: exactly the pixels whose centres lie inside and within the clip, on
// whole-pixel edges the very pixels the rectangle blended at full alpha covers, and an edge a rounding
// error short of a whole pixel (a scaled canvas) loses no row or column.
TEST_F(HeadlessDevice, OpaqueFillsCoverThePixelsWhoseCentresTheyHold) {
    struct Case {
        Rect rect;
        // Set where all edges lie on whole pixels; only there must a fill and an alpha blend agree
        // pixel for pixel.
        bool wholePixels;
    };
    // The third rectangle runs from x 2.5 to 6.8 and so holds the centres 2.5 to 6.5, columns 2 to
    // 6. The last runs from just under 3 to just over 6 and must cover columns 3 to 5, as if its
    // edges were whole.
    const Case cases[] = {{{2, 1, 4, 3}, true},
                          {{-3, -2, 6, 5}, true},
                          {{2.5f, 1.25f, 4.3f, 3.6f}, false},
                          {{13.5f, 9.5f, 5, 5}, false},
                          {{2.99997f, 0.99998f, 3.00006f, 4.00004f}, false}};
    // Columns 1 to 14 and rows 1 to 10. It cuts the second rectangle at the top left and the
    // fourth at the right and bottom.
    const Rect clip{1, 1, 14, 10};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        const Rect& r = c.rect;
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        const Color red = Color::Rgb8(255, 0, 0);
        const Vertex corners[4] = {{{r.x, r.y}, red, {}},
                                   {{r.xMax(), r.y}, red, {}},
                                   {{r.xMax(), r.yMax()}, red, {}},
                                   {{r.x, r.yMax()}, red, {}}};
        // Clears first and pops its clip again, so both modes start from the same screen and no
        // clip leaks into the next case.
        auto drawn = [&](BlendMode mode) {
            device_->Clear(Color::Black());
            device_->PushClip(clip);
            device_->DrawGeometry(nullptr, corners, indices, mode);
            device_->PopClip();
            return device_->ReadPixels();
        };
        Image filled = drawn(BlendMode::None);
        if (c.wholePixels) {
            EXPECT_EQ(filled.pixels(), drawn(BlendMode::Alpha).pixels());
        }
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x) {
                Vec2 centre{x + 0.5f, y + 0.5f};
                // Near edges count as inside and far edges as outside, so a centre exactly on an
                // edge, such as 2.5 in the third case, has one clear answer. The clip has whole
                // edges, so no centre ever lies on them.
                bool inside = centre.x >= r.x && centre.x < r.xMax() && centre.y >= r.y &&
                              centre.y < r.yMax() && clip.Contains(centre);
                EXPECT_EQ(filled.GetPixel(x, y), inside ? kRed : kBlack) << x << "," << y;
            }
    }
}

TEST_F(HeadlessDevice, NestedClipsIntersect) {
    device_->PushClip({2, 2, 8, 8});
    device_->PushClip({6, 0, 10, 5});  // leaves x 6..9, y 2..4
    device_->DrawQuad(nullptr, {0, 0, 16, 12}, Color::Rgb8(0, 255, 0));
    device_->PopClip();
    // After the inner pop the outer clip holds again, rows 2 to 9, so of the quad's rows 9 to 11
    // just the first appears.
    device_->DrawQuad(nullptr, {0, 9, 16, 3}, Color::Rgb8(255, 0, 0));  // only rows 9 of the outer clip
    device_->PopClip();
    Image frame = device_->ReadPixels();
    EXPECT_EQ(frame.GetPixel(6, 2), kGreen);
    EXPECT_EQ(frame.GetPixel(9, 4), kGreen);
    EXPECT_EQ(frame.GetPixel(5, 3), kBlack);
    EXPECT_EQ(frame.GetPixel(10, 3), kBlack);
    EXPECT_EQ(frame.GetPixel(7, 5), kBlack);
    EXPECT_EQ(frame.GetPixel(2, 9), kRed);
    EXPECT_EQ(frame.GetPixel(9, 9), kRed);
    EXPECT_EQ(frame.GetPixel(1, 9), kBlack);
    EXPECT_EQ(frame.GetPixel(2, 10), kBlack);
    EXPECT_FALSE(device_->ClipActive());
}

// An empty intersection must stay a clip that lets nothing through, and must not be taken for
// having no clip at all.
TEST_F(HeadlessDevice, DisjointClipsDrawNothing) {
    device_->PushClip({0, 0, 4, 4});
    device_->PushClip({8, 8, 4, 4});
    device_->DrawQuad(nullptr, {0, 0, 16, 12}, Color::Rgb8(255, 0, 0));
    device_->PopClip();
    device_->PopClip();
    EXPECT_EQ(CountDifferentPixels(device_->ReadPixels(), Image(16, 12, kBlack)), 0);
}

TEST_F(HeadlessDevice, RenderTextureIsDrawnIntoReadBackAndShown) {
    auto target = RenderTexture::Create(4, 4);
    target->SetFilter(FilterMode::Point);
    // Clear and DrawQuad go to this target until SetTarget(nullptr) gives the screen back.
    device_->SetTarget(target);
    EXPECT_EQ(device_->TargetSize(), (PixelSize{4, 4}));
    device_->Clear(Color::Rgb8(0, 0, 255));
    device_->DrawQuad(nullptr, {0, 0, 2, 4}, Color::Rgb8(255, 0, 0));
    device_->SetTarget(nullptr);

    Image pixels = target->ReadBack();
    ASSERT_EQ(pixels.width(), 4);
    EXPECT_EQ(pixels.GetPixel(1, 3), kRed);
    EXPECT_EQ(pixels.GetPixel(2, 0), kBlue);
    EXPECT_EQ(At(1, 1), kBlack);  // the screen was left alone

    // Four texels over eight pixels: the red half covers columns 8 to 11 and the blue half 12 to
    // 15.
    device_->DrawQuad(target.get(), {8, 4, 8, 8});
    Image frame = device_->ReadPixels();
    EXPECT_EQ(frame.GetPixel(9, 5), kRed);
    EXPECT_EQ(frame.GetPixel(14, 10), kBlue);
}

TEST_F(HeadlessDevice, OutputIsIdenticalRunToRun) {
    // Builds its texture anew on each call, so the second run repeats the upload as well as the
    // drawing. Slanted edges, mixed vertex colours and translucent texels bring in interpolation
    // and blending, and the two frames must still match exactly.
    auto draw = [&] {
        device_->Clear(Color::Rgb8(20, 30, 40));
        Texture gradient(3, 3);
        for (int i = 0; i < 9; ++i)
            gradient.SetPixel(i % 3, i / 3, {uint8_t(i * 28), 90, uint8_t(255 - i * 20), 200});
        const Vertex tri[3] = {{{1, 1}, Color::White(), {0, 0}},
                               {{15, 3}, Color{1, 0.5f, 0.5f, 1}, {1, 0}},
                               {{4, 11}, Color{0.5f, 1, 1, 0.7f}, {0.5f, 1}}};
        const int idx[3] = {0, 1, 2};
        device_->DrawGeometry(&gradient, tri, idx);
        return device_->ReadPixels();
    };
    Image first = draw();
    EXPECT_EQ(draw(), first);
}

TEST_F(HeadlessDevice, DeviceCopiesAreFreedWithTheirTextures) {
    {
        Texture t(2, 2, {9, 9, 9, 255});
        device_->DrawQuad(&t, {0, 0, 2, 2});
        EXPECT_EQ(device_->DeviceTextureCount(), 1u);
    }
    // The copy goes when the texture is destroyed, with no further draw or Present needed.
    EXPECT_EQ(device_->DeviceTextureCount(), 0u);
}

TEST_F(HeadlessDevice, TexturesComeBackAfterADeviceReset) {
    Texture t(2, 2, kGreen);
    device_->DrawQuad(&t, {0, 0, 2, 2});
    // The reset drops the device's copies, but the texture keeps its own pixels, and the next draw
    // makes a new copy from them.
    device_->HandleDeviceReset();
    EXPECT_EQ(device_->DeviceTextureCount(), 0u);
    // Clears away the green of the first draw, which would otherwise satisfy the check by itself.
    device_->Clear(Color::Black());
    device_->DrawQuad(&t, {0, 0, 2, 2});
    EXPECT_EQ(At(1, 1), kGreen);
}

TEST(TextureWithoutDevice, KeepsPixelWritesAndEncodes) {
    // A precondition: with a device still alive, this would not test what it is meant to.
    ASSERT_EQ(RenderDevice::Current(), nullptr);
    Texture t(2, 2);
    t.SetPixel(1, 0, {10, 20, 30, 255});
    // Must be harmless with no device to send the pixels to.
    t.Apply();
    EXPECT_EQ(t.GetPixel(1, 0), (Rgba8{10, 20, 30, 255}));
    Image decoded = Image::Decode(t.EncodePng(), "texture.png");
    EXPECT_EQ(decoded, t.image());
}

TEST(WindowedDevice, OpensOnTheDummyDriverAndReportsItsSize) {
    // Without the headless flag, Create opens a window, and its output must have exactly the size
    // asked for.
    auto device = RenderDevice::Create({.width = 64, .height = 48, .title = "test"});
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->headless());
    EXPECT_EQ(device->OutputSize(), (PixelSize{64, 48}));
    device->Clear(Color::Rgb8(0, 255, 0));
    EXPECT_EQ(device->ReadPixels().GetPixel(10, 10), kGreen);
    device->Present();
}

}  // namespace
}  // namespace eng
