#pragma once
// One registered tap: where on the panel (-1..+1 on both axes, +1 right and top) and which panel.
#include "engine/core/Math.h"

struct ZqClick {
    ZqClick(eng::Vec2 pos_, int source_) : pos(pos_), source(source_) {}
    eng::Vec2 pos;
    int source;
};
