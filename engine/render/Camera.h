#pragma once
// An orthographic camera looking along +z at the world: it shows 2 * orthographicSize units of height
// around its object's position (turned by its rotation), into its target texture or the screen.
// Screen points are pixels of that target with the origin at the bottom-left, y up; viewport points
// run 0..1 over the camera's rectangle.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/RenderTexture.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
  public:
    ENG_COMPONENT(Camera)

    float orthographicSize = 5.f;  // half the visible height, world units
    Color backgroundColor = Color::Rgb8(49, 77, 121);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    float depth = 0;                               // lower draws first
    int cullingMask = ~0;                          // bit n shows objects of layer n
    Rect rect{0, 0, 1, 1};                         // part of the target, normalised, origin bottom-left

    // Width over height of what the camera draws into, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }

    // The target's size in pixels (the screen's when there is no target texture).
    int targetWidth() const;
    int targetHeight() const;
    // The camera's rectangle in target pixels, origin bottom-left.
    Rect pixelRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // z passes through as the distance along the view (world z minus the camera's).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World units to target pixels with the origin at the top-left, y down: what the device draws in.
    Affine2 WorldToTargetPixels() const;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

  protected:
    // Cameras draw in every frame's render stage without further wiring.
    void Awake() override;

  private:
    // World to camera-local units: the camera's position and rotation, not its scale.
    Affine2 WorldToView() const;
    float aspectOverride_ = 0;
};

}  // namespace eng
