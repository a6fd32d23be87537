#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/ObjectCandidate.h"

namespace levelmaker {

// Where Debian's opencv-data keeps the frontal face cascade.
inline constexpr const char* kFaceCascade =
    "/usr/share/opencv4/haarcascades/haarcascade_frontalface_alt2.xml";

// The people of a photo, on the object finder's work copy of it.
struct PeopleFound {
    std::vector<ObjectCandidate> people;    // each person whole, head to feet (or to the lap, seated)
    std::vector<ObjectCandidate> garments;  // a top or coat of one clear colour, a part of its person
    std::vector<cv::Rect> faces;            // every face seen, whole person found or not
};

// Finds people in the picture (8-bit BGR): standing figures by their outline (OpenCV's HOG people
// detector, on the picture enlarged so that a person of 5 % of its width is found), seated or half-hidden
// ones by their face (the frontal face cascade at `faceCascade`; without it, by outline only, said once in
// a log line). Each is cut out by GrabCut from its box with the box's middle column held as the person,
// and kept only with a firm outline of a person's shape: taller than wide, a head narrower than the
// shoulders, not filling its box like a column or a pillar. Boxes and masks are in pixels of the picture
// scaled to `workWidth`.
PeopleFound findPeople(const cv::Mat& bgr, int workWidth, const std::string& faceCascade = kFaceCascade);

// The people standing in the given windows of a people detector (picture pixels; a figure about three
// quarters of a window's height, in its middle), cut, judged and measured as findPeople does.
PeopleFound peopleInWindows(const cv::Mat& bgr, int workWidth, const std::vector<cv::Rect>& windows);

// Merges the people into the object finder's candidates: any candidate holding the middle of a face
// seen is marked as skin (a face, or a thing with one in it: recoloured or cut, it maims a person), and
// each person is appended ranked above any candidate that is mostly a piece of it (a coat, a leg) or
// mostly it with more round it (the blob of a group), so that dropping near-copies keeps the person.
void mergePeople(std::vector<ObjectCandidate>& found, const PeopleFound& people);

}  // namespace levelmaker
