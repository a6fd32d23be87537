// Preference files as a hostile or broken device leaves them. Whatever is at the path, the store opens
// without blocking, says in one line what it found, and never writes over anything the player earned.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Prefs.h"
#include "engine/core/PrefsFile.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Progress a player would miss, compared byte for byte after the store has had its chances to
// write.
const char* const kEarned = R"({"LEVELS": "sA1%sA2", "PACKS": "A%B", "music": 0})";

// Gives an empty string when the file cannot be opened, so a lost file also fails a comparison
// with real content.
std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostilePrefsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A FIFO opened the old way would block here for ever: fail instead.
        alarm(60);
    }
    void TearDown() override {
        // Cancelled first, so that the signal cannot kill the process during teardown or a later
        // test.
        alarm(0);
        EngineTest::TearDown();
    }
    // What a later run does: change progress and save it, twice.
    static bool PlayAndSave() {
        Prefs::SetString("LEVELS", "uX");
        bool first = Prefs::Save();
        Prefs::SetString("LEVELS", "sX");
        // Save() stands on the left so that it runs even if the first one worked; false means that
        // both failed.
        return Prefs::Save() || first;
    }
    test::ScratchDir dir;
    // Built from dir, so it must be declared after it.
    std::string path = dir.File("prefs.json");
};

// Permission checks mean nothing to root: those cases run in a child that has given root up. The
// child's exit status is the number of the first expectation that failed (0: all held).
int AsUnprivileged(const std::function<int()>& body) {
    // A failed EXPECT in the child would not reach the parent's test result, which is why the
    // bodies return small numbers. The child does not inherit the alarm, but the parent's keeps
    // running while it waits.
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process has no right to change it. 100
        // means that root could not be given up.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit skips the exit handlers and stream flushes that belong to the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 200 stands for a child that did not exit normally, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(HostilePrefsTest, FilesThatAreNotAUsableStoreAreNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;  // puts something at the path
        const char* logged;                            // a fragment of the one error line
        bool movedAside;  // corrupt: moved aside and saving goes on; else left in place, saving off
    };
    // Valid JSON whose padding alone equals the limit, so the size is the one reason left to
    // refuse it.
    const std::string big = "{\"pad\": \"" + std::string(kMaxPrefsFileBytes, 'x') + "\"}";
    const Case cases[] = {
        {"not JSON", [](const std::string& p) { std::ofstream(p) << "{not json"; }, "not valid JSON", true},
        {"not an object", [](const std::string& p) { std::ofstream(p) << "[1, 2]"; }, "not a JSON object",
         true},
        {"over the size limit", [&](const std::string& p) { std::ofstream(p) << big; }, "bytes", true},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a FIFO", false},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder", false},
        {"read-only",
         [](const std::string& p) {
             // This case runs without giving root up. Root could write the file whatever its mode,
             // so there the refusal has to come from the permission bits.
             std::ofstream(p) << kEarned;
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "is read-only", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves no .corrupt file from the case before, which would upset the checks below.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        c.make(path);
        // Only a regular file is read back: reading the FIFO would block, and a folder has no
        // bytes.
        const bool regular = fs::is_regular_file(path);
        const std::string before = regular ? Read(path) : "";
        LogCapture lines;
        Prefs::Reset();
        Prefs::Open(path);
        EXPECT_EQ(lines.Count("Preference file " + path), 1) << "one line says what was found";
        EXPECT_TRUE(lines.Contains(c.logged));
        bool saved = PlayAndSave();
        if (c.movedAside) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(Read(path + ".corrupt"), before);
            EXPECT_TRUE(Prefs::SaveProblem().empty());
        } else {
            EXPECT_FALSE(saved);
            EXPECT_FALSE(Prefs::SaveProblem().empty()) << "the game tells the player";
            EXPECT_EQ(fs::is_regular_file(path), regular);
            if (regular) {
                EXPECT_EQ(Read(path), before);
            }
            EXPECT_FALSE(fs::exists(path + ".corrupt"));
        }
        if (regular) fs::permissions(path, fs::perms::owner_all);
    }
}

