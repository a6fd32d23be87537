#pragma once
// Draws the UI in the Render stage (order 200, after the world cameras): every root canvas by drawing
// order, its graphics in hierarchy order, masks as clip rectangles, canvas-group alpha multiplied in.
// The hook lives while at least one canvas exists.
#include "engine/core/Math.h"

namespace eng {

class RenderDevice;

class UiRenderer {
  public:
    static constexpr int kRenderOrder = 200;

    // Lays out and draws every canvas into the device's current target.
    static void DrawAll(RenderDevice& device);

    // Canvases hold the stage hook: the first one adds it, the last one removes it.
    static void Retain();
    static void Release();
};

}  // namespace eng
