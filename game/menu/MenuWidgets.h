#pragma once
// Building blocks of the menu's pages: placed rectangles, images, labels in the game's two fonts
// (Comfortaa for titles and buttons, Noto Sans for body text) and round glass buttons like the level
// scene's. Every fixed text gets a LangUIText so that it shows in the device language.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"

namespace menu_ui {

inline constexpr const char* kTitleFont = "Comfortaa";
inline constexpr const char* kBodyFont = "NotoSans";
inline constexpr eng::Color kGold = eng::Color::Rgb8(246, 190, 60);
inline constexpr eng::Color kInk = eng::Color::Rgb8(32, 36, 48);

using eng::ui_build::Image;
using eng::ui_build::Place;
// A soft shadow under a rounded shape of `size` and corner `radius` centred at `at`, reaching 24 units
// beyond it.
eng::UiImage& Shadow(eng::GameObject& parent, eng::Vec2 size, float radius, eng::Vec2 at, float alpha = 0.3f);
// A label; `localised` adds its LangUIText (the authored text is the key).
eng::TextLabel& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                      const char* font, int size, eng::Color color, eng::Vec2 box, eng::Vec2 at = {},
                      bool localised = true);
// A round glass disk with an icon, anchored at `anchor`; the disk is the raycast target.
eng::GameObject& RoundIcon(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 at,
                           float diameter, eng::Color face, std::shared_ptr<eng::Sprite> icon,
                           eng::Color iconColor);

}  // namespace menu_ui
