#pragma once
// The length of each frame's game-time step and the pacing of frames in real time. A fixed step makes runs
// repeatable (headless default 1/30 s); otherwise the step is the wall-clock time since the last frame,
// clamped so that a stall (a dragged window, a debugger) does not throw the game a huge step.
#include <cstdint>

namespace eng {

struct FrameClockSettings {
    float fixedStep = 0;  // seconds per frame; 0 follows the wall clock
    float maxStep = 0.1f;
    bool pace = true;  // sleep to the target frame rate (windows); headless runs go flat out
};

class FrameClock {
  public:
    explicit FrameClock(const FrameClockSettings& settings = {});

    // The game-time step of the frame about to run.
    float NextStep(int targetFps);
    // Sleeps (never spins) until the next frame is due at targetFps; no sleep when pacing is off.
    void WaitForNextFrame(int targetFps);

    // Wall-clock seconds turned into a step: the fallback for a first frame, then clamped.
    static float ClampStep(double wallSeconds, float maxStep, int targetFps);

  private:
    FrameClockSettings settings_;
    uint64_t lastFrame_ = 0;
    uint64_t nextDue_ = 0;
};

}  // namespace eng
