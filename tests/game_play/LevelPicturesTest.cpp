// The two pictures of a level share one set of areas: a pair that differs in size is shown, but said.
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/gfx/Image.h"
#include "tests/game_play/LevelSceneTest.h"

namespace {

class LevelPicturesTest : public play_test::LevelSceneTest {
  protected:
    void BeforeScene() override {
        // The resource root is shared by the whole process, so the old one is kept for TearDown;
        // left in place, the scratch folder would be searched by later tests.
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "LevelImages");
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot);
        LevelSceneTest::TearDown();
    }
    void Picture(const std::string& name, int w, int h) {
        std::vector<uint8_t> png = eng::Image(w, h, {90, 90, 90, 255}).EncodePng();
        // Binary mode keeps the PNG bytes as they are; text mode would alter line-feed bytes on
        // Windows.
        std::ofstream(dir.path() / "LevelImages" / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    eng::test::ScratchDir dir;
    std::string previousRoot;
};

TEST_F(LevelPicturesTest, PicturesOfDifferentSizesAreSaidOnce) {
    Picture("pair_A", 64, 64);
    Picture("pair_B", 48, 64);
    Picture("same_A", 64, 64);
    Picture("same_B", 64, 64);
    // The equal pair has to play first: the log keeps its lines, so a count of 0 could no longer
    // be shown after the unequal pair.
    Play(MakeLevel({{1, 2}}, "same"));
    EXPECT_EQ(log->Count("differ in size"), 0);
    Play(MakeLevel({{1, 2}}, "pair"));
    EXPECT_EQ(log->Count("pictures A (64x64) and B (48x64) of level pair differ in size"), 1);
}

}  // namespace
