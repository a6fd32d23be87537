#pragma once
// A scene object: a name, an active flag, a placement, components and children. Scenes own their root
// objects and objects own their children; everything else refers to them through Ref handles.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
  public:
    // A new object at the root of the active scene, or under parent.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static GameObject& CreateIn(Scene& scene, std::string name);
    // A template lives in its scene's template store: never ticked, drawn or found, only copied.
    static GameObject& CreateTemplate(std::string name, Scene* scene = nullptr);
    // Deep copy with components, authored values and children; handles that led inside the original
    // lead inside the copy. The copy goes under parent, or to the root of parent-less original's scene.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The active object at an absolute path such as "/DiffSetL/PictureL" in the loaded scenes.
    static GameObject* Find(std::string_view path);

    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isTemplate() const;
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;
    GameObject* parent() const { return parent_; }
    GameObject& root();

    size_t childCount() const { return children_.size(); }
    GameObject& GetChild(size_t i) const { return *children_.at(i); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Path relative to this object ("Panel/Button"), any activity.
    GameObject* FindChild(std::string_view relativePath) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Lifecycle;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject& object);
    void Attach(std::unique_ptr<Component> c);
    void MoveToScene(Scene& target);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, class RefRemap& remap);
    std::unique_ptr<GameObject> DetachFromOwner();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Transform transform_{this};
    GameObject* parent_ = nullptr;  // the owner, or null for a root
    Scene* scene_ = nullptr;        // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Requests destruction at the end of the frame (an object takes its children and components with it).
void Destroy(GameObject& object);
void Destroy(Component& component);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every component of type T on active objects of the loaded scenes (persistent scene last).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

template <class T>
std::vector<T*> eng::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
