/*
 * Removes the whole scene object, not just this component, when called.
 */
#include "game/core/DestroyMe.h"

#include "engine/core/GameObject.h"

void DestroyMe::DestroyThis() {
    eng::Destroy(gameObject());
}
