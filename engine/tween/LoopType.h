#pragma once
// How a tween or sequence that runs several times goes through its later runs.
namespace eng {

enum class LoopType {
    Restart,      // every run goes from start to end again
    Yoyo,         // every second run goes backwards
    Incremental,  // every run continues from where the previous one ended
};

}  // namespace eng
