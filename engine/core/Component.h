#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle methods in the
// order written down in Lifecycle.h; a component never calls them itself.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    // Copies carry the authored values but none of the runtime state (owner, lifecycle progress).
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Lifecycle;
    friend class GameObject;
    GameObject* owner_ = nullptr;  // the owning object; set on attach, never null afterwards
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool destroyRequested_ = false;
};

}  // namespace eng

// Gives a component class its copy operation; put it in the public section of every concrete component.
#define ENG_COMPONENT(Type)                                    \
    std::unique_ptr<::eng::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                  \
    }
