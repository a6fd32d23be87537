#pragma once
// The level bank's index entry: a level and the id of the pack that holds it ("TUTORIAL" for a
// tutorial level).
#include <memory>
#include <string>

#include "game/content/QVRLevel.h"

struct QVRLevelPlus {
    std::string packID;
    std::shared_ptr<QVRLevel> level;
};
