// The stored list of found differences of unfinished levels ("FOUND"): its text form, and how a bad
// entry is met (one warning, that level fresh, nothing else touched).
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/content/FoundProgress.h"
#include "game/content/ResumeStore.h"
#include "tests/game_content/BankFixture.h"

namespace {

using found_progress::FormatRecord;
using found_progress::ParseRecord;

// A record is written as the list, seconds, misses and hints, with slashes between them. The list
// keeps the order in which the differences were found, so {3, 1} stays "3,1" and is not sorted.
TEST(FoundProgressTest, RecordsAndEntriesRoundTrip) {
    FoundRecord record{.found = {3, 1}, .seconds = 95, .misses = 4, .hints = 2};
    std::string text = FormatRecord(record);
    EXPECT_EQ(text, "3,1/95/4/2");
    std::string why;
    EXPECT_EQ(ParseRecord(text, 5, why), record);

    // Entries are joined with % and each level id is tied to its record with =, so the order of
    // the pairs survives the round trip as well.
    std::vector<std::pair<std::string, std::string>> entries{{"p1l2", text}, {"tut1", "2/0/0/0"}};
    std::string joined = found_progress::JoinEntries(entries);
    EXPECT_EQ(joined, "p1l2=3,1/95/4/2%tut1=2/0/0/0");
    EXPECT_EQ(found_progress::SplitEntries(joined), entries);
    // The counts may be absent (a list alone).
    EXPECT_EQ(ParseRecord("2", 3, why), (FoundRecord{.found = {2}}));
}

// The reason text is checked along with the refusal, so a record turned down by the wrong rule
// still fails the test. A list naming all the level's differences is refused too: "1,2,3" of 3
// leaves nothing to find. In "1,2,3,1" the repeat is reported, not the length.
TEST(FoundProgressTest, BadRecordsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        int count;
        const char* reason;
    } cases[] = {
        {"", 3, "is not a difference number"},
        {"1,,2", 3, "is not a difference number"},
        {"1,x", 3, "is not a difference number"},
        {"-1", 3, "is not a difference number"},
        {"99999999999", 3, "is not a difference number"},
        {"0", 3, "has no difference 0"},
        {"4", 3, "has no difference 4"},
        {"2,2", 3, "listed twice"},
        {"1,2,3", 3, "lists 3 of the level's 3"},
        {"1,2,3,1", 3, "listed twice"},
        {"1", 0, "has no difference 1"},
        {"1/5", 3, "2 fields"},
        {"1/5/x/0", 3, "not whole numbers"},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so a reason left by the previous one cannot satisfy the
        // search.
        std::string why;
        EXPECT_FALSE(ParseRecord(c.text, c.count, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
}

TEST(FoundProgressTest, PiecesWithoutALevelAreSetAside) {
    std::vector<std::string> malformed;
    // Splitting at % gives five pieces: "a=1", "junk", "=2", an empty one and "b=1,2". A piece
    // without = or without an id before it goes to the malformed list, in its original order, and
    // the good ones around it are kept.
    auto entries = found_progress::SplitEntries("a=1%junk%=2%%b=1,2", &malformed);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(entries[1].second, "1,2");
    EXPECT_EQ(malformed, (std::vector<std::string>{"junk", "=2", ""}));
}

class ResumeStoreTest : public BankFixture {};

TEST_F(ResumeStoreTest, StoreAndForgetKeepOtherLevelsAndFlushAtOnce) {
    ResumeStore::Store("A1", {.found = {1}});
    ResumeStore::Store("B1", {.found = {2, 1}, .seconds = 7});
    // A second record for A1 replaces the first one whole and keeps its place ahead of B1.
    ResumeStore::Store("A1", {.found = {1, 3}, .misses = 2});
    EXPECT_EQ(Stored("FOUND"), "A1=1,3/0/2/0%B1=2,1/7/0/0");
    EXPECT_EQ(ResumeStore::Load("B1", 3), (FoundRecord{.found = {2, 1}, .seconds = 7}));
    ResumeStore::Forget("A1");
    EXPECT_EQ(Stored("FOUND"), "B1=2,1/7/0/0");
    ResumeStore::Forget("B1");
    // Forgetting the last level removes the key itself; no empty list is left behind.
    EXPECT_EQ(Stored("FOUND"), std::nullopt);
    EXPECT_FALSE(ResumeStore::Load("B1", 3));
}

// Each entry is bad in its own way: a number beyond the count, a full list, a list longer than the
// level, no number, and two fields where one or four are accepted.
TEST_F(ResumeStoreTest, ABadEntryWarnsOnceOpensFreshAndTouchesNothingElse) {
    struct Case {
        const char* entry;
        int count;
    } cases[] = {{"1,9", 3}, {"1,2,3", 3}, {"1,2,3,4", 3}, {"x", 3}, {"1/2", 3}};
    for (const Case& c : cases) {
        eng::Prefs::SetString("LEVELS", "uA1%sB1");
        eng::Prefs::SetString("FOUND", std::string("A1=") + c.entry + "%B1=1/0/0/0");
        // A new capture per case makes the warning count start from zero again.
        log = std::make_unique<eng::LogCapture>();
        EXPECT_FALSE(ResumeStore::Load("A1", c.count)) << c.entry;
        EXPECT_EQ(log->Count("Stored progress of level A1"), 1) << c.entry;
        EXPECT_FALSE(ResumeStore::Load("A1", c.count));
        EXPECT_EQ(log->Count("Stored progress of level A1"), 1) << "the bad entry is gone after its warning";
        // The first load drops the bad entry from the stored list, which is why the second load
        // has nothing left to warn about. B1 stays as it was.
        EXPECT_EQ(Stored("FOUND"), "B1=1/0/0/0") << c.entry;
        EXPECT_EQ(eng::Prefs::GetString("LEVELS"), "uA1%sB1");
    }
}

TEST_F(ResumeStoreTest, TheBankWarnsOnceAtStartForLevelsItLacksAndKeepsThem) {
    eng::Prefs::SetString("FOUND", "A1=1/0/0/0%GONE=1,2/3/0/0%rubbish");
    log = std::make_unique<eng::LogCapture>();
    MakeBank();
    EXPECT_EQ(log->Count("level GONE, which this game does not have"), 1);
    EXPECT_EQ(log->Count("are not level entries"), 1);
    EXPECT_EQ(log->Count("level A1"), 0);
    // Both the unknown level and the piece that is no entry survive the start unchanged; warning
    // about them must not rewrite the list.
    EXPECT_EQ(eng::Prefs::GetString("FOUND"), "A1=1/0/0/0%GONE=1,2/3/0/0%rubbish");
}

}  // namespace
