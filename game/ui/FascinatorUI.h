#pragma once
// Keeps a decorative UI element alive: its uniform scale and its alpha pulse on sine waves (a period in
// seconds and a phase shift each), and it can spin about its own z axis. Game time drives it unless
// useRealTime is set. Without a UI rectangle it removes itself. With `beats` set, the scale and alpha
// waves come to rest at their low point after that many beats and the component stops: a still screen
// then costs nothing to show.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

class FascinatorUI : public eng::Component {
  public:
    ENG_COMPONENT(FascinatorUI)

    static constexpr float kTwoPi = 6.2831855f;

    bool scale = false;
    float scaleMin = 1, scaleMax = 1, scaleSpeed = 1, scalePhaseShift = 0;
    bool rotation = false;
    float rotationSpeed = 0, rotationPhaseShift = 0;
    bool alpha = false;
    float alphaMin = 1, alphaMax = 1, alphaSpeed = 1, alphaPhaseShift = 0;
    bool useRealTime = false;
    int beats = 0;  // 0: for ever
    eng::Ref<eng::RectTransform> rt;
    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::RawImage> rawimage;

    // The wave between lo and hi with the given period, at time t plus the shift.
    static float Wave(float lo, float hi, float period, float shift, float t);
    // How many low points the wave has passed from time `from` up to `t`.
    static int LowsPassed(float period, float shift, float from, float t);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float Now() const;
    // Has every pulsing wave had its beats? Then both rest at their low point.
    bool Rested(float t) const;

    float startedAt_ = 0;
};
