#include "engine/tween/Playable.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng::tween_detail {
namespace {
// Set, and now gone or on its way out: destruction requested on it or on any parent.
bool Gone(const Ref<GameObject>& ref) {
    if (!ref.id()) return false;
    for (const GameObject* o = ref.get(); o; o = o->parent())
        if (o->destroyRequested()) return true;
    return !ref.get();
}
}  // namespace

Playable::Playable() : createdFrame(Time::frameCount()) {}

bool Playable::Doomed() const {
    return Gone(link) || Gone(target);
}

double Playable::TotalDuration() const {
    return delay + LoopDuration() * std::max(loops, 1);
}

void Playable::GoTo(double t) {
    if (!alive()) return;
    ++busy_;
    Step(t);
    --busy_;
    ReleaseWhenIdle();
}

void Playable::ReleaseWhenIdle() {
    // A nested playable that completed may be replayed by its sequence, so it keeps its callables.
    if (busy_ == 0 && (killed_ || (completed_ && !nested))) Release();
}

void Playable::Step(double t) {
    if (Doomed()) {
        Kill(false);
        return;
    }
    elapsed_ = std::max(elapsed_, t);
    double p = elapsed_ - delay;
    if (p < -kTimeEpsilon) return;
    // Float frame steps land a hair either side of a start time; count those as exactly on it.
    if (p < kTimeEpsilon) p = 0;
    if (!begun_) {
        begun_ = true;
        Begin();
        if (!alive()) return;
    }
    double d = LoopDuration();
    // An instant playable cannot repeat: looping it forever would never return.
    int count = d <= kTimeEpsilon ? 1 : loops;
    for (;;) {
        if (loopEnded_) {
            loopEnded_ = false;
            ++loop_;
            StartLoop(loop_);
            if (!alive()) return;
        }
        double local = p - loop_ * d;
        if (local < d - kTimeEpsilon) {
            Show(loop_, std::max(local, 0.0));
            break;
        }
        Show(loop_, d);
        if (!alive()) return;
        if (count >= 0 && loop_ + 1 >= count) {
            if (onUpdate) onUpdate();
            if (alive()) Finish();
            return;
        }
        loopEnded_ = true;
        // Landing exactly on a loop's end shows that end; the next loop starts with the next step.
        if (local <= d + kTimeEpsilon) break;
    }
    if (alive() && onUpdate) onUpdate();
}

void Playable::Finish() {
    completed_ = true;
    // The callback may start new tweens or kill this one's owner, so it runs from a copy (nested: the
    // enclosing sequence may replay it) or after being moved out. Releasing waits for the step to end.
    if (nested) {
        if (auto done = onComplete) done();
        return;
    }
    if (auto done = std::move(onComplete)) done();
}

void Playable::Kill(bool complete) {
    if (!alive()) return;
    if (complete && !Doomed()) {
        if (loops < 0) loops = loop_ + 1;
        GoTo(TotalDuration() + kTimeEpsilon);
        if (!alive()) return;
    }
    killed_ = true;
    ReleaseWhenIdle();
}

void Playable::ResetForReplay() {
    completed_ = false;
    loopEnded_ = false;
    elapsed_ = 0;
    loop_ = 0;
}

void Playable::Release() {
    onUpdate = nullptr;
    onComplete = nullptr;
}

}  // namespace eng::tween_detail
