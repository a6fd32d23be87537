#pragma once
// The hint button: recharges for 15 seconds after the level opens and after each use, shows what is
// left of the recharge on a filled image, and when charged and clicked asks for a hint.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class UiImage;
}  // namespace eng

class HintButton : public eng::Component {
  public:
    ENG_COMPONENT(HintButton)

    static constexpr float timerDuration = 15;
    // The veil moves in steps of a fortieth of a turn, under three times a second over the recharge, not in
    // every frame: each change is a frame to draw and show.
    static constexpr int kVeilSteps = 40;

    eng::Ref<eng::UiImage> progressImage;  // fill 1 = just used, 0 = charged
    float progressStatus = 0;
    bool timerRunning = false;
    eng::Ref<eng::RectTransform> rectTransform;

    void OnClick();
    void StartTimer(float duration);

  protected:
    void Start() override;

  private:
    void Step(float v);
};
