#pragma once
// Lets an object drift between random nearby places and sizes around authored base values: it moves
// towards its target at a capped speed and draws a new target when it arrives or when the target's time
// is up (about 1 / wigsPerSecond, varied by timeVariation either way).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WiggleTransform : public eng::Component {
  public:
    ENG_COMPONENT(WiggleTransform)

    float baseX = 0, baseY = 0, baseZ = 0;
    float baseScale = 1;
    float wigsPerSecond = 1;
    float postitionVariationX = 30, postitionVariationY = 30, postitionVariationZ = 0;
    float scaleVariation = 0.2f;
    float positionAdjustSpeed = 10;
    float scaleAdjustSpeed = 0.1f;

    eng::Vec3 destLocalPosition() const { return destLocalPosition_; }
    eng::Vec3 destLocalScale() const { return destLocalScale_; }
    float nextCoordsTime() const { return nextCoordsTime_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void NewTarget();

    float timeVariation_ = 0.2f;
    float timeToWig_ = 1;
    eng::Vec3 destLocalPosition_{};
    eng::Vec3 destLocalScale_{1, 1, 1};
    float nextCoordsTime_ = 0;
};
