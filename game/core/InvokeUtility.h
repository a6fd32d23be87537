#pragma once
// The game's delayed actions: run something once a little later, owned by a host component. The action
// runs at the earliest in the next frame, never inside the call, and is dropped without notice when the
// host's scene object is destroyed or deactivated first. There is no handle and no cancelling.
#include <functional>

#include "engine/core/Component.h"

class InvokeUtility {
  public:
    static void Invoke(eng::Component& mb, std::function<void()> f, float delay);
};
