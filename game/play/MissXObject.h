#pragma once
// The cross left where a tap hit nothing: it pops up, stays a moment, shrinks away and removes itself.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class MissXObject : public eng::Component {
  public:
    ENG_COMPONENT(MissXObject)

    eng::Sequence seq;
    bool isDestroyed = false;

  protected:
    void Start() override;
    void OnDestroy() override { isDestroyed = true; }
};