TEST_F(HostilePrefsTest, UnreadableFileIsKeptNotTakenForAFirstRun) {
    // The child may write in the folder, so only the file's own mode stands in its way. A store
    // that took the file for absent could then replace it with a new one.
    fs::permissions(dir.path(), fs::perms::all);
    std::ofstream(path) << kEarned;
    fs::permissions(path, fs::perms::none);
    int failed = AsUnprivileged([&] {
        LogCapture lines;
        Prefs::Reset();
        Prefs::Open(path);
        if (!lines.Contains("Preference file " + path +
                            " cannot be used (cannot be opened: Permission denied)"))
            return 1;
        if (PlayAndSave()) return 2;
        if (Prefs::SaveProblem().empty()) return 3;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // Lets a parent that is not root read the file back.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(Read(path), kEarned) << "two solved levels, a pack and the music switch are still there";
}

TEST_F(HostilePrefsTest, CorruptFileInReadOnlyFolderSaysItStayedWhereItWas) {
    fs::permissions(dir.path(), fs::perms::all);
    fs::path folder = dir.path() / "ro";
    fs::create_directory(folder);
    std::string p = (folder / "prefs.json").string();
    std::ofstream(p) << "{torn";
    // Moving a file needs write permission on its folder, so here the corrupt file can be read but
    // not renamed.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int failed = AsUnprivileged([&] {
        LogCapture lines;
        Prefs::Reset();
        Prefs::Open(p);
        if (lines.Contains("kept as")) return 1;
        if (!lines.Contains("could not be moved aside (Permission denied); left in place")) return 2;
        if (PlayAndSave()) return 3;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Read(p), "{torn");
    // Without write permission an ordinary user could not delete the folder's contents afterwards.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(HostilePrefsTest, FailedSavesAreLoggedOnceAndReportedUntilOneSucceeds) {
    fs::permissions(dir.path(), fs::perms::all);
    fs::path folder = dir.path() / "ro";
    fs::create_directory(folder);
    std::string p = (folder / "prefs.json").string();
    std::ofstream(p) << kEarned;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    int failed = AsUnprivileged([&] {
        LogCapture lines;
        Prefs::Reset();
        Prefs::Open(p);
        if (!Prefs::SaveProblem().empty()) return 1;  // readable: nothing to report yet
        // Ten saves in all, two from each call, yet one line.
        for (int i = 0; i < 5; ++i) PlayAndSave();
        if (lines.Count("Could not write preference file " + p) != 1) return 2;
        if (Prefs::SaveProblem().empty()) return 3;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Read(p), kEarned);
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(HostilePrefsTest, LinkedFileStaysALinkAndGetsTheSaves) {
    std::string real = dir.File("real.json");
    std::ofstream(real) << kEarned;
    fs::create_symlink(real, path);
    Prefs::Open(path);
    EXPECT_TRUE(log->Contains("is a link to " + real));
    EXPECT_EQ(Prefs::GetString("PACKS"), "A%B");
    Prefs::SetString("PACKS", "A%B%C");
    // Replacing the path by a rename would turn the link into a plain file and leave real.json
    // with the old progress; the save must land in the target.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(Read(real).find("A%B%C"), std::string::npos);
}

TEST_F(HostilePrefsTest, TextThatIsNotUtf8IsStoredRepairedWithOneLine) {
    Prefs::Open(path);
    for (int i = 0; i < 3; ++i) {
        // FF and FE cannot occur in UTF-8. Each becomes one U+FFFD, the bytes EF BF BD, so two of
        // them come back below.
        Prefs::SetString("LEVELS", "sA1%u\xFF\xFE");
        ASSERT_TRUE(Prefs::Save()) << "a save never throws, nor fails on the text";
    }
    EXPECT_EQ(log->Count("Preference 'LEVELS' was given text that is not valid UTF-8"), 1);
    Prefs::Reset();
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetString("LEVELS"), "sA1%u\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(HostilePrefsTest, IntegersOutsideTheRangeKeepTheirSign) {
    // Cutting to 32 bits would turn 4294967296 (2^32) into 0, a switch that is off, and
    // 18446744073709551615 (2^64 - 1) into -1. The defaults passed for sound and ADS fail their
    // own checks, so falling back to them does not pass either.
    std::ofstream(path) << R"({"music": 4294967296, "sound": -9999999999, "ADS": 18446744073709551615})";
    Prefs::Open(path);
    EXPECT_NE(Prefs::GetInt("music", 1), 0) << "a switch stored as 2^32 is on, as any non-zero value";
    EXPECT_LT(Prefs::GetInt("sound", 1), 0);
    EXPECT_GT(Prefs::GetInt("ADS", 0), 0);
    EXPECT_TRUE(
        log->Contains("Preference 'music' in " + path + " holds 4294967296, outside the integer range"));
}

}  // namespace
}  // namespace eng
