// The kit's icons: one decode per icon in use, made when it first shows; one disk under every round icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/gfx/PictureCache.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"
#include "tests/support/EngineTest.h"

namespace {

class IconTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path().string());
        std::filesystem::create_directories(dir_.path() / "ui/icons");
        ASSERT_TRUE(eng::Image(4, 2, {255, 0, 0, 255}).SavePng((dir_.path() / "ui/icons/dot.png").string()));
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot_);
        EngineTest::TearDown();
    }
    eng::test::ScratchDir dir_;
    std::string previousRoot_;
};

TEST_F(IconTest, OneDecodeWhileInUseMadeWhenFirstShown) {
    const size_t before = eng::Texture::LiveBytes();
    auto a = ui_kit::Icon("dot"), b = ui_kit::Icon("dot");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->texture()->width(), 4);
    EXPECT_EQ(a->texture()->height(), 2);
    EXPECT_EQ(eng::Texture::LiveBytes(), before);  // not decoded yet
    EXPECT_EQ(a->texture()->GetPixel(3, 1), (eng::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(eng::Texture::LiveBytes(), before + 4 * 2 * 4);
    EXPECT_EQ(ui_kit::Icon("missing"), nullptr);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(IconTest, BrokenIconShowsGreyWithOneLine) {
    // A PNG header that promises a picture, with no picture after it.
    std::vector<uint8_t> png = eng::Image(3, 3, {1, 2, 3, 255}).EncodePng();
    png.resize(40);
    std::ofstream(dir_.path() / "ui/icons/cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto icon = ui_kit::Icon("cut");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->texture()->GetPixel(1, 1), (eng::Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(log->Contains("ui/icons/cut"));
}

// Decoded icons are kept on disk under their file's bytes: a later start reads the same pixels back, and
// a changed file is decoded again.
TEST_F(IconTest, KeptOnDiskReadBackAsDecodedUntilTheFileChanges) {
    eng::PictureCache::SetFolder((dir_.path() / "cache").string());
    eng::Image picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y, {uint8_t(50 * x), uint8_t(80 * y), 200, uint8_t(60 + 40 * x)});
    const auto file = dir_.path() / "ui/icons/pattern.png";
    ASSERT_TRUE(picture.SavePng(file.string()));
    // Each call a fresh icon (none is held in between), as at a later start.
    auto pixels = [] { return ui_kit::Icon("pattern")->texture()->image().pixels(); };
    EXPECT_EQ(pixels(), picture.pixels());  // decoded, and kept
    ASSERT_TRUE(std::filesystem::exists(dir_.path() / "cache/icon-pattern.pic"));
    EXPECT_EQ(pixels(), picture.pixels());  // read back
    eng::Image changed(5, 3, {0, 0, 255, 255});
    ASSERT_TRUE(changed.SavePng(file.string()));
    EXPECT_EQ(pixels(), changed.pixels());
    eng::PictureCache::SetFolder("");
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace

// Round icons and buttons of every scene built show one disk picture, drawn once per run: a level's top
// bar is built anew for each level.
TEST_F(IconTest, RoundIconsShareOneDiskPicture) {
    eng::GameObject& parent = eng::GameObject::Create("Bar");
    eng::GameObject& a =
        ui_kit::RoundIcon(parent, "A", {0, 0}, {0, 0}, 92, eng::Color::White(), nullptr, eng::Color::White());
    eng::Button& b = ui_kit::RoundButton(parent, "B", {0, 0}, {0, 0}, 170, eng::Color::Rgb8(250, 200, 40),
                                         ui_kit::Icon("dot"), eng::Color::White());
    eng::UiImage* diskA = a.GetComponent<eng::UiImage>();
    eng::UiImage* diskB = b.gameObject().GetComponent<eng::UiImage>();
    ASSERT_TRUE(diskA && diskB && diskA->sprite);
    EXPECT_EQ(diskA->sprite, diskB->sprite);
    EXPECT_EQ(diskB->color, eng::Color::Rgb8(250, 200, 40));  // each keeps its own tint
}
