/*
 * Checks object finding and picture changes on a drawn scene, grey grain with one red disc, where
 * the object's exact pixels are known. The finder's mask is compared with that truth directly. The
 * change tests keep the original, let applyChange edit a clone, and compare the two by colour
 * difference. Changed pixels must fill most of the object and none may lie beyond a slightly grown
 * copy of its mask.
 */
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/Detail.h"
#include "levelmaker/ImageIO.h"

namespace levelmaker {
namespace {

// Grey grain with one red object: a disc of radius 20 at (80, 80).
cv::Mat pictureWithObject(cv::Point at = {80, 80}, cv::Mat* objectMask = nullptr) {
    cv::Mat img(160, 160, CV_8UC3);
    // The fixed seed gives the same grain on each run. The upper bound is exclusive, so channels
    // run from 95 to 114.
    cv::RNG(5).fill(img, cv::RNG::UNIFORM, cv::Scalar(95, 95, 95), cv::Scalar(115, 115, 115));
    cv::circle(img, at, 20, cv::Scalar(40, 50, 200), cv::FILLED, cv::LINE_AA);
    if (objectMask) {
        *objectMask = cv::Mat(img.size(), CV_8U, cv::Scalar(0));
        // Drawn without the smoothing used on the picture, so the mask holds only 0 and 255 and
        // faint rim pixels do not count as object.
        cv::circle(*objectMask, at, 20, cv::Scalar(255), cv::FILLED);
    }
    return img;
}

TEST(LmDetail, FindsTheObjectAlongItsOutline) {
    cv::Mat truth;
    const cv::Mat img = pictureWithObject({80, 80}, &truth);
    // The region's centre is 2 pixels off the disc's both ways, so handing back the middle of the
    // region would not find the outline.
    const std::optional<Detail> d = findDetail(img, {{82, 78}, 36, 32, 20});
    ASSERT_TRUE(d.has_value());
    cv::Mat found(img.size(), CV_8U, cv::Scalar(0));
    d->mask.copyTo(found(d->box));
    // Shared pixels over pixels in either mask, 1 for a perfect match. A disc of radius 19 inside
    // the true 20 scores about 361/400 = 0.90, so the limit allows an error of roughly one pixel
    // all round.
    const int both = cv::countNonZero(found & truth), either = cv::countNonZero(found | truth);
    EXPECT_GT(static_cast<double>(both) / either, 0.9) << "the outline found is not the object's";
    // Pixel 80 spans 80 to 81, which puts the middle of the disc at 80.5.
    EXPECT_NEAR(d->centre.x, 80.5, 2.0);
    EXPECT_NEAR(d->centre.y, 80.5, 2.0);
}

TEST(LmDetail, NoObjectInPlainGrainOrWhenTheRimCutsIt) {
    cv::Mat grain(160, 160, CV_8UC3);
    cv::RNG(5).fill(grain, cv::RNG::UNIFORM, cv::Scalar(95, 95, 95), cv::Scalar(115, 115, 115));
    EXPECT_FALSE(findDetail(grain, {{80, 80}, 36, 32, 0}).has_value());
    // A band right across the region has no outline of its own there.
    cv::Mat band = grain.clone();
    cv::rectangle(band, cv::Rect(0, 70, 160, 20), cv::Scalar(40, 50, 200), cv::FILLED);
    EXPECT_FALSE(findDetail(band, {{80, 80}, 30, 30, 0}).has_value());
}

// Recolouring, relighting and painting out change the object and leave its surroundings alone,
// however much larger the region is.
class LmObjectChanges : public ::testing::TestWithParam<ChangeKind> {};

TEST_P(LmObjectChanges, FollowTheObjectsOutline) {
    cv::Mat object;
    const cv::Mat original = pictureWithObject({80, 80}, &object);
    cv::Mat picture = original.clone();
    ChangeRequest r;
    r.kind = GetParam();
    r.region = {{80, 80}, 38, 34, 15};
    r.seed = 4;
    applyChange(original, picture, r);

    const cv::Mat changed = deltaE(original, picture) > 10.0f;
    cv::Mat near;
    // The object's edge is softened by a pixel or two, and a painted-out one a little beyond.
    cv::dilate(object, near, cv::getStructuringElement(cv::MORPH_ELLIPSE, {11, 11}));
    // The 11 pixel ellipse grows the mask by 5 pixels each way. Masks hold 0 or 255, so the
    // bitwise complement is exactly the outside.
    EXPECT_EQ(cv::countNonZero(changed & ~near), 0) << "the change spills past the object";
    EXPECT_GT(cv::countNonZero(changed & object), 0.85 * cv::countNonZero(object))
        << "the object hardly changed";
    if (r.kind == ChangeKind::Remove) {
        // What fills the hole is the grain round it.
        const cv::Scalar fill = cv::mean(picture, object);
        // The grain averages about 104.5 in each channel, while the disc has 40, 50 and 200, so
        // any red left in quantity shifts a mean out of range.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(fill[c], 105, 8) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LmObjectChanges,
                         ::testing::Values(ChangeKind::Recolour, ChangeKind::Brightness, ChangeKind::Remove),
                         [](const auto& info) { return std::string(changeName(info.param)); });

TEST(LmObjectChanges, ADuplicateCarriesTheSourceObjectOnly) {
    cv::Mat object;
    const cv::Mat original = pictureWithObject({40, 40}, &object);
    cv::Mat picture = original.clone();
    ChangeRequest r;
    r.kind = ChangeKind::Duplicate;
    // The copy goes 70 pixels right and down of the source, far enough that the two discs of
    // radius 20 stay apart and can be checked separately.
    r.region = {{110, 110}, 30, 30, 0};
    r.source = {40.5f, 40.5f};
    applyChange(original, picture, r);

    cv::Mat expected(original.size(), CV_8U, cv::Scalar(0));
    cv::circle(expected, {110, 110}, 20, cv::Scalar(255), cv::FILLED);
    const cv::Mat changed = deltaE(original, picture) > 10.0f;
    cv::Mat near;
    cv::dilate(expected, near, cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7}));
    EXPECT_EQ(cv::countNonZero(changed & ~near), 0) << "more than the object was copied";
    EXPECT_GT(cv::countNonZero(changed & expected), 0.85 * cv::countNonZero(expected));
    EXPECT_EQ(cv::countNonZero(differingPixels(original, picture) & object), 0) << "the source was touched";
}

}  // namespace
}  // namespace levelmaker
