/*
 * Moves difference areas between picture pixels and the level file's scene units, tests and draws
 * them as ellipses, and picks the square of a picture with the most detail. PixelEllipse is the
 * working form: toArea and toEllipse convert it by shifting the origin to the picture's centre,
 * flipping y and reversing the turn, so a change to one needs the mirrored change in the other.
 * coverPixels builds on radiusOf, insidePicture on halfExtent, and mostDetailedSquare on
 * detailMap. Nothing is kept between calls.
 */
#include "levelmaker/Geometry.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace levelmaker {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// Turns the offset from the centre into the ellipse's own axes, then divides by the semi-axes.
// With semiX 10 and no turn, a point 5 px to the right gives 0.5.
float PixelEllipse::radiusOf(cv::Point2f p) const {
    const float c = std::cos(angleDeg * kDegToRad);
    const float s = std::sin(angleDeg * kDegToRad);
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    // Screen-clockwise angle in y-down pixels is the usual rotation matrix.
    const float u = dx * c + dy * s;
    const float v = -dx * s + dy * c;
    // The floor avoids dividing by zero when an axis has no length.
    const float nu = u / std::max(semiX, 1e-3f);
    const float nv = v / std::max(semiY, 1e-3f);
    return std::sqrt(nu * nu + nv * nv);
}

// Projects both semi-axes on x and y; 30 by 10 turned 90 degrees gives (10, 30).
cv::Point2f PixelEllipse::halfExtent() const {
    const float c = std::cos(angleDeg * kDegToRad);
    const float s = std::sin(angleDeg * kDegToRad);
    return {std::sqrt(semiX * semiX * c * c + semiY * semiY * s * s),
            std::sqrt(semiX * semiX * s * s + semiY * semiY * c * c)};
}

cv::RotatedRect PixelEllipse::toRotatedRect() const {
    return cv::RotatedRect(centre, cv::Size2f(2 * semiX, 2 * semiY), angleDeg);
}

DifferenceArea toArea(const PixelEllipse& e, cv::Size picture) {
    DifferenceArea a;
    // In a 1024 px square, centre (712, 312) becomes (1, 1): 200 px right of the middle and 200 px
    // above it.
    a.position = {(e.centre.x - picture.width * 0.5f) / kPixelsPerUnit,
                  (picture.height * 0.5f - e.centre.y) / kPixelsPerUnit, 0.0f};
    a.scale = {2 * e.semiX / kPixelsPerUnit, 2 * e.semiY / kPixelsPerUnit, 1.0f};
    // y flips between pixels and the scene, so clockwise on screen is a negative z turn.
    float z = -e.angleDeg;
    while (z <= -180.0f) z += 360.0f;
    while (z > 180.0f) z -= 360.0f;
    // Negating an angle of 0 gives -0.0, which compares equal to 0 and is replaced here by plain
    // zero.
    a.rotation = {0.0f, 0.0f, z == 0.0f ? 0.0f : z};
    return a;
}

// Reads only x, y and the z turn. A mirrored (negative) scale counts by its size, and the angle is
// not brought into a fixed range.
PixelEllipse toEllipse(const DifferenceArea& a, cv::Size picture) {
    PixelEllipse e;
    e.centre = {picture.width * 0.5f + a.position[0] * kPixelsPerUnit,
                picture.height * 0.5f - a.position[1] * kPixelsPerUnit};
    e.semiX = std::abs(a.scale[0]) * kPixelsPerUnit * 0.5f;
    e.semiY = std::abs(a.scale[1]) * kPixelsPerUnit * 0.5f;
    e.angleDeg = -a.rotation[2];
    return e;
}

bool insidePicture(const PixelEllipse& e, cv::Size picture, float tolerancePx) {
    const cv::Point2f h = e.halfExtent();
    return e.centre.x - h.x >= -tolerancePx && e.centre.y - h.y >= -tolerancePx &&
           e.centre.x + h.x <= picture.width + tolerancePx &&
           e.centre.y + h.y <= picture.height + tolerancePx;
}

