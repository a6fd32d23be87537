#pragma once
// A sequence: tweens, waits and callbacks laid out on one timeline and played as one.
//
//   Sequence::Create().PrependInterval(delay)
//       .Append(Tween::LocalScale(t, Vec3::One(), 0.25f).SetEase(Ease::OutBack))
//       .AppendInterval(1.5f)
//       .AppendCallback([] { ... })
//       .SetLink(gameObject());
//
// Append places an item after everything appended so far; Join starts it together with the item
// added last; Insert puts it at a time. A callback runs once everything before it on the timeline has
// finished (and before anything that starts at the same time). A tween given to a sequence belongs to
// it from then on: give it before its first step. Like Tween, a Sequence is a weak handle. Layout calls
// are accepted until the sequence takes its first step.
#include <functional>
#include <memory>

#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;

class Sequence {
  public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& inner);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Pushes everything laid out so far back by seconds: a wait at the start of every loop.
    Sequence& PrependInterval(float seconds);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // A wait before the first loop only.
    Sequence& SetDelay(float seconds);
    // Runs the timeline this many times (-1: forever), each time from its start.
    Sequence& SetLoops(int loops);
    // Stops the sequence, without completing it, in the frame that object is destroyed.
    Sequence& SetLink(GameObject& object);
    Sequence& SetUnscaledTime(bool unscaled = true);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);

    // Stops the sequence; with complete, it first plays through to its end at once (callbacks included).
    void Kill(bool complete = false);
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Delay plus every loop of the timeline (infinite loops count once).
    float Duration() const;

  private:
    class Timeline;
    explicit Sequence(std::shared_ptr<Timeline> t);
    Timeline* Live() const;
    Timeline* Editable(const char* what) const;
    Sequence& Place(const std::shared_ptr<tween_detail::Playable>& p, float at, bool append);

    std::weak_ptr<Timeline> timeline_;
};

}  // namespace eng
