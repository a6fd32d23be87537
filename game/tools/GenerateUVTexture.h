#pragma once
// Writes a 1024 x 1024 test image once, on its first frame: red grows with x and green with y (row 0 at
// the bottom) in steps of 1/1024, blue 0, opaque. It goes to "UVTexture.png" in the folder above the
// game's data folder (the resources root), replacing the file there; `path` overrides that.
#include <string>

#include "engine/core/Component.h"
#include "engine/gfx/Image.h"

class GenerateUVTexture : public eng::Component {
  public:
    ENG_COMPONENT(GenerateUVTexture)

    static constexpr int kSize = 1024;

    std::string path;

    static eng::Image Make();
    // Where Start writes: `path`, or the resources root followed by "/../UVTexture.png".
    std::string Target() const;

  protected:
    void Start() override;
};
