#pragma once
// Destroys its scene object once the particle emitter on it has played and every particle has died out.
// An emitter that never starts keeps its object.
#include "engine/core/Component.h"

class ParticleSystemAutoDestroy : public eng::Component {
  public:
    ENG_COMPONENT(ParticleSystemAutoDestroy)

    bool played = false;

  protected:
    void Awake() override { played = false; }
    void Update() override;
};
