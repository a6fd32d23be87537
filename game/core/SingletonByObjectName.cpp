/*
 * Maps each object name to the first object that claimed it; Awake either claims its object's name
 * or gives way to the holder.
 */
#include "game/core/SingletonByObjectName.h"

std::map<std::string, eng::Ref<eng::GameObject>>& SingletonByObjectName::SingletonRegistry() {
    static std::map<std::string, eng::Ref<eng::GameObject>> registry;
    return registry;
}

void SingletonByObjectName::ResetRegistry() {
    SingletonRegistry().clear();
}

void SingletonByObjectName::Awake() {
    auto& registry = SingletonRegistry();
    eng::GameObject& self = gameObject();
    auto [it, added] = registry.try_emplace(self.name(), eng::Ref<eng::GameObject>(&self));
    // Compares objects instead of testing added, so a second such component on the winner does not
    // destroy it.
    if (it->second == &self)
        eng::DontDestroyOnLoad(self);
    else
        eng::Destroy(self);
}
