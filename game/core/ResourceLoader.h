#pragma once
// Level pictures: a byte resource holding a PNG or JPEG becomes a sprite over the whole picture, pivot
// in the middle, 200 pixels per scene unit. Each call loads afresh, except for level thumbnails, which
// every level card and preview shows again and again: each is loaded once per run. A JPEG stays its file
// until first drawn, and is then decoded straight into the device's copy (no CPU copy of its pixels).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

class ResourceLoader {
  public:
    static constexpr float kPixelsPerUnit = 200.f;
    // A level's pictures: "_A" the left one, "_B" the right one, "_T" its thumbnail.
    static constexpr const char* kLeftPicture = "_A";
    static constexpr const char* kRightPicture = "_B";
    static constexpr const char* kThumbnail = "_T";
    // The resource name of one of a level's pictures.
    static std::string LevelPictureName(const std::string& levelID, const char* suffix);
    // Twice the size levels are made in: larger pictures are refused with one line, before decoding.
    static constexpr int kMaxPictureSide = 2048;
    // Null, silently, when there is no such resource. Bytes that do not decode give a 2x2 placeholder
    // picture (the decoder logs which resource it was), and so does a picture above kMaxPictureSide.
    static std::shared_ptr<eng::Sprite> LoadSprite(const std::string& resourceName);
    // The level's thumbnail, shared; null when there is none.
    static std::shared_ptr<eng::Sprite> LoadThumbnail(const std::string& levelID);
};
