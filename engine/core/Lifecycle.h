#pragma once
// The one place that calls component lifecycle methods. The rules:
//  - Awake runs once, when the component first sits on an object that is active in the hierarchy; while
//    a scene is being built or a copy is being made, it waits until the whole hierarchy is in place.
//  - OnEnable follows Awake, and runs again whenever the component becomes enabled and active; objects
//    are enabled parent-first.
//  - Start runs once, before the component's first Update, at the start of the next frame it is active.
//  - Update and LateUpdate run once a frame for started, enabled, active components, over a snapshot
//    taken at the start of the stage: components created during the stage wait for the next frame.
//  - OnDisable runs when the component stops being enabled and active; objects are disabled
//    children-first. OnDestroy follows at the end of the frame the destruction was requested in.
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class GameObject;
class Scene;

class Lifecycle {
  public:
    // An object became active in the hierarchy (or was attached to one): wake and enable it, parent-first.
    static void Activate(GameObject& object);
    // An object stopped being active in the hierarchy: disable it, children-first.
    static void Deactivate(GameObject& object);
    static void ComponentAttached(Component& c);
    static void ComponentEnabledChanged(Component& c);

    static void RunStarts(const std::vector<Ref<Component>>& snapshot);
    static void RunUpdates(const std::vector<Ref<Component>>& snapshot);
    static void RunLateUpdates(const std::vector<Ref<Component>>& snapshot);
    // Components that take part in this frame's ticks, in hierarchy order.
    static std::vector<Ref<Component>> Snapshot(const std::vector<Scene*>& scenes);

    static void RequestDestroy(GameObject& object);
    static void RequestDestroy(Component& c);
    // Carries out every destruction requested so far (end of frame).
    static void FlushDestroyed();
    // Immediate teardown of a whole object tree (scene unload): disable, then destroy callbacks.
    static void DestroyImmediate(GameObject& object);

    // True while a hierarchy is being assembled: lifecycle calls wait for it to finish.
    static bool Deferred(const GameObject& object);

  private:
    static void Wake(Component& c);
    static void Sleep(Component& c);
    static void CollectTickable(GameObject& o, std::vector<Ref<Component>>& out);
    static bool Tickable(Component* c);
    static void CallOnDestroy(GameObject& o);
};

}  // namespace eng
