/*
 * Keeps timestamps instead of particles: Play stamps the start, Update and Stop move the last
 * emission time forward, and IsAlive compares the clock with that time plus the lifetime.
 */
#include "game/core/ParticleEmitter.h"

#include "engine/core/Time.h"

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    emitted_ = true;
    startedAt_ = lastEmission_ = eng::Time::timeExact();
}

void ParticleEmitter::Stop() {
    if (playing_) lastEmission_ = eng::Time::timeExact();
    playing_ = false;
}

bool ParticleEmitter::IsAlive() const {
    if (playing_) return true;
    return emitted_ && eng::Time::timeExact() < lastEmission_ + lifetime;
}

void ParticleEmitter::Update() {
    if (!playing_) return;
    double now = eng::Time::timeExact();
    if (now >= startedAt_ + duration) {
        // Takes the planned end, not the current time, so a late frame adds no life: with duration
        // 1 and lifetime 0.5 the last particle dies 1.5 seconds after Play.
        lastEmission_ = startedAt_ + duration;
        playing_ = false;
    } else {
        lastEmission_ = now;
    }
}
