#include "game/ui/FascinatorUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

float FascinatorUI::Wave(float lo, float hi, float period, float shift, float t) {
    return lo + (hi - lo) * 0.5f * (std::sin((t + shift) * kTwoPi / period) + 1);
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
    if (rt && rotation) transform().localEulerAngles.z += rotationPhaseShift;
}

void FascinatorUI::Update() {
    if (!rt) return;
    const float dt = useRealTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    const float t = useRealTime ? eng::Time::realtimeSinceStartup() : eng::Time::time();
    if (rotation) transform().localEulerAngles.z += dt * rotationSpeed;
    if (scale) {
        const float s = Wave(scaleMin, scaleMax, scaleSpeed, scalePhaseShift, t);
        transform().localScale = {s, s, s};
    }
    if (alpha) {
        const float a = Wave(alphaMin, alphaMax, alphaSpeed, alphaPhaseShift, t);
        if (eng::UiImage* i = image.get()) i->color.a = a;
        if (eng::RawImage* r = rawimage.get()) r->color.a = a;
    }
}
