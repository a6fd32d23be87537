#include "game/menu/MenuWidgets.h"

#include <algorithm>

#include "game/core/LangUIText.h"
#include "game/menu/MenuArt.h"

namespace menu_ui {

eng::UiImage& Shadow(eng::GameObject& parent, eng::Vec2 size, float radius, eng::Vec2 at, float alpha) {
    // Drawn whole at half the shown size (a soft edge needs no more): one quad, so no slice seams show
    // at fractional canvas scales.
    constexpr float kBlur = 24;
    const eng::Vec2 shown = size + eng::Vec2{2 * kBlur, 2 * kBlur};
    auto sprite = MenuArt::SoftShadow(static_cast<int>(shown.x / 2), static_cast<int>(shown.y / 2),
                                      radius / 2, kBlur / 2);
    return Image(parent, "Shadow", std::move(sprite), eng::Color{0, 0, 0, alpha}, shown, at);
}

eng::TextLabel& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                      const char* font, int size, eng::Color color, eng::Vec2 box, eng::Vec2 at,
                      bool localised) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, box, at);
    auto& label = o.AddComponent<eng::TextLabel>();
    label.text = text;
    label.fontFamily = font;
    label.fontSize = size;
    label.fontStyle = eng::FontStyle::Bold;
    label.color = color;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    // Translations run longer or shorter than the English text: shrink to the box rather than clip.
    label.bestFit = true;
    label.maxSize = size;
    label.minSize = std::max(10, size * 3 / 5);
    if (localised) o.AddComponent<LangUIText>();
    return label;
}

eng::GameObject& RoundIcon(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 at,
                           float diameter, eng::Color face, std::shared_ptr<eng::Sprite> icon,
                           eng::Color iconColor) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    Place(o, anchor, anchor, {diameter, diameter}, at);
    auto& disk = o.AddComponent<eng::UiImage>();
    disk.sprite = MenuArt::Disk(160);
    disk.color = face;
    Image(o, "Icon", std::move(icon), iconColor, {diameter * 0.56f, diameter * 0.56f});
    return o;
}

}  // namespace menu_ui
