#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/tween/Playable.h"

namespace eng {
namespace {
using tween_detail::Playable;

struct RunnerState {
    std::vector<std::shared_ptr<Playable>> playing;
    long lastFrame = 0;
    float lastRealtime = Time::realtimeSinceStartup();
};

RunnerState& state() {
    return EngineState<RunnerState>();
}

// The runner's stage hooks belong with the hooks, to the process: installed once.
bool hooked = false;

// A new engine starts its frame count at zero again: whatever the previous one left running belongs to
// objects and captures that no longer exist, so it goes without running any callback.
void ForgetEarlierEngine() {
    auto& s = state();
    long frame = Time::frameCount();
    if (frame < s.lastFrame) {
        for (auto& p : s.playing) p->Kill(false);
        s.playing.clear();
        s.lastRealtime = Time::realtimeSinceStartup();
    }
    s.lastFrame = frame;
}

bool Finished(const std::shared_ptr<Playable>& p) {
    return !p->alive() || p->nested;
}
}  // namespace

void TweenRunner::Add(std::shared_ptr<Playable> playable) {
    auto& s = state();
    ForgetEarlierEngine();
    if (!hooked) {
        hooked = true;
        s.lastRealtime = Time::realtimeSinceStartup();
        Engine::AddStageHook(FrameStage::Tweens, [] { TweenRunner::Step(); });
        // Tweens of a finished engine capture objects that are about to go: drop them unrun.
        Engine::AddStageHook(FrameStage::Shutdown, [] { TweenRunner::KillAll(false); });
    }
    s.playing.push_back(std::move(playable));
}

void TweenRunner::Step() {
    auto& s = state();
    ForgetEarlierEngine();
    long frame = Time::frameCount();
    float now = Time::realtimeSinceStartup();
    float realDelta = std::max(now - s.lastRealtime, 0.f);
    s.lastRealtime = now;
    // Callbacks may add or kill tweens: walk a copy, and sweep afterwards.
    auto snapshot = s.playing;
    for (auto& p : snapshot) {
        if (Finished(p) || p->createdFrame >= frame) continue;
        p->Advance(p->unscaledTime ? realDelta : Time::deltaTime());
    }
    std::erase_if(s.playing, Finished);
}

void TweenRunner::KillAll(bool complete) {
    auto snapshot = state().playing;
    for (auto& p : snapshot) p->Kill(complete);
    std::erase_if(state().playing, Finished);
}

int TweenRunner::ActiveCount() {
    ForgetEarlierEngine();
    return static_cast<int>(std::count_if(state().playing.begin(), state().playing.end(),
                                          [](const auto& p) { return !Finished(p); }));
}

}  // namespace eng
