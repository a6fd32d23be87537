#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/ObjectCandidate.h"
#include "levelmaker/PeopleFinder.h"

namespace levelmaker {
namespace {

// Pale, slightly grainy pavement.
cv::Mat pavement(int side, uint64_t seed) {
    cv::RNG rng(seed);
    cv::Mat noise(side, side, CV_32FC3);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(10));
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), 1.2);
    cv::Mat ground = noise + cv::Scalar(170, 180, 185), out;
    ground.convertTo(out, CV_8UC3);
    return out;
}

const cv::Scalar kRedCoat(40, 50, 170), kGreyCoat(95, 95, 100);

// A person standing with their feet at `feet`, `h` tall: a head with hair, a coat of `coatColour` with
// arms, dark legs apart. Drawn into `mask` too (255), when given.
void drawFigure(cv::Mat& img, cv::Mat* mask, cv::Point feet, int h, cv::Scalar coatColour = kRedCoat) {
    const int u = h / 8;  // a head's height
    auto draw = [&](cv::Mat& on, bool plain) {
        const cv::Scalar coat = plain ? cv::Scalar(255) : coatColour;
        const cv::Scalar legs = plain ? cv::Scalar(255) : cv::Scalar(70, 45, 35);
        const cv::Scalar skin = plain ? cv::Scalar(255) : cv::Scalar(120, 160, 215);
        const cv::Scalar hair = plain ? cv::Scalar(255) : cv::Scalar(30, 35, 45);
        cv::ellipse(on, feet + cv::Point(0, -h + u / 2), cv::Size(u / 2, u / 2), 0, 0, 360, skin, cv::FILLED);
        cv::ellipse(on, feet + cv::Point(0, -h + u / 3), cv::Size(u / 2, u / 3), 0, 180, 360, hair,
                    cv::FILLED);
        const std::vector<cv::Point> body = {
            feet + cv::Point(-u, -h + u + u / 5), feet + cv::Point(u, -h + u + u / 5),
            feet + cv::Point(u * 4 / 5, -h / 2), feet + cv::Point(-u * 4 / 5, -h / 2)};
        cv::fillConvexPoly(on, body, coat);
        for (int side : {-1, 1}) {
            cv::line(on, feet + cv::Point(side * u, -h + u + u / 3),
                     feet + cv::Point(side * (u + u / 4), -h / 2 + u / 3), coat, u / 3);
            cv::line(on, feet + cv::Point(side * u / 2, -h / 2), feet + cv::Point(side * u * 2 / 3, -u / 6),
                     legs, u * 2 / 5);
        }
    };
    draw(img, false);
    if (mask) draw(*mask, true);
}

// The detector's window round a figure: the figure three quarters of its height, in its middle.
cv::Rect windowRound(cv::Point feet, int h) {
    const int wh = h * 4 / 3, ww = wh / 2;
    return {feet.x - ww / 2, feet.y - h - wh / 10, ww, wh};
}

// A candidate's pixels on the picture (its mask over its box; the work copy is the picture here).
cv::Mat onPicture(const ObjectCandidate& c, cv::Size size) {
    cv::Mat all = cv::Mat::zeros(size, CV_8U);
    c.mask.copyTo(all(c.box));
    return all;
}

