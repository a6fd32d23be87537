/*
 * Copies a GameObject with its components and children and starts the copy. CloneTree builds the
 * new tree detached, noting in the RefRemap which new id stands for which old one. Instantiate
 * applies that map once the tree is complete, then hands ownership to the parent or scene, and
 * only then lets callbacks run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& src, RefRemap& remap) {
    auto copy = std::make_unique<GameObject>(src.name_);
    remap.Map(src.id(), copy->id());
    copy->activeSelf_ = src.activeSelf_;
    copy->layer = src.layer;
    copy->transform_.CopyPlacementFrom(src.transform_);
    for (const auto& c : src.components_) {
        if (c->destroyRequested_) continue;
        auto clone = c->Clone();
        remap.Map(c->id(), clone->id());
        // Linked directly instead of through ComponentAttached, so nothing wakes while the tree is
        // half built.
        clone->owner_ = copy.get();
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& ch : src.children_) {
        if (ch->destroyRequested_) continue;
        auto child = CloneTree(*ch, remap);
        child->parent_ = copy.get();
        copy->children_.push_back(std::move(child));
    }
    return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy;
    {
        RefRemap remap;
        copy = CloneTree(original, remap);
        remap.Apply();
    }
    GameObject& ref = *copy;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        Scene* s = SceneManager::ActiveScene();
        if (!s) s = &SceneManager::PersistentScene();
        copy->scene_ = s;
        s->roots_.push_back(std::move(copy));
    }
    // Must follow the attachment: a root without a scene counts as deferred, and Activate would
    // return without waking anything.
    Lifecycle::Activate(ref);
    return ref;
}

}  // namespace eng
