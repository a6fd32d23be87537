#pragma once
// Where one difference of a level lies: the local placement of its marker on either picture, in scene
// units relative to the picture's centre (y up), rotation as Euler angles in degrees.
#include "engine/core/Math.h"

struct DifferenceArea {
    eng::Vec3 position;
    eng::Vec3 scale{1, 1, 1};
    eng::Vec3 rotation;

    DifferenceArea() = default;
    DifferenceArea(eng::Vec3 position_, eng::Vec3 scale_, eng::Vec3 rotation_)
        : position(position_), scale(scale_), rotation(rotation_) {}
};
