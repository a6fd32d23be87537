#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/ImageIO.h"

namespace levelmaker {
namespace {

SceneObject discAt(cv::Point centre, int radius) {
    SceneObject o;
    const int side = 2 * radius + 4;
    o.cut.box = cv::Rect(centre.x - side / 2, centre.y - side / 2, side, side);
    o.cut.mask = cv::Mat(side, side, CV_8U, cv::Scalar(0));
    cv::circle(o.cut.mask, {side / 2, side / 2}, radius, cv::Scalar(255), cv::FILLED);
    o.cut.centre = cv::Point2f(centre);
    return o;
}

// A thing on the left of a picture split into two grounds, grainy green and plain grey.
TEST(LmPlacesFor, SetsACopyOnGroundLikeItsOwnAtItsOwnHeight) {
    const int side = 384;
    cv::Mat img(side, side, CV_8UC3, cv::Scalar(150, 150, 150));
    cv::Mat noise(side, side / 2, CV_8UC3);
    cv::RNG rng(4);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar(60, 130, 70), cv::Scalar::all(12));
    noise.copyTo(img(cv::Rect(0, 0, side / 2, side)));
    const SceneObject o = discAt({60, 220}, 18);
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
    // A thing on the line between the two grounds lies against the grey: it does not stand free, and
    // copied onto either it would float.
    const SceneObject between = discAt({side / 2, 220}, 18);
    cv::circle(img, {side / 2, 220}, 18, cv::Scalar(30, 40, 200), cv::FILLED);
    EXPECT_TRUE(placesFor(img, between, ChangeKind::Add, {}, 14.0, 4).empty());
    EXPECT_TRUE(placesFor(img, between, ChangeKind::Move, {}, 14.0, 4).empty());
}

// A shaded, grainy orange ball: recoloured, it must keep its light and shade and its grain, and its
// paint as strong as it was, in a colour of its own.
TEST(LmRecolour, KeepsTheShadingAndStrengthOfThePaint) {
    cv::Mat img(160, 160, CV_8UC3, cv::Scalar(120, 120, 120));
    const SceneObject ball = discAt({80, 80}, 40);
    cv::RNG rng(9);
    for (int y = 0; y < img.rows; ++y)
        for (int x = 0; x < img.cols; ++x) {
            const double r = std::hypot(x - 70.0, y - 70.0);
            if (std::hypot(x - 80.0, y - 80.0) > 40) continue;
            const double light = std::clamp(1.1 - r / 60.0, 0.35, 1.0) + rng.gaussian(0.04);
            img.at<cv::Vec3b>(y, x) =
                cv::Vec3b(cv::saturate_cast<uchar>(40 * light), cv::saturate_cast<uchar>(120 * light),
                          cv::saturate_cast<uchar>(220 * light));
        }
    ChangeRequest request;
    request.kind = ChangeKind::Recolour;
    request.object = &ball;
    request.keepShade = true;
    cv::Mat out = img.clone();
    ASSERT_TRUE(applyChange(img, out, request).ok);
    cv::Mat inside;
    cv::erode(ball.cut.maskIn(cv::Rect(0, 0, 160, 160)), inside, cv::Mat(), {-1, -1}, 3);
    const cv::Mat labA = toLab(img), labB = toLab(out);
    double lightOff = 0, chromaA = 0, chromaB = 0, turn = 0;
    int n = 0;
    for (int y = 0; y < img.rows; ++y)
        for (int x = 0; x < img.cols; ++x) {
            if (!inside.at<uchar>(y, x)) continue;
            const cv::Vec3f a = labA.at<cv::Vec3f>(y, x), b = labB.at<cv::Vec3f>(y, x);
            lightOff += std::abs(a[0] - b[0]);
            chromaA += std::hypot(a[1], a[2]);
            chromaB += std::hypot(b[1], b[2]);
            turn += std::abs(std::remainder(std::atan2(b[2], b[1]) - std::atan2(a[2], a[1]), 2 * CV_PI));
            ++n;
        }
    ASSERT_GT(n, 1000);
    EXPECT_LT(lightOff / n, 2.0) << "the shading changed";
    EXPECT_NEAR(chromaB / chromaA, 1.0, 0.15) << "the paint is stronger or weaker than it was";
    EXPECT_GT(turn / n * 180 / CV_PI, 50.0) << "hardly another colour";
}

// What may not be recoloured: a face's colour in warm light, and a patch of a surface that goes on
// round it (a stretch of floor between legs, or one showing between two dark figures and running on
// behind them); a painted ball or a shaded face-coloured disc on grey are told apart by colour, and
// the floor patches from a ball of the floor's colour by what lies round them.
TEST(LmRecolour, KnowsSkinAndPiecesOfASurface) {
    enum class Ground { Grey, Legs, Figures };
    struct Case {
        const char* what;
        cv::Scalar colour;  // BGR of the thing
        Ground ground;
        bool skin, surface;
    };
    const Case cases[] = {
        {"a saturated orange ball", {40, 120, 230}, Ground::Grey, false, false},
        {"a face in warm light", {120, 160, 215}, Ground::Grey, true, false},
        {"a blue ball", {200, 110, 50}, Ground::Grey, false, false},
        {"a stretch of blue floor between legs", {200, 110, 50}, Ground::Legs, false, true},
        {"blue floor between two figures", {200, 110, 50}, Ground::Figures, false, true},
    };
    for (const Case& c : cases) {
        cv::Mat img(240, 240, CV_8UC3, cv::Scalar(128, 128, 128));
        const SceneObject thing = discAt({120, 120}, 24);
        switch (c.ground) {
            case Ground::Grey:
                cv::circle(img, {120, 120}, 24, c.colour, cv::FILLED);
                break;
            case Ground::Legs:
                img.setTo(c.colour);
                for (int x : {20, 80, 150, 210})
                    cv::rectangle(img, cv::Rect(x, 0, 10, 240), cv::Scalar(20, 20, 20), -1);
                break;
            case Ground::Figures:
                img.setTo(cv::Scalar(20, 20, 20));
                cv::rectangle(img, cv::Rect(96, 80, 48, 80), c.colour, -1);
                break;
        }
        EXPECT_EQ(skinToned(img, thing), c.skin) << c.what;
        EXPECT_EQ(pieceOfASurface(img, thing), c.surface) << c.what;
    }
}

}  // namespace
}  // namespace levelmaker
