#pragma once
// Keeps the banner's strip at the bottom of the screen free on the screens that show the banner (the
// intro, the level selection, the win popup), so the banner never covers a control or a picture. The
// strip is kept free whether or not a banner has loaded yet, so nothing moves when one arrives.
//   Raise: a bottom-anchored element moves up by the strip's height.
//   Fit:   a centred element of fixed size (its parent covering the screen) moves into the space above
//          the strip and shrinks, only when it must, to fit in it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BannerSafeArea : public eng::Component {
  public:
    ENG_COMPONENT(BannerSafeArea)

    enum class Mode { Raise, Fit };
    Mode mode = Mode::Fit;
    // Fit: the space kept free above and below the element, in canvas units.
    float margin = 0;

    // The strip's height in the canvas units of the element's root canvas.
    float StripHeight() const;
    // Fit: the scale that lets an element `height` units tall, with `margin` above and below, stand above
    // the strip in a parent `parentHeight` units tall (at most 1).
    static float FitScale(float height, float parentHeight, float strip, float margin);

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Apply();
    eng::Vec2 authoredPosition_{};
    float appliedScale_ = 1;
};
