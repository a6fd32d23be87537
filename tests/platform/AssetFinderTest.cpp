/*
 * Checks where the engine looks for its assets folder and how it reads whole files. The finder
 * tests point DT_ASSETS at scratch folders and compare the chosen root with the list of places
 * tried. The failure text is checked on a hand-built result, so that test needs no search. The
 * stream test runs the same checks over two sets of file calls.
 */
#include <cstdlib>
#include <fstream>

#include "engine/core/FileStream.h"
#include "engine/platform/AssetFinder.h"
#include "engine/platform/internal/SdlFiles.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// Sets DT_ASSETS for one test and puts back what was there.
class AssetFinderTest : public ::testing::Test {
  protected:
    test::ScratchDir dir;
    // Empty means the variable was not set at all, which TearDown restores by unsetting it rather
    // than by setting an empty string.
    std::optional<std::string> saved;
    void SetUp() override {
        if (const char* v = std::getenv("DT_ASSETS")) saved = v;
    }
    void TearDown() override {
        if (saved)
            setenv("DT_ASSETS", saved->c_str(), 1);
        else
            unsetenv("DT_ASSETS");
    }
    // Makes a folder with a content/catalog.json in it. The temporary stream closes at the end of
    // its statement, so the file is complete before the path is returned.
    std::string MakeAssets(const std::string& name) {
        std::filesystem::create_directories(dir.path() / name / "content");
        std::ofstream(dir.path() / name / "content" / "catalog.json") << "{}";
        return (dir.path() / name).string();
    }
};

TEST_F(AssetFinderTest, TheVariableWinsWhenItNamesAnAssetsFolder) {
    std::string mine = MakeAssets("mine");
    setenv("DT_ASSETS", mine.c_str(), 1);
    AssetSearch found = AssetFinder::Find();
    ASSERT_TRUE(found.root);
    EXPECT_EQ(*found.root, mine);
    // The first hit ends the search, so no later place appears in the list.
    EXPECT_EQ(found.tried, std::vector<std::string>{mine});
}

TEST_F(AssetFinderTest, AFolderWithoutTheCatalogIsPassedForTheOneAboveTheBinary) {
    // The test binary sits in build/test; the repository's assets are two folders above it.
    std::filesystem::create_directories(dir.path() / "empty");
    std::string empty = (dir.path() / "empty").string();
    setenv("DT_ASSETS", empty.c_str(), 1);
    AssetSearch found = AssetFinder::Find();
    ASSERT_TRUE(found.root) << found.Failure();
    EXPECT_NE(*found.root, empty);
    EXPECT_TRUE(FileStream::CanRead(*found.root + "/content/catalog.json"));
    ASSERT_GE(found.tried.size(), 2u);
    // A rejected folder stays in the list, and stays first because the variable is consulted
    // before the other places.
    EXPECT_EQ(found.tried.front(), empty);
}

TEST(AssetSearchTest, TheFailureLineNamesEveryPlaceTried) {
    AssetSearch none{.root = std::nullopt, .tried = {"/a/assets", "/b/assets", "/usr/share/games/x"}};
    EXPECT_EQ(none.Failure(),
              "No assets folder found (looked in: /a/assets, /b/assets, /usr/share/games/x); set DT_ASSETS "
              "to the folder that holds content/catalog.json");
}

// Both the plain file calls and SDL's streams, which the platform puts in their place.
TEST(FileStreamTest, ReadsWholeFilesAndSaysWhyNot) {
    for (const FileCalls& calls : {FileStream::PlainCalls(), SdlFileCalls()}) {
        FileStream::Use(calls);
        test::ScratchDir dir;
        std::string bytes(70000, 'x');  // more than one chunk
        // A different last byte shows up a final chunk that was repeated or misplaced, which a run
        // of equal bytes would hide.
        bytes[69999] = 'y';
        std::ofstream(dir.File("big.bin"), std::ios::binary) << bytes;
        std::ofstream(dir.File("empty.bin"), std::ios::binary);
        std::filesystem::create_directories(dir.path() / "folder");

        FileRead big = FileStream::ReadAll(dir.File("big.bin"));
        ASSERT_TRUE(big.bytes) << big.error;
        EXPECT_EQ(std::string(big.bytes->begin(), big.bytes->end()), bytes);
        FileRead empty = FileStream::ReadAll(dir.File("empty.bin"));
        // An empty file is a success with zero bytes; only a failed read leaves bytes unset.
        ASSERT_TRUE(empty.bytes) << empty.error;
        EXPECT_TRUE(empty.bytes->empty());
        FileRead missing = FileStream::ReadAll(dir.File("missing.bin"));
        EXPECT_FALSE(missing.bytes);
        EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;

        EXPECT_TRUE(FileStream::CanRead(dir.File("big.bin")));
        EXPECT_FALSE(FileStream::CanRead(dir.File("missing.bin")));
        // On Linux fopen can open a folder for reading, so a successful open alone does not prove
        // a readable file.
        EXPECT_FALSE(FileStream::CanRead(dir.File("folder")));
    }
    // The choice of calls outlives this test, so the SDL set left by the last round is replaced
    // here.
    FileStream::Use({});
}

}  // namespace
}  // namespace eng
