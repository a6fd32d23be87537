#pragma once
// A minimal particle emitter: after Play() it emits for `duration` seconds of game time, and each
// particle lives `lifetime` seconds. It draws nothing; it answers whether it is playing and whether any
// particle is still alive, which is what the game asks of a particle system.
#include "engine/core/Component.h"

class ParticleEmitter : public eng::Component {
  public:
    ENG_COMPONENT(ParticleEmitter)

    float duration = 1.f;
    float lifetime = 0.5f;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Playing, or particles emitted earlier have not died out yet.
    bool IsAlive() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool playing_ = false;
    bool emitted_ = false;
    double startedAt_ = 0;
    double lastEmission_ = 0;
};
