#pragma once
// The one seeded random generator of the game. The mapping from raw bits to ranges is our own, so a
// seed gives the same sequence on every standard library.
#include <cstdint>
#include <random>

#include "engine/core/EngineContext.h"

namespace eng {

class Random {
  public:
    static void Seed(uint64_t seed) { engine().seed(static_cast<std::mt19937::result_type>(seed)); }
    // Uniform in [0, 1].
    static float value() { return static_cast<float>(engine()() >> 8) / static_cast<float>((1u << 24) - 1); }
    // Uniform float in [min, max].
    static float Range(float min, float max) { return min + (max - min) * value(); }
    // Uniform int in [min, max); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        uint32_t span = static_cast<uint32_t>(max - min);
        return min + static_cast<int>(engine()() % span);
    }

  private:
    struct Generator {
        std::mt19937 bits{12345};
    };
    static std::mt19937& engine() { return EngineState<Generator>().bits; }
};

}  // namespace eng
