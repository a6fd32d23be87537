#include "engine/platform/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int SanitizedFps(int fps) {
    // Zero or negative means "the platform's default": with vsync off that must still be a cap.
    return fps > 0 ? std::min(fps, 1000) : 60;
}

}  // namespace

FrameClock::FrameClock(const FrameClockSettings& settings) : settings_(settings) {}

float FrameClock::ClampStep(double wallSeconds, float maxStep, int targetFps) {
    if (wallSeconds <= 0) return 1.f / static_cast<float>(SanitizedFps(targetFps));
    return std::min(static_cast<float>(wallSeconds), maxStep);
}

float FrameClock::NextStep(int targetFps) {
    uint64_t now = SDL_GetPerformanceCounter();
    double wall = lastFrame_ ? Seconds(now - lastFrame_) : 0.0;
    lastFrame_ = now;
    if (settings_.fixedStep > 0) return settings_.fixedStep;
    return ClampStep(wall, settings_.maxStep, targetFps);
}

void FrameClock::WaitForNextFrame(int targetFps) {
    if (!settings_.pace) return;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t period = freq / static_cast<uint64_t>(SanitizedFps(targetFps));
    uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines follow each other by one period, so sleep rounding does not drift the rate; after a stall
    // longer than a frame the schedule restarts from now instead of rushing to catch up.
    if (nextDue_ == 0 || now > nextDue_ + period) nextDue_ = now;
    nextDue_ += period;
    if (now >= nextDue_) return;
    auto ms = static_cast<Uint32>((nextDue_ - now) * 1000 / freq);
    if (ms > 0) SDL_Delay(ms);
}

}  // namespace eng
