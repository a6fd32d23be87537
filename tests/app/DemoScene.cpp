/*
 * Builds a scene in code from a canvas holding a titled panel and a button, with an event system
 * beside it. Root objects are created in the scene handed to the builder, and the rest are
 * attached to their parents. A click on the button ends in a log line.
 */
#include "tests/app/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Widgets.h"

namespace app {

using eng::Color;
using eng::GameObject;
using ui_kit::Place;
using ui_kit::Text;

// Nothing is created here: the objects come into being when the returned function is run with a
// scene. It captures nothing, so it does not depend on this call's locals.
eng::SceneBuilder DemoScene() {
    return {kDemoSceneName, [](eng::Scene& scene) {
                GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();

                GameObject& canvas = GameObject::CreateIn(scene, "Canvas");
                canvas.AddComponent<eng::Canvas>();
                canvas.AddComponent<eng::CanvasScaler>();

                GameObject& panel = GameObject::Create("Panel", &canvas);
                Place(panel, {0.1f, 0.1f}, {0.9f, 0.9f});
                panel.AddComponent<eng::UiImage>().color = Color::Rgb8(32, 44, 64);

                GameObject& title = GameObject::Create("Title", &panel);
                Place(title, {0, 0.7f}, {1, 0.95f});
                Text(title, "Double Take", {.size = 96, .localised = false});

                // A third of the reference width, in the middle of the screen.
                GameObject& button = GameObject::Create("Button", &canvas);
                // Both corners are the same point, so the size has to be given, unlike the panel,
                // which spans 0.1 to 0.9 of its parent.
                Place(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {576, 216});
                auto& face = button.AddComponent<eng::UiImage>();
                face.color = Color::Rgb8(250, 190, 60);
                auto& b = button.AddComponent<eng::Button>();
                b.targetGraphic = &face;
                // Logs the constant from the header, so code that looks for the line can share its
                // text.
                b.onClick.AddListener([] { eng::Log::Info(kDemoClickLine); });

                GameObject& label = GameObject::Create("Label", &button);
                Place(label, {0, 0}, {1, 1});
                Text(label, "Click me", {.size = 64, .color = Color::Rgb8(32, 44, 64), .localised = false});
            }};
}

}  // namespace app
