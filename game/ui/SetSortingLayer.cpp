/*
 * Copies layerName and order to the renderer once; an object without a renderer only loses this
 * component.
 */
#include "game/ui/SetSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void SetSortingLayer::Start() {
    if (auto* renderer = gameObject().GetComponent<eng::SpriteRenderer>()) {
        renderer->sortingLayerName = layerName;
        renderer->sortingOrder = order;
    }
    eng::Destroy(*this);
}
