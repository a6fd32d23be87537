/*
 * Start puts the knob straight at its target, and LateUpdate then moves it at constant speed
 * whenever the target changes.
 */
#include "game/ui/ToggleSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

float ToggleSwitch::Target() const {
    return toggle && toggle->isOn() ? onX : offX;
}

void ToggleSwitch::Start() {
    if (knob) knob->SetAnchoredPosition({Target(), knob->anchoredPosition().y});
}

void ToggleSwitch::LateUpdate() {
    if (!knob) return;
    eng::Vec2 at = knob->anchoredPosition();
    const float target = Target();
    const float step = std::abs(onX - offX) * eng::Time::deltaTime() / kSlideTime;
    // min and max stop the knob at the target instead of overshooting.
    at.x = at.x < target ? std::min(target, at.x + step) : std::max(target, at.x - step);
    knob->SetAnchoredPosition(at);
}
