/*
 * Turns the object about its z axis by RotationSpeed per second of game time, independent of frame
 * rate.
 */
#include "game/ui/RotateTransform.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateTransform::Update() {
    transform().localEulerAngles.z += eng::Time::deltaTime() * RotationSpeed;
}
