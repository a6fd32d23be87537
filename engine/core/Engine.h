#pragma once
// The frame loop. One frame, in this order:
//   1. Input      platform events, then pointer dispatch through the event system
//   2. Start      first-frame calls of components that became active since the last frame
//   3. Update     per-frame ticks
//   4. Delayed    delayed actions that fell due
//   5. Tweens     tween steps
//   6. LateUpdate late ticks
//   7. Render     cameras, then the UI, then presentation
//   8. Destroy    destruction requested during the frame is carried out
//   9. Scenes     a pending scene load that is ready and allowed replaces the active scene
// Modules outside the core (input, tweens, rendering) plug into their stage with AddStageHook.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class EngineContext;

// Shutdown hooks run once when the engine shuts down, before the scenes are unloaded.
enum class FrameStage { Input, Tweens, Render, EndOfFrame, Shutdown };

struct EngineSettings {
    bool fixedStep = true;
    uint64_t seed = 12345;
    std::string prefsPath;   // empty: no file (tests)
    std::string assetsRoot;  // empty: the default root
};

// An engine owns the state of its run (EngineContext): made fresh when it starts, gone when it ends. Its
// frames run in its own context; calls between frames reach the engine made (or made current) last.
class Engine {
  public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Hooks run by ascending order, then registration, within their stage; the handle removes one.
    // Render order: world cameras 100, UI canvases 200, debug overlays 300, presentation 900.
    static int AddStageHook(FrameStage stage, std::function<void()> hook, int order = 0);
    static void RemoveStageHook(int handle);

    // Advances game time by dt and runs one frame.
    void RunFrame(float dt);
    // Runs frames of a fixed step until the given game time has passed (tests).
    void RunFor(float seconds, float dt = 1.f / 30.f);
    void RunFrames(int frames, float dt = 1.f / 30.f);
    // Unloads every scene and writes pending preferences.
    void Shutdown();
    // Makes calls between frames reach this engine's state (with two engines in one process).
    void MakeCurrent();

  private:
    std::unique_ptr<EngineContext> context_;
    bool shutDown_ = false;
};

}  // namespace eng
