/*
 * Wakes a built scene's root objects, checks its object trees and tears them down.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Validate.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() {
    Unload();
}

void Scene::EndBuild() {
    building_ = false;
    // Activation may run code that adds or destroys roots, so the loop walks a copy of weak
    // handles: a destroyed root reads as empty and is skipped, and one added meanwhile is not
    // visited here.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* o = r.get()) Lifecycle::Activate(*o);
}

namespace {
void ValidateTree(const GameObject& o) {
    for (const auto& c : o.components())
        DT_VALIDATE_CHECK(&c->gameObject() == &o, "component owner out of step");
    for (const auto& ch : o.children()) {
        DT_VALIDATE_CHECK(ch->parent() == &o, "child's parent out of step");
        ValidateTree(*ch);
    }
}
}  // namespace

void Scene::Validate() const {
    for (const auto& r : roots_) {
        DT_VALIDATE_CHECK(r->parent() == nullptr && r->scene() == this, "root object out of step");
        ValidateTree(*r);
    }
    for (const auto& t : templates_) {
        DT_VALIDATE_CHECK(t->parent() == nullptr && t->isTemplate(), "template out of step");
        ValidateTree(*t);
    }
}

// Takes roots from the back and relies on DestroyImmediate to remove each from roots_, or the loop
// would not end. A second call finds both lists empty.
void Scene::Unload() {
    while (!roots_.empty()) Lifecycle::DestroyImmediate(*roots_.back());
    templates_.clear();
}

}  // namespace eng
