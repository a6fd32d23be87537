#pragma once
// One staged element of a popup: what is animated, for how long, after which wait, and how (growing
// along x and/or y from zero, fading its UI image in). The opening writes the varied time and delay back,
// so the closing mirrors the same values.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class GameObject;
}

struct TweenElement {
    eng::Ref<eng::GameObject> PopupElement;
    float TweenTime = 0.25f;
    float Delay = 0;
    bool TweenScaleX = false;
    bool TweenScaleY = false;
    bool TweenAlpha = false;
};
