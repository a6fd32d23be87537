/*
 * Turns a click into a zoom change on the DiffCamera and reads the highlight back from that camera
 * each frame, so the button keeps no zoom state of its own to fall out of step.
 */
#include "game/play/ZoomToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/DiffCamera.h"

void ZoomToggle::Awake() {
    if (eng::GameObject* left = eng::GameObject::Find("/DiffSetL"))
        diffCamera = left->GetComponentInChildren<DiffCamera>();
}

void ZoomToggle::Update() {
    DiffCamera* camera = diffCamera.get();
    if (eng::UiImage* highlight = highlightImage.get(); highlight && camera)
        highlight->SetEnabled(!camera->IsZoomedOut());
}

void ZoomToggle::OnClick() {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    DiffCamera* camera = diffCamera.get();
    // During a transition the click is heard but changes nothing.
    if (!camera || camera->InTransition()) return;
    if (camera->IsZoomedOut())
        camera->PrefefinedZoomIn();
    else
        camera->ResetZoom("");
}
