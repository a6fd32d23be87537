#pragma once
// The view of the controlling camera as plain numbers: its local position and orthographic size (half
// the view's height) over a picture area centred on the camera's parent. One Step per late tick pans,
// zooms (by pinch or animated), clamps and keeps the view inside the area; the camera component only
// feeds it and copies the result to the cameras.
#include <functional>

#include "engine/core/Math.h"

// |a - b| below a millionth of the larger magnitude, or below eight smallest positive floats.
bool ApproximatelyEqual(float a, float b);

struct DiffView {
    eng::Vec2 visibleArea{10, 10};  // width, height in scene units
    float aspect = 1;               // view width / height
    float zoomSpeed = 25;           // scene units of size per second during an animated zoom

    eng::Vec2 position{};
    float size = 5;
    bool inTransition = false;
    float targetSize = 5;

    float MinSize() const { return visibleArea.y / 5; }
    float MaxSize() const { return visibleArea.y / 2; }
    bool IsZoomedOut() const { return ApproximatelyEqual(size, visibleArea.y * 0.5f); }

    void ResetZoom() { StartZoom(visibleArea.y * 0.5f); }
    void PresetZoomIn() { StartZoom(visibleArea.y * 0.25f); }
    void StartZoom(float target) {
        inTransition = true;
        targetSize = target;
    }

    // drag: the one-finger movement as a fraction of the panel; pinch is asked only outside an
    // animated zoom, since asking clears the fingers' movement.
    void Step(eng::Vec2 drag, const std::function<float()>& pinch, float dt);

    // The correction that moves the view back inside the area (zero when it is inside).
    eng::Vec2 BoundsCorrection() const;
    // Where a click at pos (-1..+1 over the panel) lands, for a camera whose world position is camWorld.
    eng::Vec2 ClickPoint(eng::Vec2 camWorld, eng::Vec2 pos) const { return camWorld + pos * size; }
};
