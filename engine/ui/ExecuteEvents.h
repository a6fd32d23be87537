#pragma once
// Delivery of one event kind to the components of an object that implement its handler interface.
// Handlers are collected as handles before any is called, so a handler may add or destroy components.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng::events {

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The nearest object, from `start` upwards, with a handler of the kind; null when there is none.
template <class Handler>
GameObject* FindHandlerInParents(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (!o->destroyRequested() && HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls fn(handler) on every enabled handler of the kind on `target`; false when there was none.
template <class Handler, class Fn>
bool Execute(GameObject* target, Fn&& fn) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& r : handlers) {
        Component* c = r.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    }
    return !handlers.empty();
}

// Delivers to the nearest object from `start` upwards that handles the kind; returns that object.
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = FindHandlerInParents<Handler>(start);
    if (target) Execute<Handler>(target, fn);
    return target;
}

}  // namespace eng::events
