#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle. The anchors (0..1 over the
// parent) give a reference area; sizeDelta adds to its size, and anchoredPosition places the pivot
// relative to the anchors' reference point. The layout writes the result into the object's transform
// (local x and y), so rotation and scale of the transform still apply on top. Units are canvas units:
// a root canvas maps them to screen pixels by its scale factor.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
  public:
    ENG_COMPONENT(RectTransform)

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Follows moves made through the transform (a move tween, reparenting) since the last layout.
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets sizeDelta so that the rectangle has this size along the axis, anchors unchanged.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in this element's own local units, relative to its pivot.
    Rect rect() const;
    Vec2 size() const;

    // Corners after the transform chain: bottom-left, top-left, top-right, bottom-right. For elements
    // on a screen-space canvas the world is the screen, in pixels with the origin bottom-left.
    std::array<Vec2, 4> GetWorldCorners() const;
    std::array<Vec2, 4> GetScreenCorners() const { return GetWorldCorners(); }
    // The axis-aligned screen rectangle that holds the four corners.
    Rect ScreenBounds() const;
    Vec2 ScreenCenter() const;

    // A screen point as a local point relative to the pivot, in this element's units. `camera` is the
    // press camera; null for screen-space canvases. False when the mapping is singular (zero scale).
    bool ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen, const Camera* camera = nullptr) const;

    // The parent's rectangle component, or null when the parent is no UI element.
    RectTransform* parentRect() const;

    // Writes this element's placement into its transform and does the same for every descendant.
    void ApplyLayout();

  private:
    friend class Canvas;
    // Where the pivot sits in the parent's local space, from the anchors and the parent's rectangle.
    Vec2 LocalPivotPosition() const;
    void ApplyOwn();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    // The local x, y the layout last wrote; a different transform position means someone moved it.
    Vec2 writtenLocal_{};
    bool written_ = false;
    // A root canvas places itself over the screen; the layout leaves its transform alone.
    bool drivenByCanvas_ = false;
};

}  // namespace eng
