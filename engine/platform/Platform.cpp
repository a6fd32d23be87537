#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileStream.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/internal/EventTranslator.h"
#include "engine/platform/internal/SdlFiles.h"
#include "engine/platform/internal/SdlSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

Platform* livePlatform = nullptr;

std::map<int, std::function<void(const PlatformEvent&)>>& Listeners() {
    static std::map<int, std::function<void(const PlatformEvent&)>> listeners;
    return listeners;
}
int nextListener = 1;

ScreenExtent Extent(PixelSize s) {
    return {s.width, s.height};
}

}  // namespace

// SDL's own start and stop, around everything else the platform owns.
struct Platform::SdlSession {
    bool ok = false;
    SdlSession() { ok = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0; }
    ~SdlSession() {
        if (ok) SDL_Quit();
    }
};

std::unique_ptr<Platform> Platform::Create(const PlatformSettings& settings) {
    if (livePlatform) {
        Log::Error("The platform is started already");
        return nullptr;
    }
    if (settings.headless) {
        // No display and no sound card needed; a driver the caller chose on purpose stays.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // One tap must reach the game once: no mouse events made up from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

    std::unique_ptr<Platform> p(new Platform());
    p->headless_ = settings.headless;
    p->sdl_ = std::make_unique<SdlSession>();
    if (!p->sdl_->ok) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return nullptr;
    }
    p->translator_ = std::make_unique<EventTranslator>();
    Application::UseSystem(SdlSystemCalls());
    // Resources, fonts and strings are read through SDL's streams (an Android package's assets too).
    FileStream::Use(SdlFileCalls());
    RenderDeviceSettings ds;
    ds.headless = settings.headless;
    ds.width = settings.width > 0 ? settings.width : (settings.headless ? 1920 : 1280);
    ds.height = settings.height > 0 ? settings.height : (settings.headless ? 1080 : 720);
    ds.title = settings.title;
    p->device_ = RenderDevice::Create(ds);
    if (!p->device_) return nullptr;  // the device logged why

    // Headless runs keep game time for sounds without opening any output; a window tries the mixer and
    // runs silent (with one log line) when there is no sound device.
    if (settings.headless)
        AudioDevice::UseNullDevice();
    else
        AudioDevice::Open();

    float step = settings.fixedStep > 0 ? settings.fixedStep : (settings.headless ? kHeadlessStep : 0.f);
    p->fixedStep_ = step > 0;
    p->clock_ = FrameClock({.fixedStep = step, .maxStep = 0.1f, .pace = !settings.headless});
    p->UpdateScreen();

    Platform* self = p.get();
    p->hooks_[0] = Engine::AddStageHook(
        FrameStage::Input, [self] { self->PumpEvents(); }, kEventOrder);
    p->hooks_[1] = Engine::AddStageHook(
        FrameStage::Render, [self] { self->device_->Clear(Color::Black()); }, kClearOrder);
    p->hooks_[2] = Engine::AddStageHook(
        FrameStage::Render,
        [self] {
            // Captures read the finished screen, as the player sees it.
            self->device_->FinishFrame();
            ScreenCapture::ServePending();
            self->device_->Present();
        },
        kPresentOrder);
    livePlatform = self;
    return p;
}

Platform::~Platform() {
    for (int h : hooks_)
        if (h) Engine::RemoveStageHook(h);
    if (livePlatform == this) livePlatform = nullptr;
    Application::UseSystem({});
    FileStream::Use({});
    // Sound and screen go before SDL stops.
    AudioDevice::Close();
    device_.reset();
    sdl_.reset();
}

void Platform::Run(Engine& engine) {
    while (!Application::QuitRequested()) {
        RunOneFrame(engine);
        // A window showing the same as before, with nothing about to move it, sleeps until input comes.
        if (!headless_ && Idle())
            WaitForWork();
        else
            clock_.WaitForNextFrame(Application::targetFrameRate());
    }
}

void Platform::RunOneFrame(Engine& engine) {
    engine.RunFrame(clock_.NextStep(Application::targetFrameRate()));
}

bool Platform::Idle() const {
    return !device_->presentedLastFrame() && !inputThisFrame_ && TweenRunner::ActiveCount() == 0 &&
           !SceneManager::LoadPending();
}

void Platform::WaitForWork() {
    double untilDue = (Scheduler::NextDue() - Time::timeExact()) * 1000.0;
    int ms = kIdleWaitMs;
    if (untilDue < ms) ms = std::max(0, static_cast<int>(untilDue));
    // Returns as soon as an event is queued; the event stays for the next frame's pump.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void Platform::UpdateScreen() {
    PixelSize out = device_->OutputSize();
    float dpi = 96.f;
    if (!headless_) {
        float ddpi = 0;
        int display = device_->window() ? SDL_GetWindowDisplayIndex(device_->window()) : 0;
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            dpi = ddpi;
    }
    Screen::Set(out.width, out.height, dpi);
}

void Platform::PumpEvents() {
    SDL_Event e;
    inputThisFrame_ = false;
    while (SDL_PollEvent(&e)) {
        inputThisFrame_ = true;
        // A window uncovered, restored or resized has lost what it showed: draw it whole again.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET) device_->Invalidate();
        auto translated =
            translator_->Translate(e, Extent(device_->WindowSize()), Extent(device_->OutputSize()));
        if (translated) Deliver(*translated);
    }
}

void Platform::Deliver(const PlatformEvent& event) {
    if (std::holds_alternative<QuitRequest>(event)) {
        Application::Quit();
    } else if (std::holds_alternative<GoingAway>(event)) {
        // A suspended app may be killed without another word; the audio switches are written lazily.
        if (Prefs::Dirty()) Prefs::Save();
    } else if (std::holds_alternative<ScreenResized>(event)) {
        UpdateScreen();
    } else if (auto* key = std::get_if<KeyReleased>(&event)) {
        Input::ReleaseKey(key->key);
    } else {
        if (auto* p = std::get_if<PointerSample>(&event))
            EventSystem::QueuePointer(*p);
        else if (auto* s = std::get_if<ScrollSample>(&event))
            EventSystem::QueueScroll(*s);
        // Copied: a listener may remove itself while we walk the table.
        auto listeners = Listeners();
        for (auto& [id, fn] : listeners) fn(event);
    }
}

int Platform::AddInputListener(std::function<void(const PlatformEvent&)> listener) {
    int id = nextListener++;
    Listeners()[id] = std::move(listener);
    return id;
}

void Platform::RemoveInputListener(int handle) {
    Listeners().erase(handle);
}

}  // namespace eng
