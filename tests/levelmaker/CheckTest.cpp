/*
 * Builds a small assets folder, runs checkAssets over it and compares the reported problems with
 * what was done to the folder. The generated folder is made once for the suite; SetUp copies it
 * into the test's own directory and resets the pack kept in memory. A test then spoils the copy
 * through the fixture's members and reads the outcome with problems(). The checker is given only
 * the folder's path, so a change to pack_ counts only after writePack().
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Checker.h"
#include "levelmaker/Content.h"
#include "levelmaker/Generator.h"
#include "levelmaker/ImageIO.h"
#include "tests/levelmaker/SmallAssets.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

namespace fs = std::filesystem;

// A small, valid assets folder: one pack of one level and a tutorial of one level. Generating it is
// the slow part, so the suite makes it once and every case starts from a fresh copy.
class LmCheck : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        pristine_ = std::make_unique<testing::TempDir>("LmCheck_pristine");
        testing::writeSmallAssets(AssetPaths{pristine_->path()}, testing::objectsPicture);
    }
    static void TearDownTestSuite() { pristine_.reset(); }
    void SetUp() override {
        assets_.root = dir_.path();
        // NamesEachKindOfProblem calls SetUp again for each case, so the folder may still hold a
        // spoiled copy. Without this step fs::copy would throw on the files already there.
        for (const auto& e : fs::directory_iterator(assets_.root)) fs::remove_all(e.path());
        fs::copy(pristine_->path(), assets_.root, fs::copy_options::recursive);
        pack_.packID = "pk";
        pack_.packName = "Pack";
        // Assigned, not appended, so an id pushed by an earlier case does not carry over.
        pack_.levels = {"lv1"};
        catalog_.packs = {"pk"};
        catalog_.tutorial = {"tu1"};
    }
    void writePack() { writeJsonAtomic(assets_.pack("pk"), toJson(pack_)); }
    // Puts one problem on each line; an empty string means that the checker reported none.
    std::string problems() const {
        std::string all;
        for (const std::string& p : checkAssets(assets_.root).problems) all += p + "\n";
        return all;
    }
    // Replaces lv1's pictures by lossless ones, B changed by `edit`.
    void replacePictures(const std::function<void(cv::Mat&)>& edit) {
        // Both pictures are decoded before their files go. PNG keeps pixels exactly, so saving
        // them again adds no coding differences and only the edit changes how A and B compare.
        const cv::Mat a = loadImage(findLevelImage(assets_, "lv1", "A"));
        cv::Mat b = loadImage(findLevelImage(assets_, "lv1", "B"));
        edit(b);
        // A picture under another extension would not be overwritten by the PNG, and the level
        // would then have two files for one side.
        fs::remove(findLevelImage(assets_, "lv1", "A"));
        fs::remove(findLevelImage(assets_, "lv1", "B"));
        writeFileAtomic(assets_.images() / "lv1_A.png", encodePng(a));
        writeFileAtomic(assets_.images() / "lv1_B.png", encodePng(b));
    }

    static inline std::unique_ptr<testing::TempDir> pristine_;
    testing::TempDir dir_;
    AssetPaths assets_;
    PackData pack_;
    CatalogData catalog_;
};

TEST_F(LmCheck, AcceptsValidContent) {
    EXPECT_EQ(problems(), "");
    const CheckReport r = checkAssets(assets_.root);
    // The pack's lv1 and the tutorial's tu1 both count as levels, but the tutorial list does not
    // count as a pack.
    EXPECT_EQ(r.levels, 2);
    EXPECT_EQ(r.packs, 1);
}

TEST_F(LmCheck, AcceptsLosslessPicturesOfTheSameLevel) {
    replacePictures([](cv::Mat&) {});
    EXPECT_EQ(problems(), "");
}

TEST_F(LmCheck, NamesEachKindOfProblem) {
    // The lambdas reach the fixture through a plain LmCheck reference, which works because its
    // members are public; protected ones could not be used that way from the derived test class.
    struct Case {
        const char* name;
        std::function<void(LmCheck&)> spoil;
        const char* expected;
    };
    // The corner case expects an exact count: a 4 by 4 rectangle is 16 pixels, and lossless files
    // keep the change from spreading to its neighbours.
    const Case cases[] = {
        {"percent in a level id",
         [](LmCheck& c) {
             c.pack_.levels.push_back("bad%id");
             c.writePack();
         },
         "level id \"bad%id\" contains \"%\""},
        {"A and B of different sizes",
         [](LmCheck& c) { c.replacePictures([](cv::Mat& b) { cv::resize(b, b, cv::Size(160, 160)); }); },
         "differ in size"},
        {"a change outside every area",
         [](LmCheck& c) {
             // The corner is never inside an area: areas keep away from the border.
             c.replacePictures([](cv::Mat& b) { b(cv::Rect(0, 0, 4, 4)).setTo(cv::Scalar(0, 0, 255)); });
         },
         "16 pixels of A and B differ outside every area (first at x=0, y=0)"},
        {"a picture missing", [](LmCheck& c) { fs::remove(findLevelImage(c.assets_, "tu1", "T")); },
         "tu1_T: picture missing"},
        {"a picture that does not decode",
         [](LmCheck& c) { writeFileAtomic(findLevelImage(c.assets_, "tu1", "B"), "not a picture"); },
         "tu1_B.jpg: not a picture that can be decoded"},
        {"a level listed twice",
         [](LmCheck& c) {
             // The tutorial list already names tu1, so adding it to the pack is enough to list it
             // twice.
             c.pack_.levels.push_back("tu1");
             c.writePack();
         },
         "level \"tu1\" is listed in pack \"pk\" and in the tutorial list"},
        {"an author without credits", [](LmCheck& c) { writeFileAtomic(c.assets_.credits(), "nobody\n"); },
         "author \"Tester\" is not in"},
        {"a level file that does not parse",
         [](LmCheck& c) { writeFileAtomic(c.assets_.level("lv1"), "{\"levelID\": \"lv1\"}"); },
         "lv1.json: missing field \"authorsName\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(problems(), "") << "fixture not clean";
        c.spoil(*this);
        const std::string found = problems();
        // Looks for the message as a part of the report, since one spoiled file may lead to
        // several problems.
        EXPECT_NE(found.find(c.expected), std::string::npos) << found;
    }
}

TEST_F(LmCheck, AnAreaReachingOutOfThePictureIsAProblem) {
    LevelData level = levelFromJson(nlohmann::json::parse(readFile(assets_.level("lv1"))));
    // At 200 px to a unit, 0.45 is 90 px right of the centre: x = 96 + 90 = 186, only 6 px from
    // the edge. The message counts from 1, so diffs[0] is difference 1.
    level.diffs[0].position = {0.45f, 0, 0};  // 192 px is 0.96 units: the centre sits near the right edge
    writeJsonAtomic(assets_.level("lv1"), toJson(level));
    EXPECT_NE(problems().find("difference 1 reaches outside the picture"), std::string::npos);
}

}  // namespace
}  // namespace levelmaker
