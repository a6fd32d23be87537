// Pictures taken as their file (Texture::FromFile): decoded once, into the device's copy, with the pixels
// SDL_image gives; CPU pixels only when read; decoded again when the device loses its copies.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/internal/MemoryWriter.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {
namespace {

constexpr int kW = 24, kH = 16;
constexpr Rgba8 kGrey{128, 128, 128, 255};

// Structure in both directions and in every channel, so a swapped channel or row shows.
Image Pattern() {
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.SetPixel(x, y, {uint8_t(x * 10), uint8_t(y * 15), uint8_t((x * y) % 256), 255});
    return image;
}

std::vector<uint8_t> Jpeg(const Image& image) {
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()),
                                                       image.width(), image.height(), 32, image.width() * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    MemoryWriter writer;
    EXPECT_EQ(IMG_SaveJPG_RW(view.get(), writer.stream(), 0, 85), 0) << IMG_GetError();
    return writer.bytes();
}

// What SDL_image itself makes of the bytes: the pixels every picture showed before.
Image SdlImageDecode(const std::vector<uint8_t>& bytes) {
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.Row(y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    return image;
}

class PictureFile : public testing::Test {
  protected:
    void SetUp() override {
        device_ = RenderDevice::Create({.headless = true, .width = kW, .height = kH});
        ASSERT_TRUE(device_);
    }
    // The texture copied texel for texel onto the whole screen, as the screen then shows it.
    Image Shown(const Texture& texture) {
        device_->Clear(Color::Black());
        device_->DrawQuad(&texture, {0, 0, kW, kH}, Color::White(), {0, 0, 1, 1}, BlendMode::None);
        Image frame = device_->ReadPixels();
        device_->Present();
        return frame;
    }
    std::unique_ptr<RenderDevice> device_;
};

TEST_F(PictureFile, JpegIsDecodedOnlyOnTheDeviceWithSdlImagesPixels) {
    std::vector<uint8_t> bytes = Jpeg(Pattern());
    Image expected = SdlImageDecode(bytes);
    auto texture = Texture::FromFile(bytes, "p.jpg");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->keptAsFile());
    EXPECT_EQ(texture->width(), kW);
    EXPECT_EQ(texture->height(), kH);
    EXPECT_TRUE(texture->IsOpaque());
    EXPECT_EQ(CountDifferentPixels(Shown(*texture), expected), 0);
    EXPECT_TRUE(texture->keptAsFile()) << "drawing made no CPU copy";
    // A device that lost its copies gets the same picture again from the file.
    device_->HandleDeviceReset();
    EXPECT_EQ(CountDifferentPixels(Shown(*texture), expected), 0);
    // Read, the CPU pixels are the same as well; the CPU decoder agrees with SDL_image too.
    EXPECT_EQ(texture->GetPixel(5, 7), expected.GetPixel(5, 7));
    EXPECT_EQ(Image::Decode(bytes, "p.jpg"), expected);
}

TEST_F(PictureFile, WritesReplaceTheFileAndReachTheDevice) {
    auto texture = Texture::FromFile(Jpeg(Pattern()), "p.jpg");
    ASSERT_TRUE(texture);
    Shown(*texture);
    texture->SetPixel(2, 3, {255, 0, 0, 255});
    texture->Apply();
    EXPECT_FALSE(texture->keptAsFile());
    Image frame = Shown(*texture);
    EXPECT_EQ(frame.GetPixel(2, 3), (Rgba8{255, 0, 0, 255}));
    device_->HandleDeviceReset();
    EXPECT_EQ(Shown(*texture).GetPixel(2, 3), (Rgba8{255, 0, 0, 255})) << "the write, not the file";
}

TEST_F(PictureFile, PngIsDecodedAtOnceAndBadFilesAreRefusedUndecoded) {
    Image pattern = Pattern();
    auto png = Texture::FromFile(pattern.EncodePng(), "p.png");
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->keptAsFile()) << "a PNG may have alpha: its pixels are needed to know";
    EXPECT_EQ(png->image(), pattern);

    std::vector<uint8_t> cut = Jpeg(pattern);
    cut.resize(cut.size() / 2);
    const std::vector<uint8_t> refused[] = {cut, {1, 2, 3, 4, 5}, {}};
    for (const auto& bytes : refused) {
        LogCapture log;
        EXPECT_FALSE(Texture::FromFile(bytes, "LevelImages/bad_A.jpg"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("LevelImages/bad_A.jpg"), std::string::npos);
    }
}

// Whole in its structure, so it is taken, but its Huffman table names a slot that cannot exist: the
// decoder gives up only once it reads the tables.
TEST_F(PictureFile, DataThatFailsOnlyWhenDecodedShowsGreyAndIsSaidOnce) {
    std::vector<uint8_t> bytes = Jpeg(Pattern());
    for (size_t i = 2; i + 4 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
            bytes[i + 4] = 0x1F;  // table class 1, slot 15
            break;
        }
    LogCapture log;
    auto texture = Texture::FromFile(bytes, "LevelImages/odd_A.jpg");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(log.Lines().empty());
    Image frame = Shown(*texture);
    EXPECT_EQ(frame.GetPixel(0, 0), kGrey);
    EXPECT_EQ(frame.GetPixel(kW - 1, kH - 1), kGrey);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Image 'LevelImages/odd_A.jpg' could not be decoded"),
              std::string::npos)
        << log.Lines()[0].text;
    device_->HandleDeviceReset();
    EXPECT_EQ(Shown(*texture).GetPixel(3, 3), kGrey);
    EXPECT_EQ(texture->GetPixel(3, 3), kGrey);
    EXPECT_EQ(log.Lines().size(), 1u) << "not said again";
}

}  // namespace
}  // namespace eng
