#include "game/play/BlockPanelsEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

void BlockPanelsEffect::Start() {
    if (auto* overlay = BlockPanelsObject.get()) overlay->SetActive(false);
    // Stays subscribed for the life of the scene; the bus drops listeners whose component is gone.
    ZqEventManager::StartListening(ZqEvents::DiffMiss, this, &BlockPanelsEffect::MissHandler);
}

void BlockPanelsEffect::MissHandler(const std::string&) {
    missMeter += 1;
    // A new penalty replaces what is left of the current one.
    if (missMeter > warningLevel) penaltyTime = missMeter < penaltyLevel ? 0.5f : 2.f;
}

void BlockPanelsEffect::Update() {
    float t = eng::Time::deltaTime();
    eng::GameObject* overlay = BlockPanelsObject.get();
    if (penaltyTime > 0) {
        if (!panelsBlocked) {
            eng::Log::Info("Blocking Panels");
            if (!overlay || !overlay->activeSelf())
                ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundTooManyTaps");
            if (overlay) overlay->SetActive(true);
            panelsBlocked = true;
        }
        penaltyTime -= t;
        if (penaltyTime <= 0) {
            if (overlay) overlay->SetActive(false);
            panelsBlocked = false;
            penaltyTime = 0;
        }
    }
    if (missMeter > 0) missMeter -= t * decaySpeed;
}
