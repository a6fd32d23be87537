#include <gtest/gtest.h>

#include "levelmaker/Changes.h"
#include "levelmaker/Fairness.h"
#include "levelmaker/ImageIO.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

class LmChangeKinds : public ::testing::TestWithParam<ChangeKind> {};

TEST_P(LmChangeKinds, AltersItsRegionAndNothingElse) {
    const cv::Mat original = testing::busyPicture(160, 160);
    cv::Mat picture = original.clone();
    ChangeRequest r;
    r.kind = GetParam();
    r.region = {{80, 80}, 24, 16, 30};
    r.source = {30, 30};
    r.seed = 3;
    applyChange(original, picture, r);

    cv::Mat inside(original.size(), CV_8U, cv::Scalar(0));
    for (int y = 0; y < inside.rows; ++y)
        for (int x = 0; x < inside.cols; ++x)
            if (r.region.contains({x + 0.5f, y + 0.5f})) inside.at<uchar>(y, x) = 255;
    const cv::Mat changed = differingPixels(original, picture);
    EXPECT_EQ(cv::countNonZero(changed & ~inside), 0) << "pixels changed outside the region";
    EXPECT_GT(cv::countNonZero(changed & inside), 200) << "the region hardly changed";
}

INSTANTIATE_TEST_SUITE_P(All, LmChangeKinds, ::testing::ValuesIn(kAllChangeKinds),
                         [](const auto& info) { return std::string(changeName(info.param)); });

TEST(LmChangeKindNames, NamesReadBack) {
    for (ChangeKind k : kAllChangeKinds) EXPECT_EQ(changeFromName(changeName(k)), k);
    EXPECT_FALSE(changeFromName("blur").has_value());
}

class LmFairness : public ::testing::Test {
  protected:
    // A square patch of the picture lightened by `delta` grey levels; measured over a mask round it.
    ChangeMeasure measurePatch(int side, int delta) {
        const cv::Mat a = testing::busyPicture(200, 200);
        cv::Mat b = a.clone();
        const cv::Rect patch(80, 80, side, side);
        b(patch) += cv::Scalar(delta, delta, delta);
        cv::Mat mask(a.size(), CV_8U, cv::Scalar(0));
        mask(cv::Rect(70, 70, side + 20, side + 20)).setTo(255);
        return measureVisibleChange(a, b, mask);
    }
    FairnessRules rules;
};

TEST_F(LmFairness, RejectsAChangeTooFaintToSee) {
    std::string why;
    EXPECT_FALSE(isFair(measurePatch(40, 3), 200, rules, &why));
    EXPECT_NE(why.find("faint"), std::string::npos) << why;
}

TEST_F(LmFairness, RejectsAChangeTooSmallToFind) {
    // Bright and plain, but 3 % of 200 px is 6 px: a 4 px spot is too small to find.
    ChangeMeasure spot;
    spot.meanDeltaE = 60;
    spot.coarseDeltaE = 20;
    spot.changedPixels = spot.visiblePixels = 16;
    spot.visibleBox = cv::Rect(10, 10, 4, 4);
    std::string why;
    EXPECT_FALSE(isFair(spot, 200, rules, &why));
    EXPECT_NE(why.find("too few visible pixels"), std::string::npos) << why;
    spot.visiblePixels = 200;
    EXPECT_FALSE(isFair(spot, 200, rules, &why));
    EXPECT_NE(why.find("too small (4x4 px"), std::string::npos) << why;
}

TEST_F(LmFairness, AcceptsAPlainChange) {
    std::string why;
    EXPECT_TRUE(isFair(measurePatch(40, 60), 200, rules, &why)) << why;
}

TEST_F(LmFairness, RejectsFineTextureMovedOverLikeTexture) {
    // Every pixel of the patch differs, yet grain moved over grain looks the same at a glance.
    cv::Mat a(256, 256, CV_8UC3);
    cv::RNG(9).fill(a, cv::RNG::UNIFORM, cv::Scalar(0, 0, 0), cv::Scalar(256, 256, 256));
    cv::Mat b = a.clone();
    a(cv::Rect(100, 100, 60, 60)).copyTo(b(cv::Rect(97, 103, 60, 60)));
    cv::Mat mask(a.size(), CV_8U, cv::Scalar(0));
    mask(cv::Rect(90, 90, 80, 80)).setTo(255);
    EXPECT_GT(measureChange(deltaE(a, b), mask).meanDeltaE, 30.0) << "the pixels do differ";
    std::string why;
    EXPECT_FALSE(isFair(measureVisibleChange(a, b, mask), 256, rules, &why));
    EXPECT_NE(why.find("lost in its surroundings"), std::string::npos) << why;
}

TEST_F(LmFairness, SmallerAndFainterChangesAreHarder) {
    const double big = changeDifficulty(measurePatch(60, 80), 200);
    const double small = changeDifficulty(measurePatch(20, 80), 200);
    const double faint = changeDifficulty(measurePatch(60, 25), 200);
    EXPECT_LT(big, small);
    EXPECT_LT(big, faint);
}

}  // namespace
}  // namespace levelmaker
