// A drawing kept between runs is drawn once and read back afterwards, and drawn again when what it is
// drawn from changes; without a key or a folder it is simply drawn.
#include "game/ui/KeptDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/PictureCache.h"
#include "tests/support/EngineTest.h"

namespace {

class KeptDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::PictureCache::SetFolder((dir.path() / "cache").string()); }
    void TearDown() override { eng::PictureCache::SetFolder(""); }
    // A 4x4 drawing of `colour` that counts how often it is drawn.
    ui_kit::Drawing Counted(eng::Rgba8 colour) {
        return ui_kit::Drawing(4, 4, [this, colour] {
            ++drawn;
            return eng::Image(4, 4, colour);
        });
    }
    ui_kit::Drawing Kept(eng::Rgba8 colour, std::optional<uint64_t> key) {
        return ui_kit::KeptDrawing(Counted(colour), "card", [key] { return key; });
    }
    eng::test::ScratchDir dir;
    int drawn = 0;
};

constexpr eng::Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(KeptDrawingTest, DrawnOnceThenReadBackUntilItsKeyChanges) {
    EXPECT_EQ(Kept(kRed, 1).Draw().GetPixel(0, 0), kRed);
    EXPECT_EQ(drawn, 1);
    // A later run: the kept picture, not a new drawing (even one that would now draw blue).
    EXPECT_EQ(Kept(kBlue, 1).Draw().GetPixel(0, 0), kRed);
    EXPECT_EQ(drawn, 1);
    // What it is drawn from changed: drawn again and kept in place of the old one.
    EXPECT_EQ(Kept(kBlue, 2).Draw().GetPixel(0, 0), kBlue);
    EXPECT_EQ(Kept(kRed, 2).Draw().GetPixel(0, 0), kBlue);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "cache"), {}), 1);
}

TEST_F(KeptDrawingTest, WithoutAKeyOrAFolderItIsDrawnEveryTime) {
    Kept(kRed, std::nullopt).Draw();
    Kept(kRed, std::nullopt).Draw();
    EXPECT_EQ(drawn, 2);
    eng::PictureCache::SetFolder("");
    Kept(kRed, 7).Draw();
    Kept(kRed, 7).Draw();
    EXPECT_EQ(drawn, 4);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "cache"));
}

}  // namespace
