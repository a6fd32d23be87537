#pragma once
// Shorthands for scene builders that lay out UI in code: a rectangle placed by anchors, size and position,
// and a child image on such a rectangle.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace eng::ui_build {

RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size = {}, Vec2 position = {},
                     Vec2 pivot = {0.5f, 0.5f});
// A child of parent, centred on it at `position`, showing sprite in color.
UiImage& Image(GameObject& parent, const std::string& name, std::shared_ptr<Sprite> sprite, Color color,
               Vec2 size, Vec2 position = {}, bool raycastTarget = false);

}  // namespace eng::ui_build
