/*
 * Tests the encoding and decoding of pictures and the pixel operations on them, with small
 * pictures computed on the spot instead of files. Good input is checked by encoding a picture,
 * decoding it and comparing pixels. Bad input is mostly a sound encoded picture whose bytes are
 * then cut or overwritten; one parameterised test takes these cases in turn and expects an empty
 * image and a single logged error. A LogCapture must exist before the decode whose messages it
 * counts.
 */
#include "engine/gfx/Image.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"
#include "engine/gfx/internal/MemoryWriter.h"
#include "engine/gfx/internal/SdlPtr.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

// A picture with structure in both directions, so a row or channel mix-up shows.
Image Gradient(int w, int h) {
    // Both sides must be at least 2, since the ramps divide by w - 1 and h - 1. With w = 37, x =
    // 18 gives red 18 * 255 / 36 = 127.
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(
                x, y, {uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), uint8_t((x + y) % 256), 255});
    return image;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    // The surface borrows the image's pixels, so the image must outlive it. SDL wants a non-const
    // pointer, but saving only reads through it.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()),
                                                       image.width(), image.height(), 32, image.width() * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    MemoryWriter writer;
    // EXPECT, because ASSERT returns without a value and so does not compile in a function that
    // returns one. The 0 tells SDL_image not to close the stream, which the writer still needs.
    EXPECT_EQ(IMG_SaveJPG_RW(view.get(), writer.stream(), 0, quality), 0) << IMG_GetError();
    return writer.bytes();
}

TEST(ImageCodec, PngRoundTripIsExact) {
    Image image = Gradient(37, 21);
    image.SetPixel(3, 4, {10, 20, 30, 0});  // transparent pixels keep their colour
    image.SetPixel(5, 6, {200, 100, 50, 128});
    std::vector<uint8_t> png = image.EncodePng();
    ASSERT_FALSE(png.empty());
    Image decoded = Image::Decode(png, "roundtrip.png");
    EXPECT_EQ(decoded, image);
}

TEST(ImageCodec, JpegDecodesCloseToTheSource) {
    Image image = Gradient(64, 48);
    Image decoded = Image::Decode(EncodeJpeg(image, 95), "gradient.jpg");
    ASSERT_EQ(decoded.width(), 64);
    ASSERT_EQ(decoded.height(), 48);
    // JPEG stores no alpha, so the decoder has to fill in opaque.
    EXPECT_EQ(decoded.GetPixel(10, 10).a, 255);
    // Lossy, but no gross error anywhere (a swapped channel or flipped row would be off by ~200).
    EXPECT_LT(MaxChannelDifference(decoded, image), 40);
}

