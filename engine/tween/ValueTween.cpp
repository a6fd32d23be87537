/*
 * Computes and writes the animated value for a given loop and time within it. Begin captures the
 * start value once and replays reuse it; Show turns local time into progress and passes what
 * ValueAt returns to the setter. The small helpers give numbers, vectors and colours the same
 * arithmetic for incremental loops.
 */
#include "engine/tween/ValueTween.h"

#include <algorithm>

namespace eng::tween_detail {
namespace {
// v + step * times, for the incremental loops.
float Offset(float v, float step, int times) {
    return v + step * static_cast<float>(times);
}
Vec2 Offset(Vec2 v, Vec2 step, int times) {
    return v + step * static_cast<float>(times);
}
Vec3 Offset(Vec3 v, Vec3 step, int times) {
    return v + step * static_cast<float>(times);
}
Color Offset(Color v, Color step, int times) {
    auto k = static_cast<float>(times);
    return {v.r + step.r * k, v.g + step.g * k, v.b + step.b * k, v.a + step.a * k};
}
float Difference(float a, float b) {
    return a - b;
}
Vec2 Difference(Vec2 a, Vec2 b) {
    return a - b;
}
Vec3 Difference(Vec3 a, Vec3 b) {
    return a - b;
}
Color Difference(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
}  // namespace

template <class T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(std::max(duration, 0.f)) {}

template <class T>
void ValueTween<T>::Begin() {
    if (getter_) start_ = getter_();
}

template <class T>
T ValueTween<T>::ValueAt(int loop, float progress) const {
    // The ends are returned as they are, so a finished tween holds exactly its end value.
    switch (loopType) {
        case LoopType::Restart:
            return progress >= 1 ? end_ : Lerp(start_, end_, EvaluateEase(ease, progress));
        case LoopType::Yoyo: {
            // Odd loops retrace the curve: loop 1 at progress 0.25 evaluates 0.75, so an even
            // number of loops finishes on start_.
            float p = loop % 2 == 0 ? progress : 1 - progress;
            if (p >= 1) return end_;
            if (p <= 0) return start_;
            return Lerp(start_, end_, EvaluateEase(ease, p));
        }
        case LoopType::Incremental: {
            // Each loop moves on by the same distance: from 2 to 5 the step is 3, so loop 2 runs
            // from 8 to 11.
            T step = Difference(end_, start_);
            if (loop == 0 && progress >= 1) return end_;
            T from = Offset(start_, step, loop);
            return progress >= 1 ? Offset(start_, step, loop + 1)
                                 : Lerp(from, Offset(from, step, 1), EvaluateEase(ease, progress));
        }
    }
    return end_;
}

template <class T>
void ValueTween<T>::Show(int loop, double local) {
    // A zero duration has no fraction to divide out, so it counts as finished at once.
    float progress = duration_ > 0 ? static_cast<float>(local / duration_) : 1.f;
    if (local >= duration_) progress = 1;
    if (setter_) setter_(ValueAt(loop, progress));
}

template <class T>
void ValueTween<T>::Rewind() {
    if (begun() && setter_) setter_(start_);
}

template <class T>
void ValueTween<T>::Release() {
    Playable::Release();
    // The callables may own captured objects; dropping them lets those go even while something
    // still holds the playable.
    getter_ = nullptr;
    setter_ = nullptr;
}

// The members are defined in this file, so another value type needs its own line here as well as
// Offset and Difference overloads.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

}  // namespace eng::tween_detail
