#pragma once
// A bus listener: a callable together with the identity of the target and method it was built from.
// Two listeners built separately for the same target and method are the same listener, so a component
// can unsubscribe with a freshly built one. A listener bound to a scene object or component is never
// called once that object is gone: nothing can reach a destroyed component through the bus.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

template <class Payload>
class ZqListener {
  public:
    using Fn = std::function<void(const Payload&)>;

    template <class T>
    static ZqListener Bind(T* target, void (T::*method)(const Payload&)) {
        return Member(target, method, [target, method](const Payload& p) { (target->*method)(p); });
    }
    template <class T>
    static ZqListener Bind(T* target, void (T::*method)(Payload)) {
        return Member(target, method, [target, method](const Payload& p) { (target->*method)(p); });
    }
    static ZqListener Bind(void (*function)(const Payload&)) {
        return Make(nullptr, reinterpret_cast<const void*>(function),
                    [function](const Payload& p) { function(p); });
    }
    // Any callable; `target` and `key` stand for its target and method.
    static ZqListener Make(const void* target, const void* key, Fn fn) {
        ZqListener l;
        l.target_ = target;
        l.method_.assign(reinterpret_cast<const char*>(&key), sizeof key);
        l.fn_ = std::move(fn);
        return l;
    }

    bool SameAs(const ZqListener& o) const {
        return target_ == o.target_ && methodType_ == o.methodType_ && method_ == o.method_;
    }
    // False once the scene object or component it was bound to has been destroyed.
    bool Alive() const { return !objectId_ || eng::Object::Find(objectId_) != nullptr; }
    void operator()(const Payload& p) const {
        if (fn_ && Alive()) fn_(p);
    }

  private:
    template <class T, class M>
    static ZqListener Member(T* target, M method, Fn fn) {
        ZqListener l;
        l.target_ = target;
        l.methodType_ = typeid(M);
        // Member pointers of one type compare by value; their bytes carry that value.
        l.method_.assign(reinterpret_cast<const char*>(&method), sizeof method);
        if constexpr (std::is_base_of_v<eng::Object, T>)
            l.objectId_ = target ? target->id() : eng::ObjectId{};
        l.fn_ = std::move(fn);
        return l;
    }

    const void* target_ = nullptr;
    std::type_index methodType_ = typeid(void);
    std::string method_;
    eng::ObjectId objectId_;
    Fn fn_;
};

using ZqStringListener = ZqListener<std::string>;
using ZqVectorListener = ZqListener<eng::Vec4>;
