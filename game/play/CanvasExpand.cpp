/*
 * Sets the canvas scaler from the current screen size every frame, so a resize or rotation is
 * picked up.
 */
#include "game/play/CanvasExpand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

void CanvasExpand::Apply() {
    auto* scaler = gameObject().GetComponent<eng::CanvasScaler>();
    int w = eng::Screen::width(), h = eng::Screen::height();
    if (!scaler || w <= 0 || h <= 0) return;
    eng::Vec2 reference = ReferenceFor(w, h, portraitReference);
    scaler->referenceResolution = reference;
    float aspect = reference.x / reference.y;
    // 2400 x 1080 (2.22 against 1.78) follows the height, 1024 x 768 (1.33) the width.
    scaler->matchWidthOrHeight = static_cast<float>(w) / static_cast<float>(h) >= aspect ? 1.f : 0.f;
}
