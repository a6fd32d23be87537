/*
 * Creates and places UI elements from code. Place adds a new RectTransform itself, so the object
 * should not have one yet.
 */
#include "engine/ui/UiBuild.h"

namespace eng::ui_build {

RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position, Vec2 pivot) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

UiImage& Image(GameObject& parent, const std::string& name, std::shared_ptr<Sprite> sprite, Color color,
               Vec2 size, Vec2 position, bool raycastTarget) {
    GameObject& o = GameObject::Create(name, &parent);
    // Both anchors meet at the parent's centre, so the reference area is empty and `size` is the
    // final size, whatever the parent's.
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& image = o.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

}  // namespace eng::ui_build