TEST(ImageCodec, TextureDecodeKeepsPixelsOnTheCpu) {
    Image image = Gradient(8, 8);
    auto texture = Texture::Decode(image.EncodePng(), "t.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image(), image);
}

// Palette files take a different conversion path from true-colour ones.
TEST(ImageCodec, PalettePngDecodesToItsColours) {
    SurfacePtr indexed(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(indexed);
    const SDL_Color palette[2] = {{250, 10, 20, 255}, {5, 6, 200, 255}};
    SDL_SetPaletteColors(indexed->format->palette, palette, 0, 2);
    auto* bytes = static_cast<uint8_t*>(indexed->pixels);
    // Rows lie pitch bytes apart, which may be more than the four pixels need. The indices form a
    // chessboard: (1, 0) gives 1, and (3, 1) gives 4 % 2 = 0, the first colour again.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) bytes[y * indexed->pitch + x] = uint8_t((x + y) % 2);
    MemoryWriter writer;
    ASSERT_EQ(IMG_SavePNG_RW(indexed.get(), writer.stream(), 0), 0) << IMG_GetError();
    Image decoded = Image::Decode(writer.bytes(), "palette.png");
    ASSERT_EQ(decoded.width(), 4);
    EXPECT_EQ(decoded.GetPixel(0, 0), (Rgba8{250, 10, 20, 255}));
    EXPECT_EQ(decoded.GetPixel(1, 0), (Rgba8{5, 6, 200, 255}));
    EXPECT_EQ(decoded.GetPixel(3, 1), (Rgba8{250, 10, 20, 255}));
}

// One broken file: make is called inside the test, and reason is text that the logged line must
// contain.
struct BadInput {
    const char* name;
    std::vector<uint8_t> (*make)();
    const char* reason;
    // Test logs name the case instead of dumping its bytes.
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

std::vector<uint8_t> TruncatedPng() {
    auto b = Gradient(32, 32).EncodePng();
    b.resize(b.size() / 2);
    return b;
}
// The picture data is still whole here, yet the file must count as truncated.
std::vector<uint8_t> PngWithoutEnd() {
    auto b = Gradient(32, 32).EncodePng();
    b.resize(b.size() - 12);  // the IEND chunk
    return b;
}
std::vector<uint8_t> TruncatedJpeg() {
    auto b = EncodeJpeg(Gradient(64, 64), 90);
    b.resize(b.size() * 2 / 3);
    return b;
}
// Enough bytes to be recognised as a JPEG, so the expected complaint is about truncation and not
// about an unknown format.
std::vector<uint8_t> JpegHeaderOnly() {
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'};
}
std::vector<uint8_t> Garbage() {
    std::vector<uint8_t> b(500);
    // A fixed pattern, the same on each run. The remainder stays below 251, so the byte 0xFF that
    // starts a JPEG marker cannot occur.
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7919 % 251);
    return b;
}
std::vector<uint8_t> Nothing() {
    return {};
}
std::vector<uint8_t> PngClaimingAHugeSize() {
    auto b = Gradient(8, 8).EncodePng();
    // Width and height are big-endian at bytes 16 and 20. Setting their upper halves to 1 turns 8
    // into 65536 + 8 = 65544. The header's checksum is not renewed, but the size is still the
    // reason expected.
    b[16] = b[20] = 0x00, b[17] = b[21] = 0x01;  // over 65536 pixels a side: 17 GB of RGBA
    return b;
}
std::vector<uint8_t> JpegClaimingAHugeSize() {
    auto b = EncodeJpeg(Gradient(16, 16), 90);
    // Finds the first frame header, baseline or progressive. Height is at offsets 5 and 6 from the
    // marker and width at 7 and 8, so both become 65535; the loop bound keeps these offsets inside
    // the data.
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = b[i + 6] = b[i + 7] = b[i + 8] = 0xFF;
            break;
        }
    return b;
}
std::vector<uint8_t> CorruptPngBody() {
    auto b = Gradient(32, 32).EncodePng();
    // The first 60 bytes keep the signature and the size header intact, so the file still passes
    // for a PNG and fails later, in its body.
    for (size_t i = 60; i < b.size() - 20; ++i) b[i] ^= 0x5A;  // chunk lengths and data scrambled
    return b;
}

class ImageDecodeFailure : public testing::TestWithParam<BadInput> {};

TEST_P(ImageDecodeFailure, GivesEmptyImageAndOneLineNamingTheFile) {
    LogCapture log;
    // The name ends in .png for the JPEG cases too, so the format named in the reason has to come
    // from the bytes.
    Image image = Image::Decode(GetParam().make(), "LevelImages/broken_A.png");
    EXPECT_TRUE(image.empty());
    // ASSERT, since the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("LevelImages/broken_A.png"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(GetParam().reason), std::string::npos) << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ImageDecodeFailure,
    testing::Values(BadInput{"TruncatedPng", TruncatedPng, "truncated PNG"},
                    BadInput{"PngWithoutEnd", PngWithoutEnd, "truncated PNG"},
                    BadInput{"TruncatedJpeg", TruncatedJpeg, "truncated JPEG"},
                    BadInput{"JpegHeaderOnly", JpegHeaderOnly, "truncated JPEG"},
                    BadInput{"Garbage", Garbage, "not a PNG or JPEG"}, BadInput{"Empty", Nothing, "no data"},
                    BadInput{"PngClaimingAHugeSize", PngClaimingAHugeSize, "unusable size"},
                    BadInput{"JpegClaimingAHugeSize", JpegClaimingAHugeSize, "unusable size"},
                    BadInput{"CorruptPngBody", CorruptPngBody, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A header edited to promise more picture than the data holds: the decoder pads with grey silently.
TEST(ImageCodec, JpegWhoseHeaderLiesAboutItsSizeIsSaidOnce) {
    auto b = EncodeJpeg(Gradient(64, 64), 90);
    {
        // The unedited file must decode without a message, which shows that the one below comes
        // from the edit. The scope ends this capture before the next begins.
        LogCapture log;
        EXPECT_EQ(Image::Decode(b, "sound.jpg").width(), 64);
        EXPECT_TRUE(log.Lines().empty());
    }
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            // Only the low bytes change: the high ones are already 0 for a height and width of 64.
            b[i + 6] = 128, b[i + 8] = 128;  // 128 x 128
            break;
        }
    LogCapture log;
    Image image = Image::Decode(b, "LevelImages/lying_A.jpg");
    EXPECT_EQ(image.width(), 128) << "still shown";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(
        log.Lines()[0].text.find("Image 'LevelImages/lying_A.jpg': its JPEG data does not match its header"),
        std::string::npos)
        << log.Lines()[0].text;
}

TEST(ImagePixels, SubImageAndCopyClipAtTheBorders) {
    Image image = Gradient(10, 6);
    // From (7, 4) in a 10 x 6 picture, 10 - 7 = 3 columns and 6 - 4 = 2 rows remain.
    Image part = image.SubImage(7, 4, 5, 5);  // runs off the right and bottom
    ASSERT_EQ(part.width(), 3);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(part.GetPixel(0, 0), image.GetPixel(7, 4));
    EXPECT_EQ(part.GetPixel(2, 1), image.GetPixel(9, 5));

    Image canvas(4, 4, {1, 2, 3, 4});
    Image stamp(3, 3, {200, 0, 0, 255});
    canvas.CopyFrom(stamp, -1, 2);  // only the 2x2 overlap lands
    EXPECT_EQ(canvas.GetPixel(0, 2), (Rgba8{200, 0, 0, 255}));
    EXPECT_EQ(canvas.GetPixel(1, 3), (Rgba8{200, 0, 0, 255}));
    EXPECT_EQ(canvas.GetPixel(2, 2), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(canvas.GetPixel(0, 1), (Rgba8{1, 2, 3, 4}));
    // Reading outside the picture gives a default pixel instead of failing.
    EXPECT_EQ(canvas.GetPixel(-1, 0), Rgba8{});
}

TEST(ImagePixels, ComparisonHelpersMeasureTheDifference) {
    Image a(3, 3, {100, 100, 100, 255});
    Image b = a;
    b.SetPixel(1, 1, {103, 100, 100, 255});
    b.SetPixel(2, 2, {100, 90, 100, 255});
    EXPECT_EQ(MaxChannelDifference(a, b), 10);
    EXPECT_EQ(CountDifferentPixels(a, b), 2);
    // The third argument is a tolerance: the pixel that is off by 3 passes, and the one off by 10
    // still counts.
    EXPECT_EQ(CountDifferentPixels(a, b, 3), 1);
    // With unequal sizes the expected count is 4 * 3 = 12, the area of the larger picture, not the
    // 9 pixels of the smaller.
    EXPECT_EQ(CountDifferentPixels(a, Image(4, 3)), 12);
}

}  // namespace
}  // namespace eng
