#pragma once
// Delayed actions: an action runs once after a delay, at the earliest in the next frame's delayed-action
// stage, and is dropped if its host component's object is destroyed or deactivated before then.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Scheduler {
  public:
    static void Schedule(Component& host, float delay, std::function<void()> action);
    // The delayed-action stage of the frame.
    static void Run();
    static void Clear();
    static size_t PendingCount();
    // Game time at which the earliest pending action falls due; infinity when none is pending.
    static double NextDue();

  private:
    struct Entry {
        Ref<Component> host;
        double due;
        long seq;
        long frame;
        std::function<void()> action;
    };
    struct State;
    static std::vector<Entry>& entries();
    static State& state();
};

}  // namespace eng
