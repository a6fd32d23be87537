#include "engine/core/Engine.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Validate.h"

namespace eng {
namespace {
struct Hook {
    FrameStage stage;
    int order;
    std::function<void()> fn;
};
std::map<int, Hook>& hooks() {
    static std::map<int, Hook> h;
    return h;
}
int nextHook = 1;

void RunHooks(FrameStage stage) {
    std::vector<std::pair<int, std::function<void()>>> run;
    for (auto& [id, h] : hooks())
        if (h.stage == stage) run.emplace_back(h.order, h.fn);
    std::stable_sort(run.begin(), run.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, f] : run) f();
}
}  // namespace

// Runs a stretch of an engine's work in its context, and gives the place back afterwards.
class ContextScope {
  public:
    explicit ContextScope(EngineContext& c) : previous_(&EngineContext::Current()), context_(c) {
        if (previous_ != &c) c.MakeCurrent();
    }
    ~ContextScope() {
        if (previous_ != &context_) previous_->MakeCurrent();
    }

  private:
    EngineContext* previous_;
    EngineContext& context_;
};

Engine::Engine(const EngineSettings& settings) : context_(std::make_unique<EngineContext>()) {
    // Every state of the run starts fresh in the new context; only the settings are applied.
    context_->MakeCurrent();
    Time::Reset(settings.fixedStep);
    Random::Seed(settings.seed);
    if (!settings.assetsRoot.empty()) Resources::SetRoot(settings.assetsRoot);
    if (!settings.prefsPath.empty()) Prefs::Open(settings.prefsPath);
}

Engine::~Engine() {
    Shutdown();
    // The run's states go while the context is still the current one, then the place goes back.
    context_->MakeCurrent();
    context_->Clear();
    context_->Restore();
}

void Engine::MakeCurrent() {
    context_->MakeCurrent();
}

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook, int order) {
    int id = nextHook++;
    hooks()[id] = {stage, order, std::move(hook)};
    return id;
}

void Engine::RemoveStageHook(int handle) {
    hooks().erase(handle);
}

void Engine::RunFrame(float dt) {
    ContextScope scope(*context_);
    Time::Advance(dt);
    RunHooks(FrameStage::Input);
    auto scenes = SceneManager::LoadedScenes();
    auto snapshot = Lifecycle::Snapshot(scenes);
    Lifecycle::RunStarts(snapshot);
    Lifecycle::RunUpdates(snapshot);
    Scheduler::Run();
    RunHooks(FrameStage::Tweens);
    // Components that started this frame also get their late tick; take a fresh look at who is active.
    Lifecycle::RunLateUpdates(Lifecycle::Snapshot(SceneManager::LoadedScenes()));
    RunHooks(FrameStage::Render);
    Lifecycle::FlushDestroyed();
    SceneManager::ProcessLoads();
    if (kValidate)
        for (Scene* s : SceneManager::LoadedScenes()) s->Validate();
    RunHooks(FrameStage::EndOfFrame);
    Input::EndFrame();
}

void Engine::RunFor(float seconds, float dt) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    RunFrames(frames, dt);
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) RunFrame(dt);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ContextScope scope(*context_);
    RunHooks(FrameStage::Shutdown);
    Lifecycle::FlushDestroyed();
    SceneManager::Reset();
    Scheduler::Clear();
    if (Prefs::Dirty()) Prefs::Save();
}

}  // namespace eng
