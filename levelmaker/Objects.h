#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Detail.h"

namespace levelmaker {

// A thing of the photo with an outline of its own (a fruit slice, a window, a hat), found by
// segmenting the picture; every change acts on one.
struct SceneObject {
    Detail cut;
    double contrast = 0;   // mean CIELAB difference between the object and the ring round it
    double chroma = 0;     // mean CIELAB chroma of the object (how coloured it is)
    double ownColour = 0;  // CIELAB a-b distance from the ring round it: a colour of its own
    // Mean CIELAB distance of the ring's pixels from the ring's mean colour: low when the object stands
    // on one ground (a cup on a cloth), high when the ring is a mix of other things (a patch of a hen's
    // feathers, grass between legs), where a changed "object" is likelier a piece of something.
    double groundSpread = 0;
    double solidity = 0;       // area over its convex hull's: 1 for a convex thing
    double edgeCover = 0;      // share of its outline on an edge of the picture: near 1 for a closed outline
    double colourSpread = 0;   // CIELAB a-b deviation inside: low for a thing of one colour
    double texture = 0;        // lightness off its fine blur inside: high for grass, stone, foliage
    bool skin = false;         // of skin's colour: a face, a hand, which no change cuts from its person
    bool seenThrough = false;  // its colour fills a far larger stretch running off the picture (sky, water)
    bool part = false;         // a detail of a larger object (a window of a facade, a button of a coat)
    bool refined = false;      // the outline has been tightened by GrabCut already
    // How much it looks like a whole thing of its own, 0..1 (the likeliest of the picture 1); 0 where
    // the segment finder found it, which does not judge that.
    double firmness = 0;
    std::string colour;  // a word for its colour, for sheets and logs

    // "orange object 120x96 px at (512, 300)", "dark part 40x30 px at (...)".
    std::string describe() const;
};

// Every object of the picture that a change could act on, the most striking first: segments of a
// graph segmentation at three scales whose size suits a difference (about 3 % to 28 % of the width),
// that keep off the border, have body (solid, not a sliver) and stand out from their surroundings.
// Near-copies of one object found at several scales are kept once.
std::vector<SceneObject> findObjects(const cv::Mat& bgr);

// Tightens an object's outline with GrabCut seeded from its segment (inside probably it, a ring round
// it probably not, farther certainly not). Keeps the segment when the cut strays far from it.
void refineOutline(const cv::Mat& bgr, SceneObject& object);

// A word for a CIELAB colour ("dark red", "white"), for sheets and logs.
std::string colourWord(const cv::Scalar& lab);

// Whether the picture is a black-and-white photograph (recolouring would only tint it).
bool isGreyPicture(const cv::Mat& bgr);

}  // namespace levelmaker
