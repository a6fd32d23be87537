#pragma once
// All sprites of a picture resource. A picture "NAME" may come with "NAME.sheet" (JSON:
// {"pixelsPerUnit": 100, "sprites": [[x, y, w, h], ...]}, rectangles in pixels from the top-left) that
// cuts it into several sprites, in that order; without one the whole picture is the only sprite.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class SpriteSheet {
  public:
    static constexpr float kPixelsPerUnit = 100.f;

    // Empty, silently, when there is no such picture. A sheet that cannot be read is one log line and
    // gives no sprites; rectangles that leave the picture are one log line and null at their index.
    static std::vector<std::shared_ptr<eng::Sprite>> LoadAll(const std::string& resourceName);
};
