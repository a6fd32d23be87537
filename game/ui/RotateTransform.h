#pragma once
// Spins its object about its own z axis at a constant rate (degrees per second of game time).
#include "engine/core/Component.h"

class RotateTransform : public eng::Component {
  public:
    ENG_COMPONENT(RotateTransform)

    float RotationSpeed = 0;

  protected:
    void Update() override;
};