TEST(LmPeopleFinder, CutsAStandingFigureOutWholeWithItsCoatAsAPart) {
    cv::Mat img = pavement(512, 3);
    cv::Mat truth = cv::Mat::zeros(img.size(), CV_8U);
    const cv::Point feet(256, 420);
    drawFigure(img, &truth, feet, 220);
    const PeopleFound found = peopleInWindows(img, 512, {windowRound(feet, 220)});
    ASSERT_EQ(found.people.size(), 1u);
    const ObjectCandidate& person = found.people[0];
    EXPECT_FALSE(person.part);
    // In a red coat the person would pass for a thing of one colour: recoloured whole, the face would
    // turn too. Such a person is left alone; the coat is the part to recolour.
    EXPECT_TRUE(person.skin);
    const cv::Mat cut = onPicture(person, img.size());
    const double onFigure = cv::countNonZero(cut & truth);
    // Head to feet, arms and legs: nearly all of the figure, and little of the pavement (a wedge
    // between the legs at most).
    EXPECT_GT(onFigure / cv::countNonZero(truth), 0.9);
    EXPECT_LT(cv::countNonZero(cut & ~truth) / onFigure, 0.3);
    const cv::Rect bounds = cv::boundingRect(truth), got = cv::boundingRect(cut);
    EXPECT_LE(got.y, bounds.y + 4) << "the head is cut off";
    EXPECT_GE(got.br().y, bounds.br().y - 4) << "the feet are cut off";

    // The red coat, of one colour, comes with the person as a part: its pixels, not the head or legs.
    ASSERT_EQ(found.garments.size(), 1u);
    const ObjectCandidate& coat = found.garments[0];
    EXPECT_TRUE(coat.part);
    cv::Mat red;
    cv::inRange(img, cv::Scalar(38, 48, 168), cv::Scalar(42, 52, 172), red);
    const cv::Mat coatCut = onPicture(coat, img.size());
    EXPECT_GT(static_cast<double>(cv::countNonZero(coatCut & red)) / cv::countNonZero(red), 0.8);
    EXPECT_GT(static_cast<double>(cv::countNonZero(coatCut & red)) / cv::countNonZero(coatCut), 0.9);
}

// In a grey coat a person is no thing of one colour: taken away or copied whole, they stay a person,
// and there is no colour to turn.
TEST(LmPeopleFinder, APersonInGreyMayBeChangedWholeAndHasNoColouredTop) {
    cv::Mat img = pavement(512, 3);
    const cv::Point feet(256, 420);
    drawFigure(img, nullptr, feet, 220, kGreyCoat);
    const PeopleFound found = peopleInWindows(img, 512, {windowRound(feet, 220)});
    ASSERT_EQ(found.people.size(), 1u);
    EXPECT_FALSE(found.people[0].skin);
    EXPECT_TRUE(found.garments.empty());
}

// What stands in a detector's window on a colonnade or a facade and is no person.
TEST(LmPeopleFinder, NoPersonInColumnsArchesOrBlocks) {
    struct Case {
        const char* what;
        void (*draw)(cv::Mat&, cv::Point, int);
    };
    const Case cases[] = {
        {"a fluted column with its capital",
         [](cv::Mat& img, cv::Point feet, int h) {
             cv::rectangle(img, cv::Rect(feet.x - 25, feet.y - h, 50, h), cv::Scalar(150, 175, 200),
                           cv::FILLED);
             cv::rectangle(img, cv::Rect(feet.x - 35, feet.y - h - 12, 70, 18), cv::Scalar(140, 165, 190),
                           cv::FILLED);
             for (int dx : {-12, 0, 12})
                 cv::line(img, {feet.x + dx, feet.y - h + 8}, {feet.x + dx, feet.y},
                          cv::Scalar(110, 130, 150), 3);
         }},
        {"a dark pointed doorway",
         [](cv::Mat& img, cv::Point feet, int h) {
             std::vector<cv::Point> arch = {{feet.x - 30, feet.y},
                                            {feet.x - 30, feet.y - h * 2 / 3},
                                            {feet.x, feet.y - h},
                                            {feet.x + 30, feet.y - h * 2 / 3},
                                            {feet.x + 30, feet.y}};
             cv::fillConvexPoly(img, arch, cv::Scalar(40, 45, 50));
         }},
        {"a post on a wide plinth",
         [](cv::Mat& img, cv::Point feet, int h) {
             cv::rectangle(img, cv::Rect(feet.x - 12, feet.y - h, 24, h), cv::Scalar(60, 60, 70), cv::FILLED);
             cv::rectangle(img, cv::Rect(feet.x - 40, feet.y - h / 2, 80, h / 2), cv::Scalar(60, 60, 70),
                           cv::FILLED);
         }},
        {"a lamp post, its lantern as wide as its shoulders, on two feet",
         [](cv::Mat& img, cv::Point feet, int h) {
             const cv::Scalar iron(40, 50, 60);
             cv::rectangle(img, cv::Rect(feet.x - 30, feet.y - h, 60, 50), iron, cv::FILLED);
             cv::rectangle(img, cv::Rect(feet.x - 8, feet.y - h + 50, 16, h - 50), iron, cv::FILLED);
             cv::rectangle(img, cv::Rect(feet.x - 30, feet.y - 90, 60, 20), iron, cv::FILLED);
             cv::line(img, {feet.x - 20, feet.y}, {feet.x - 6, feet.y - 70}, iron, 10);
             cv::line(img, {feet.x + 20, feet.y}, {feet.x + 6, feet.y - 70}, iron, 10);
         }},
    };
    for (const Case& c : cases) {
        cv::Mat img = pavement(512, 5);
        const cv::Point feet(256, 420);
        c.draw(img, feet, 220);
        EXPECT_TRUE(peopleInWindows(img, 512, {windowRound(feet, 220)}).people.empty()) << c.what;
    }
}

