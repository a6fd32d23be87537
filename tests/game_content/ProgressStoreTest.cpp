// The stored progress formats alone, without a bank: what is written, what is read back, and the
// stored values a broken or hostile file may hold.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Prefs.h"
#include "game/content/ProgressStore.h"
#include "tests/support/EngineTest.h"

namespace {

using Entries = std::vector<LevelStateTable::Entry>;

TEST(ProgressStoreTest, FormatsRoundTripInInsertionOrder) {
    PackUnlockList packs;
    EXPECT_TRUE(packs.Add("B"));
    EXPECT_TRUE(packs.Add("A"));
    EXPECT_FALSE(packs.Add("B"));
    EXPECT_EQ(ProgressStore::FormatPacks(packs), "B%A");
    LevelStateTable levels;
    levels.Set("x", LevelState::unsolved);
    levels.Set("a", LevelState::solved);
    levels.Set("x", LevelState::solved);  // keeps its place
    levels.Set("n", LevelState::unseen);  // never stored
    EXPECT_EQ(ProgressStore::FormatLevels(levels), "sx%sa");
    LevelStateTable back;
    ProgressStore::ParseLevels(ProgressStore::FormatLevels(levels), back);
    EXPECT_EQ(back, (Entries{{"x", LevelState::solved}, {"a", LevelState::solved}}));
    PackUnlockList packsBack;
    ProgressStore::ParsePacks("B%A%B%", packsBack);
    EXPECT_EQ(packsBack, (std::vector<std::string>{"B", "A", ""}));
    EXPECT_EQ(ProgressStore::FormatPacks(PackUnlockList{}), "");
}

// Each read once looked through the whole list read so far: 160,000 entries took 49 s to start. The
// table keeps an index, so this many entries (and many repeats) read in a blink even here.
TEST(ProgressStoreTest, LongStoredListsReadInOrderWithRepeatsOverwriting) {
    constexpr int kLevels = 200000;
    std::string text;
    for (int i = 0; i < kLevels; ++i) text += (i ? "%u" : "u") + std::to_string(i);
    for (int i = 0; i < kLevels; i += 2) text += "%s" + std::to_string(i);
    LevelStateTable levels;
    ProgressStore::ParseLevels(text, levels);
    ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(levels.Entries()[0], (LevelStateTable::Entry{"0", LevelState::solved}));
    EXPECT_EQ(levels.Entries()[kLevels - 1],
              (LevelStateTable::Entry{std::to_string(kLevels - 1), LevelState::unsolved}));
    PackUnlockList packs;
    std::string ids;
    for (int i = 0; i < kLevels; ++i) ids += (i ? "%p" : "p") + std::to_string(i % (kLevels / 2));
    ProgressStore::ParsePacks(ids, packs);
    EXPECT_EQ(packs.size(), static_cast<size_t>(kLevels / 2));
    EXPECT_EQ(packs.Ids().back(), "p" + std::to_string(kLevels / 2 - 1));
}

class StoredProgressTest : public eng::test::EngineTest {};

TEST_F(StoredProgressTest, ProgressStoredAsANumberIsReportedAndReadAsEmpty) {
    eng::test::ScratchDir dir;
    std::string path = dir.File("prefs.json");
    { std::ofstream(path) << R"({"LEVELS": 12, "PACKS": 3})"; }
    eng::Prefs::Open(path);
    LevelStateTable levels;
    PackUnlockList packs;
    ProgressStore::LoadLevels(levels);
    ProgressStore::LoadPacks(packs);
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(packs.empty());
    EXPECT_EQ(log->Count("Preference \"LEVELS\" in " + path + " is not a string"), 1);
    EXPECT_EQ(log->Count("Preference \"PACKS\" in " + path + " is not a string"), 1);
    // The next change writes a proper value.
    levels.Set("A1", LevelState::solved);
    ProgressStore::SaveLevels(levels);
    eng::Prefs::Reset();
    eng::Prefs::Open(path);
    EXPECT_EQ(eng::Prefs::GetString("LEVELS"), "sA1");
}

}  // namespace
