/*
 * Moves both cameras through one DiffView, which holds the position, size and zoom state. A change
 * is made by reading the left camera into the view, letting the view work out the new state, and
 * writing the result to both cameras. Taps are handled after that in the same tick, against the
 * cameras as just written, and leave as events on the bus.
 */
#include "game/play/DiffCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/Difference.h"
#include "game/play/TouchController.h"

void DiffCamera::Awake() {
    cam = gameObject().GetComponent<eng::Camera>();
    if (!cam) eng::Log::Info("Error! No camera found on DiffCamera object");
    view.visibleArea = visibleArea;
    if (eng::Camera* c = cam.get()) view.size = c->orthographicSize;
    // A new level scene always opens zoomed out.
    view.ResetZoom();
}

void DiffCamera::OnEnable() {
    ZqEventManager::StartListening(ZqEvents::ResetZoom, this, &DiffCamera::ResetZoom);
}

void DiffCamera::OnDisable() {
    ZqEventManager::StopListening(ZqEvents::ResetZoom, this, &DiffCamera::ResetZoom);
}

bool DiffCamera::IsZoomedOut() const {
    eng::Camera* c = cam.get();
    // Orthographic size is half the visible height, so an area 5.12 high is fully zoomed out at
    // 2.56.
    return c && ApproximatelyEqual(c->orthographicSize, visibleArea.y * 0.5f);
}

void DiffCamera::ResetZoom(const std::string&) {
    // visibleArea is a public field and may have changed since Awake, so the view gets it afresh.
    view.visibleArea = visibleArea;
    view.ResetZoom();
}

void DiffCamera::PrefefinedZoomIn() {
    view.visibleArea = visibleArea;
    view.PresetZoomIn();
}

// Callers must have checked cam. Reading before each change keeps the view from working on an
// outdated position or size.
void DiffCamera::ReadCamera() {
    eng::Camera* c = cam.get();
    view.visibleArea = visibleArea;
    view.position = c->transform().localPosition.xy();
    view.size = c->orthographicSize;
    view.aspect = c->aspect();
}

void DiffCamera::WriteCameras() {
    eng::Camera* c = cam.get();
    eng::Vec3& p = c->transform().localPosition;
    p = {view.position.x, view.position.y, p.z};
    c->orthographicSize = view.size;
    if (eng::Camera* other = otherCam.get()) {
        // The position copied is local, so each camera shows the same part of the picture under
        // its own parent.
        other->transform().localPosition = p;
        other->orthographicSize = view.size;
    }
}

void DiffCamera::ZoomAbout(eng::Vec2 pos, float factor) {
    if (!cam || view.inTransition) return;
    ReadCamera();
    eng::Vec2 spot = view.position + pos * view.size;
    view.size = std::clamp(view.size * factor, view.MinSize(), view.MaxSize());
    // From position 0 and size 2.56, zooming by 0.5 about x = 0.5 has its spot at 1.28. If the
    // limits allow size 1.28, the position becomes 1.28 - 0.64 = 0.64, and the spot still shows at
    // 0.5.
    view.position = spot - pos * view.size;
    // Applied last, so near the picture's edge staying inside wins over holding the spot still.
    view.position += view.BoundsCorrection();
    WriteCameras();
}

eng::Vec2 DiffCamera::PanelPosOf(eng::Vec2 parentLocal) const {
    eng::Camera* c = cam.get();
    if (!c || c->orthographicSize <= 0) return {};
    eng::Vec2 camPos = c->transform().localPosition.xy();
    return (parentLocal - camPos) / c->orthographicSize;
}

void DiffCamera::LateUpdate() {
    if (!cam) return;
    ReadCamera();
    view.Step(
        TouchController::GetDrag(), [] { return TouchController::GetZoom(); }, eng::Time::deltaTime());
    WriteCameras();
    while (auto c = TouchController::GetClick()) HandleClick(*c);
}

void DiffCamera::HandleClick(const ZqClick& c) {
    eng::Camera* self = cam.get();
    float s = self->orthographicSize;
    eng::Vec2 p = self->transform().position().xy();
    eng::Vec2 point = view.ClickPoint(p, c.pos);
    // The query always uses the left picture: both views are identical and the markers share names.
    if (eng::Collider2D* hit = eng::Physics2D::OverlapPoint(point)) {
        Difference* d = hit->gameObject().GetComponent<Difference>();
        if (d && !d->IsFound()) ZqEventManager::TriggerEvent(ZqEvents::DiffFound, d->differenceName);
        // A tap on any collider ends here, so tapping a difference already found does not count as
        // a miss.
        return;
    }
    eng::Camera* side = c.source == 1 ? self : otherCam.get();
    if (eng::GameObject* cross = missObject.get(); cross && side) {
        eng::GameObject& copy = eng::GameObject::Instantiate(*cross, &side->gameObject());
        // Panel units times the size give camera units: at size 2.56 a tap at (0.5, -0.5) lands at
        // (1.28, -1.28).
        copy.transform().localPosition = {s * c.pos.x, s * c.pos.y, 5};
        // Detached with its world position kept, so the cross stays on its spot in the picture
        // when the camera moves.
        copy.SetParent(nullptr, true);
    }
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundMissTap");
    ZqEventManager::TriggerEvent(ZqEvents::DiffMiss);
}
