#pragma once
// An authoring asset: an ordered list of colours. The running game reads none.
#include <vector>

#include "engine/core/Math.h"

class ColorPalette {
  public:
    std::vector<eng::Color> colors;
    int Count() const { return static_cast<int>(colors.size()); }
};
