#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Generator.h"
#include "levelmaker/Picks.h"

namespace levelmaker {
namespace {

// A 256 px square of one colour with a faint grain, the same for the same seed.
cv::Mat grainedGround(const cv::Scalar& colour, int seed) {
    cv::Mat img(256, 256, CV_8UC3, colour);
    cv::Mat grain(img.size(), CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    img += grain;
    return img;
}

// Plain, faintly grained ground with one red disc (a dark mark on it) at (80, 90), radius 26, and a
// blue one far off at (190, 180): a thing a pick can name, and another for the automatic part.
cv::Mat discPicture() {
    cv::Mat img = grainedGround(cv::Scalar(150, 160, 165), 5);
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
    // What the fill keeps of the thing is measured and on the sheet.
    EXPECT_NE(changeNotes(level)[0].find(" ghost "), std::string::npos) << changeNotes(level)[0];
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

// Like things packed close (lanterns on a pond, chairs in rows), a little dark ground between them:
// the box round the middle one has its neighbours all round in its margin.
cv::Mat packedLikeThings() {
    cv::Mat img = grainedGround(cv::Scalar(40, 45, 50), 9);
    for (int y : {60, 128, 196})
        for (int x : {52, 128, 204}) {
            cv::ellipse(img, {x, y}, {35, 31}, 0, 0, 360, cv::Scalar(30, 120, 235), cv::FILLED, cv::LINE_AA);
            cv::circle(img, {x + 18, y - 16}, 6, cv::Scalar(20, 30, 60), cv::FILLED, cv::LINE_AA);
        }
    return img;
}

TEST(LmPicks, ABoxWithALookAlikeNeighbourInItsMarginFindsTheThingInItsMiddle) {
    const cv::Mat picture = packedLikeThings();
    const struct {
        const char* what;
        cv::Rect box;
    } cases[] = {
        {"neighbours in the margin", cv::Rect(89, 93, 78, 70)},
        {"a neighbour's edge inside the box", cv::Rect(84, 88, 88, 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const std::optional<SceneObject> o = objectInBox(picture, c.box, &why);
        ASSERT_TRUE(o.has_value()) << why;
        EXPECT_LT(cv::norm(o->cut.centre - cv::Point2f(128, 128)), 8.0) << o->describe();
        // The whole of it, and nothing of its neighbours.
        EXPECT_GE(o->cut.box.width, 64) << o->describe();
        EXPECT_GE(o->cut.box.x, 86) << o->describe();
        EXPECT_LE(o->cut.box.br().x, 170) << o->describe();
        // And it is recoloured.
        PlacedPick pick = removeIn(c.box);
        pick.kind = ChangeKind::Recolour;
        pick.hue = 150;
        const GeneratedLevel level = generateFromPicture(picture, pickOptions({pick}));
        EXPECT_TRUE(level.refusedPicks.empty()) << level.refusedPicks.front();
    }
}

// A whole thing the content maker names may be far larger than what the finder picks: taken away,
// recoloured, mirrored or resized where it stands; a copy of it or the thing moved would cover half
// the picture and is still refused.
TEST(LmPicks, AWholeThingOfTwoFifthsOfTheWidthIsChangedButNotCopied) {
    cv::Mat img(256, 256, CV_8UC3, cv::Scalar(150, 160, 165));
    cv::Mat grain(img.size(), CV_8UC3);
    cv::RNG(6).fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    img += grain;
    // 102 px (0.4 of the width) by 80, with a mark off its middle so a mirrored one shows.
    cv::rectangle(img, cv::Rect(54, 70, 102, 80), cv::Scalar(40, 40, 200), cv::FILLED);
    cv::circle(img, {126, 96}, 12, cv::Scalar(30, 30, 30), cv::FILLED);
    // And a small thing far off, for the automatic part where the pick is refused.
    cv::circle(img, {215, 220}, 14, cv::Scalar(200, 90, 30), cv::FILLED, cv::LINE_AA);
    const cv::Rect box(40, 56, 130, 108);
    const struct {
        ChangeKind kind;
        bool made;
    } cases[] = {
        {ChangeKind::Remove, true}, {ChangeKind::Recolour, true}, {ChangeKind::Mirror, true},
        {ChangeKind::Resize, true}, {ChangeKind::Add, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(changeName(c.kind));
        PlacedPick pick = removeIn(box);
        pick.kind = c.kind;
        if (c.kind == ChangeKind::Resize) pick.scale = 0.7;
        if (c.kind == ChangeKind::Recolour) pick.hue = 120;
        if (c.kind == ChangeKind::Add) pick.to = cv::Point2f(190, 110);
        GenerateOptions o = pickOptions({pick});
        // The automatic part may fill a refused pick's place.
        const GeneratedLevel level = generateFromPicture(img, o);
        ASSERT_EQ(level.changes.size(), 1u);
        if (c.made) {
            EXPECT_TRUE(level.refusedPicks.empty()) << level.refusedPicks.front();
            EXPECT_EQ(level.changes[0].pick, 1);
            // Larger than anything the finder would change.
            EXPECT_GT(std::max(level.changes[0].area.semiX, level.changes[0].area.semiY), 0.25f * img.cols);
        } else {
            ASSERT_EQ(level.refusedPicks.size(), 1u);
            EXPECT_NE(level.refusedPicks[0].find("area too large"), std::string::npos)
                << level.refusedPicks[0];
        }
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
