#include "game/play/HintBeacon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

float Band(float d, float r, float half) {
    return std::clamp(half - std::fabs(d - r) + 0.5f, 0.f, 1.f);
}

void Over(eng::Image& img, int x, int y, eng::Color c) {
    if (c.a <= 0) return;
    eng::Color u = img.GetPixel(x, y).ToColor();
    float a = c.a + u.a * (1 - c.a);
    auto mix = [&](float top, float bottom) {
        return a > 0 ? (top * c.a + bottom * u.a * (1 - c.a)) / a : 0.f;
    };
    img.SetPixel(x, y, eng::Rgba8::From({mix(c.r, u.r), mix(c.g, u.g), mix(c.b, u.b), a}));
}

}  // namespace

eng::Image HintBeacon::RingImage(int px) {
    eng::Image img(px, px);
    float c = px / 2.f, r = px * 0.40f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            Over(img, x, y, {0.02f, 0.02f, 0.05f, 0.85f * Band(d, r, px * 0.060f)});
            Over(img, x, y, {1, 1, 1, Band(d, r, px * 0.034f)});
        }
    return img;
}

eng::Image HintBeacon::GlowImage(int px) {
    eng::Image img(px, px);
    float c = px / 2.f, r = px * 0.40f, w = px * 0.11f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float k = std::max(0.f, 1 - std::fabs(d - r) / w);
            img.SetPixel(x, y, eng::Rgba8::From({1, 1, 1, std::pow(k, 1.5f)}));
        }
    return img;
}

void HintBeacon::Play() {
    time_ = 0;
    eng::GameObject& o = gameObject();
    o.SetActive(true);
    // The marker carries the area's size; the beacon keeps to at least `minimumSize` in the world.
    eng::Vec3 area{1, 1, 1};
    if (eng::GameObject* marker = o.parent()) area = marker->transform().localScale;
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
    float envelope = std::min({1.f, t / 0.15f, (kDuration - t) / 0.35f});
    float pulse = 0.5f - 0.5f * std::cos(t / kPulse * 6.2831853f);
    float k = 1 + 0.22f * pulse;
    transform().localScale = {baseScale_.x * k, baseScale_.y * k, 1};
    if (eng::SpriteRenderer* r = ring.get()) r->color.a = envelope;
    if (eng::SpriteRenderer* g = glow.get()) g->color.a = envelope * (0.45f + 0.55f * pulse);
}
