#pragma once
// The two markers of one difference, one on each side.
#include "engine/core/Ref.h"

class Difference;

struct DifferencePair {
    eng::Ref<Difference> LeftDiff;
    eng::Ref<Difference> RightDiff;
};
