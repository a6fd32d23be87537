#pragma once
// The hint as no player misses it: a bright ring with a dark outline and a warm glow that pulses three
// times over the difference, on both pictures, then goes. Bright and dark edges together read on white,
// black and busy photos. It runs beside the marker's own short hint glow and ends long before the hint
// button has recharged; a find of the difference ends it at once. Its object starts inactive.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class HintBeacon : public eng::Component {
  public:
    ENG_COMPONENT(HintBeacon)

    static constexpr float kDuration = 2.4f;
    static constexpr float kPulse = 0.8f;
    // The ring is at least this wide in the world (side units), however small the difference.
    float minimumSize = 0.9f;
    // ... and this much larger than the difference's area.
    float margin = 1.35f;

    eng::Ref<eng::SpriteRenderer> ring;
    eng::Ref<eng::SpriteRenderer> glow;

    void Play();
    void Stop();
    bool Playing() const { return time_ >= 0; }

  protected:
    void Update() override;

  private:
    void Step(float dt);
    float time_ = -1;
    eng::Vec3 baseScale_{1, 1, 1};
};
