/*
 * Builds the pack card in two forms, a scene template for the strip to copy and a ready button
 * under a given parent. Both builders create and place a root of kPackCard size, then hand it to
 * Parts, which adds the layers and the LevelPackButton that drives them. The layers go in from
 * back to front: shadow, card, frame, picture, name, lock, rim.
 */
#include "game/scenes/menu/PackButtonTemplate.h"

#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {

using eng::Color;
using eng::GameObject;

// The strip writes the name in the device language itself.
TextStyle NameStyle() {
    TextStyle style = Fitted(kTitleFont, 46, Color::White());
    style.localised = false;
    return style;
}

// The card fills the root only because the callers place it with the same kPackCard, so a new size
// has to go through that constant.
LevelPackButton& Parts(GameObject& root) {
    const eng::Vec2 card = kPackCard;
    const int w = static_cast<int>(card.x), h = static_cast<int>(card.y);
    Shadow(root, card, 36, {0, -10}, 0.35f);
    eng::UiImage& face =
        Image(root, "Card", CanvasSprite(RoundedRect(w, h, 36)), Color::White(), card, {}, true);
    Image(root, "Frame", CanvasSprite(RoundedRect(356, 356, 22)), Color::White(), {356, 356}, {0, 60});
    // The picture has no sprite yet; the button reaches it through previewImageHolder. At 332
    // inside the 356 frame it leaves a white border of 12 on each side.
    eng::UiImage& picture = Image(root, "Picture", nullptr, Color::White(), {332, 332}, {0, 60});
    eng::TextLabel& name = Label(root, "Name", "", NameStyle(), {360, 80}, {0, -178});

    // The group takes the frame's size and offset, so its children sit centred without offsets of
    // their own and one SetActive shows or hides them together.
    GameObject& lock = GameObject::Create("Lock", &root);
    Place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {356, 356}, {0, 60});
    Image(lock, "Dim", CanvasSprite(RoundedRect(356, 356, 22)), Color{0.05f, 0.07f, 0.12f, 0.55f},
          {356, 356});
    Image(lock, "Disk", CanvasSprite(Disk(128)), kGold, {128, 128});
    Image(lock, "Icon", Icon("lock-fill"), kInk, {68, 68});
    lock.SetActive(false);

    eng::UiImage& rim =
        Image(root, "Highlight", CanvasSprite(RoundedOutline(w, h, 36, 6)), Color::White(), card);

    auto& button = root.AddComponent<LevelPackButton>();
    button.colorizedGameObjects = {&face.gameObject()};
    button.namedGameObjects = {&name.gameObject()};
    button.previewImageHolder = &picture;
    button.lockedObject = &lock;
    button.activationObject = &rim.gameObject();
    button.tweenTime = 0.55f;
    button.easeType = eng::Ease::OutCubic;
    button.pressedScale = 0.94f;
    return button;
}

}  // namespace

GameObject& BuildPackButtonTemplate(eng::Scene& scene) {
    GameObject& root = GameObject::CreateTemplate("PackButton", &scene);
    Place(root, {0, 1}, {0, 1}, kPackCard);
    Parts(root);
    return root;
}

LevelPackButton& BuildPackButton(GameObject& parent, const char* name) {
    GameObject& root = GameObject::Create(name, &parent);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, kPackCard);
    return Parts(root);
}

}  // namespace menu_ui
