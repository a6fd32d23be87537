// The level scene's art kept for the run: drawn once per name, icons read once per file.
#include "game/scenes/KeptArt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

std::shared_ptr<eng::Sprite> Dot(eng::Rgba8 colour) {
    return eng::Sprite::Create(std::make_shared<eng::Texture>(2, 2, colour));
}

TEST(KeptArt, EachNameIsDrawnOnce) {
    int drawn = 0;
    auto draw = [&] {
        ++drawn;
        return Dot({1, 2, 3, 255});
    };
    auto first = game_level::KeptArt("test: dot", draw);
    auto again = game_level::KeptArt("test: dot", draw);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(first, again);
    EXPECT_NE(game_level::KeptArt("test: other dot", draw), first);
    EXPECT_EQ(drawn, 2);
}

// Each assets folder's own icon, and a missing one is looked for again rather than remembered as none.
TEST(KeptArt, IconsAreKeptPerFileAndMissingOnesAreNotRemembered) {
    eng::test::ScratchDir red, blue;
    std::string previous = eng::Resources::Root();
    auto write = [](const eng::test::ScratchDir& dir, eng::Rgba8 colour) {
        std::filesystem::create_directories(dir.path() / "ui" / "icons");
        eng::Image(4, 4, colour).SavePng(dir.File("ui/icons/dot.png"));
    };
    eng::Resources::SetRoot(red.path().string());
    EXPECT_FALSE(game_level::KeptIcon("dot"));
    write(red, {255, 0, 0, 255});
    auto redIcon = game_level::KeptIcon("dot");
    ASSERT_TRUE(redIcon);
    EXPECT_EQ(game_level::KeptIcon("dot"), redIcon);
    write(blue, {0, 0, 255, 255});
    eng::Resources::SetRoot(blue.path().string());
    auto blueIcon = game_level::KeptIcon("dot");
    ASSERT_TRUE(blueIcon);
    EXPECT_EQ(blueIcon->texture()->GetPixel(1, 1), (eng::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(redIcon->texture()->GetPixel(1, 1), (eng::Rgba8{255, 0, 0, 255}));
    eng::Resources::SetRoot(previous);
}

}  // namespace