TEST(LmPeopleFinder, AColonnadeHasNoPeopleAndAMissingCascadeIsSaidOnce) {
    cv::Mat img = pavement(512, 4);
    for (int x : {120, 256, 392}) {
        cv::rectangle(img, cv::Rect(x - 25, 130, 50, 300), cv::Scalar(150, 175, 200), cv::FILLED);
        cv::rectangle(img, cv::Rect(x - 35, 120, 70, 18), cv::Scalar(140, 165, 190), cv::FILLED);
    }
    testing::internal::CaptureStderr();
    const PeopleFound found = findPeople(img, 512, "/nonexistent/faces.xml");
    const PeopleFound again = findPeople(img, 512, "/nonexistent/faces.xml");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(found.people.empty());
    EXPECT_TRUE(found.garments.empty());
    EXPECT_TRUE(again.people.empty());
    // One line naming the file, then quiet: a batch makes many levels.
    EXPECT_NE(log.find("/nonexistent/faces.xml"), std::string::npos) << log;
    EXPECT_EQ(log.find("/nonexistent/faces.xml"), log.rfind("/nonexistent/faces.xml")) << log;
}

ObjectCandidate candidate(cv::Rect box, double score) {
    ObjectCandidate c;
    c.box = box;
    c.mask = cv::Mat(box.size(), CV_8U, cv::Scalar(255));
    c.area = box.area();
    c.score = score;
    return c;
}

// A person ranked above what the segmentations found of them (a piece, a blob of the group they stand
// in) keeps its place when near-copies are dropped; what lies apart from them stays.
TEST(LmPeopleFinder, APersonOutranksItsPiecesAndTheBlobAroundIt) {
    const cv::Rect elsewhere(300, 300, 30, 30);
    std::vector<ObjectCandidate> found = {candidate({100, 100, 20, 20}, 0.9),  // the person's coat
                                          candidate({85, 70, 60, 110}, 0.8),   // the group they stand in
                                          candidate(elsewhere, 0.5)};
    PeopleFound people;
    people.people = {candidate({95, 80, 30, 90}, 0.2)};
    mergePeople(found, people);
    ASSERT_EQ(found.size(), 4u);
    std::stable_sort(found.begin(), found.end(),
                     [](const ObjectCandidate& a, const ObjectCandidate& b) { return a.score > b.score; });
    const std::vector<ObjectCandidate> kept = withoutNearCopies(found, 10);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].box, people.people[0].box);
    EXPECT_EQ(kept[1].box, elsewhere);
}

// Whatever holds a face seen is left alone, as skin is: the face itself, a head with its hat, a blob of
// a crowd; a thing beside the face, or one only brushing its edge, is not.
TEST(LmPeopleFinder, WhatHoldsAFaceIsLeftAlone) {
    PeopleFound people;
    people.faces = {cv::Rect(100, 100, 20, 20)};
    struct Case {
        const char* what;
        cv::Rect box;
        bool leftAlone;
    };
    const Case cases[] = {{"the face", {102, 102, 16, 16}, true},
                          {"a head with its hat", {95, 85, 30, 40}, true},
                          {"a crowd's blob", {40, 60, 150, 150}, true},
                          {"the hand beside it", {125, 100, 15, 15}, false},
                          {"a collar under the chin", {100, 117, 20, 10}, false}};
    for (const Case& c : cases) {
        std::vector<ObjectCandidate> found = {candidate(c.box, 0.5)};
        mergePeople(found, people);
        EXPECT_EQ(found[0].skin, c.leftAlone) << c.what;
    }
}

}  // namespace
}  // namespace levelmaker
