#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Fill.h"
#include "levelmaker/Gate.h"
#include "levelmaker/Geometry.h"
#include "levelmaker/Objects.h"

namespace levelmaker {

// Every change acts on one object of the photo, along its own outline.
enum class ChangeKind {
    Remove,    // the object is painted out from its surroundings
    Add,       // a copy of the object appears elsewhere in the picture
    Recolour,  // the object takes another hue
    Resize,    // the object grows or shrinks where it stands
    Mirror,    // the object is flipped left to right where it stands
    Move,      // the object stands a little way off
    Detail,    // a part of a larger object (a window, a stripe, a button) is painted out or recoloured
};

inline constexpr std::array<ChangeKind, 7> kAllChangeKinds = {
    ChangeKind::Remove, ChangeKind::Add,  ChangeKind::Recolour, ChangeKind::Resize,
    ChangeKind::Mirror, ChangeKind::Move, ChangeKind::Detail};

const char* changeName(ChangeKind kind);
std::optional<ChangeKind> changeFromName(const std::string& name);

struct ChangeRequest {
    ChangeKind kind = ChangeKind::Recolour;
    const SceneObject* object = nullptr;
    // Where the object's centre lands (Add, Move).
    cv::Point2f target;
    // 1 is a bold change, 0 a subtle one; harder levels ask for less.
    float strength = 1.0f;
    uint32_t seed = 1;
    // Recolouring would only tint a black-and-white photo.
    bool greyPicture = false;
    // A hand-chosen turn of hue (recolour, detail) or factor (resize); otherwise drawn from the seed.
    std::optional<float> hue;
    std::optional<double> scale;
    // Whether a recolour keeps each pixel's lightness and chroma and turns its CIELAB hue, so the thing
    // keeps its shading and the strength of its paint (otherwise its HSV hue turns).
    bool keepShade = false;
    // How far a place painted out reaches past the thing's outline, in pixels: a cut that hugs the
    // thing (the object finder's) leaves its fringe standing round the fill (a spire's crockets in the
    // sky) unless the hole takes it too.
    int holeGrow = 3;
    // How a place painted out is filled.
    FillWay fill = FillWay::Patch;
    // Whether the part of its old place a resized or mirrored thing no longer covers is reported in
    // `paintedOut`, for the gate's ghost and haze (a moved thing's always is).
    bool measureUncovered = false;
};

struct ChangeResult {
    bool ok = false;
    std::string why;  // when not ok
    cv::Rect window;  // the pixels the change may have written, in picture pixels
    GateReference reference;
    std::string note;  // what was done, e.g. "hue +120", "x1.35"
    // The place painted out that stays in sight (CV_8U over `window`; empty when nothing was): a removed
    // thing's or part's, or where a moved one stood.
    cv::Mat paintedOut;
};

// Applies one change to `picture`, taking content from `original`, the unchanged picture (8-bit BGR
// of one size). Writes only pixels that differ from `original`, inside the result's window.
ChangeResult applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request);

// Whether a kind can act on an object at all (a part takes the detail kind; a grey object or a
// black-and-white photo no recolouring).
bool suits(ChangeKind kind, const SceneObject& object, bool greyPicture);

// Whether a thing has the colour of skin in any light (a face under warm stage light, an arm in shade),
// more widely than the finders' own skin test: a face or a hand recoloured or painted out only looks
// maimed. Saturated or bright oranges (a lantern, a painted drum) are not skin.
bool skinToned(const cv::Mat& picture, const SceneObject& object);

// Whether the thing's colour goes on round it over far more than the thing itself: a stretch of floor
// between chair legs, sky through an arch, the wall between windows; or goes on past its outline on
// some side. Recoloured, such a piece of the surface looks like a stain, not a thing painted.
bool pieceOfASurface(const cv::Mat& picture, const SceneObject& object);

// Whether a thing stands free on one ground: every quarter of the ground round it within 12 ΔE of the
// whole ring. A thing between other things (a sheet held against a coat, a stretch of floor between
// legs) does not.
bool standsFree(const cv::Mat& picture, const SceneObject& object);

// Where a copy (Add) or the object itself (Move) could stand: on ground like the object's own, inside
// the picture, clear of `avoid` (areas taken, grown by their gap). Nothing when no place fits: when the
// ground there and under it stray from the object's own ground by more than `maxMismatch` (summed ΔE).
std::optional<cv::Point2f> placeFor(const cv::Mat& original, const SceneObject& object, ChangeKind kind,
                                    const std::vector<PixelEllipse>& avoid, std::mt19937& rng,
                                    double maxMismatch = 25.0);

// Places a copy (Add) or the object itself (Move) could stand, the likeliest first, at most `most` and
// each at least the object's size from the others: a copy anywhere in the picture at about the height
// it stands at (so its size still fits the view), a moved thing 0.7-1.2 of its size away; on ground
// whose colour and grain are nearest its own, nothing else under it, clear of `avoid`. None when no
// ground there is within `maxMismatch` (summed ΔE) of its own, or when the thing does not stand free
// (a quarter of the ground round it over 12 ΔE off the rest: it lies against other things).
std::vector<cv::Point2f> placesFor(const cv::Mat& original, const SceneObject& object, ChangeKind kind,
                                   const std::vector<PixelEllipse>& avoid, double maxMismatch, size_t most);

}  // namespace levelmaker
