/*
 * Checks how resource names turn into files below the root folder. The fixture writes one picture
 * inside the root and one text file beside it, so a lookup can succeed or try to leave.
 */
#include <fstream>

#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

class ResourcesTest : public test::EngineTest {
  protected:
    test::ScratchDir dir;
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir.path() / "root" / "LevelImages");
        std::ofstream(dir.path() / "root" / "LevelImages" / "l1_A.jpg") << "jpegbytes";
        // This file really exists next to the root, so a failed load of it comes with the refusal
        // message and not from a missing file.
        std::ofstream(dir.path() / "secret.txt") << "outside";
        Resources::SetRoot((dir.path() / "root").string());
    }
    void TearDown() override {
        Resources::SetRoot("");
        EngineTest::TearDown();
    }
};

TEST_F(ResourcesTest, BackslashNameFindsFileWithExtension) {
    auto text = Resources::LoadText("LevelImages\\l1_A");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "jpegbytes");
    EXPECT_FALSE(Resources::LoadBytes("LevelImages\\l1_B"));
}

TEST_F(ResourcesTest, NamesLeavingTheRootAreRefused) {
    // The second name goes down one folder and up two, which ends beside the root although it
    // starts inside it.
    for (std::string name : {"../secret", "LevelImages/../../secret.txt", "/etc/passwd", "..\\secret"}) {
        // A new capture for each name keeps an earlier name's log line from satisfying the check.
        LogCapture cap;
        EXPECT_FALSE(Resources::LoadText(name)) << name;
        EXPECT_TRUE(cap.Contains("outside the resources folder")) << name;
    }
}

}  // namespace
}  // namespace eng
