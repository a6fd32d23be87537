#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() {
    Unload();
}

void Scene::EndBuild() {
    building_ = false;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* o = r.get()) Lifecycle::Activate(*o);
}

void Scene::Unload() {
    while (!roots_.empty()) Lifecycle::DestroyImmediate(*roots_.back());
    templates_.clear();
}

}  // namespace eng
