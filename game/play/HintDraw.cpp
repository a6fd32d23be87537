/*
 * Draws one index at random, then steps off a repeat.
 */
#include "game/play/HintDraw.h"

#include "engine/core/Random.h"

int DrawHintIndex(const std::vector<std::string>& candidates, const std::string& lastHint) {
    int count = static_cast<int>(candidates.size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    int i = eng::Random::Range(0, count);
    // Index 2 moves to 1; 0 goes up to 1.
    if (candidates[i] == lastHint) return i == 0 ? 1 : i - 1;
    return i;
}
