#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

enum class ChangeKind {
    Remove,      // an object is painted out from its surroundings
    Recolour,    // hues turn
    Mirror,      // the detail is flipped about the region's axis
    Duplicate,   // a detail from elsewhere in the picture is copied here
    Shift,       // the detail moves a little
    Brightness,  // lighter or darker
    Resize,      // the detail grows or shrinks
    Rotate,      // the detail turns
};

inline constexpr std::array<ChangeKind, 8> kAllChangeKinds = {
    ChangeKind::Remove, ChangeKind::Recolour,   ChangeKind::Mirror, ChangeKind::Duplicate,
    ChangeKind::Shift,  ChangeKind::Brightness, ChangeKind::Resize, ChangeKind::Rotate};

const char* changeName(ChangeKind kind);
std::optional<ChangeKind> changeFromName(const std::string& name);

struct ChangeRequest {
    ChangeKind kind = ChangeKind::Recolour;
    PixelEllipse region;
    // 1 is a bold change, 0 a subtle one; harder levels ask for less.
    float strength = 1.0f;
    // Centre of the detail a Duplicate copies (another place of the same picture).
    cv::Point2f source;
    uint32_t seed = 1;
};

// Applies one change: writes into `picture` inside the request's ellipse only (feathered towards
// its rim), taking content from `original`, the unchanged picture. `picture` and `original` are
// 8-bit BGR of one size.
void applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request);

// Whether a kind of change makes sense in a region: recolouring or relighting a plain patch only
// paints a disc, so those two want a detail with an outline of its own inside the region.
bool suits(ChangeKind kind, const cv::Mat& original, const PixelEllipse& region);

// The pixels a change may touch: the ellipse's bounding box, clipped to the picture.
cv::Rect regionBounds(const PixelEllipse& region, cv::Size picture);

}  // namespace levelmaker
