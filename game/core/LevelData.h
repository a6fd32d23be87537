#pragma once
// A marker component with no data and no behaviour; authored scenes may carry it.
#include "engine/core/Component.h"

class LevelData : public eng::Component {
  public:
    ENG_COMPONENT(LevelData)
};
