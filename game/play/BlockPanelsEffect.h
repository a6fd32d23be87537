#pragma once
// The miss meter: every missed tap adds one, the meter drains over time, and a miss while it runs high
// blocks both panels for a moment (longer when it runs very high) by showing an overlay over them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class BlockPanelsEffect : public eng::Component {
  public:
    ENG_COMPONENT(BlockPanelsEffect)

    eng::Ref<eng::GameObject> BlockPanelsObject;
    float warningLevel = 3;
    float penaltyLevel = 6;
    float decaySpeed = 1;  // meter units per second

    float missMeter = 0;
    float penaltyTime = 0;  // seconds left of the current block
    bool panelsBlocked = false;

    void MissHandler(const std::string& e);

  protected:
    void Start() override;
    void Update() override;
};
