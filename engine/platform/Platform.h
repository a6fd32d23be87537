#pragma once
// The program's hold on the device: SDL start-up, the window (or, headless, an off-screen surface), sound
// (a null device when headless), the event pump that feeds the engine's input services, frame pacing and
// presentation. A window left alone costs next to nothing: when a frame changed nothing on the screen and
// no tween runs, the loop sleeps until input arrives or a delayed action falls due (at most kIdleWait),
// instead of running the next frame at the frame rate. Headless runs never wait: game time advances by
// the fixed step every frame. It hooks itself into the engine's frame stages for as long as it lives:
//   Input  -100  SDL events → quit, screen size, keys, pointer input (before pointer dispatch)
//   Render    0  clear the screen
//   Render  900  finish the frame (draw what changed), screen captures, then present it
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FrameClock.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class Engine;
class EventTranslator;
class RenderDevice;

struct PlatformSettings {
    bool headless = false;
    int width = 0, height = 0;  // 0: 1920x1080 headless, 1280x720 in a window
    std::string title = "Double Take";
    float fixedStep = 0;  // seconds per frame; 0: 1/30 headless, the wall clock in a window
};

class Platform {
  public:
    static constexpr int kEventOrder = -100;
    static constexpr int kClearOrder = 0;
    static constexpr int kPresentOrder = 900;
    static constexpr float kHeadlessStep = 1.f / 30.f;
    // The longest sleep of an idle window: what a component animating on its own may wait to be seen.
    static constexpr int kIdleWaitMs = 100;

    // Null (with a log line) when SDL or the screen cannot be started. Only one can live at a time.
    static std::unique_ptr<Platform> Create(const PlatformSettings& settings = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool headless() const { return headless_; }
    // Game time advances by a fixed step (repeatable runs) rather than the wall clock.
    bool fixedStep() const { return fixedStep_; }
    RenderDevice& device() { return *device_; }

    // Runs frames, paced to the application's target frame rate in a window, until the game quits.
    void Run(Engine& engine);
    // One frame of Run without the wait, for a host that paces frames itself (the browser's frame callback).
    void RunOneFrame(Engine& engine);
    // Reads every queued SDL event; the input-stage hook calls it once per frame.
    void PumpEvents();

    // Pointer and scroll input goes to the UI event system, then to these listeners, in screen pixels.
    static int AddInputListener(std::function<void(const PlatformEvent&)> listener);
    static void RemoveInputListener(int handle);

  private:
    struct SdlSession;
    Platform() = default;
    void Deliver(const PlatformEvent& event);
    void UpdateScreen();
    // Whether the frame just run left the screen as it was, with nothing about to move it.
    bool Idle() const;
    void WaitForWork();

    bool headless_ = false;
    bool fixedStep_ = false;
    std::unique_ptr<SdlSession> sdl_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<EventTranslator> translator_;
    FrameClock clock_;
    int hooks_[3] = {0, 0, 0};
    bool inputThisFrame_ = false;
};

}  // namespace eng
