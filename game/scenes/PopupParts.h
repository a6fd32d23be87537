#pragma once
// Pieces the advertising popups are built from, on the widget kit and in the menu's look: a dimmed cover,
// a card that takes the clicks on it, a gold badge with an icon and pill-shaped buttons with localised
// labels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace popup_parts {

inline constexpr eng::Color kCardColor = eng::Color::Rgb8(250, 248, 242);
inline constexpr eng::Color kSoftInk = eng::Color::Rgb8(96, 100, 116);
inline constexpr eng::Color kQuietFace = eng::Color::Rgb8(226, 228, 236);

// A cover over the whole parent that takes every click.
eng::UiImage& Cover(eng::GameObject& parent, const char* name, eng::Color color);
// A rounded card of `size` centred at `at`, with its shadow; children go on the returned object.
eng::GameObject& Card(eng::GameObject& parent, const char* name, eng::Vec2 size, eng::Vec2 at);
// A gold disk with an icon.
eng::GameObject& Badge(eng::GameObject& parent, const char* name, const char* icon, float diameter,
                       eng::Vec2 at);
// A pill button named `name` with a localised label and an optional icon before it.
eng::Button& Pill(eng::GameObject& parent, const char* name, const std::string& label, eng::Vec2 size,
                  eng::Vec2 at, eng::Color face, eng::Color ink, const char* icon = nullptr);

}  // namespace popup_parts
