#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/Packing.h"

namespace levelmaker {
namespace {

PixelEllipse circle(float x, float y, float r) {
    PixelEllipse e;
    e.centre = {x, y};
    e.semiX = e.semiY = r;
    return e;
}

PackCandidate candidate(ChangeKind kind, size_t object, PixelEllipse area, double score) {
    return {kind, object, area, score};
}

std::set<size_t> asSet(const std::vector<size_t>& v) {
    return {v.begin(), v.end()};
}

TEST(LmPacking, GivesUpABigThingThatBlocksSeveralSmallOnes) {
    // The big thing scores best but its area reaches over all four small ones: taken first, one change
    // is all that fits; left out, the four make the level.
    const std::vector<PackCandidate> all = {
        candidate(ChangeKind::Remove, 0, circle(200, 200, 120), 50),
        candidate(ChangeKind::Recolour, 1, circle(130, 130, 20), 10),
        candidate(ChangeKind::Mirror, 2, circle(270, 130, 20), 10),
        candidate(ChangeKind::Resize, 3, circle(130, 270, 20), 10),
        candidate(ChangeKind::Remove, 4, circle(270, 270, 20), 10),
    };
    PackRules rules;
    rules.count = 4;
    rules.perKind = 2;
    rules.gap = 10;
    EXPECT_EQ(asSet(packChanges(all, rules)), (std::set<size_t>{1, 2, 3, 4}));
    // Where one change is wanted, the best one is it.
    rules.count = 1;
    rules.minKinds = 1;
    EXPECT_EQ(packChanges(all, rules), (std::vector<size_t>{0}));
}

TEST(LmPacking, KeepsEveryRuleOfTheLevel) {
    // Five things far apart, of kinds and scores that tempt the search to break one rule each.
    struct Case {
        const char* rule;
        std::vector<PackCandidate> all;
        PackRules rules;
        std::vector<PixelEllipse> taken;
        std::set<size_t> want;
    };
    auto at = [](int slot) { return circle(60.0f + 120.0f * slot, 60, 20); };
    PackRules three;
    three.count = 3;
    three.perKind = 3;
    three.minKinds = 1;
    three.gap = 10;
    PackRules capped = three;
    capped.perKind = 2;
    PackRules mixed = three;
    mixed.minKinds = 3;
    PackRules afterPicks = capped;
    afterPicks.made[static_cast<size_t>(ChangeKind::Remove)] = 1;
    const std::vector<Case> cases = {
        {"no kind over its share",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Remove, 2, at(2), 7), candidate(ChangeKind::Add, 3, at(3), 1)},
         capped,
         {},
         {0, 1, 3}},
        {"a share already taken by the picks",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Add, 2, at(2), 2), candidate(ChangeKind::Mirror, 3, at(3), 1)},
         afterPicks,
         {},
         {0, 2, 3}},
        {"a mix of three kinds",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Add, 2, at(2), 7), candidate(ChangeKind::Move, 3, at(3), 1)},
         mixed,
         {},
         {0, 2, 3}},
        {"one change a thing (a copy stands far off)",
         {candidate(ChangeKind::Recolour, 0, at(0), 9), candidate(ChangeKind::Add, 0, at(4), 8),
          candidate(ChangeKind::Remove, 1, at(1), 2), candidate(ChangeKind::Mirror, 2, at(2), 1)},
         three,
         {},
         {0, 2, 3}},
        {"clear of the areas taken",
         {candidate(ChangeKind::Recolour, 0, at(0), 9), candidate(ChangeKind::Add, 1, at(1), 8),
          candidate(ChangeKind::Remove, 2, at(2), 2), candidate(ChangeKind::Mirror, 3, at(3), 1)},
         three,
         {circle(180, 80, 15)},
         {0, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(asSet(packChanges(c.all, c.rules, c.taken)), c.want) << c.rule;
}

TEST(LmPacking, GivesTheLargestSetWhenTooFewFit) {
    // Three things, two of them overlapping: two changes is the most there is room for.
    const std::vector<PackCandidate> all = {
        candidate(ChangeKind::Remove, 0, circle(100, 100, 40), 5),
        candidate(ChangeKind::Add, 1, circle(130, 100, 40), 9),
        candidate(ChangeKind::Mirror, 2, circle(400, 100, 40), 1),
    };
    PackRules rules;
    rules.count = 3;
    rules.minKinds = 1;
    rules.gap = 10;
    EXPECT_EQ(asSet(packChanges(all, rules)), (std::set<size_t>{1, 2}));
}

// A thing on the left of a picture split into two grounds, grainy green and plain grey.
TEST(LmPlacesFor, SetsACopyOnGroundLikeItsOwnAtItsOwnHeight) {
    const int side = 384;
    cv::Mat img(side, side, CV_8UC3, cv::Scalar(150, 150, 150));
    cv::Mat noise(side, side / 2, CV_8UC3);
    cv::RNG rng(4);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar(60, 130, 70), cv::Scalar::all(12));
    noise.copyTo(img(cv::Rect(0, 0, side / 2, side)));
    SceneObject o;
    o.cut.box = cv::Rect(40, 200, 40, 40);
    o.cut.mask = cv::Mat(40, 40, CV_8U, cv::Scalar(0));
    cv::circle(o.cut.mask, {20, 20}, 18, cv::Scalar(255), cv::FILLED);
    o.cut.centre = {60, 220};
    cv::circle(img, {60, 220}, 18, cv::Scalar(30, 40, 200), cv::FILLED);
    const std::vector<cv::Point2f> places = placesFor(img, o, ChangeKind::Add, {}, 14.0, 4);
    ASSERT_FALSE(places.empty());
    for (const cv::Point2f& p : places) {
        EXPECT_LT(p.x, side / 2) << "a copy stands on the grey at " << p;
        EXPECT_LE(std::abs(p.y - 220), 0.15 * side + 1) << "a copy climbs the picture to " << p;
        EXPECT_GE(cv::norm(p - o.cut.centre), 1.4 * 40 - 1) << "a copy on its own thing at " << p;
    }
    // Clear of an area taken over the rest of the green, there is nowhere left.
    PixelEllipse taken;
    taken.centre = {100, 200};
    taken.semiX = 100;
    taken.semiY = 200;
    EXPECT_TRUE(placesFor(img, o, ChangeKind::Add, {taken}, 14.0, 4).empty());
}

}  // namespace
}  // namespace levelmaker
