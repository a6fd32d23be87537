// The intro's turned photo card, drawn into one upright picture.
#include <gtest/gtest.h>

#include "game/ui/TiltedCard.h"

namespace {

constexpr eng::Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A photo red on its left half and blue on its right.
eng::Image HalfAndHalf() {
    eng::Image photo(64, 64, kBlue);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) photo.SetPixel(x, y, kRed);
    return photo;
}

ui_kit::TiltedCardLook SmallLook(float degrees) {
    return {.degrees = degrees,
            .frame = 40,
            .radius = 4,
            .photo = 36,
            .shadowRadius = 4,
            .shadowBlur = 4,
            .shadowDrop = 3,
            .shadowAlpha = 0.5f};
}

TEST(TiltedCard, TurnsThePhotoCounterClockwiseInsideItsFrameAndShadow) {
    struct Case {
        float degrees;
        // Where the photo's red left half ends up, from the centre, in picture pixels (y down).
        int redX, redY;
    };
    for (const Case c : {Case{0, -8, 0}, Case{90, 0, 8}, Case{-90, 0, -8}, Case{180, 8, 0}}) {
        eng::Image card = ui_kit::TiltedCard(HalfAndHalf, SmallLook(c.degrees)).Draw();
        ASSERT_EQ(card.width(), card.height());
        const int m = card.width() / 2;
        EXPECT_EQ(card.GetPixel(m + c.redX, m + c.redY), kRed) << c.degrees;
        EXPECT_EQ(card.GetPixel(m - c.redX, m - c.redY), kBlue) << c.degrees;
        EXPECT_EQ(card.GetPixel(0, 0).a, 0) << c.degrees;  // the picture's corner stays clear
    }
    // Upright: the white frame around the photo, the shadow dropped below it only.
    eng::Image card = ui_kit::TiltedCard(HalfAndHalf, SmallLook(0)).Draw();
    const int m = card.width() / 2;
    EXPECT_EQ(card.GetPixel(m, m - 19), kWhite);
    const eng::Rgba8 below = card.GetPixel(m, m + 22), above = card.GetPixel(m, m - 22);
    EXPECT_EQ(below.r, 0);
    EXPECT_GT(below.a, above.a);
    EXPECT_GT(below.a, 0);
}

TEST(TiltedCard, WithoutAPhotoTheFrameStaysWhite) {
    eng::Image card = ui_kit::TiltedCard([] { return eng::Image(); }, SmallLook(5)).Draw();
    EXPECT_EQ(card.GetPixel(card.width() / 2, card.height() / 2), kWhite);
}

}  // namespace
