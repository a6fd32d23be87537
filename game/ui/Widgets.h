#pragma once
// The building blocks every scene builder lays out its UI with: placed rectangles, images, labels in
// the game's fonts, a screen canvas, cards with a soft shadow, text buttons and round icon buttons.
// Every localised text gets a LangUIText, so it shows in the device language.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace ui_kit {

// Comfortaa for titles and buttons, Noto Sans for body text.
inline constexpr const char* kTitleFont = "Comfortaa";
inline constexpr const char* kBodyFont = "NotoSans";
inline constexpr eng::Color kGold = eng::Color::Rgb8(246, 190, 60);
inline constexpr eng::Color kInk = eng::Color::Rgb8(32, 36, 48);

eng::RectTransform& Place(eng::GameObject& o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 size = {},
                          eng::Vec2 position = {}, eng::Vec2 pivot = {0.5f, 0.5f});
// A child of parent, centred on it at `position`, showing sprite in color.
eng::UiImage& Image(eng::GameObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    eng::Color color, eng::Vec2 size, eng::Vec2 position = {}, bool raycastTarget = false);
// Stretches the middle of a rounded-rectangle sprite and keeps its corners round.
void Sliced(eng::UiImage& image, float corner = 16);

struct TextStyle {
    const char* font = nullptr;  // null keeps the default family
    int size = 32;
    eng::Color color = eng::Color::White();
    eng::FontStyle weight = eng::FontStyle::Normal;
    // Translations run longer or shorter than the English text: shrink to the box rather than clip.
    bool fit = false;
    // Adds a LangUIText (the authored text is the key).
    bool localised = true;
};
// Bold, shrinking to its box: the menu's titles, buttons and notes.
constexpr TextStyle Fitted(const char* font, int size, eng::Color color) {
    return {.font = font, .size = size, .color = color, .weight = eng::FontStyle::Bold, .fit = true};
}

// Centred text on an object already placed; not a raycast target.
eng::TextLabel& Text(eng::GameObject& o, const std::string& text, const TextStyle& style);
// A label in a box of `box` centred on the parent at `at`.
eng::TextLabel& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                      const TextStyle& style, eng::Vec2 box, eng::Vec2 at = {});
// A page title across the top of the parent, in the default font.
eng::TextLabel& Title(eng::GameObject& parent, const std::string& text);

// An event system and a canvas scaled from 1920x1080, at the root of the scene, over a background.
eng::GameObject& ScreenCanvas(eng::Scene& scene, const std::string& name, eng::Color background);
// A soft shadow under a rounded shape of `size` and corner `radius` centred at `at`, reaching 24 units
// beyond it.
eng::UiImage& Shadow(eng::GameObject& parent, eng::Vec2 size, float radius, eng::Vec2 at, float alpha = 0.3f);
// A rounded white card with a soft shadow, centred at `at` from `anchor`.
eng::GameObject& Card(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                      eng::Vec2 at, float radius);
// A gold button with a localised label, at `position` from the parent's centre.
eng::GameObject& TextButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                            eng::Vec2 position, std::function<void()> onClick);
// A round glass disk with an icon (iconSize 0: 56% of the diameter), anchored at `anchor`; the disk is
// the raycast target.
eng::GameObject& RoundIcon(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 at,
                           float diameter, eng::Color face, std::shared_ptr<eng::Sprite> icon,
                           eng::Color iconColor, float iconSize = 0);
// A RoundIcon that is a button, its disk the button's graphic.
eng::Button& RoundButton(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 at,
                         float diameter, eng::Color face, std::shared_ptr<eng::Sprite> icon,
                         eng::Color iconColor, float iconSize = 0);

}  // namespace ui_kit
