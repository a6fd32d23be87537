/*
 * Decides which component callbacks run, using flags on each component that record how far its
 * life has gone. Attaching, activating and enabling lead to Wake, while deactivating, disabling
 * and destroying lead to Sleep. The frame stages walk a snapshot and recheck each entry before
 * calling it. A destroy request only marks and queues its target; FlushDestroyed carries it out
 * later.
 */
#include "engine/core/Lifecycle.h"
#include "engine/core/EngineContext.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
// Destruction requests waiting for FlushDestroyed. They are held as Refs, so an entry whose target
// has already gone reads as null and is skipped.
struct Pending {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};
std::vector<Ref<GameObject>>& pendingObjects() {
    return EngineState<Pending>().objects;
}
std::vector<Ref<Component>>& pendingComponents() {
    return EngineState<Pending>().components;
}
}  // namespace

void Lifecycle::Wake(Component& c) {
    // Awake may destroy the component, so this handle is tested before c is read again.
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        // Set before the call, so that a nested Wake from inside Awake cannot run Awake a second
        // time.
        c.awoken_ = true;
        c.Awake();
    }
    if (alive && c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy() &&
        !c.destroyRequested_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Lifecycle::Sleep(Component& c) {
    // OnDisable runs only to match an earlier OnEnable. Clearing the flag first turns a nested or
    // repeated Sleep into a no-op.
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Lifecycle::CollectTickable(GameObject& o, std::vector<Ref<Component>>& out) {
    // Returning here drops the whole subtree, since the children are visited only at the end.
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    for (const auto& c : o.components())
        if (c->enabled() && !c->destroyRequested_ && c->awoken_) out.emplace_back(c.get());
    for (const auto& ch : o.children()) CollectTickable(*ch, out);
}

// Asked again for each snapshot entry, because a callback earlier in the same stage may have
// disabled, deactivated or destroyed a later one.
bool Lifecycle::Tickable(Component* c) {
    return c && c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyRequested();
}

// The answer depends on the topmost ancestor: it has no scene yet, its scene is still building, or
// it is a template. Walking up matters because Instantiate and this function use scene_ of the
// root.
bool Lifecycle::Deferred(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene* s = root->scene_;
    return !s || s->building() || root->isTemplate();
}

void Lifecycle::Activate(GameObject& object) {
    if (Deferred(object) || !object.activeInHierarchy()) return;
    Ref<GameObject> alive(&object);
    // Index loops: a component may add components or children while it wakes.
    for (size_t i = 0; i < object.components_.size() && alive; ++i) Wake(*object.components_[i]);
    for (size_t i = 0; alive && i < object.children_.size(); ++i)
        if (object.children_[i]->activeSelf()) Activate(*object.children_[i]);
}

void Lifecycle::Deactivate(GameObject& object) {
    if (Deferred(object)) return;
    // Walks from last to first and checks the index again, because an OnDisable callback may have
    // shortened the list.
    for (size_t i = object.children_.size(); i-- > 0;)
        if (i < object.children_.size()) Deactivate(*object.children_[i]);
    for (size_t i = object.components_.size(); i-- > 0;)
        if (i < object.components_.size()) Sleep(*object.components_[i]);
}

void Lifecycle::ComponentAttached(Component& c) {
    if (Deferred(c.gameObject()) || !c.gameObject().activeInHierarchy()) return;
    Wake(c);
}

void Lifecycle::ComponentEnabledChanged(Component& c) {
    // A component that has not woken on a live, active object gets its Awake here even if it is
    // now disabled; Wake holds back only OnEnable. In a deferred tree nothing runs, and a later
    // Activate does the waking.
    if (Deferred(c.gameObject()) || !c.awoken_) {
        if (!Deferred(c.gameObject()) && c.gameObject().activeInHierarchy()) Wake(c);
        return;
    }
    if (c.enabled_ && c.gameObject().activeInHierarchy())
        Wake(c);
    else
        Sleep(c);
}

std::vector<Ref<Component>> Lifecycle::Snapshot(const std::vector<Scene*>& scenes) {
    std::vector<Ref<Component>> out;
    for (Scene* s : scenes)
        for (const auto& root : s->roots()) CollectTickable(*root, out);
    return out;
}

void Lifecycle::RunStarts(const std::vector<Ref<Component>>& snapshot) {
    for (const auto& r : snapshot) {
        Component* c = r.get();
        // A component skipped here keeps started_ false, so RunUpdates and RunLateUpdates pass
        // over it too until a later RunStarts reaches it.
        if (Tickable(c) && !c->started_ && !c->destroyRequested_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Lifecycle::RunUpdates(const std::vector<Ref<Component>>& snapshot) {
    for (const auto& r : snapshot) {
        Component* c = r.get();
        if (Tickable(c) && c->started_ && !c->destroyRequested_) c->Update();
    }
}

void Lifecycle::RunLateUpdates(const std::vector<Ref<Component>>& snapshot) {
    for (const auto& r : snapshot) {
        Component* c = r.get();
        if (Tickable(c) && c->started_ && !c->destroyRequested_) c->LateUpdate();
    }
}

void Lifecycle::RequestDestroy(GameObject& object) {
    // A repeated request is ignored, so an object is queued once however often its destruction is
    // asked for.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingObjects().emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    pendingComponents().emplace_back(&c);
}

// Visits children before the object's own components, last to first, the same order as Deactivate.
void Lifecycle::CallOnDestroy(GameObject& o) {
    for (size_t i = o.children().size(); i-- > 0;)
        if (i < o.children().size()) CallOnDestroy(*o.children()[i]);
    for (size_t i = o.components().size(); i-- > 0;) {
        if (i >= o.components().size()) continue;
        Component& c = *o.components()[i];
        // A component that never woke never ran, so it gets no destroy callback either.
        if (c.awoken_) c.OnDestroy();
    }
}

void Lifecycle::DestroyImmediate(GameObject& object) {
    Ref<GameObject> alive(&object);
    if (!Deferred(object)) {
        Deactivate(object);
        // Deactivate runs OnDisable callbacks, which may already have destroyed the object.
        if (alive) CallOnDestroy(object);
    }
    if (alive) object.DetachFromOwner().reset();
}

void Lifecycle::FlushDestroyed() {
    // Destroy callbacks may request more destruction; keep going until nothing is pending.
    while (!pendingComponents().empty() || !pendingObjects().empty()) {
        // The batch is moved out so that requests made by callbacks go into the emptied list, not
        // the one being looped over; the outer loop picks them up. Components go before objects in
        // each round.
        auto comps = std::move(pendingComponents());
        pendingComponents().clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (!Deferred(owner)) {
                Sleep(*c);
                if (c->awoken_ && r) c->OnDestroy();
            }
            if (!r) continue;
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objs = std::move(pendingObjects());
        pendingObjects().clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyImmediate(*o);
    }
}

}  // namespace eng
