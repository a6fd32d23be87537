#pragma once
// Shows a camera's view on the raw image of its object at the size the image covers on the screen: the
// camera draws into a render texture of exactly that many pixels, so its picture is resampled once, by
// the camera, and the image copies it pixel for pixel instead of stretching it again every frame. The
// texture follows the image's size (a window resized, a layout changed) before the cameras draw.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;

class CameraView : public Component {
  public:
    ENG_COMPONENT(CameraView)

    // The largest side a view's texture gets, whatever the screen.
    static constexpr int kMaxSide = 4096;

    Ref<Camera> camera;

    // Fits the texture to the image now; the render stage does it for every view before the cameras.
    void Fit();

  protected:
    void Awake() override;
};

}  // namespace eng
