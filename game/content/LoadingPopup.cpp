/*
 * Keeps the popup alive through the scene change and starts its closing tween on a scene-loaded
 * call, listening only between OnEnable and OnDisable.
 */
#include "game/content/LoadingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/ui/PopupTween.h"

void LoadingPopup::Awake() {
    eng::DontDestroyOnLoad(gameObject());
}

void LoadingPopup::OnEnable() {
    // The callback goes through a Ref and checks it, because the popup may be gone by then.
    eng::Ref<LoadingPopup> self(this);
    sceneLoadedListener_ = eng::SceneManager::AddSceneLoadedListener([self](eng::Scene&) {
        if (LoadingPopup* p = self.get()) p->Close();
    });
}

void LoadingPopup::OnDisable() {
    eng::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void LoadingPopup::Close() {
    // One closing: a closing once started runs to its end.
    if (closed_) return;
    closed_ = true;
    if (PopupTween* tween = gameObject().GetComponent<PopupTween>()) tween->CloseAll();
}
