/*
 * The recharge is a tween from 1 to 0 that drives Step. The timerRunning flag is the lock:
 * StartTimer sets it, Step clears it at zero, and OnClick does nothing while it is set.
 */
#include "game/play/HintButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/LevelManager.h"

void HintButton::Start() {
    rectTransform = gameObject().GetComponent<eng::RectTransform>();
    StartTimer(timerDuration);
}

void HintButton::StartTimer(float duration) {
    // A call during a recharge is ignored, so two tweens never drive the image together.
    if (timerRunning) return;
    timerRunning = true;
    eng::Ref<HintButton> self(this);
    eng::Sequence::Create()
        .Append(eng::Tween::Value(1, 0, duration,
                                  [self](float v) {
                                      if (HintButton* me = self.get()) me->Step(v);
                                  }))
        .SetLink(gameObject());
}

void HintButton::Step(float v) {
    // Once the level is complete the recharge never ends, so the button stays unusable.
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if ((manager && manager->IsLevelComplete()) || !progressImage) return;
    // Rounds to the nearest fortieth: 0.51 becomes 20.4, then 20, and shows as 0.5.
    float shown = std::round(v * kVeilSteps) / kVeilSteps;
    if (progressImage->fillAmount != shown) progressImage->fillAmount = shown;
    // Tests v itself, because the rounded value is already 0 once v drops below 0.0125, shortly
    // before the recharge ends.
    if (v != 0) return;
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundHintAvailable");
    timerRunning = false;
    if (eng::RectTransform* rt = rectTransform.get()) {
        eng::Transform& t = rt->transform();
        eng::Sequence::Create()
            .Append(eng::Tween::LocalScale(t, 1.1f, 0.1f))
            .Append(eng::Tween::LocalScale(t, 1.f, 0.25f).SetEase(eng::Ease::OutBack))
            .SetLink(gameObject());
    }
}

void HintButton::OnClick() {
    if (timerRunning) return;
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    // Locks the button again, so further clicks ask for no hint until the tween reaches zero.
    StartTimer(timerDuration);
}
