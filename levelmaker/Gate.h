#pragma once

#include <string>

#include <opencv2/core.hpp>

namespace levelmaker {

// What the photo offers where a change lands, measured on the unchanged picture: the B side of a good
// edit looks like this. For a removal it is the surroundings the hole is filled from; for a recoloured
// object the object itself; for a pasted, moved, resized or mirrored object the object where it stood.
struct GateReference {
    // How far the outline a change's border may make stands above the gradient beside it (1: not at all,
    // as inside a texture; well above 1 along a real object's edge).
    double outline = 0;
    double fine = 0;     // mean fine detail (|Laplacian| of lightness) inside
    double texture = 0;  // mean texture (lightness off its 2.5 px blur) inside
};

// How a change looks next to the photo round it, measured on the decoded pictures.
struct GateMeasure {
    // How far the change's border stands out as an edge in B, over how far the reference outline does
    // in A: a seam (a rim cutting through texture, a fill that does not meet its surroundings) scores
    // high; an object's own outline, moved or recoloured with it, near 1.
    double seam = 0;
    // Fine detail inside the change in B over the reference's: a smear or a blurred blob scores low.
    double soft = 1;
    // Texture inside the change in B over the reference's: a flat stamped patch scores low.
    double flat = 1;
    // How wide the change fades out round its plainly changed part, over 7 px: a feathered halo
    // scores near 1, an edit with a crisp outline near 0.
    double halo = 0;
    // Where a place is painted out: how much of the thing taken away still shows in its fill (CIE76
    // ΔE): the thing's own difference from the ground round it (the ground's smooth surface, fitted to
    // the ring round the place), times the share of it the fill keeps. A lamp's glow left in a sky, a
    // window's blue in the wall it was moved off, a disc's rim on a plate. Below 0 where nothing was
    // painted out.
    double ghost = -1;
    // Where that ground is smooth (a sky, a plain wall in soft light): how far the fill strays from
    // its surface (ΔE, the 90th percentile), a haze the soft and flat measures cannot see there; below
    // 0 where the ground is not smooth.
    double haze = -1;
};

struct GateRules {
    double maxSeam = 1.45;
    double minSoft = 0.45;
    double minFlat = 0.4;
    double maxHalo = 0.45;
    // Softness and flatness only count where the reference has detail to lose.
    double minReferenceFine = 2.5;
    double minReferenceTexture = 2.0;
    // Gradients beside a border weaker than this (CIELAB units per pixel) count as this, so a faint
    // edge on a plain sky is no seam.
    double outlineFloor = 2.0;
    double maxGhost = 7.0;
    double maxHaze = 8.0;
    // Ground counts as smooth where a quadratic surface fits it this closely (RMS ΔE).
    double maxSmoothGround = 2.5;
};

// Measures the reference over `interior` and `outline` (CV_8U masks of `bgr`'s size).
GateReference referenceOf(const cv::Mat& bgr, const cv::Mat& interior, const cv::Mat& outline);

// Measures a change between two pictures (windows of one size) against its reference.
GateMeasure measureGate(const cv::Mat& bgrA, const cv::Mat& bgrB, const GateReference& reference,
                        const GateRules& rules = {});

// How the fill of a place painted out of `bgrA` into `bgrB` shows against the ground round it
// (`hole`, `ground`: CV_8U masks of the pictures' size): GateMeasure's ghost and haze.
struct FillLook {
    double ghost = -1;
    double haze = -1;
};
FillLook lookOfFill(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& hole, const cv::Mat& ground,
                    const GateRules& rules = {});

// True when the change looks like an edit of the photo; otherwise `why` says what gives it away.
bool passesGate(const GateMeasure& m, const GateReference& reference, const GateRules& rules,
                std::string* why = nullptr);

// "seam 1.2 soft 0.9 flat 1.0 halo 0.05", for sheets and logs.
std::string describeGate(const GateMeasure& m);

}  // namespace levelmaker
