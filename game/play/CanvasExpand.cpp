#include "game/play/CanvasExpand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

void CanvasExpand::Apply() {
    auto* scaler = gameObject().GetComponent<eng::CanvasScaler>();
    int w = eng::Screen::width(), h = eng::Screen::height();
    if (!scaler || w <= 0 || h <= 0 || scaler->referenceResolution.y <= 0) return;
    float reference = scaler->referenceResolution.x / scaler->referenceResolution.y;
    scaler->matchWidthOrHeight = static_cast<float>(w) / static_cast<float>(h) >= reference ? 1.f : 0.f;
}
