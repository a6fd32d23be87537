// Level files wait until their pack is needed: the menu reads a pack when it shows it, and the
// announcements read one only to tell whether it is complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/PackAnnouncements.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

class PackReadingTest : public MenuFixture {
  protected:
    // Each pack records when its level files are read; its levels stay as the fixture made them.
    void WatchReads() {
        for (auto& pack : packs) {
            std::string id = pack->packID;
            pack->levelReader = [this, id](QVRPack&) { reads.push_back(id); };
        }
    }
    std::vector<std::string> reads;
};

TEST_F(PackReadingTest, TheMenuReadsOnlyThePackItShows) {
    WatchReads();
    SolveTutorial();
    BuildMenu();
    Frames(3);
    EXPECT_TRUE(reads.empty());  // the intro shows no pack
    Click(*intro);
    Seconds(2);
    EXPECT_EQ(reads, std::vector<std::string>{"A"});
    ASSERT_EQ(selection->currentLevelButtons.size(), 2u);
}

TEST_F(PackReadingTest, AnnouncementsReadAPackOnlyWhenEveryListedLevelIsSolved) {
    WatchReads();
    eng::Prefs::SetString(LevelBank::kLevelsKey, "sA1%sB1");
    LevelBank& bank = MakeBank();
    std::vector<AnnouncementPack> pending = pack_announcements::Pending(bank, {});
    // A has an unsolved level: not complete, unread. B's only level is solved: read, then complete.
    EXPECT_EQ(reads, std::vector<std::string>{"B"});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], (AnnouncementPack{AnnouncementType::PackComplete, "B"}));
}

}  // namespace
