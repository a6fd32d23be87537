/*
 * Builds UI objects by creating a child, placing it with a RectTransform and then adding its
 * graphic, text or button. The larger pieces are made from the smaller ones, so a change to Place
 * or Image reaches cards, shadows and icons alike. Functions return references to objects or
 * components that live in the scene, for the caller to adjust further. Shapes are drawn into
 * sprites when a piece is built, except the disk behind round icons, which is shared through one
 * static sprite.
 */
#include "game/ui/Widgets.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LangUIText.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"

namespace ui_kit {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Adds the RectTransform itself, so it is called once on a newly created object. Equal anchors
// make `size` the whole size; with anchors that span the parent, the default zero size fills the
// span exactly.
eng::RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position,
                          Vec2 pivot) {
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

eng::UiImage& Image(GameObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    Color color, Vec2 size, Vec2 position, bool raycastTarget) {
    GameObject& o = GameObject::Create(name, &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& image = o.AddComponent<eng::UiImage>();
    // The sprite comes in by value and is moved on, so a caller that keeps its own pointer shares
    // the sprite and one that moves it in gives it up.
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

void Sliced(eng::UiImage& image, float corner) {
    image.type = eng::ImageType::Sliced;
    image.border = {corner, corner, corner, corner};
}

eng::TextLabel& Text(GameObject& o, const std::string& text, const TextStyle& style) {
    auto& label = o.AddComponent<eng::TextLabel>();
    label.text = text;
    // A null font is skipped rather than assigned, which leaves the family the label was created
    // with.
    if (style.font) label.fontFamily = style.font;
    label.fontSize = style.size;
    label.fontStyle = style.weight;
    label.color = style.color;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    if (style.fit) {
        label.bestFit = true;
        label.maxSize = style.size;
        // Text may shrink to three fifths of its size but not below 10: size 40 gives 24, while
        // size 12 gives 7 in integer arithmetic and is raised to 10.
        label.minSize = std::max(10, style.size * 3 / 5);
    }
    // Added after the text is set, because the authored text is the key for the translation.
    if (style.localised) o.AddComponent<LangUIText>();
    return label;
}

eng::TextLabel& Label(GameObject& parent, const std::string& name, const std::string& text,
                      const TextStyle& style, Vec2 box, Vec2 at) {
    GameObject& o = GameObject::Create(name, &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, box, at);
    return Text(o, text, style);
}

eng::TextLabel& Title(GameObject& parent, const std::string& text) {
    GameObject& title = GameObject::Create("Title", &parent);
    // The anchors span the full width and the band from 75% to 95% of the parent's height; no size
    // is passed, so the title scales with its parent.
    Place(title, {0, 0.75f}, {1, 0.95f});
    return Text(title, text, {.size = 96, .localised = false});
}

GameObject& ScreenCanvas(eng::Scene& scene, const std::string& name, Color background) {
    GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();
    GameObject& canvas = GameObject::CreateIn(scene, name);
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    // The background is the canvas's first child, ahead of whatever the caller adds, and it takes
    // no raycasts.
    GameObject& back = GameObject::Create("Background", &canvas);
    Place(back, {0, 0}, {1, 1});
    auto& image = back.AddComponent<eng::UiImage>();
    image.color = background;
    image.raycastTarget = false;
    return canvas;
}

eng::UiImage& Shadow(GameObject& parent, Vec2 size, float radius, Vec2 at, float alpha) {
    // Drawn whole at half the shown size (a soft edge needs no more): one quad, so no slice seams show
    // at fractional canvas scales.
    constexpr float kBlur = 24;
    // The blur needs room on both sides: a 400 by 200 shape is shown at 448 by 248 and drawn at
    // 224 by 124, with radius and blur halved to match.
    const Vec2 shown = size + Vec2{2 * kBlur, 2 * kBlur};
    auto sprite = CanvasSprite(
        SoftShadow(static_cast<int>(shown.x / 2), static_cast<int>(shown.y / 2), radius / 2, kBlur / 2));
    return Image(parent, "Shadow", std::move(sprite), Color{0, 0, 0, alpha}, shown, at);
}

GameObject& Card(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, float radius) {
    GameObject& card = GameObject::Create(name, &parent);
    Place(card, anchor, anchor, size, at);
    // The shadow is created before the panel and sits 12 units lower. The returned card has no
    // image of its own, so content added to it follows both as a sibling.
    Shadow(card, size, radius, {0, -12}, 0.35f);
    Image(card, "Panel",
          CanvasSprite(RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius)),
          Color::White(), size);
    return card;
}

GameObject& TextButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 position,
                       std::function<void()> onClick) {
    GameObject& button = GameObject::Create(name, &parent);
    Place(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 100}, position);
    auto& face = button.AddComponent<eng::UiImage>();
    face.color = Color::Rgb8(250, 190, 60);
    auto& b = button.AddComponent<eng::Button>();
    b.targetGraphic = &face;
    b.onClick.AddListener(std::move(onClick));

    GameObject& text = GameObject::Create("Label", &button);
    Place(text, {0, 0}, {1, 1});
    // The label fills the button but takes no raycasts, so a press on the words lands on the face
    // behind them.
    Text(text, label, {.size = 40, .color = Color::Rgb8(32, 44, 64)});
    return button;
}

namespace {
// Every round icon shows the same white disk under its own tint: it is drawn once per run, not once per
// button of every scene built (a level's top bar is built anew for each level).
const std::shared_ptr<eng::Sprite>& RoundFace() {
    static const std::shared_ptr<eng::Sprite> face = CanvasSprite(Disk(160));
    return face;
}
}  // namespace

GameObject& RoundIcon(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, float diameter,
                      Color face, std::shared_ptr<eng::Sprite> icon, Color iconColor, float iconSize) {
    GameObject& o = GameObject::Create(name, &parent);
    Place(o, anchor, anchor, {diameter, diameter}, at);
    auto& disk = o.AddComponent<eng::UiImage>();
    disk.sprite = RoundFace();
    disk.color = face;
    // Zero or a negative iconSize selects the default: a disk of diameter 100 gets an icon 56
    // units wide.
    const float side = iconSize > 0 ? iconSize : diameter * 0.56f;
    Image(o, "Icon", std::move(icon), iconColor, {side, side});
    return o;
}

eng::Button& RoundButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, float diameter,
                         Color face, std::shared_ptr<eng::Sprite> icon, Color iconColor, float iconSize) {
    GameObject& o = RoundIcon(parent, name, anchor, at, diameter, face, std::move(icon), iconColor, iconSize);
    auto& button = o.AddComponent<eng::Button>();
    // The disk is the image on the object itself; the icon's image sits on a child, so this lookup
    // finds the disk.
    button.targetGraphic = o.GetComponent<eng::UiImage>();
    return button;
}

}  // namespace ui_kit
