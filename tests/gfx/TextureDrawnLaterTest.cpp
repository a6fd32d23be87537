// Textures whose pixels are drawn the first time they are needed.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

TEST(TextureDrawnLater, DrawsOnceOnFirstDrawOnly) {
    auto device = RenderDevice::Create({.headless = true, .width = 8, .height = 8});
    ASSERT_TRUE(device);
    device->Clear(Color::Black());
    int draws = 0;
    // The total covers other live textures too, so the test compares with this starting value and
    // not with 0.
    const size_t before = Texture::LiveBytes();
    Texture t(4, 2, [&] {
        ++draws;
        return Image(4, 2, kRed);
    });
    // Size known, nothing drawn or counted while nobody looks at the pixels.
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Texture::LiveBytes(), before);

    device->DrawQuad(&t, {0, 0, 4, 2});
    device->DrawQuad(&t, {0, 4, 4, 2});
    // The second quad covers columns 0 to 3 and rows 4 and 5, so (3, 5) is its last pixel.
    EXPECT_EQ(device->ReadPixels().GetPixel(3, 5), kRed);
    EXPECT_EQ(draws, 1);
    // 4 by 2 pixels at 4 bytes each add 32 bytes, counted once although the texture was drawn
    // twice.
    EXPECT_EQ(Texture::LiveBytes(), before + 4 * 2 * 4);
}

TEST(TextureDrawnLater, PixelReadsAndWritesSeeTheDrawing) {
    // The action is a plain function pointer, so the lambdas in the table cannot capture anything.
    // The expected colour is that of the pixel at (1, 0).
    struct Case {
        const char* what;
        void (*use)(Texture&);
        Rgba8 expectedAt10;
    };
    const Case cases[] = {
        {"read", [](Texture&) {}, kRed},
        {"write",
         [](Texture& t) {
             // Writes the other pixel: (1, 0) stays red only if the drawing ran before the write.
             t.SetPixel(0, 0, {1, 2, 3, 4});
         },
         kRed},
        {"fill",
         [](Texture& t) {
             t.Fill({9, 9, 9, 9});
         },
         Rgba8{9, 9, 9, 9}},
        // A new picture replaces the drawing, which then never runs.
        {"replaced",
         [](Texture& t) {
             t.SetImage(Image(2, 1, {5, 5, 5, 255}));
         },
         Rgba8{5, 5, 5, 255}},
    };
    for (const Case& c : cases) {
        int draws = 0;
        Texture t(2, 1, [&] {
            ++draws;
            return Image(2, 1, kRed);
        });
        c.use(t);
        EXPECT_EQ(t.GetPixel(1, 0), c.expectedAt10) << c.what;
        EXPECT_EQ(draws, std::string(c.what) == "replaced" ? 0 : 1) << c.what;
    }
}

TEST(TextureDrawnLater, ADrawingOfAnotherSizeKeepsTheTextureSize) {
    // The 3 by 1 drawing loses its third column and leaves the second row empty.
    Texture wider(2, 2, [] { return Image(3, 1, kRed); });
    EXPECT_EQ(wider.image().width(), 2);
    EXPECT_EQ(wider.image().height(), 2);
    EXPECT_EQ(wider.GetPixel(1, 0), kRed);
    EXPECT_EQ(wider.GetPixel(1, 1), (Rgba8{}));  // padded, transparent
    // An empty drawing leaves a transparent texture of the promised size.
    Texture failed(3, 3, [] { return Image(); });
    EXPECT_EQ(failed.image().width(), 3);
    EXPECT_FALSE(failed.IsOpaque());
}

}  // namespace
}  // namespace eng
