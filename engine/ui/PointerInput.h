#pragma once
// Raw pointer input as the platform hands it to the event system, in screen pixels (origin bottom-left,
// y up). The mouse's left button is pointer -1 (right -2, middle -3); touch fingers carry their own
// small ids, 0 upwards.
#include "engine/core/Math.h"

namespace eng {

struct PointerInput {
    enum class Phase { Down, Move, Up, Cancel };
    int id = -1;
    Phase phase = Phase::Down;
    Vec2 position;
};

struct ScrollInput {
    Vec2 position;
    float amount = 0;  // positive away from the user
};

}  // namespace eng
