/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a local x and y on the object's
 * transform. Every setter stores its value and runs ApplyLayout, which places this element and
 * then the elements below it. Sizes are never stored: size() works them out from the parent chain
 * on each call. The transform may also be moved from outside, so writtenLocal_ holds what the
 * layout last wrote and the difference counts as a change of anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

Vec2 RectTransform::anchoredPosition() const {
    if (!written_) return anchoredPosition_;
    return anchoredPosition_ + (transform().localPosition.xy() - writtenLocal_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Order matters: writtenLocal_ must match the transform before ApplyLayout, or ApplyOwn would
    // add the earlier move to the value just set.
    anchoredPosition_ = v;
    // The new value replaces any move made through the transform.
    if (written_) writtenLocal_ = transform().localPosition.xy();
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    // With a parent 800 wide, anchors 0.25 to 0.75 and size 300, sizeDelta.x becomes 300 - 400 =
    // -100, and size() gives 300 again.
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    ApplyLayout();
}

// Recurses up through the parents. Without a parent rectangle the anchors add nothing and the size
// is sizeDelta alone.
Vec2 RectTransform::size() const {
    RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    return Vec2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // The pivot is the local origin: a 100 by 40 element with pivot (0.5, 0.5) starts at (-50,
    // -20).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Affine2 m = transform().LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::ScreenBounds() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() const {
    return transform().LocalToWorld().Apply(rect().center());
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec2 world = camera ? camera->ScreenToWorldPoint(Vec3(screen)).xy() : screen;
    Affine2 m = transform().LocalToWorld();
    // A zero determinant has no inverse; `local` is then left as the caller passed it.
    if (m.Determinant() == 0) return false;
    local = m.Inverse().Apply(world);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent only, so a plain object in between cuts an element off from the
    // rectangle above it.
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::LocalPivotPosition() const {
    RectTransform* parent = parentRect();
    if (!parent) return anchoredPosition_;
    Rect pr = parent->rect();
    Vec2 origin{pr.x, pr.y}, parentSize{pr.w, pr.h};
    // A parent 200 wide with a centred pivot starts at x = -100. Anchors 0 and 1 give lo -100 and
    // hi 100, pivot 0.5 lands on 0, and anchoredPosition 10 puts the pivot at 10.
    Vec2 lo = origin + Vec2::Scale(parentSize, anchorMin_);
    Vec2 hi = origin + Vec2::Scale(parentSize, anchorMax_);
    return lo + Vec2::Scale(hi - lo, pivot_) + anchoredPosition_;
}

void RectTransform::ApplyOwn() {
    if (drivenByCanvas_) return;
    Vec3& local = transform().localPosition;
    // Takes in an outside move before the position is overwritten below, or it would be lost:
    // written at 50 and now at 60, anchoredPosition grows by 10.
    if (written_) anchoredPosition_ += local.xy() - writtenLocal_;
    Vec2 p = LocalPivotPosition();
    local.x = p.x;
    local.y = p.y;
    writtenLocal_ = p;
    written_ = true;
}

// A child without a RectTransform ends the walk: elements under it get no parent rectangle, so
// their placement does not depend on this one.
void RectTransform::ApplyLayout() {
    ApplyOwn();
    for (const auto& child : gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyLayout();
}

}  // namespace eng
