/*
 * Plays a timed pulse by scaling its own object and fading two sprites. A negative time_ means
 * idle, so Play sets it to zero and Stop to -1.
 */
#include "game/play/HintBeacon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void HintBeacon::Play() {
    time_ = 0;
    eng::GameObject& o = gameObject();
    o.SetActive(true);
    // The marker carries the area's size; the beacon keeps to at least `minimumSize` in the world.
    eng::Vec3 area{1, 1, 1};
    if (eng::GameObject* marker = o.parent()) area = marker->transform().localScale;
    // Divides by the parent's scale to cancel it: 0.5 gives max(1.35, 0.9 / 0.5) = 1.8, while 2
    // gives 1.35. The 1e-3 floor prevents division by zero.
    auto local = [&](float s) {
        s = std::max(std::fabs(s), 1e-3f);
        return std::max(margin, minimumSize / s);
    };
    baseScale_ = {local(area.x), local(area.y), 1};
    Step(0);
}

void HintBeacon::Stop() {
    time_ = -1;
    gameObject().SetActive(false);
}

void HintBeacon::Update() {
    if (time_ >= 0) Step(eng::Time::deltaTime());
}

void HintBeacon::Step(float dt) {
    time_ += dt;
    if (time_ >= kDuration) {
        Stop();
        return;
    }
    float t = time_;
    // Fades in over 0.15 s and out over the last 0.35 s.
    float envelope = std::min({1.f, t / 0.15f, (kDuration - t) / 0.35f});
    float pulse = 0.5f - 0.5f * std::cos(t / kPulse * 6.2831853f);
    float k = 1 + 0.22f * pulse;
    transform().localScale = {baseScale_.x * k, baseScale_.y * k, 1};
    if (eng::SpriteRenderer* r = ring.get()) r->color.a = envelope;
    if (eng::SpriteRenderer* g = glow.get()) g->color.a = envelope * (0.45f + 0.55f * pulse);
}
