#pragma once
// Which UI graphics lie under a screen point, topmost first: canvases by descending drawing order, and
// within a canvas the graphics drawn later first. A graphic counts when it is active and enabled, a
// raycast target, inside every mask above it (a shape mask counts by its rectangle; cut-outs show outside
// it), its rectangle holds the point, and no canvas group above it turns raycasts off.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

std::vector<RaycastResult> RaycastUi(Vec2 screen);

}  // namespace eng
