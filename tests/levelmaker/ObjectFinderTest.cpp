#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Generator.h"
#include "levelmaker/ObjectFinder.h"

namespace levelmaker {
namespace {

// Grainy, mottled ground, like grass or gravel: it has edges everywhere, which a finder must not take
// for things.
cv::Mat mottledGround(int side, uint64_t seed) {
    cv::RNG rng(seed);
    cv::Mat noise(side, side, CV_32FC3);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(40));
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), 1.6);
    cv::Mat blotches(side / 16, side / 16, CV_32FC3);
    rng.fill(blotches, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(14));
    cv::resize(blotches, blotches, noise.size(), 0, 0, cv::INTER_CUBIC);
    cv::Mat ground = noise + blotches + cv::Scalar(70, 125, 95);
    cv::Mat out;
    ground.convertTo(out, CV_8UC3);
    return out;
}

// The ground with a few distinct things on it, well apart (returned in `things`): a sign, a ball, a
// box, a lamp, a bag, each of one colour with a mark of its own.
cv::Mat thingsOnGround(int side, std::vector<cv::Rect>* things) {
    cv::Mat img = mottledGround(side, 11);
    const int s = side / 10;
    struct Thing {
        cv::Point at;
        cv::Scalar colour;
        bool round;
    };
    const Thing list[] = {{{side / 4, side / 4}, {40, 40, 210}, false},
                          {{3 * side / 4, side / 4}, {220, 190, 40}, true},
                          {{side / 2, side / 2}, {230, 230, 235}, false},
                          {{side / 4, 3 * side / 4}, {30, 160, 240}, true},
                          {{3 * side / 4, 3 * side / 4}, {150, 40, 150}, false}};
    for (const Thing& t : list) {
        const cv::Rect box(t.at.x - s / 2, t.at.y - s / 2, s, s * 4 / 5);
        if (t.round)
            cv::ellipse(img, t.at, cv::Size(s / 2, s * 2 / 5), 0, 0, 360, t.colour, cv::FILLED, cv::LINE_AA);
        else
            cv::rectangle(img, box, t.colour, cv::FILLED, cv::LINE_AA);
        cv::circle(img, t.at + cv::Point(s / 6, -s / 8), s / 8, cv::Scalar(25, 25, 25), cv::FILLED,
                   cv::LINE_AA);
        things->push_back(box);
    }
    return img;
}

// The share of an object's pixels lying on one of the things.
double shareOnThings(const SceneObject& o, const std::vector<cv::Rect>& things) {
    double best = 0;
    for (const cv::Rect& t : things) {
        const cv::Rect grown = t + cv::Size(8, 8) - cv::Point(4, 4);
        const cv::Rect both = o.cut.box & grown;
        if (both.empty()) continue;
        best = std::max(best, static_cast<double>(cv::countNonZero(o.cut.mask(both - o.cut.box.tl()))) /
                                  cv::countNonZero(o.cut.mask));
    }
    return best;
}

TEST(LmObjectFinder, FindsTheThingsNotTheGround) {
    std::vector<cv::Rect> things;
    const cv::Mat img = thingsOnGround(384, &things);
    const std::vector<SceneObject> objects = findFirmObjects(img);
    ASSERT_GE(objects.size(), things.size());
    // Each object found is (nearly all) one of the things, not a patch of the mottled ground ...
    for (const SceneObject& o : objects) EXPECT_GT(shareOnThings(o, things), 0.8) << o.describe();
    // ... and every thing is found, whole.
    for (const cv::Rect& t : things) {
        bool whole = false;
        for (const SceneObject& o : objects)
            whole |= (o.cut.box & t).area() > 0.7 * t.area() && o.cut.box.area() < 1.6 * t.area();
        EXPECT_TRUE(whole) << "the thing at " << t.x << "," << t.y << " is not found whole";
    }
    EXPECT_DOUBLE_EQ(objects.front().firmness, 1.0);
}

// Whether a thing drawn in `box` is found whole: an object covering most of it and not much more.
bool foundWhole(const std::vector<SceneObject>& objects, const cv::Rect& box) {
    for (const SceneObject& o : objects)
        if ((o.cut.box & box).area() > 0.8 * box.area() && o.cut.box.area() < 1.5 * box.area()) return true;
    return false;
}

