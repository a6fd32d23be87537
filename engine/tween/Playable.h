#pragma once
// Internal to the tween module: the state every tween and sequence shares (delay, loops, link, callbacks)
// and the one stepping rule both follow. Game code holds Tween and Sequence handles instead.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

namespace tween_detail {

// Times closer than this count as equal, so float frame steps that add up to a duration reach it.
constexpr double kTimeEpsilon = 1e-5;

class Playable {
  public:
    Playable();
    virtual ~Playable() = default;
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // Moves to `t` seconds after the playable began (its delay included). Time only moves forward.
    void GoTo(double t);
    void Advance(double dt) { GoTo(elapsed_ + dt); }
    // Stops; with complete, first jumps to the end (end values set, completion callbacks run).
    void Kill(bool complete);
    bool alive() const { return !killed_ && !completed_; }

    // One loop's length, without delay or repetitions.
    virtual double LoopDuration() const = 0;
    // Delay plus every loop; infinite loops count once.
    double TotalDuration() const;
    // Back to "not begun" for another pass of an enclosing sequence; captured start values stay.
    virtual void ResetForReplay();
    // Puts the animated value back where it started, for a restarting sequence.
    virtual void Rewind() {}

    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaledTime = false;
    Ref<GameObject> link;    // stops, without completing, when this object goes
    Ref<GameObject> target;  // the object whose values are written; the same rule applies
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    long createdFrame;
    bool nested = false;  // driven by an enclosing sequence, not by the runner
    bool begun() const { return begun_ || elapsed_ > 0; }

  protected:
    // First time the delay has passed: read start values.
    virtual void Begin() {}
    // Shows loop number `loop` at `local` seconds into it (0..LoopDuration()).
    virtual void Show(int loop, double local) = 0;
    // Loop number `loop` is about to start (after an earlier loop ended).
    virtual void StartLoop(int /*loop*/) {}
    // Drops captured callables once nothing can call them any more.
    virtual void Release();

  private:
    void Step(double t);
    bool Doomed() const;
    // Callables are dropped only outside a step: a callback may kill the playable that is calling it.
    void ReleaseWhenIdle();
    int busy_ = 0;
    void Finish();

    bool begun_ = false;
    bool killed_ = false;
    bool completed_ = false;
    double elapsed_ = 0;
    int loop_ = 0;
    bool loopEnded_ = false;  // the current loop has shown its end; the next begins with the next step
};

}  // namespace tween_detail
}  // namespace eng
