#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>

namespace levelmaker {

// Scene units per picture pixel are fixed by the game's sprites.
inline constexpr float kPixelsPerUnit = 200.0f;

// One difference area as the level file stores it: the marker's local transform relative to the
// picture's centre, in scene units, y up. The marker's collider is one unit wide and high, so
// scale x and y are the area's width and height and rotation z turns it (degrees, anticlockwise).
struct DifferenceArea {
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 3> rotation{0, 0, 0};
};

// The same area in picture pixels (y down): an ellipse inscribed in the marker's box, so that it
// lies inside the collider whether the marker template uses an ellipse or a box.
struct PixelEllipse {
    cv::Point2f centre;
    float semiX = 0;     // half the extent along the ellipse's own x axis
    float semiY = 0;     // half the extent along its own y axis
    float angleDeg = 0;  // clockwise on screen, as OpenCV's RotatedRect

    // Normalised radius of a point: <= 1 inside.
    float radiusOf(cv::Point2f p) const;
    bool contains(cv::Point2f p) const { return radiusOf(p) <= 1.0f; }
    // Half the axis-aligned extent of the ellipse.
    cv::Point2f halfExtent() const;
    cv::RotatedRect toRotatedRect() const;
};

DifferenceArea toArea(const PixelEllipse& e, cv::Size picture);
PixelEllipse toEllipse(const DifferenceArea& a, cv::Size picture);

// True when the ellipse lies inside the picture, allowing `tolerancePx`.
bool insidePicture(const PixelEllipse& e, cv::Size picture, float tolerancePx = 1.0f);

// Filled mask (CV_8U, 255 inside) of an ellipse, drawn generously by `growPx` so rasterising never
// cuts off pixels that the exact ellipse contains.
void drawEllipse(cv::Mat& mask, const PixelEllipse& e, float growPx = 0.0f);

// The smallest ellipse of `shape`'s centre, proportions and angle that holds every pixel of `pixels`
// (whole pixels, not just their centres), grown by `marginPx` on each axis.
PixelEllipse coverPixels(const PixelEllipse& shape, const std::vector<cv::Point>& pixels, float marginPx);

// The most detailed square of a picture: side = the shorter side, slid along the longer one to
// the offset where the detail (mean gradient energy) is largest.
cv::Rect mostDetailedSquare(const cv::Mat& bgr);

// Gradient energy of a picture (CV_32F, same size), the base of every "can a change be seen here" map.
cv::Mat detailMap(const cv::Mat& bgr);

}  // namespace levelmaker
