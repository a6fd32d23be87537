#pragma once
// The loading popup's two-phase mask (first covers the screen, then uncovers the new scene).
#include "engine/core/Component.h"

class MaskedLoadingTransition : public eng::Component {
  public:
    ENG_COMPONENT(MaskedLoadingTransition)
    float transitionTime = 0.5f;
};
