#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace eng {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;  // the standard equation's value at t = 0.5
};

// Reference values worked out by hand from the standard easing equations.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndFollowsTheStandardEquation) {
    const auto& c = GetParam();
    EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
    // Progress outside 0..1 is clamped, so a late step can never overshoot the end value.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    // No jump at either end: the curve itself arrives where the clamp pins it.
    EXPECT_NEAR(EvaluateEase(c.ease, 1e-6f), 0.f, 2e-3f);
    EXPECT_NEAR(EvaluateEase(c.ease, 1 - 1e-6f), 1.f, 2e-3f);
}

TEST_P(EaseCurve, NameRoundTrips) {
    EXPECT_EQ(EaseFromName(EaseName(GetParam().ease)), GetParam().ease);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

// Each out curve is its in curve turned about the centre; a sign or offset slip in one breaks this.
TEST(Ease, OutCurvesMirrorInCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1; t += 0.05f)
            EXPECT_NEAR(EvaluateEase(out, t), 1 - EvaluateEase(in, 1 - t), 1e-5f)
                << EaseName(out) << " at " << t;
}

TEST(Ease, OutBounceStaysWithinRangeAndTouchesOneAtEachBounce) {
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(EvaluateEase(Ease::OutBounce, t), 0.f);
        EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.f + 1e-6f);
    }
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1 / 2.75f), 1.f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 2 / 2.75f), 1.f, 1e-5f);
}

TEST(Ease, UnknownNameFallsBackToLinearWithOneLine) {
    LogCapture log;
    EXPECT_EQ(EaseFromName("easeOutWobble"), Ease::Linear);
    EXPECT_EQ(log.Count("easeOutWobble"), 1);
}

}  // namespace
}  // namespace eng
