// Pictures decoded small for showing small.
#include "engine/gfx/ReducedDecode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/internal/MemoryWriter.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {
namespace {

// Four flat quadrants, so that a scaled decode can be checked by value away from their borders.
Image Quadrants(int side) {
    // Red tells left from right and green tells top from bottom: the top left is (250, 240) and
    // the bottom right (10, 20). Blue is the same throughout.
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.SetPixel(x, y,
                           {uint8_t(x < side / 2 ? 250 : 10), uint8_t(y < side / 2 ? 240 : 20), 128, 255});
    return image;
}

std::vector<uint8_t> EncodeJpeg(const Image& image) {
    // The surface borrows the image's pixels, so the image must outlive it. SDL takes a non-const
    // pointer, hence the cast, though saving only reads through it.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()),
                                                       image.width(), image.height(), 32, image.width() * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    MemoryWriter writer;
    // The 0 leaves the stream open, since it belongs to the writer, whose bytes are read next.
    EXPECT_EQ(IMG_SaveJPG_RW(view.get(), writer.stream(), 0, 95), 0) << IMG_GetError();
    return writer.bytes();
}

TEST(DecodeForSide, AJpegShrinksAsFarAsTheSideAllows) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(Quadrants(128));
    struct Case {
        int side, expected;
    };
    // The expected side is the smallest of 128, 64, 32 and 16 that is not below the side asked
    // for: 16 gives 16, but 17 needs 32 and 65 needs the full 128. Asking for 500 does not enlarge
    // the picture.
    for (const Case c :
         {Case{16, 16}, Case{17, 32}, Case{40, 64}, Case{64, 64}, Case{65, 128}, Case{500, 128}}) {
        LogCapture log;
        Image image = DecodeForSide(jpeg, "q.jpg", c.side);
        ASSERT_EQ(image.width(), c.expected) << c.side;
        ASSERT_EQ(image.height(), c.expected) << c.side;
        EXPECT_TRUE(log.Lines().empty());
        // The quadrants in their places, opaque.
        const int q = c.expected / 4;
        // q is a quarter of the side, so both points are the middles of their quadrants: (4, 4)
        // and (12, 12) in a 16 pixel picture. The loose limits below leave room for JPEG loss.
        const Rgba8 topLeft = image.GetPixel(q, q), bottomRight = image.GetPixel(3 * q, 3 * q);
        EXPECT_GT(topLeft.r, 200) << c.side;
        EXPECT_GT(topLeft.g, 200) << c.side;
        EXPECT_LT(bottomRight.r, 60) << c.side;
        EXPECT_LT(bottomRight.g, 60) << c.side;
        EXPECT_EQ(topLeft.a, 255);
    }
}

TEST(DecodeForSide, OtherPicturesAndBadDataGoTheWholeWay) {
    const Image small = Quadrants(8);
    {
        LogCapture log;
        // Side 2 is asked for, yet all 8 x 8 pixels must come back.
        EXPECT_EQ(DecodeForSide(small.EncodePng(), "q.png", 2), small);  // PNG: whole, exact
        EXPECT_TRUE(log.Lines().empty());
    }
    std::vector<uint8_t> cut = EncodeJpeg(Quadrants(128));
    cut.resize(cut.size() / 2);
    LogCapture log;
    EXPECT_TRUE(DecodeForSide(cut, "LevelImages/cut_A.jpg", 16).empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Image 'LevelImages/cut_A.jpg' could not be decoded: truncated JPEG data");
}

// A header edited to promise more picture than the data holds: shown, and said once, as a whole decode.
TEST(DecodeForSide, AJpegWhoseHeaderLiesIsSaidOnce) {
    std::vector<uint8_t> b = EncodeJpeg(Quadrants(64));
    // Starts at 2 to step over the two-byte start marker, and the bound keeps i + 8 inside the
    // data. FF C0 and FF C2 open a baseline and a progressive frame header.
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            // Height and width are two bytes each, high byte first. For 64 the high bytes are
            // already 0, so setting the low ones is enough.
            b[i + 6] = 128, b[i + 8] = 128;  // 128 x 128
            break;
        }
    LogCapture log;
    // Unlike the file cut short above, this one still gives a picture: a quarter of the 128 its
    // header promises.
    EXPECT_EQ(DecodeForSide(b, "LevelImages/lying_A.jpg", 32).width(), 32);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(
        log.Lines()[0].text.find("Image 'LevelImages/lying_A.jpg': its JPEG data does not match its header"),
        std::string::npos)
        << log.Lines()[0].text;
}

}  // namespace
}  // namespace eng
