#pragma once
// Put on a found-count light: when a find lights it, the light shows empty for a moment and its fill
// grows from the centre with a slight overshoot. Lights restored for a resumed level skip it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
}

class LightFill : public eng::Component {
  public:
    ENG_COMPONENT(LightFill)

    static constexpr float kDuration = 0.28f;

    // Authored: the child image that grows, looking like the lit light.
    eng::Ref<eng::GameObject> fill;

    void Play();
    // The light number `index` (from 0) of the open level's indicator, when it has a LightFill.
    static void PlayOnLight(int index);

  private:
    eng::Sequence seq_;
};
