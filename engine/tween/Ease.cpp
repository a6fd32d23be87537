/*
 * Maps a tween's progress to an eased value and converts curves to and from their names.
 * EvaluateEase settles progress at or past the ends itself, so the formulas in Evaluate see only
 * values between 0 and 1. Most two-sided curves are built from an in curve by InOut. Names are
 * found by position, so kNames must follow the order of the Ease enumerators.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 %) and its scaled form for the two-sided curve.
constexpr float kBack = 1.70158f;
// InOut halves the height of each side and so its overshoot; the larger constant, about 2.595,
// brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. As n = d * d, the first reaches 1 at t = 1 / d; each later one is
// centred on its own stretch and dips to 0.75, 0.9375 and 0.984375. Changing one constant alone
// would make the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out curves: the in curve over the first half, the mirrored out curve over the second.
template <class In>
float InOut(float t, In in) {
    // With a square as the in curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125
    // = 0.875. The halves meet at 0.5 only if in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float Evaluate(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1 - Power(1 - t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float u) { return Power(u, 2); });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float u) { return Power(u, 3); });
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float u) { return Power(u, 4); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1 - Power(1 - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float u) { return Power(u, 5); });
        // The exponential curves never quite reach their ends; the caller's clamp pins 0 and 1.
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, [](float u) { return std::pow(2.f, 10 * u - 10); });
        case Ease::InCirc:
            // Past t = 1 this would take the root of a negative number, so t must stay within
            // range.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return InOut(t, [](float u) { return 1 - std::sqrt(1 - u * u); });
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about
            // -0.088. Users of the result have to cope with values outside 0..1.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOut(t, [](float u) { return (kBackInOut + 1) * u * u * u - kBackInOut * u * u; });
        case Ease::InElastic:
            // The phase makes the curve end on 1: at t = 1 the angle is -0.75 * 2 * pi / 3 = -pi /
            // 2, whose sine is -1.
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic:
            return InOut(t, [](float u) {
                // The shift of 11.125 belongs to the period of 4.5: at u = 1 the angle is again
                // -pi / 2, giving the 1 that InOut needs at the middle.
                return -std::pow(2.f, 10 * u - 10) * std::sin((10 * u - 11.125f) * (2 * kPi / 4.5f));
            });
        case Ease::InBounce:
            // An in curve is the out curve run backwards and turned upside down.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// Checks the count up to InOutBounce, not the order of the names. A curve added after InOutBounce
// needs this line changed as well.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == kNames.size());
}  // namespace

// The first test is a negation so that NaN, which fails every comparison, gives 0 as well.
float EvaluateEase(Ease ease, float t) {
    // Pinning the ends makes a finished tween land exactly on its end value, whatever the curve.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

// The match is exact, including case: "outquad" isn't found and gives Linear, with a warning on
// each call.
Ease EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    Log::Warning("Unknown ease \"" + std::string(name) + "\", using Linear");
    return Ease::Linear;
}

}  // namespace eng
