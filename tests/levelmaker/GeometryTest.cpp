#include <gtest/gtest.h>

#include "levelmaker/Geometry.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

TEST(LmSquareCrop, TakesTheDetailedEndOfAWidePicture) {
    // Flat grey with all the detail in the right-hand square.
    cv::Mat img(100, 300, CV_8UC3, cv::Scalar(128, 128, 128));
    testing::busyPicture(100, 100).copyTo(img(cv::Rect(200, 0, 100, 100)));
    const cv::Rect square = mostDetailedSquare(img);
    // Within a pixel or two: the edge between flat and busy is detail too.
    EXPECT_NEAR(square.x, 200, 2);
    EXPECT_EQ(square.size(), cv::Size(100, 100));
}

TEST(LmSquareCrop, TakesTheDetailedEndOfATallPicture) {
    cv::Mat img(300, 100, CV_8UC3, cv::Scalar(128, 128, 128));
    testing::busyPicture(100, 100).copyTo(img(cv::Rect(0, 0, 100, 100)));
    const cv::Rect square = mostDetailedSquare(img);
    EXPECT_EQ(square.x, 0);
    EXPECT_NEAR(square.y, 0, 2);
    EXPECT_EQ(square.size(), cv::Size(100, 100));
}

TEST(LmSquareCrop, KeepsTheMiddleOfAPictureWithoutDetail) {
    const cv::Mat flat(100, 300, CV_8UC3, cv::Scalar(90, 100, 110));
    EXPECT_EQ(mostDetailedSquare(flat), cv::Rect(100, 0, 100, 100));
}

struct AreaCase {
    const char* name;
    PixelEllipse pixels;
    DifferenceArea scene;
};

// A 1024 px picture is 5.12 units wide; areas are relative to its centre with y up.
TEST(LmAreaGeometry, PixelsAndSceneUnitsCorrespond) {
    const cv::Size picture(1024, 1024);
    const AreaCase cases[] = {
        {"centre", {{512, 512}, 100, 50, 0}, {{0, 0, 0}, {1, 0.5f, 1}, {0, 0, 0}}},
        {"right and up", {{712, 312}, 50, 50, 0}, {{1, 1, 0}, {0.5f, 0.5f, 1}, {0, 0, 0}}},
        {"left and down", {{212, 912}, 20, 40, 0}, {{-1.5f, -2, 0}, {0.2f, 0.4f, 1}, {0, 0, 0}}},
        // Clockwise on screen (y down) is a negative turn in the scene (y up).
        {"turned", {{512, 512}, 100, 50, 30}, {{0, 0, 0}, {1, 0.5f, 1}, {0, 0, -30}}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DifferenceArea a = toArea(c.pixels, picture);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.position[i], c.scene.position[i], 1e-5);
            EXPECT_NEAR(a.scale[i], c.scene.scale[i], 1e-5);
            EXPECT_NEAR(a.rotation[i], c.scene.rotation[i], 1e-4);
        }
        const PixelEllipse back = toEllipse(a, picture);
        EXPECT_NEAR(back.centre.x, c.pixels.centre.x, 1e-3);
        EXPECT_NEAR(back.centre.y, c.pixels.centre.y, 1e-3);
        EXPECT_NEAR(back.semiX, c.pixels.semiX, 1e-3);
        EXPECT_NEAR(back.semiY, c.pixels.semiY, 1e-3);
        EXPECT_NEAR(back.angleDeg, c.pixels.angleDeg, 1e-3);
    }
}

TEST(LmAreaGeometry, TurnedEllipseContainsAlongItsOwnAxes) {
    // Long axis turned 90 degrees: it now runs down the picture.
    const PixelEllipse e{{100, 100}, 40, 10, 90};
    EXPECT_TRUE(e.contains({100, 135}));
    EXPECT_FALSE(e.contains({135, 100}));
    EXPECT_NEAR(e.halfExtent().x, 10, 1e-3);
    EXPECT_NEAR(e.halfExtent().y, 40, 1e-3);
}

TEST(LmAreaGeometry, InsidePictureUsesTheTurnedExtent) {
    const cv::Size picture(200, 200);
    EXPECT_TRUE(insidePicture({{100, 100}, 90, 20, 0}, picture));
    EXPECT_FALSE(insidePicture({{30, 100}, 40, 20, 0}, picture));
    EXPECT_TRUE(insidePicture({{30, 100}, 40, 20, 90}, picture));
}

TEST(LmAreaGeometry, CoverPixelsHoldsEveryPixelWithItsMargin) {
    const PixelEllipse shape{{50, 50}, 10, 5, 20};
    const std::vector<cv::Point> pixels = {{50, 50}, {70, 52}, {45, 40}, {30, 60}};
    const PixelEllipse e = coverPixels(shape, pixels, 3.0f);
    for (const cv::Point& p : pixels)
        for (float dx : {0.0f, 1.0f})
            for (float dy : {0.0f, 1.0f}) EXPECT_TRUE(e.contains({p.x + dx, p.y + dy}));
    // The shape's proportions and angle are kept; only its size grows.
    EXPECT_NEAR((e.semiX - 3.0f - 0.7072f) / (e.semiY - 3.0f - 0.7072f), 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(e.angleDeg, 20.0f);
}

}  // namespace
}  // namespace levelmaker
