#pragma once
// Game time advances by each frame's step (fixed in headless runs); real time is the wall clock since
// start, or follows game time when the engine runs on a fixed step so that runs stay repeatable.
#include <chrono>

namespace eng {

class Time {
  public:
    static float deltaTime() { return state().delta; }
    static float time() { return static_cast<float>(state().time); }
    // Full precision, for comparing due times over long runs.
    static double timeExact() { return state().time; }
    static float unscaledDeltaTime() { return state().delta; }
    static float realtimeSinceStartup();
    static long frameCount() { return state().frames; }

    // Driven by the engine's frame loop.
    static void Advance(float dt);
    static void Reset(bool fixedStep);

  private:
    // One run's: kept in the engine's context.
    struct State {
        float delta = 0;
        double time = 0;
        long frames = 0;
        bool fixedStep = true;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    };
    static State& state();
};

}  // namespace eng
