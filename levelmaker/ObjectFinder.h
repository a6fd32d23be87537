#pragma once

#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Objects.h"

namespace levelmaker {

// How a level's objects are found.
enum class Finder {
    // Segments of a graph segmentation that could be things (findObjects): what the shipped levels were
    // made with, kept so that their plan entries give the same pictures.
    Segments,
    // Whole, firm things of a busy photo (findFirmObjects), and fills that try a second way where the
    // first leaves a smudge.
    Objects,
};

const char* finderName(Finder finder);
std::optional<Finder> finderFromName(const std::string& name);

// Every whole thing of the picture a change could act on, the likeliest thing first: a window, a lamp,
// a sign, a bag, a boat, a bush, a statue. Proposals come from graph segmentations at several scales and
// from regions grown by colour, texture and fill (selective search) cut out by GrabCut; each is kept only
// when it has a closed outline of its own, a compact body, stands out from one ground and is not a
// slice of a surface (wall, sky, grass, foliage, water). `firmness` says how much it looks like a thing.
std::vector<SceneObject> findFirmObjects(const cv::Mat& bgr);

}  // namespace levelmaker
