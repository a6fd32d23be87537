#pragma once
// Keyboard state the game reads: which keys were released this frame. The platform feeds it.
#include <set>

#include "engine/core/EngineContext.h"

namespace eng {

enum class Key { Escape, C, Other };

class Input {
  public:
    static bool GetKeyUp(Key k) { return up().count(k) > 0; }
    static void ReleaseKey(Key k) { up().insert(k); }
    // Called at the end of every frame.
    static void EndFrame() { up().clear(); }

  private:
    static std::set<Key>& up() { return EngineState<std::set<Key>>(); }
};

}  // namespace eng
