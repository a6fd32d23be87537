/*
 * Turns a getter, a setter and an end value into a playable, registers it with the runner and
 * returns a weak handle to it. The factories end in MakeValue, where the runner becomes an owner;
 * the transform ones also wrap the object in a Ref and record it as the target. Settings reach the
 * playable through Live and write plain fields that later steps read, so on an ended tween they do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace eng {
using tween_detail::Playable;
using tween_detail::ValueTween;

Tween::Tween(std::shared_ptr<Playable> p) : playable_(p) {}

template <class T>
Tween Tween::MakeValue(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
    auto p = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end, duration);
    TweenRunner::Add(p);
    return Tween(p);
}

// These overloads keep ValueTween out of the header: To needs just their declarations, and
// MakeValue is instantiated here for the four value types.
Tween Tween::Make(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::Make(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::Make(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::Make(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The constant getter supplies the start value when the tween begins, so no variable has to
    // hold it.
    return Make([from] { return from; }, std::move(onValue), to, duration);
}

// Reached through a handle to the transform's object, so a tween that outlives the object never
// touches it; the object is also the tween's target, so the tween stops when it goes.
Tween Tween::OfTransform(Transform& transform, Vec3 end, float duration, Vec3 (*get)(GameObject&),
                         void (*set)(GameObject&, Vec3)) {
    Ref<GameObject> object(&transform.gameObject());
    Tween t = To<Vec3>([object, get] { return get(*object); }, [object, set](Vec3 v) { set(*object, v); },
                       end, duration);
    // A step checks the target before it reads or writes, and a pending destroy request on the
    // object or any parent already ends the tween.
    if (auto* p = t.Live()) p->target = object;
    return t;
}

Tween Tween::LocalScale(Transform& transform, Vec3 end, float duration) {
    return OfTransform(
        transform, end, duration, [](GameObject& o) { return o.transform().localScale; },
        [](GameObject& o, Vec3 v) { o.transform().localScale = v; });
}

Tween Tween::LocalScale(Transform& transform, float uniformEnd, float duration) {
    return LocalScale(transform, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween Tween::LocalMove(Transform& transform, Vec3 end, float duration) {
    return OfTransform(
        transform, end, duration, [](GameObject& o) { return o.transform().localPosition; },
        [](GameObject& o, Vec3 v) { o.transform().localPosition = v; });
}

Tween Tween::Move(Transform& transform, Vec3 worldEnd, float duration) {
    // Both accessors work in world space to match worldEnd; using localPosition here would mix
    // spaces under a parent that is not at the origin.
    return OfTransform(
        transform, worldEnd, duration, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); });
}

Playable* Tween::Live() const {
    auto p = playable_.lock();
    return p && p->alive() ? p.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    // The curve is looked up at each step, so changing it midway makes the value jump to the new
    // curve.
    if (auto* p = Live()) p->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* p = Live()) p->delay = std::max(seconds, 0.f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* p = Live()) {
        // 0 becomes 1 and -3 becomes -1; adding the tween to a sequence later turns -1 into a
        // single run.
        p->loops = loops < 0 ? -1 : std::max(loops, 1);
        p->loopType = type;
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    if (auto* p = Live()) p->link = &object;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* p = Live()) p->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* p = Live()) p->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces any earlier callback; it runs on completion, not on a plain Kill or when the link
    // goes.
    if (auto* p = Live()) p->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Hold the playable: its callbacks may drop the last other owner.
    if (auto p = playable_.lock()) p->Kill(complete);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

float Tween::Duration() const {
    auto* p = Live();
    return p ? static_cast<float>(p->TotalDuration()) : 0.f;
}

}  // namespace eng