// One thing of a shape a finder must judge by its outline, drawn on the mottled ground.
struct ShapeCase {
    const char* what;
    bool isAThing;
    // Draws it round the picture's middle; returns its box.
    cv::Rect (*draw)(cv::Mat& img);
};

cv::Rect personWithArmsOut(cv::Mat& img) {
    // A red coat, arms out and down, legs apart, a dark head: well under two thirds of its hull.
    const cv::Scalar coat(40, 40, 200), head(40, 60, 90);
    const cv::Point mid(img.cols / 2, img.rows / 2);
    cv::rectangle(img, cv::Rect(mid.x - 8, mid.y - 22, 16, 38), coat, cv::FILLED, cv::LINE_AA);
    cv::circle(img, mid + cv::Point(0, -30), 8, head, cv::FILLED, cv::LINE_AA);
    cv::line(img, mid + cv::Point(-6, -18), mid + cv::Point(-30, 4), coat, 6, cv::LINE_AA);
    cv::line(img, mid + cv::Point(6, -18), mid + cv::Point(30, 4), coat, 6, cv::LINE_AA);
    cv::line(img, mid + cv::Point(-5, 14), mid + cv::Point(-16, 46), coat, 7, cv::LINE_AA);
    cv::line(img, mid + cv::Point(5, 14), mid + cv::Point(16, 46), coat, 7, cv::LINE_AA);
    return cv::Rect(mid.x - 33, mid.y - 38, 66, 88);
}

cv::Rect standingPerson(cv::Mat& img) {
    // Four and a half times as tall as wide: a person seen from afar, a lamp post with its lamp.
    const cv::Point mid(img.cols / 2, img.rows / 2);
    const cv::Rect body(mid.x - 9, mid.y - 40, 18, 81);
    cv::rectangle(img, body, cv::Scalar(200, 120, 30), cv::FILLED, cv::LINE_AA);
    cv::circle(img, mid + cv::Point(0, -30), 6, cv::Scalar(30, 30, 30), cv::FILLED, cv::LINE_AA);
    return body;
}

cv::Rect shadowOnTheGround(cv::Mat& img) {
    // A shadow cast on the ground: the ground itself, darker and greyer, its grain going on inside.
    const cv::Point mid(img.cols / 2, img.rows / 2);
    cv::Mat light(img.size(), CV_32F, cv::Scalar(0));
    cv::ellipse(light, mid, cv::Size(40, 22), 0, 0, 360, cv::Scalar(1), cv::FILLED, cv::LINE_AA);
    cv::GaussianBlur(light, light, cv::Size(0, 0), 1.2);
    light = 1.0 - 0.5 * light;
    cv::Mat ground, lit;
    img.convertTo(ground, CV_32FC3);
    cv::merge(std::vector<cv::Mat>{light, light, light}, lit);
    cv::multiply(ground, lit, ground);
    ground.convertTo(img, CV_8UC3);
    return cv::Rect(mid.x - 40, mid.y - 22, 80, 44);
}

class LmObjectFinderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LmObjectFinderShapes, JudgesAThingByItsOutline) {
    cv::Mat img = mottledGround(384, 21);
    // A plain, muted thing to rank against: a brown stone.
    cv::ellipse(img, cv::Point(70, 70), cv::Size(24, 16), 0, 0, 360, cv::Scalar(60, 90, 140), cv::FILLED,
                cv::LINE_AA);
    const cv::Rect box = GetParam().draw(img);
    const std::vector<SceneObject> objects = findFirmObjects(img);
    if (GetParam().isAThing) {
        EXPECT_TRUE(foundWhole(objects, box)) << GetParam().what << " is not found whole";
    } else {
        // Offered at most as a poor last choice.
        for (const SceneObject& o : objects)
            if ((o.cut.box & box).area() > 0.3 * o.cut.box.area()) {
                EXPECT_LT(o.firmness, 0.2) << GetParam().what << ": " << o.describe();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LmObjectFinderShapes,
                         ::testing::Values(ShapeCase{"a person with arms out", true, personWithArmsOut},
                                           ShapeCase{"a standing person", true, standingPerson},
                                           ShapeCase{"a shadow on the ground", false, shadowOnTheGround}));

TEST(LmObjectFinder, GroundBetweenLegsIsNoThing) {
    // A dark animal standing in a meadow under a pale sky, the meadow lighter farther off: the grass
    // between its legs, walled in by them and its belly on three sides, is the meadow going on behind.
    cv::Mat img(384, 384, CV_8UC3, cv::Scalar(225, 200, 185));
    cv::Mat meadow = mottledGround(384, 4)(cv::Rect(0, 200, 384, 184)).clone();
    for (int x = 0; x < meadow.cols; ++x) meadow.col(x) += cv::Scalar::all(110.0 * x / meadow.cols);
    meadow.copyTo(img(cv::Rect(0, 200, 384, 184)));
    const cv::Scalar coat(35, 45, 70);
    cv::rectangle(img, cv::Rect(40, 190, 124, 44), coat, cv::FILLED, cv::LINE_AA);
    cv::circle(img, cv::Point(172, 182), 16, coat, cv::FILLED, cv::LINE_AA);
    for (int x : {44, 58, 138, 152}) cv::rectangle(img, cv::Rect(x, 230, 8, 70), coat, cv::FILLED);
    const cv::Rect between(66, 236, 72, 64);
    for (const SceneObject& o : findFirmObjects(img))
        EXPECT_LT((o.cut.box & between).area(), 0.5 * o.cut.box.area()) << o.describe();
}

TEST(LmObjectFinder, AFaceIsSkinThoughItsFeaturesAreDetailed) {
    // A face in a crowd of dark coats: its eyes, brows and mouth make it far from smooth, yet no change
    // may touch it.
    cv::Mat img(384, 384, CV_8UC3, cv::Scalar(45, 35, 35));
    const cv::Point mid(192, 192);
    cv::ellipse(img, mid, cv::Size(24, 30), 0, 0, 360, cv::Scalar(150, 180, 225), cv::FILLED, cv::LINE_AA);
    for (int side : {-1, 1}) {
        cv::circle(img, mid + cv::Point(side * 9, -6), 3, cv::Scalar(40, 50, 60), cv::FILLED, cv::LINE_AA);
        cv::line(img, mid + cv::Point(side * 4, -13), mid + cv::Point(side * 15, -14), cv::Scalar(50, 70, 90),
                 2, cv::LINE_AA);
    }
    cv::line(img, mid + cv::Point(-3, -2), mid + cv::Point(-2, 8), cv::Scalar(110, 140, 190), 2, cv::LINE_AA);
    cv::ellipse(img, mid + cv::Point(0, 15), cv::Size(9, 4), 0, 0, 180, cv::Scalar(70, 70, 150), 3,
                cv::LINE_AA);
    const cv::Rect face(mid.x - 24, mid.y - 30, 48, 60);
    bool found = false;
    for (const SceneObject& o : findFirmObjects(img))
        if ((o.cut.box & face).area() > 0.5 * o.cut.box.area()) {
            found = true;
            EXPECT_TRUE(o.skin) << o.describe() << ", texture " << o.texture;
        }
    EXPECT_TRUE(found);
}

TEST(LmObjectFinder, GroundAloneIsRefusedWithOneLine) {
    const cv::Mat ground = mottledGround(384, 5);
    EXPECT_TRUE(findFirmObjects(ground).empty());
    GenerateOptions o;
    o.id = "ground";
    o.differences = 5;
    o.finder = Finder::Objects;
    try {
        generateFromPicture(ground, o);
        FAIL() << "a level was made of bare ground";
    } catch (const GenerateError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("offers only 0 good places for 5 differences"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

TEST(LmObjectFinder, MakesALevelOfTheThingsTheSameForASeed) {
    std::vector<cv::Rect> things;
    const cv::Mat img = thingsOnGround(384, &things);
    GenerateOptions o;
    o.id = "things";
    o.differences = 4;
    o.seed = 3;
    o.finder = Finder::Objects;
    const GeneratedLevel first = generateFromPicture(img, o);
    ASSERT_EQ(first.changes.size(), 4u);
    // Every change is on or beside a thing (a copy stands on like ground next to it, on the ground).
    for (const GeneratedChange& c : first.changes) {
        bool onThing = false;
        for (const cv::Rect& t : things) onThing |= t.contains(cv::Point(c.area.centre));
        EXPECT_TRUE(onThing || c.kind == ChangeKind::Add || c.kind == ChangeKind::Move) << c.object;
    }
    const GeneratedLevel again = generateFromPicture(img, o);
    EXPECT_EQ(again.jpegB, first.jpegB);
    EXPECT_EQ(changeNotes(again), changeNotes(first));
}

}  // namespace
}  // namespace levelmaker
