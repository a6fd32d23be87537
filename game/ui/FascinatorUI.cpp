/*
 * Recomputes scale and alpha from the clock each frame, while rotation adds up frame by frame.
 * Awake finds the targets, Start notes the time from which beats are counted, and Update applies
 * the waves until Rested reports that they are finished, then disables the component.
 */
#include "game/ui/FascinatorUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Maps the sine's -1..1 onto lo..hi. The period divides, so it must not be 0.
float FascinatorUI::Wave(float lo, float hi, float period, float shift, float t) {
    return lo + (hi - lo) * 0.5f * (std::sin((t + shift) * kTwoPi / period) + 1);
}

int FascinatorUI::LowsPassed(float period, float shift, float from, float t) {
    // The low points fall where the sine's argument is three quarters of a turn past a whole one.
    auto lows = [&](float at) { return static_cast<int>(std::floor((at + shift) / period - 0.75f)); };
    // With period 2 and shift 0 the lows fall at 1.5 and 3.5: from 0 to 4 this gives 1 - (-1) = 2.
    // A period of 0 or less counts none, so such a wave never gets its beats.
    return period > 0 ? lows(t) - lows(from) : 0;
}

float FascinatorUI::Now() const {
    return useRealTime ? eng::Time::realtimeSinceStartup() : eng::Time::time();
}

bool FascinatorUI::Rested(float t) const {
    // A spin has no low point to stop at, so rotation keeps the component running whatever beats
    // says.
    if (beats <= 0 || rotation) return false;
    bool scaleDone = !scale || LowsPassed(scaleSpeed, scalePhaseShift, startedAt_, t) >= beats;
    bool alphaDone = !alpha || LowsPassed(alphaSpeed, alphaPhaseShift, startedAt_, t) >= beats;
    return scaleDone && alphaDone;
}

void FascinatorUI::Awake() {
    rt = gameObject().GetComponent<eng::RectTransform>();
    if (!rt) {
        eng::Destroy(*this);
        return;
    }
    image = gameObject().GetComponent<eng::UiImage>();
    rawimage = gameObject().GetComponent<eng::RawImage>();
}

void FascinatorUI::Start() {
    startedAt_ = Now();
    if (rt && rotation) transform().localEulerAngles.z += rotationPhaseShift;
}

void FascinatorUI::Update() {
    if (!rt) return;
    const float dt = useRealTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    const float t = Now();
    const bool rested = Rested(t);
    if (rotation) transform().localEulerAngles.z += dt * rotationSpeed;
    if (scale) {
        // The frame that notices the last beat comes at or after the low point, so the minimum is
        // written outright instead of the wave's value.
        const float s = rested ? scaleMin : Wave(scaleMin, scaleMax, scaleSpeed, scalePhaseShift, t);
        transform().localScale = {s, s, s};
    }
    if (alpha) {
        const float a = rested ? alphaMin : Wave(alphaMin, alphaMax, alphaSpeed, alphaPhaseShift, t);
        if (eng::UiImage* i = image.get()) i->color.a = a;
        if (eng::RawImage* r = rawimage.get()) r->color.a = a;
    }
    if (rested) SetEnabled(false);
}
