#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/Content.h"
#include "levelmaker/Fairness.h"
#include "levelmaker/Gate.h"
#include "levelmaker/Geometry.h"
#include "levelmaker/ObjectFinder.h"
#include "levelmaker/Picks.h"

namespace levelmaker {

// A photo that cannot become the level asked for; the message names the photo and says why.
class GenerateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct GenerateOptions {
    std::filesystem::path photo;
    std::string id;
    int differences = 7;
    int size = 1024;
    uint32_t seed = 1;
    std::string author;
    std::string licence = "Licensed under CC BY Licence. Photo edited and altered.";
    // -0.6 (huge, bold changes) .. 1 (small, subtle ones).
    float hardness = 0.5f;
    // The square of the photo to use (x, y, side in its pixels); empty: the most detailed square of the
    // full short side.
    cv::Rect crop;
    // Allows photos smaller than `size` to be enlarged.
    bool upscale = false;
    // Places no change may touch, as fractions of the source photo (x0, y0, x1, y1): a reviewer's
    // answer to a change that looked wrong there.
    std::vector<cv::Rect2f> avoid;
    // The same places in the level's square picture, in its pixels (generateLevel fills these in from
    // `avoid`; a caller of generateFromPicture may give them directly).
    std::vector<cv::Rect> avoidPixels;
    // Changes chosen by hand, made first (fractions of the photo, like `avoid`), and the same in the
    // square picture (generateLevel fills these in; a caller of generateFromPicture may give them).
    std::vector<Pick> picks;
    std::vector<PlacedPick> placedPicks;
    // How the objects are found. The shipped levels keep the segment finder their entries were made
    // with; `generate` and plan entries that ask for it use the object finder.
    Finder finder = Finder::Segments;
    int quality = 90;
    int thumbnailSize = 256;
    // The kinds of change to mix; empty means all of them.
    std::vector<ChangeKind> kinds;
    FairnessRules rules;
    GateRules gate;
};

struct GeneratedChange {
    ChangeKind kind;
    PixelEllipse area;
    ChangeMeasure measure;
    GateMeasure gate;
    std::string object;  // the object it acted on, as SceneObject::describe() says
    std::string note;    // what was done to it
    int pick = 0;        // the hand-chosen pick it came from (1 for the first), 0 when found automatically
};

// "recolour", for logs.
std::string describeChange(const GeneratedChange& change);
// "3 recolour: orange object 120x96 px at (512, 300), hue +120; dE 31 coarse 14; seam 1.1 ...", for sheets.
std::string describeChangeInFull(const GeneratedChange& change, int number);

struct GeneratedLevel {
    LevelData level;
    cv::Rect crop;     // the square taken from the photo, in its pixels
    cv::Mat pictureA;  // decoded, as the game shows them
    cv::Mat pictureB;
    std::string jpegA, jpegB, jpegT;
    std::vector<GeneratedChange> changes;
    // One line per pick refused, naming the level, the pick and why.
    std::vector<std::string> refusedPicks;
};

// Crops the most detailed square of `photo` and scales it to `size`; throws GenerateError when the
// photo is too small (and enlarging is not allowed).
cv::Mat squarePicture(const cv::Mat& photo, int size, bool upscale, const std::string& name,
                      cv::Rect* crop = nullptr);

// Makes a level from a picture already square and of its final size.
GeneratedLevel generateFromPicture(const cv::Mat& square, const GenerateOptions& options);
// One line per change, for the preview sheet.
std::vector<std::string> changeNotes(const GeneratedLevel& level);

// Reads, crops and scales the photo, then makes the level. Throws GenerateError.
GeneratedLevel generateLevel(const GenerateOptions& options);

// Writes the pictures and the level file under `assets`; all of them or none.
void writeLevel(const GeneratedLevel& level, const AssetPaths& assets);

// Thumbnail bytes (JPEG) of a picture.
std::string makeThumbnail(const cv::Mat& picture, int size);

// Rounded sum of the changes' difficulties.
float levelDifficulty(const std::vector<ChangeMeasure>& measures, int pictureWidth);

}  // namespace levelmaker
