/*
 * Builds and rearranges the object tree. A root is owned by a list of its scene and carries the
 * scene pointer; a child is owned by its parent and carries only the parent pointer, so questions
 * about the scene climb to the root first. Moves go through DetachFromOwner, which gives up
 * ownership and clears both pointers; the caller then sets one and stores the object again.
 * Changes of activity and requests for destruction are handed to Lifecycle.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Left to themselves, the members would go in reverse order of declaration, components before
// children.
GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::CreateIn(Scene& scene, std::string name) {
    auto o = std::make_unique<GameObject>(std::move(name));
    o->scene_ = &scene;
    GameObject& ref = *o;
    scene.roots_.push_back(std::move(o));
    return ref;
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto o = std::make_unique<GameObject>(std::move(name));
        o->parent_ = parent;
        GameObject& ref = *o;
        parent->children_.push_back(std::move(o));
        return ref;
    }
    Scene* s = SceneManager::ActiveScene();
    return CreateIn(s ? *s : SceneManager::PersistentScene(), std::move(name));
}

// Kept in templates_ rather than roots_, which is what hides it from Find and FindObjectsOfType:
// both walk the roots only.
GameObject& GameObject::CreateTemplate(std::string name, Scene* scene) {
    Scene* s = scene ? scene : SceneManager::ActiveScene();
    if (!s) s = &SceneManager::PersistentScene();
    auto o = std::make_unique<GameObject>(std::move(name));
    o->scene_ = s;
    GameObject& ref = *o;
    s->templates_.push_back(std::move(o));
    return ref;
}

// True for anything below a template too, since the test is made on the topmost object.
bool GameObject::isTemplate() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    if (!r->scene_) return false;
    const auto& t = r->scene_->templates_;
    return std::any_of(t.begin(), t.end(), [&](const auto& p) { return p.get() == r; });
}

Scene* GameObject::scene() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->scene_;
}

GameObject& GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

std::string GameObject::Path() const {
    std::string p = "/" + name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Under an inactive parent only the flag changes, because the object is inactive in the
    // hierarchy either way.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!active && parentActive) {
        // Deactivate runs before the flag is cleared and Activate after it is set, so both start
        // with the object still counting as active.
        Lifecycle::Deactivate(*this);
        activeSelf_ = false;
        return;
    }
    activeSelf_ = active;
    if (active && parentActive) Lifecycle::Activate(*this);
}

// The owner is set and the component stored before Lifecycle hears of it, so whatever that
// triggers can already reach the object.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    Lifecycle::ComponentAttached(ref);
}

// The caller must store the result, or the object is destroyed with it. Null means that no list
// held the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it == list.end()) return std::unique_ptr<GameObject>();
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        owned = take(parent_->children_);
    } else if (scene_) {
        owned = take(scene_->roots_);
        if (!owned) owned = take(scene_->templates_);
    }
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

// Empty parts are skipped, so "A//B" equals "A/B", and an empty path gives this object itself. At
// each level the first child of that name is taken, with no return to a later namesake if the rest
// of the path fails there.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// "/A/B" splits into root name "A" and rest "B"; the leading slash may be missing. Unlike
// FindChild among siblings, the search goes on to later roots of the same name when one has no
// active match.
GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& r : s->roots()) {
            if (r->name_ != rootName) continue;
            GameObject* found = rest.empty() ? r.get() : r->FindChild(rest);
            if (found && found->activeInHierarchy() && !found->destroyRequested_) return found;
        }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot parent '" + name_ + "' under its own descendant");
            return;
        }
    bool wasActive = activeInHierarchy();
    bool willBeActive = activeSelf_ && (!newParent || newParent->activeInHierarchy());
    // Disabling happens where the object still is, so OnDisable sees its old surroundings.
    if (wasActive && !willBeActive) Lifecycle::Deactivate(*this);
    // Placement and scene are read before detaching, which clears the links they depend on. A
    // child made a root thus stays in the scene it was in.
    Affine2 world = transform_.LocalToWorld();
    float worldZ = transform_.position().z;
    Scene* targetScene = scene();
    if (!targetScene) targetScene = SceneManager::ActiveScene();
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        scene_ = targetScene ? targetScene : &SceneManager::PersistentScene();
        scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) transform_.SetWorldPlacement(world, worldZ);
    // Comes last, so that activation finds the new parent and placement already in place.
    if (!wasActive && willBeActive) Lifecycle::Activate(*this);
}

// Lifecycle is not told, as activity depends on the chain of parents and not on the scene.
void GameObject::MoveToScene(Scene& target) {
    GameObject& r = root();
    if (r.scene_ == &target) return;
    auto owned = r.DetachFromOwner();
    if (!owned) return;
    owned->scene_ = &target;
    target.roots_.push_back(std::move(owned));
}

int GameObject::GetSiblingIndex() const {
    // An object with neither parent nor scene searches its own children, never finds itself there
    // and gets 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    auto owned = std::move((*list)[static_cast<size_t>(cur)]);
    list->erase(list->begin() + cur);
    // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A. Negative
    // values go first and large ones last, which SetAsLastSibling relies on.
    size_t at = std::min(static_cast<size_t>(std::max(0, index)), list->size());
    list->insert(list->begin() + static_cast<long>(at), std::move(owned));
}

void Destroy(GameObject& object) {
    Lifecycle::RequestDestroy(object);
}
void Destroy(Component& component) {
    Lifecycle::RequestDestroy(component);
}

// Given a child, this takes its whole tree along, because MoveToScene works on the root.
void DontDestroyOnLoad(GameObject& object) {
    object.MoveToScene(SceneManager::PersistentScene());
}

}  // namespace eng
