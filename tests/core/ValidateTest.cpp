/*
 * Checks that misuse ends the process with a readable log line. EXPECT_DEATH runs its block in a
 * forked child and matches the child's stderr, so each block first calls LogToStderr. Changes the
 * child makes in memory do not reach the parent, but files it writes do, and the preference test
 * relies on that.
 */
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Validate.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// The log prints on stdout; death tests read stderr.
void LogToStderr() {
    // Call this only inside a death block, where the redirected output ends with the child.
    Log::SetEcho(true);
    ::dup2(2, 1);
}

class ValidateDeathTest : public test::EngineTest {
  protected:
    // Forked children share the parent's scratch folder, which the preference test needs.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        EngineTest::SetUp();
    }
};

TEST_F(ValidateDeathTest, DereferencingADestroyedObjectsHandleStopsWithALogLineInEveryBuild) {
    Ref<GameObject> gone(GameObject::Create("Gone"));
    Destroy(*gone);
    Frames(1);
    ASSERT_FALSE(gone);
    EXPECT_DEATH(
        {
            LogToStderr();
            (void)gone->name();
        },
        "\\[error\\] Dereferenced an empty handle in .*GameObject");
}

TEST_F(ValidateDeathTest, PendingPreferencesReachTheFileBeforeTheStop) {
    test::ScratchDir dir;
    std::string path = dir.File("prefs.json");
    Prefs::Open(path);
    // The parent never calls Save, so a file found afterwards can only have been written by the
    // dying child.
    Prefs::SetInt("music", 0);  // written lazily: still only in memory
    Ref<GameObject> empty;
    EXPECT_DEATH(
        {
            LogToStderr();
            (void)empty->name();
        },
        "Dereferenced an empty handle");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "the dying process wrote no preference file";
    // The default -1 tells a missing key from the stored 0.
    EXPECT_EQ(nlohmann::json::parse(in).value("music", -1), 0);
    Prefs::Reset();
}

TEST_F(ValidateDeathTest, ABrokenInvariantStopsTheTestBuild) {
    // With validation off the check below would not stop the child, and the death test would fail.
    if (!kValidate) GTEST_SKIP() << "validation is off in this build";
    int children = 2;
    EXPECT_DEATH(
        {
            LogToStderr();
            DT_VALIDATE_CHECK(children == 3, "child count out of step");
        },
        "\\[error\\] Broken invariant: child count out of step \\(.*ValidateTest.cpp:[0-9]+\\)");
}

}  // namespace
}  // namespace eng
