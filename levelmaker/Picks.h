#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/Objects.h"

namespace levelmaker {

// A change a content maker chose by hand: "remove THAT grinder". Fractions of the photo as it is on
// disk (before any crop), like the avoid rectangles.
struct Pick {
    ChangeKind kind = ChangeKind::Remove;
    cv::Rect2f box;                 // round the object
    std::optional<cv::Point2f> to;  // where an added copy or a moved thing is centred
    std::optional<float> hue;       // recolour: the turn of hue, in degrees
    std::optional<double> scale;    // resize: the factor
};

// The same pick in the level's square picture, in its pixels.
struct PlacedPick {
    ChangeKind kind = ChangeKind::Remove;
    cv::Rect box;
    std::optional<cv::Point2f> to;
    std::optional<float> hue;
    std::optional<double> scale;
};

// The picks of a plan entry or a picks file (a JSON list). Throws std::runtime_error naming `where`,
// the level and the pick at fault.
std::vector<Pick> picksFromJson(const nlohmann::json& list, const std::string& where, const std::string& id);

// Maps picks into the square picture; `at` maps a photo fraction to square pixels.
std::vector<PlacedPick> placePicks(const std::vector<Pick>& picks, cv::Size square,
                                   const std::function<cv::Point2d(double, double)>& at);

// The objects a pick's box may hold, the likeliest first: GrabCut started from the rectangle, then
// with the box's middle held to the object, then on a tighter box; each the piece on the box's
// middle, refined as found objects are. Last comes the largest piece of the first cut where that lies
// off the middle. Empty (and `why` says so) when the box holds no thing standing out from its ground.
std::vector<SceneObject> objectsInBox(const cv::Mat& bgr, const cv::Rect& box, std::string* why);
// The likeliest of them.
std::optional<SceneObject> objectInBox(const cv::Mat& bgr, const cv::Rect& box, std::string* why);

// Whether an automatically found object overlaps a pick's box (it is then left to the pick).
bool overlapsPicks(const SceneObject& object, const std::vector<PlacedPick>& picks);

}  // namespace levelmaker
