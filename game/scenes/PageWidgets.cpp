/*
 * Builds plain page pieces from engine UI components. Canvas makes the root with its event system
 * and background and returns it; Title and Button hang their objects under the parent they are
 * given. Each piece is created, placed by its anchors and then given its components. Nothing is
 * remembered between calls.
 */
#include "game/scenes/PageWidgets.h"

#include "game/core/LangUIText.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace page {

eng::GameObject& Canvas(eng::Scene& scene, const std::string& name, eng::Color background) {
    eng::GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();
    eng::GameObject& canvas = eng::GameObject::CreateIn(scene, name);
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    eng::GameObject& back = eng::GameObject::Create("Background", &canvas);
    Place(back, {0, 0}, {1, 1});
    auto& image = back.AddComponent<eng::UiImage>();
    image.color = background;
    // The backdrop only gives colour: with raycasts off it does not catch the pointer.
    image.raycastTarget = false;
    return canvas;
}

void Title(eng::GameObject& parent, const std::string& text) {
    eng::GameObject& title = eng::GameObject::Create("Title", &parent);
    // A full-width band from 75% to 95% of the parent's height; in a parent 1080 units high it
    // runs from 810 to 1026.
    Place(title, {0, 0.75f}, {1, 0.95f});
    auto& label = title.AddComponent<eng::TextLabel>();
    label.text = text;
    label.fontSize = 96;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
}

eng::GameObject& Button(eng::GameObject& parent, const std::string& name, const std::string& label,
                        eng::Vec2 position, std::function<void()> onClick) {
    eng::GameObject& button = eng::GameObject::Create(name, &parent);
    Place(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 100}, position);
    auto& face = button.AddComponent<eng::UiImage>();
    face.color = eng::Color::Rgb8(250, 190, 60);
    auto& b = button.AddComponent<eng::Button>();
    b.targetGraphic = &face;
    // The callback was taken by value and is moved on here, so onClick must not be used below this
    // line.
    b.onClick.AddListener(std::move(onClick));

    eng::GameObject& text = eng::GameObject::Create("Label", &button);
    Place(text, {0, 0}, {1, 1});
    auto& t = text.AddComponent<eng::TextLabel>();
    t.text = label;
    t.fontSize = 40;
    t.color = eng::Color::Rgb8(32, 44, 64);
    t.alignment = eng::TextAnchor::MiddleCenter;
    // The label covers the whole button; with raycasts off, the pointer hits the face behind it.
    t.raycastTarget = false;
    // The authored English text is the key of its translations.
    text.AddComponent<LangUIText>().key = label;
    return button;
}

}  // namespace page
