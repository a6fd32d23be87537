// Pictures kept on disk between runs: read back only when slot, key, size and file all match.
#include "engine/gfx/PictureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// Fixture over the cache's static folder setting. SetUp points it into this test's scratch
// directory and TearDown empties it, so that a later test in the same process does not write into
// this one's directory.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { PictureCache::SetFolder((dir.path() / "kept").string()); }
    void TearDown() override { PictureCache::SetFolder(""); }
    // Three by two rather than square, with one odd pixel of alpha 128, so that swapped sides, a
    // shifted row or lost alpha show in the comparison.
    static Image Picture() {
        Image image(3, 2, Rgba8{10, 20, 30, 255});
        image.SetPixel(2, 1, Rgba8{200, 100, 50, 128});
        return image;
    }
    // Must follow the cache's own naming, slot plus ".pic", or the cases that spoil the file would
    // miss it.
    std::filesystem::path SlotFile() const { return dir.path() / "kept" / "card-A.pic"; }
    test::ScratchDir dir;
};

TEST_F(PictureCacheTest, APictureComesBackAsKept) {
    PictureCache::Store("card-A", 42, Picture());
    std::optional<Image> back = PictureCache::Load("card-A", 42, 3, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), Picture().pixels());
    // Kept whole or not at all: no half-written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "kept"), {}), 1);
}

TEST_F(PictureCacheTest, AnythingThatDoesNotMatchIsNotReadBack) {
    PictureCache::Store("card-A", 42, Picture());
    // Taken once, before the loop: the same picture is stored again for each case, so size - 1
    // cuts off exactly one byte.
    const auto size = std::filesystem::file_size(SlotFile());
    struct Case {
        const char* what;
        uint64_t key;
        int w, h;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"another key", 43, 3, 2, [] {}},
        {"another size", 42, 2, 3, [] {}},
        {"cut short", 42, 3, 2, [&] { std::filesystem::resize_file(SlotFile(), size - 1); }},
        {"something after the pixels", 42, 3, 2,
         [&] { std::ofstream(SlotFile(), std::ios::binary | std::ios::app) << "x"; }},
        {"not a kept picture", 42, 3, 2, [&] { std::ofstream(SlotFile(), std::ios::binary) << "hello"; }},
        {"gone", 42, 3, 2, [&] { std::filesystem::remove(SlotFile()); }},
    };
    for (const Case& c : cases) {
        // Stored afresh for each case, which undoes the damage or removal of the case before.
        PictureCache::Store("card-A", 42, Picture());
        c.spoil();
        EXPECT_FALSE(PictureCache::Load("card-A", c.key, c.w, c.h)) << c.what;
    }
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
    PictureCache::SetFolder("");
    PictureCache::Store("card-A", 42, Picture());
    EXPECT_FALSE(PictureCache::Load("card-A", 42, 3, 2));
    // Neither naming the folder in SetUp nor a Store without one may create it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "kept"));
}

TEST(PictureCacheHash, EveryByteCountsAndTheSeedChains) {
    const std::vector<uint8_t> a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The first and last byte of the first eight, then of the four left over, so that a hash
    // taking eight bytes at a time and dropping the tail is caught.
    for (size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{11}}) {
        std::vector<uint8_t> b = a;
        ++b[at];
        EXPECT_NE(PictureCache::Hash(a), PictureCache::Hash(b)) << at;
    }
    EXPECT_EQ(PictureCache::Hash(a), PictureCache::Hash(a));
    EXPECT_NE(PictureCache::Hash(a), PictureCache::Hash(std::span(a).first(11)));
    EXPECT_NE(PictureCache::Hash(a, PictureCache::Hash(a)), PictureCache::Hash(a));
}

}  // namespace
}  // namespace eng
