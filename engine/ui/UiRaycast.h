#pragma once
// Which UI graphics lie under a screen point, topmost first: canvases by descending drawing order, and
// within a canvas the graphics drawn later first. A graphic counts when it is active and enabled, a
// raycast target, inside every mask above it (a shape mask counts by its rectangle; cut-outs show outside
// it), its rectangle holds the point, and no canvas group above it turns raycasts off.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vec2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // drawing position within its canvas
};

std::vector<RaycastResult> RaycastUi(Vec2 screen);

}  // namespace eng
