#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Generator.h"
#include "levelmaker/Picks.h"

namespace levelmaker {
namespace {

// Plain, faintly grained ground with one red disc (a dark mark on it) at (80, 90), radius 26, and a
// blue one far off at (190, 180): a thing a pick can name, and another for the automatic part.
cv::Mat discPicture() {
    cv::Mat img(256, 256, CV_8UC3, cv::Scalar(150, 160, 165));
    cv::Mat grain(img.size(), CV_8UC3);
    cv::RNG rng(5);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    img += grain;
    cv::circle(img, {80, 90}, 26, cv::Scalar(40, 40, 200), cv::FILLED, cv::LINE_AA);
    cv::circle(img, {88, 84}, 6, cv::Scalar(30, 30, 30), cv::FILLED);
    cv::ellipse(img, {190, 180}, {24, 18}, 30, 0, 360, cv::Scalar(200, 90, 30), cv::FILLED, cv::LINE_AA);
    cv::circle(img, {196, 176}, 5, cv::Scalar(30, 30, 30), cv::FILLED);
    return img;
}

GenerateOptions pickOptions(std::vector<PlacedPick> picks) {
    GenerateOptions o;
    o.id = "lv";
    o.differences = 1;
    o.author = "Tester";
    o.placedPicks = std::move(picks);
    return o;
}

PlacedPick removeIn(cv::Rect box) {
    PlacedPick p;
    p.kind = ChangeKind::Remove;
    p.box = box;
    return p;
}

TEST(LmPicks, ARemovePickOnAnObjectIsMadeAndChangesOnlyInsideItsBox) {
    const cv::Mat picture = discPicture();
    const cv::Rect box(48, 58, 64, 64);
    const GeneratedLevel level = generateFromPicture(picture, pickOptions({removeIn(box)}));
    EXPECT_TRUE(level.refusedPicks.empty()) << level.refusedPicks.front();
    ASSERT_EQ(level.changes.size(), 1u);
    EXPECT_EQ(level.changes[0].kind, ChangeKind::Remove);
    EXPECT_EQ(level.changes[0].pick, 1);
    EXPECT_NE(changeNotes(level)[0].find("remove (pick 1)"), std::string::npos) << changeNotes(level)[0];
    // Nothing changed outside the box but the fill's soft edge and its coding blocks.
    cv::Mat diff;
    cv::absdiff(level.pictureA, level.pictureB, diff);
    cv::Mat any;
    cv::transform(diff, any, cv::Matx13f(1, 1, 1));
    const cv::Rect grown(box.x - 16, box.y - 16, box.width + 32, box.height + 32);
    cv::Mat outside = any > 6;
    outside(grown).setTo(0);
    EXPECT_EQ(cv::countNonZero(outside), 0);
    // And the disc is gone: its middle is ground now.
    const cv::Vec3b middle = level.pictureB.at<cv::Vec3b>(96, 74);
    EXPECT_NEAR(middle[2], 165, 20);
    EXPECT_NEAR(middle[0], 150, 20);
}

// A pick the gate or the object finder refuses is named with its index, and the level is filled
// automatically instead.
TEST(LmPicks, ARefusedPickIsNamedAndTheLevelIsFilledWithoutIt) {
    const struct {
        const char* what;
        cv::Rect box;
        const char* why;
    } cases[] = {
        {"plain ground", cv::Rect(150, 30, 60, 60), "refused: nothing"},
        {"off the picture", cv::Rect(300, 300, 40, 40), "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratedLevel level = generateFromPicture(discPicture(), pickOptions({removeIn(c.box)}));
        ASSERT_EQ(level.refusedPicks.size(), 1u);
        const std::string& line = level.refusedPicks[0];
        EXPECT_EQ(line.rfind("lv: pick 1 (remove) refused: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        ASSERT_EQ(level.changes.size(), 1u);
        EXPECT_EQ(level.changes[0].pick, 0);
    }
}

TEST(LmPicks, AutomaticChangesKeepOffThePicks) {
    // Two differences: the pick takes the red disc, so the automatic one must be the blue thing.
    GenerateOptions o = pickOptions({removeIn(cv::Rect(48, 58, 64, 64))});
    o.differences = 2;
    const GeneratedLevel level = generateFromPicture(discPicture(), o);
    ASSERT_EQ(level.changes.size(), 2u);
    EXPECT_EQ(level.changes[0].pick, 1);
    EXPECT_EQ(level.changes[1].pick, 0);
    EXPECT_LT(cv::norm(level.changes[1].area.centre - cv::Point2f(190, 180)), 40.0);
}

}  // namespace
}  // namespace levelmaker
