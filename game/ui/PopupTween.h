#pragma once
// Stages the opening of a popup as soon as it is created (every element grows out of a zero scale
// and/or fades in, each after its own delay) and, on CloseAll, the mirror-image closing, after which the
// whole popup is destroyed. Closing is timed from M, the latest end of any element's opening: the element
// that finished opening last starts closing first, and the popup goes exactly M seconds after CloseAll.
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/TweenElement.h"

class PopupTween : public eng::Component {
  public:
    ENG_COMPONENT(PopupTween)

    bool randomizeTime = false;
    float timeDelta = 0;
    bool randomizeDelay = false;
    float delayDelta = 0;
    std::vector<TweenElement> TweenElements;

    void CloseAll();
    // M: the largest TweenTime + Delay over the elements, 0 without elements.
    float ClosingTime() const;

  protected:
    void Awake() override;
};
