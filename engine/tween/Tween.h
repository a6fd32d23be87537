#pragma once
// Tweens: a value moves from where it is to an end value over a duration, along an ease curve.
//
//   Tween::LocalScale(panel.transform(), Vec3::One(), 0.3f).SetEase(Ease::OutBack).OnComplete(done);
//   Tween::Value(1, 0, 15, [this](float v) { fill = v; }).SetLink(gameObject());
//
// A Tween is a weak handle: copying it copies the handle, and once the tween has ended or been killed
// the handle reads empty and every call on it does nothing. The start value is read when the tween
// begins (after its delay), and the last step writes exactly the end value.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

class GameObject;
class Transform;
namespace tween_detail {
class Playable;
}

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;

class Tween {
  public:
    Tween() = default;

    // Tweens whatever getter reads and setter writes, towards end.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Make(std::move(getter), std::move(setter), end, duration);
    }
    // A plain number from `from` to `to`, handed to onValue at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // A transform's local scale, local position, or world position. These stop on their own when the
    // transform's object goes.
    static Tween LocalScale(Transform& transform, Vec3 end, float duration);
    static Tween LocalScale(Transform& transform, float uniformEnd, float duration);
    static Tween LocalMove(Transform& transform, Vec3 end, float duration);
    static Tween Move(Transform& transform, Vec3 worldEnd, float duration);

    // Settings; each returns the handle for chaining. Set them before the tween's first step.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times the tween runs (-1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Stops the tween, without completing it, in the frame that object is destroyed.
    Tween& SetLink(GameObject& object);
    // Steps by real time instead of game time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Called after every step (the value already written), and once at the end.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete, it first jumps to its end and runs its completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Delay plus every loop, in seconds (infinite loops count once).
    float Duration() const;

  private:
    friend class Sequence;
    explicit Tween(std::shared_ptr<tween_detail::Playable> p);
    tween_detail::Playable* Live() const;
    static Tween Make(std::function<float()> g, std::function<void(float)> s, float end, float duration);
    static Tween Make(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration);
    static Tween Make(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration);
    static Tween Make(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration);
    static Tween OfTransform(Transform& transform, Vec3 end, float duration, Vec3 (*get)(GameObject&),
                             void (*set)(GameObject&, Vec3));
    template <class T>
    static Tween MakeValue(std::function<T()> g, std::function<void(T)> s, T end, float duration);

    std::weak_ptr<tween_detail::Playable> playable_;
};

}  // namespace eng
