#pragma once
// One tween of a UI element: after `delay`, the element jumps to `startingValue` and tweens back to the
// value it held when the run began (its scale, or its anchored position). With `loop` the run repeats,
// delay included, each time it ends: a saw-tooth, not a ping-pong.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/ui/UITweenType.h"

class UITween : public eng::Component {
  public:
    ENG_COMPONENT(UITween)

    bool autoStart = true;
    bool loop = false;
    UITweenType tweenType = UITweenType::Scale;
    float tweenTime = 0.3f;
    float delay = 0;
    eng::Ease easeType = eng::Ease::Linear;
    eng::Vec3 startingValue;
    bool isDestroyed = false;

    void RestartTween() { SetupTween(tweenType); }
    void SetDelay(float d) { delay = d; }
    void DeleteMe();
    void SetupTween(UITweenType type);

  protected:
    void Start() override;
    void OnDestroy() override { isDestroyed = true; }
};
