/*
 * Moves one run's clock forward and resets it.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/EngineContext.h"

namespace eng {

Time::State& Time::state() {
    return EngineState<State>();
}

float Time::realtimeSinceStartup() {
    const State& s = state();
    // On a fixed step the steady clock is never read, so equal steps give equal readings.
    if (s.fixedStep) return static_cast<float>(s.time);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - s.start).count();
}

void Time::Advance(float dt) {
    State& s = state();
    s.delta = dt;
    s.time += dt;
    ++s.frames;
}

void Time::Reset(bool fixedStep) {
    // A fresh State also restarts the wall clock's origin.
    state() = State{};
    state().fixedStep = fixedStep;
}

}  // namespace eng
