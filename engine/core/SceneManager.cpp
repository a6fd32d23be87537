/*
 * Holds the build list, the queue of requested loads and the active and persistent scenes in one
 * per-context state. LoadSceneAsync only queues an operation; ProcessLoads, run once a frame,
 * counts down the front one and then activates it. LoadScene skips the queue and activates at
 * once. Both ways end in Activate, which swaps the scenes and then tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/EngineContext.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
struct State {
    // States go in reverse order of their making. Scenes still loaded when the context goes (the process
    // exits, the window system went away, say) are torn down by this destructor, so everything their
    // teardown uses — the object registry, the pending-destruction lists, the log — is brought to life
    // first.
    State() {
        Object::LiveCount();
        Lifecycle::FlushDestroyed();
        Log::History();
    }
    std::vector<SceneBuilder> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::map<int, std::function<void(Scene&)>> listeners;
    int nextListener = 1;
    int loadFrames = 1;
};
State& state() {
    return EngineState<State>();
}

// The index must be in range, or at() throws after the old scene is already gone. Objects made by
// the builder stay asleep until EndBuild, so they wake with the whole scene in place.
void Activate(int index) {
    auto& s = state();
    if (s.active) {
        // The old scene is gone before the new one wakes, as a single-scene load replaces it.
        std::unique_ptr<Scene> old = std::move(s.active);
        old->Unload();
    }
    const SceneBuilder& b = s.buildList.at(static_cast<size_t>(index));
    s.active = std::make_unique<Scene>(b.name, index);
    s.active->BeginBuild();
    if (b.build) b.build(*s.active);
    s.active->EndBuild();
    // A copy, so a listener may add or remove listeners while being called; one removed during
    // this pass still runs in it. The check of s.active covers a listener that calls Reset.
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners)
        if (s.active) l(*s.active);
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneBuilder> list) {
    state().buildList = std::move(list);
}
int SceneManager::SceneCount() {
    return static_cast<int>(state().buildList.size());
}
void SceneManager::SetLoadFrames(int frames) {
    // With 0, a load is ready at the first ProcessLoads after the request; negative counts are
    // treated as 0.
    state().loadFrames = std::max(0, frames);
}

// When two entries share a name, the first one wins.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = state().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    // Shared by the queue and the caller, so the caller can hold back activation or set completed
    // after the request.
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->framesLeft_ = state().loadFrames;
    state().loads.push_back(op);
    return op;
}

// Queued loads stay queued and will replace this scene when their turn comes.
void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    Activate(buildIndex);
}

Scene* SceneManager::ActiveScene() {
    return state().active.get();
}

Scene& SceneManager::PersistentScene() {
    auto& s = state();
    // Made on first use. Its index of -1 matches no entry of the build list.
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    return *s.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (state().active) out.push_back(state().active.get());
    if (state().persistent) out.push_back(state().persistent.get());
    return out;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    int id = state().nextListener++;
    state().listeners[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int handle) {
    state().listeners.erase(handle);
}

bool SceneManager::LoadPending() {
    return !state().loads.empty();
}

void SceneManager::ProcessLoads() {
    auto& s = state();
    if (s.loads.empty()) return;
    // Loads run one after another in request order, like a single background loading queue.
    auto op = s.loads.front();
    // With loadFrames 3, progress goes 0.3, 0.6, 0.9 over three calls, and the third goes on to
    // activate in the same call. The max keeps the divisor above zero if the count was set to 0
    // after the request.
    if (op->framesLeft_ > 0) {
        --op->framesLeft_;
        op->progress_ = 0.9f * (1.f - static_cast<float>(op->framesLeft_) / std::max(1, s.loadFrames));
        if (op->framesLeft_ > 0) return;
    }
    op->progress_ = 0.9f;
    // A held operation stays at the front, so the loads behind it wait too.
    if (!op->allowSceneActivation) return;
    // Removed before activation, so that code run by the new scene no longer sees this load as
    // pending; op keeps the operation alive.
    s.loads.erase(s.loads.begin());
    Activate(op->buildIndex_);
    op->progress_ = 1.f;
    op->done_ = true;
    if (op->completed) op->completed();
}

// Operations still queued are dropped without becoming done or calling completed. The build list
// and the listener numbering are kept, so old handles are not given out again.
void SceneManager::Reset() {
    auto& s = state();
    s.loads.clear();
    if (s.active) s.active->Unload();
    s.active.reset();
    if (s.persistent) s.persistent->Unload();
    s.persistent.reset();
    s.listeners.clear();
    s.loadFrames = 1;
}

}  // namespace eng
