#pragma once
// Steps every live tween and sequence once a frame, in the engine's Tweens stage, by game time (or by
// real time for those that ask). A tween made during a frame takes its first step in the next frame, so
// a tween of D seconds made in frame k ends in frame k + D / step.
#include <memory>

namespace eng {
namespace tween_detail {
class Playable;
}

class TweenRunner {
  public:
    // Registers the stage hook on first use.
    static void Add(std::shared_ptr<tween_detail::Playable> playable);
    // The Tweens stage of one frame.
    static void Step();
    // Stops every tween and sequence; with complete, each first jumps to its end.
    static void KillAll(bool complete = false);
    // Tweens and sequences that are still running (not counting those inside sequences).
    static int ActiveCount();
};

}  // namespace eng
