#pragma once
// Destroys its scene object in the first tick in which the object has no children left.
#include "engine/core/Component.h"

class DestroyIfNoChildren : public eng::Component {
  public:
    ENG_COMPONENT(DestroyIfNoChildren)

  protected:
    void Update() override;
};
