#pragma once
// Destroys its scene object on request, for binding to an animation event or a UI control.
#include "engine/core/Component.h"

class DestroyMe : public eng::Component {
  public:
    ENG_COMPONENT(DestroyMe)
    void DestroyThis();
};
