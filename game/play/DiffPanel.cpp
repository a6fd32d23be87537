#include "game/play/DiffPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/play/DiffCamera.h"
#include "game/play/TouchController.h"

void DiffPanel::Awake() {
    rt = gameObject().GetComponent<eng::RectTransform>();
    if (!rt) eng::Log::Info("Error! DiffPanel script not attached to object with RectTransform.");
    canvas = gameObject().GetComponentInParent<eng::Canvas>();
    if (!canvas) eng::Log::Info("Error! No Canvas found.");
}

void DiffPanel::PotentialDrag(eng::PointerEventData& e) {
    TouchController::PotentialDrag(e.pointerId, e.position);
}

void DiffPanel::BeginDrag(eng::PointerEventData& e) {
    TouchController::BeginDrag(e.pointerId);
    Drag(e);
}

void DiffPanel::Drag(eng::PointerEventData& e) {
    eng::RectTransform* r = rt.get();
    eng::Canvas* c = canvas.get();
    if (!r || !c) return;
    eng::Vec2 size = r->size() * c->scaleFactor();
    if (size.x <= 0 || size.y <= 0) return;
    TouchController::DragPercent(e.pointerId, e.position, e.delta, {e.delta.x / size.x, e.delta.y / size.y});
}

void DiffPanel::EndDrag(eng::PointerEventData& e) {
    TouchController::EndDrag(e.pointerId);
}

bool DiffPanel::PanelPosition(eng::Vec2 screen, const eng::Camera* camera, eng::Vec2& pos) const {
    eng::RectTransform* r = rt.get();
    if (!r) return false;
    eng::Vec2 local;
    if (!r->ScreenPointToLocalPoint(screen, camera, local)) return false;
    eng::Rect rect = r->rect();
    if (rect.w <= 0 || rect.h <= 0) return false;
    // Measured from the rectangle's corner, so any pivot maps the panel onto -1..+1.
    pos = {2 * (local.x - rect.x) / rect.w - 1, 2 * (local.y - rect.y) / rect.h - 1};
    return true;
}

void DiffPanel::Click(eng::PointerEventData& e) {
    if (!TouchController::Click(e.pointerId)) return;
    eng::Vec2 pos;
    if (!PanelPosition(e.position, e.pressEventCamera.get(), pos)) return;
    TouchController::RegisterClick(pos, cameraId);
}

void DiffPanel::OnPointerUp(eng::PointerEventData& e) {
    // A release that ends neither in a click nor a drag (it ended over the blocking overlay, off the
    // panel, or was cancelled) would leave its finger tracked for good and spoil every later tap.
    if (Plays(e)) released.push_back(e.pointerId);
}

void DiffPanel::Update() {
    for (int id : released) {
        const eng::PointerEventData* p = eng::EventSystem::PointerData(id);
        if (!p || !p->pressed) TouchController::EndDrag(id);
    }
    released.clear();
}

void DiffPanel::OnScroll(eng::PointerEventData& e) {
    eng::GameObject* side = eng::GameObject::Find("/DiffSetL");
    DiffCamera* camera = side ? side->GetComponentInChildren<DiffCamera>() : nullptr;
    eng::Vec2 pos;
    if (!camera || e.scrollDelta.y == 0 || !PanelPosition(e.position, nullptr, pos)) return;
    // One wheel notch zooms by a tenth; away from the user zooms in.
    camera->ZoomAbout(pos, std::pow(0.9f, e.scrollDelta.y));
}
