/*
 * Checks the child count on each update, so an object that starts without children goes too.
 */
#include "game/core/DestroyIfNoChildren.h"

#include "engine/core/GameObject.h"

void DestroyIfNoChildren::Update() {
    if (gameObject().childCount() == 0) eng::Destroy(gameObject());
}
