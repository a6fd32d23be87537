#pragma once
// Drives the left side's camera and keeps the right side's identical: each late tick it pans by the
// one-finger drag, zooms by the pinch or an animated zoom, keeps the view inside the picture, copies
// position and size across, and turns each registered tap into "DiffFound" or a miss.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/DiffView.h"
#include "game/play/ZqClick.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

class DiffCamera : public eng::Component {
  public:
    ENG_COMPONENT(DiffCamera)

    eng::Ref<eng::Camera> cam;
    eng::Vec2 visibleArea{5.12f, 5.12f};  // width, height in scene units, centred on the parent
    eng::Ref<eng::Camera> otherCam;
    eng::Ref<eng::GameObject> missObject;

    bool InTransition() const { return view.inTransition; }
    float targetCamSize() const { return view.targetSize; }
    bool IsZoomedOut() const;
    void ResetZoom(const std::string& strData);
    void PrefefinedZoomIn();

    // Desktop addition: zoom by `factor` (below 1 zooms in) keeping the spot under `pos` (-1..+1 over
    // the panel) where it is. Ignored during an animated zoom, as a pinch is.
    void ZoomAbout(eng::Vec2 pos, float factor);
    // Where on the panel (-1..+1) a point of this side's picture (local to the camera's parent) shows.
    eng::Vec2 PanelPosOf(eng::Vec2 parentLocal) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void ReadCamera();
    void WriteCameras();
    void HandleClick(const ZqClick& c);

    DiffView view;
};
