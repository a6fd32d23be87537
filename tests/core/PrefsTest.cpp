/*
 * Checks how preferences move between memory and their JSON file. Setters change memory only, and
 * Save writes the file. Reset followed by Open drops the values in memory and reads the file
 * again, which is how the tests show that something was really stored. The remaining cases put
 * damaged or unexpected files in place before opening.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Prefs.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

class PrefsTest : public test::EngineTest {
  protected:
    test::ScratchDir dir;
    // Initialised from dir, so dir has to stay declared above it.
    std::string path = dir.File("prefs.json");
    // Returns the whole file as text, or an empty string when it cannot be opened.
    static std::string Read(const std::string& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(PrefsTest, ValuesSurviveReopenAndTypesStayApart) {
    Prefs::Open(path);
    Prefs::SetInt("music", 0);
    Prefs::SetString("LEVELS", "sa%ub");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    Prefs::Open(path);
    // The default 1 differs from the stored 0, so a lost key would show.
    EXPECT_EQ(Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(Prefs::GetString("LEVELS"), "sa%ub");
    EXPECT_EQ(Prefs::GetInt("LEVELS", 5), 5) << "a string is not an integer";
    EXPECT_FALSE(Prefs::HasKey("sound"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("music"));
}

TEST_F(PrefsTest, UnsavedWriteDoesNotReachFileUntilSave) {
    Prefs::Open(path);
    Prefs::SetInt("sound", 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Prefs::Dirty());
    Prefs::Save();
    EXPECT_NE(Read(path).find("\"sound\": 0"), std::string::npos);
}

TEST_F(PrefsTest, CrashBeforeRenameLeavesOldFile) {
    Prefs::Open(path);
    Prefs::SetString("PACKS", "p1");
    Prefs::Save();
    // A crash between writing the temporary file and renaming it leaves a stray temporary.
    std::ofstream(path + ".tmp") << "{\"PACKS\": \"p1%p2\", \"tor";
    Prefs::Reset();
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetString("PACKS"), "p1");
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndReported) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Open reads them.
    std::ofstream(path) << "{not json";
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("PACKS"));
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_TRUE(log->Contains(path + ".corrupt"));
    // A later save must write a new file at path and leave the one set aside untouched.
    Prefs::SetInt("ADS", 1);
    Prefs::Save();
    EXPECT_EQ(Read(path + ".corrupt"), "{not json") << "the unreadable file is never overwritten";
}

TEST_F(PrefsTest, NonScalarValuesAreIgnoredWithWarning) {
    std::ofstream(path) << R"({"a": 3, "b": [1,2], "c": "x"})";
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(log->Contains("'b'"));
}

}  // namespace
}  // namespace eng
