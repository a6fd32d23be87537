#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as empty once its target is destroyed,
// so "is it still there" is one check and never a dangling pointer.
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Validate.h"

namespace eng {

template <class T>
class Ref {
  public:
    Ref() { RefRemap::Track(&id_); }
    Ref(std::nullptr_t) : Ref() {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {
        RefRemap::Track(&id_);
    }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& o) : id_(o.id_) { RefRemap::Track(&id_); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref& operator=(const Ref& o) {
        id_ = o.id_;
        return *this;
    }
    ~Ref() { RefRemap::Untrack(&id_); }

    T* get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const {
        T* t = get();
        if (!t) FailEmptyRef(__PRETTY_FUNCTION__);
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

// A handle of a derived type when the target is one, else empty.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace eng
