#pragma once
// Draws the particles of the ParticleEmitter on the same object as small sprites: when the emitter
// plays, `count` particles leave the centre in a ring of directions, slow down, shrink and fade over the
// emitter's lifetime. Directions are spread evenly with a fixed jitter, so a burst looks the same in
// every run and draws nothing from the game's random generator.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng
class ParticleEmitter;

class ParticleSprites : public eng::Component {
  public:
    ENG_COMPONENT(ParticleSprites)

    std::shared_ptr<eng::Sprite> sprite;
    std::vector<eng::Color> colors{eng::Color::White()};
    int count = 14;
    // Distance travelled over a particle's life, in world units, and the size at birth.
    float reach = 0.6f;
    float size = 0.12f;
    // Where particles start, as a part of their reach (0 = the centre).
    float start = 0.25f;
    int sortingOrder = 12;

  protected:
    void Update() override;

  private:
    void Spawn();

    struct Particle {
        eng::Ref<eng::SpriteRenderer> renderer;
        eng::Vec3 direction;
        float reach;
        float size;
    };
    std::vector<Particle> particles_;
    bool spawned_ = false;
    double bornAt_ = 0;
};
