#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

#include "levelmaker/Detail.h"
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
    // The point a Duplicate copies to the region's centre (another place of the same picture).
    cv::Point2f source;
    uint32_t seed = 1;
    // The object the change works on, when the caller has looked for it already; otherwise it is
    // looked for at the region's heart.
    bool detailKnown = false;
    std::optional<Detail> detail;
    // Whether a change the object cannot take (a copy without room) falls back to the region's
    // content as a whole; otherwise nothing is changed.
    bool textureFallback = true;
    // For a Duplicate, the object copied; looked for round `source` when the detail is not known.
    std::optional<Detail> sourceDetail;
};

// Applies one change: writes into `picture` inside the request's ellipse only, taking content from
// `original`, the unchanged picture. With an object in the region, recolouring, relighting, painting
// out and pasting follow its outline (a tight soft edge; a painted-out object is filled from its
// surroundings); otherwise, and for the moving kinds, the region's content changes as a whole,
// feathered towards its rim. `picture` and `original` are 8-bit BGR of one size.
void applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request);

// Whether a kind follows the outline of an object at the region's heart: recolouring, relighting,
// painting out and pasting do; moving kinds move the region's content as a whole.
bool worksOnObject(ChangeKind kind);

// For a picture with too few objects: whether a kind can be made on the region as a whole
// (recolouring or relighting wants at least a patch of a colour of its own).
bool suitsTexture(ChangeKind kind, const cv::Mat& original, const PixelEllipse& region);

// The pixels a change may touch: the ellipse's bounding box, clipped to the picture.
cv::Rect regionBounds(const PixelEllipse& region, cv::Size picture);

}  // namespace levelmaker
