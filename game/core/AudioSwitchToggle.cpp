/*
 * Ties a UI toggle to one audio setting of the bank. Awake subscribes, Start copies the setting
 * into the toggle, and a later change runs OnClick, which only raises events and leaves the bank
 * to react. Without a bank the switch starts as off.
 */
#include "game/core/AudioSwitchToggle.h"

#include "game/core/AudioBank.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

// Bound at creation so that the first frame's SetIsOn already reaches OnClick (before `initialized`).
void AudioSwitchToggle::Awake() {
    if (!toggle) return;
    eng::Ref<AudioSwitchToggle> self(this);
    listener_ = toggle->onValueChanged.AddListener([self](bool state) {
        if (self) self->OnClick(state);
    });
}

void AudioSwitchToggle::Start() {
    const AudioBank* bank = AudioBank::Instance.get();
    const bool on = bank && SettingOn(*bank);
    if (toggle) toggle->SetIsOn(on);
    // Called here as well, so that the image does not depend on SetIsOn having notified.
    ShowHighlight(!on);
    initialized = true;
}

void AudioSwitchToggle::OnDestroy() {
    if (toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
}

void AudioSwitchToggle::OnClick(bool state) {
    // Raised ahead of the switch event, so when sound is turned off the click is requested first.
    if (initialized) ZqEventManager::TriggerEvent(ZqEvents::PlaySound, AudioBank::SoundClick);
    ShowHighlight(!state);
    ZqEventManager::TriggerEvent(state ? OnEvent() : OffEvent());
}

void AudioSwitchToggle::ShowHighlight(bool show) {
    if (highlightImage) highlightImage->gameObject().SetActive(show);
}
