/*
 * Hides the pack button, then starts two independent timers, one to show it and one to close the
 * popup. Both callbacks test their references when they fire, as the targets may be gone by then.
 */
#include "game/menu/LevelPackAvailablePopup.h"

#include "engine/core/GameObject.h"
#include "game/core/InvokeUtility.h"

void LevelPackAvailablePopup::Start() {
    eng::Ref<eng::GameObject> pack;
    if (LevelPackButton* button = packPreviewObject.get()) {
        pack = &button->gameObject();
        pack->SetActive(false);
    }
    InvokeUtility::Invoke(
        *this,
        [pack] {
            if (pack) pack->SetActive(true);
        },
        kRevealDelay);
    eng::Ref<PopupTween> master = masterPopupTween;
    InvokeUtility::Invoke(
        *this,
        [master] {
            if (PopupTween* tween = master.get()) tween->CloseAll();
        },
        closeDelay);
}
