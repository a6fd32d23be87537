/*
 * Copies the canvas's scale factor to the image's multiplier in Apply, which Start and Update
 * share.
 */
#include "game/ui/ScaleImageToCanvasScaleFactor.h"

#include "engine/core/GameObject.h"

void ScaleImageToCanvasScaleFactor::Start() {
    if (!can || !img) {
        eng::Destroy(*this);
        return;
    }
    Apply();
}

void ScaleImageToCanvasScaleFactor::Apply() {
    eng::Canvas* canvas = can.get();
    eng::UiImage* image = img.get();
    if (!canvas || !image) return;
    const float factor = canvas->scaleFactor();
    // previousScaleFactor starts at 0, so a first factor of 0 counts as unchanged.
    if (factor == previousScaleFactor) return;
    image->pixelsPerUnitMultiplier = factor;
    image->SetLayoutDirty();
    image->SetVerticesDirty();
    image->SetMaterialDirty();
    previousScaleFactor = factor;
}
