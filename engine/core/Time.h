#pragma once
// Game time advances by each frame's step (fixed in headless runs); real time is the wall clock since
// start, or follows game time when the engine runs on a fixed step so that runs stay repeatable.
namespace eng {

class Time {
  public:
    static float deltaTime() { return delta_; }
    static float time() { return static_cast<float>(time_); }
    // Full precision, for comparing due times over long runs.
    static double timeExact() { return time_; }
    static float unscaledDeltaTime() { return delta_; }
    static float realtimeSinceStartup();
    static long frameCount() { return frames_; }

    // Driven by the engine's frame loop.
    static void Advance(float dt);
    static void Reset(bool fixedStep);

  private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline long frames_ = 0;
    static inline bool fixedStep_ = true;
};

}  // namespace eng
