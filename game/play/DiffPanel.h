#pragma once
// One comparison panel: passes its pointers' presses, drags and clicks to the touch registry, with a
// click's position normalised to -1..+1 over the panel, and the mouse wheel to the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng
class DiffCamera;

class DiffPanel : public eng::Component,
                  public eng::InitializePotentialDragHandler,
                  public eng::BeginDragHandler,
                  public eng::DragHandler,
                  public eng::EndDragHandler,
                  public eng::PointerUpHandler,
                  public eng::PointerClickHandler,
                  public eng::ScrollHandler {
  public:
    ENG_COMPONENT(DiffPanel)

    eng::Ref<eng::RectTransform> rt;
    eng::Ref<eng::Canvas> canvas;
    int cameraId = 1;  // 1 on the panel showing the controlling camera's side

    void PotentialDrag(eng::PointerEventData& e);
    void BeginDrag(eng::PointerEventData& e);
    void Drag(eng::PointerEventData& e);
    void EndDrag(eng::PointerEventData& e);
    void Click(eng::PointerEventData& e);

    // A screen point as a click position over this panel (-1..+1, +1 right and top).
    bool PanelPosition(eng::Vec2 screen, const eng::Camera* camera, eng::Vec2& pos) const;

    // Fingers and the mouse's left button; the right and middle buttons leave the pictures alone.
    static bool Plays(const eng::PointerEventData& e) { return e.pointerId >= -1; }
    void OnInitializePotentialDrag(eng::PointerEventData& e) override {
        if (Plays(e)) PotentialDrag(e);
    }
    void OnBeginDrag(eng::PointerEventData& e) override {
        if (Plays(e)) BeginDrag(e);
    }
    void OnDrag(eng::PointerEventData& e) override {
        if (Plays(e)) Drag(e);
    }
    void OnEndDrag(eng::PointerEventData& e) override {
        if (Plays(e)) EndDrag(e);
    }
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override {
        if (Plays(e)) Click(e);
    }
    void OnScroll(eng::PointerEventData& e) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<int> released;
};