// Adds to what the mask already holds, so several ellipses can be gathered in one mask.
void drawEllipse(cv::Mat& mask, const PixelEllipse& e, float growPx) {
    PixelEllipse g = e;
    g.semiX += growPx;
    g.semiY += growPx;
    // Pixel centres sit at +0.5; OpenCV draws with integer centres, so shift by half a pixel.
    g.centre -= cv::Point2f(0.5f, 0.5f);
    cv::ellipse(mask, g.toRotatedRect(), cv::Scalar(255), cv::FILLED, cv::LINE_8);
}

PixelEllipse coverPixels(const PixelEllipse& shape, const std::vector<cv::Point>& pixels, float marginPx) {
    float s = 0;
    // Half a pixel's diagonal, so that the whole pixel and not only its centre is inside.
    constexpr float kHalfDiagonal = 0.7072f;
    // The largest radius is the factor that puts the farthest pixel centre on the edge. With no
    // pixels it stays 0, leaving just the half diagonal and the margin.
    for (const cv::Point& p : pixels) s = std::max(s, shape.radiusOf({p.x + 0.5f, p.y + 0.5f}));
    PixelEllipse e = shape;
    e.semiX = s * shape.semiX + kHalfDiagonal + marginPx;
    e.semiY = s * shape.semiY + kHalfDiagonal + marginPx;
    return e;
}

// Grey is scaled to 0..1 and Sobel is not normalised, so a straight black to white step reads 4.
cv::Mat detailMap(const cv::Mat& bgr) {
    cv::Mat grey, gx, gy, mag;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    grey.convertTo(grey, CV_32F, 1.0 / 255.0);
    cv::Sobel(grey, gx, CV_32F, 1, 0, 3);
    cv::Sobel(grey, gy, CV_32F, 0, 1, 3);
    cv::magnitude(gx, gy, mag);
    return mag;
}

cv::Rect mostDetailedSquare(const cv::Mat& bgr) {
    const int side = std::min(bgr.cols, bgr.rows);
    const bool wide = bgr.cols >= bgr.rows;
    const int slack = (wide ? bgr.cols : bgr.rows) - side;
    if (slack == 0) return {0, 0, side, side};
    // Work on a small copy: the choice needs the distribution of detail, not its fine print.
    const double shrink = std::min(1.0, 256.0 / side);
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    const cv::Mat detail = detailMap(small);
    cv::Mat profile;
    // Sums across the short side, leaving one total per position along the long side; a tall
    // picture's column is then transposed so one loop serves both.
    cv::reduce(detail, profile, wide ? 0 : 1, cv::REDUCE_SUM, CV_64F);
    if (!wide) profile = profile.t();
    const int n = profile.cols;
    // A 4000x3000 photo shrinks to 341x256, so the window is 256 wide and has 86 possible offsets.
    // The min guards against rounding making it wider than the profile.
    const int win = std::min(n, static_cast<int>(std::lround(side * shrink)));
    std::vector<double> prefix(n + 1, 0.0);
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + profile.at<double>(0, i);
    // Most detail wins; among (nearly) equal windows the one nearest the middle, so flat photos
    // keep the usual framing.
    const double total = prefix[n];
    int best = 0;
    double bestScore = -1;
    double bestDistance = 0;
    for (int i = 0; i + win <= n; ++i) {
        const double score = prefix[i + win] - prefix[i];
        const double distance = std::abs(i - (n - win) * 0.5);
        const bool clearlyMore = score > bestScore + 1e-3 * total;
        const bool tiedButNearer = score >= bestScore - 1e-3 * total && distance < bestDistance;
        if (bestScore < 0 || clearlyMore || tiedButNearer) {
            // Keeping the higher score on a tie stops a run of near ties from lowering the bar
            // step by step.
            bestScore = std::max(score, bestScore);
            best = i;
            bestDistance = distance;
        }
    }
    // Scaling back up can round past the last valid offset; the clamp keeps the square inside the
    // picture.
    const int offset = std::clamp(static_cast<int>(std::lround(best / shrink)), 0, slack);
    return wide ? cv::Rect(offset, 0, side, side) : cv::Rect(0, offset, side, side);
}

}  // namespace levelmaker
