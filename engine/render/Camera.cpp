/*
 * Converts points between world, viewport (0..1), screen pixels and target pixels for an
 * orthographic camera. The conversions share the view transform, the half extents
 * (orthographicSize vertically, that times the aspect horizontally) and the pixel rectangle, so a
 * change to one of these moves them all together.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

void Camera::Awake() {
    WorldRenderer::InstallInRenderStage();
}

// A target texture decides the size first, then the device's output; the Screen value serves when
// there is no device.
int Camera::targetWidth() const {
    if (targetTexture) return targetTexture->width();
    if (RenderDevice* d = RenderDevice::Current()) return d->OutputSize().width;
    return Screen::width();
}

int Camera::targetHeight() const {
    if (targetTexture) return targetTexture->height();
    if (RenderDevice* d = RenderDevice::Current()) return d->OutputSize().height;
    return Screen::height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = pixelRect();
    // A rectangle without height gives 1 rather than a division by zero.
    return r.h > 0 ? r.w / r.h : 1.f;
}

Affine2 Camera::WorldToView() const {
    Vec3 p = transform().position();
    // The scale is fixed at 1, so scaling the camera's object does not zoom the view.
    return Affine2::Trs(p.xy(), transform().rotationZ(), {1, 1}).Inverse();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec2 v = WorldToView().Apply(world.xy());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5 and aspect 2 the view is 20 wide, so a point 5 units right of the camera lands
    // at 5 / 20 + 0.5 = 0.75. The z returned is the offset from the camera, which the inverse adds
    // back.
    return {v.x / (2 * halfW) + 0.5f, v.y / (2 * halfH) + 0.5f, world.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vec2 view{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH};
    Vec2 w = WorldToView().Inverse().Apply(view);
    return {w.x, w.y, viewport.z + transform().position().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // An empty pixel rectangle maps to viewport 0, its left or bottom edge.
    Vec3 viewport{r.w > 0 ? (screen.x - r.x) / r.w : 0, r.h > 0 ? (screen.y - r.y) / r.h : 0, screen.z};
    return ViewportToWorldPoint(viewport);
}

Affine2 Camera::WorldToTargetPixels() const {
    Rect r = pixelRect();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    float th = static_cast<float>(targetHeight());
    // view units -> screen pixels (y up) -> target pixels (y down)
    Affine2 viewToPixels{r.w / (2 * halfW), 0, 0, -r.h / (2 * halfH), r.x + r.w / 2, th - (r.y + r.h / 2)};
    // The right-hand transform applies first. For a full 200x100 target with size 5, the scales
    // are 10 and -10 and the offset (100, 50), so the view's top edge, y = 5, lands on row 0.
    return viewToPixels * WorldToView();
}

}  // namespace eng
