/*
 * Assembles popup pieces from ui_kit shapes, sprites and labels under the parent the caller
 * passes. Cover stretches over that parent, while the card, badge and pill have a fixed size and
 * are placed from its centre. Pill attaches no action: it returns its button so that the caller
 * can add the click.
 */
#include "game/scenes/PopupParts.h"

#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace popup_parts {

using eng::GameObject;
using eng::Vec2;

eng::UiImage& Cover(GameObject& parent, const char* name, eng::Color color) {
    GameObject& o = GameObject::Create(name, &parent);
    ui_kit::Place(o, {0, 0}, {1, 1});
    auto& image = o.AddComponent<eng::UiImage>();
    image.color = color;
    image.raycastTarget = true;
    return image;
}

GameObject& Card(GameObject& parent, const char* name, Vec2 size, Vec2 at) {
    GameObject& card = ui_kit::Card(parent, name, {0.5f, 0.5f}, size, at, 40);
    // The card's background is the kit's child named "Panel", so a rename there must be matched
    // here.
    if (auto* panel = card.FindChild("Panel")->GetComponent<eng::UiImage>()) {
        panel->color = kCardColor;
        // Clicks on the card itself stop here and do not reach the cover.
        panel->raycastTarget = true;
    }
    return card;
}

GameObject& Badge(GameObject& parent, const char* name, const char* icon, float diameter, Vec2 at) {
    GameObject& badge = GameObject::Create(name, &parent);
    ui_kit::Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {diameter, diameter}, at);
    ui_kit::Shadow(badge, {diameter, diameter}, diameter / 2, {0, -6}, 0.3f);
    // The sprite is drawn larger than it is shown: a diameter of 100 gives a 150-pixel disk on 100
    // units.
    ui_kit::Image(badge, "Disk", ui_kit::CanvasSprite(ui_kit::Disk(static_cast<int>(diameter * 1.5f))),
                  ui_kit::kGold, {diameter, diameter});
    ui_kit::Image(badge, "Icon", ui_kit::Icon(icon), ui_kit::kInk, {diameter * 0.5f, diameter * 0.5f});
    return badge;
}

eng::Button& Pill(GameObject& parent, const char* name, const std::string& label, Vec2 size, Vec2 at,
                  eng::Color face, eng::Color ink, const char* icon) {
    GameObject& o = GameObject::Create(name, &parent);
    ui_kit::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
    auto& image = o.AddComponent<eng::UiImage>();
    // A corner radius of half the height turns both ends into half circles.
    image.sprite = ui_kit::CanvasSprite(
        ui_kit::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), size.y / 2));
    image.color = face;
    auto& button = o.AddComponent<eng::Button>();
    button.targetGraphic = &image;
    // A 400 x 100 pill gets a 44-unit icon centred at x = -145, so it ends at -123.
    const float iconSize = size.y * 0.44f;
    const float textShift = icon ? iconSize * 0.6f : 0.f;
    if (icon)
        ui_kit::Image(o, "Icon", ui_kit::Icon(icon), ink, {iconSize, iconSize},
                      {-size.x / 2 + size.y * 0.55f, 0});
    // The label's right edge stays put with or without an icon. On a 400 x 100 pill it spans -170
    // to 170 without one, and about -117 to 170 with one, which clears the icon.
    ui_kit::Label(o, "Label", label,
                  ui_kit::Fitted(ui_kit::kTitleFont, static_cast<int>(size.y * 0.36f), ink),
                  {size.x - size.y * 0.6f - 2 * textShift, size.y * 0.8f}, {textShift, 0});
    return button;
}

}  // namespace popup_parts
