/*
 * Watches the emitter on each update. The played flag tells an emitter that has not started from
 * one that has finished, as neither is alive.
 */
#include "game/core/ParticleSystemAutoDestroy.h"

#include "engine/core/GameObject.h"
#include "game/core/ParticleEmitter.h"

void ParticleSystemAutoDestroy::Update() {
    ParticleEmitter* emitter = gameObject().GetComponent<ParticleEmitter>();
    if (!emitter) return;
    if (emitter->isPlaying())
        played = true;
    else if (!played)
        return;
    if (!emitter->IsAlive()) eng::Destroy(gameObject());
}
