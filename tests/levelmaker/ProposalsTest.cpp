#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Detail.h"
#include "levelmaker/Proposals.h"

namespace levelmaker {
namespace {

cv::Mat grain() {
    cv::Mat img(200, 200, CV_8UC3);
    cv::RNG(3).fill(img, cv::RNG::UNIFORM, cv::Scalar(95, 95, 95), cv::Scalar(115, 115, 115));
    return img;
}

// A place that lies beside an object, not on it: the proposals lead to the object, whole, and the
// cut-out seeded there follows its outline.
TEST(LmProposals, LeadFromAPlaceBesideAnObjectToTheWholeObject) {
    cv::Mat img = grain();
    cv::circle(img, {64, 110}, 14, cv::Scalar(200, 60, 40), cv::FILLED, cv::LINE_AA);
    const PixelEllipse place{{100, 100}, 60, 60, 0};
    const std::vector<PixelEllipse> found = objectProposals(img, place);
    ASSERT_FALSE(found.empty());
    const PixelEllipse& best = found.front();
    EXPECT_NEAR(best.centre.x, 64, 3);
    EXPECT_NEAR(best.centre.y, 110, 3);
    for (int a = 0; a < 360; a += 30) {
        const cv::Point2f rim(64 + 15 * std::cos(a * CV_PI / 180), 110 + 15 * std::sin(a * CV_PI / 180));
        EXPECT_LT(best.radiusOf(rim), 0.85f) << "the proposal does not hold the object at " << a << " deg";
    }
    const std::optional<Detail> d = findDetail(img, best, true);
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(d->centre.x, 64.5, 2.5);
    EXPECT_NEAR(d->centre.y, 110.5, 2.5);
    EXPECT_NEAR(cv::countNonZero(d->mask), CV_PI * 14 * 14, 0.15 * CV_PI * 14 * 14);
}

// Grain alone, or a thing the place's edge cuts, offers nothing whole to work on.
TEST(LmProposals, NoneInGrainNorForAThingCutByThePlacesEdge) {
    const PixelEllipse place{{100, 100}, 50, 50, 0};
    EXPECT_TRUE(objectProposals(grain(), place).empty());
    cv::Mat band = grain();
    cv::rectangle(band, cv::Rect(0, 90, 200, 20), cv::Scalar(200, 60, 40), cv::FILLED);
    EXPECT_TRUE(objectProposals(band, place).empty());
}

}  // namespace
}  // namespace levelmaker
