/*
 * Animates one burst as child sprite objects. Update waits until the emitter on the same object is
 * playing, calls Spawn a single time, and from then on derives place, size and alpha from the time
 * since birth. No movement is accumulated between frames, so the look at a given age does not
 * depend on the frame rate.
 */
#include "game/core/ParticleSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ParticleEmitter.h"

namespace {
// A fixed pseudo-random value in 0..1 for particle i (a small integer hash).
float Jitter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the same i and salt give the same value in every
    // run.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffff) / 65535.f;
}
}  // namespace

void ParticleSprites::Spawn() {
    spawned_ = true;
    bornAt_ = eng::Time::timeExact();
    for (int i = 0; i < count; ++i) {
        eng::GameObject& o = eng::GameObject::Create("Particle", &gameObject());
        auto& r = o.AddComponent<eng::SpriteRenderer>();
        r.sprite = sprite;
        r.color = colors.empty() ? eng::Color::White() : colors[static_cast<size_t>(i) % colors.size()];
        r.sortingOrder = sortingOrder;
        // Jitter shifts a particle by at most 0.6 of its slot, so the order around the ring holds.
        // With count 14 a slot is about 25.7 degrees and the shift at most about 15.4.
        float angle = (i + 0.6f * Jitter(i, 1)) / static_cast<float>(std::max(count, 1)) * 6.2831853f;
        particles_.push_back({&r,
                              {std::cos(angle), std::sin(angle), 0},
                              reach * (0.6f + 0.4f * Jitter(i, 2)),
                              size * (0.7f + 0.6f * Jitter(i, 3))});
    }
}

void ParticleSprites::Update() {
    ParticleEmitter* emitter = gameObject().GetComponent<ParticleEmitter>();
    if (!emitter) return;
    if (!spawned_) {
        if (!emitter->isPlaying()) return;
        Spawn();
    }
    // The lower bound keeps the division below defined when the lifetime is zero.
    float life = std::max(emitter->lifetime, 0.01f);
    float t = std::clamp(static_cast<float>(eng::Time::timeExact() - bornAt_) / life, 0.f, 1.f);
    // Out fast, then coasting: the distance eases out; size and alpha fade towards the end.
    float travelled = start + (1 - start) * (1 - (1 - t) * (1 - t) * (1 - t));
    for (const Particle& p : particles_) {
        eng::SpriteRenderer* r = p.renderer.get();
        if (!r) continue;
        eng::Transform& tr = r->transform();
        // With start 0.25, at half life travelled is 0.25 + 0.75 * 0.875, so about 0.91 of the
        // reach is already covered.
        tr.localPosition = p.direction * (p.reach * travelled);
        float s = p.size * (1 - 0.5f * t);
        tr.localScale = {s, s, 1};
        // Stays at full alpha until t is about 0.17, then falls evenly to 0; the alpha of the
        // chosen colour is replaced.
        r->color.a = std::clamp(1.2f * (1 - t), 0.f, 1.f);
    }
}
