#pragma once
// Ease kinds: the standard easing curves, each mapping progress 0..1 to eased progress. Every curve
// starts at exactly 0 and ends at exactly 1; Back and Elastic pass outside 0..1 on the way.
#include <string_view>

namespace eng {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Eased progress for t in 0..1 (t outside is clamped).
float EvaluateEase(Ease ease, float t);

// "OutBack" for Ease::OutBack; authored data names its curves this way.
std::string_view EaseName(Ease ease);
// The ease of that name, or Linear (with a warning line) for a name that is not one.
Ease EaseFromName(std::string_view name);

}  // namespace eng
