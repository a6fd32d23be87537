#include "engine/core/Time.h"

#include <chrono>

namespace eng {
namespace {
std::chrono::steady_clock::time_point& startClock() {
    static auto t = std::chrono::steady_clock::now();
    return t;
}
}  // namespace

float Time::realtimeSinceStartup() {
    if (fixedStep_) return static_cast<float>(time_);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startClock()).count();
}

void Time::Advance(float dt) {
    delta_ = dt;
    time_ += dt;
    ++frames_;
}

void Time::Reset(bool fixedStep) {
    delta_ = 0;
    time_ = 0;
    frames_ = 0;
    fixedStep_ = fixedStep;
    startClock() = std::chrono::steady_clock::now();
}

}  // namespace eng
