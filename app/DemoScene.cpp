/*
 * Builds a small demo scene: a canvas object with a child object that carries the button
 * component. While that component is enabled it holds two registrations, one for platform input
 * and one for the Render stage. Input events change the press state and the click count, and the
 * drawing callback reads both to pick the button's colour. Both sides take the button's area from
 * the same function, so the clickable area and the drawn one agree.
 */
#include "app/DemoScene.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/platform/Platform.h"

namespace app {
namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;

// Draws a backdrop and one button, and clicks the button on a press and release inside it. Rectangles
// are fractions of the screen, so the button stays in place whatever the window size.
class DemoButton : public eng::Component {
  public:
    ENG_COMPONENT(DemoButton)
    int clicks = 0;

  protected:
    void OnEnable() override {
        drawHook_ = eng::Engine::AddStageHook(
            eng::FrameStage::Render, [this] { Draw(); }, 200);
        inputHook_ = eng::Platform::AddInputListener([this](const eng::PlatformEvent& e) { OnInput(e); });
    }
    void OnDisable() override {
        // Both callbacks capture this, so they must not stay registered once the component is
        // gone.
        eng::Engine::RemoveStageHook(drawHook_);
        eng::Platform::RemoveInputListener(inputHook_);
    }

  private:
    // In screen pixels, bottom-left origin.
    static Rect ButtonRect() {
        float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
        return {w * 0.35f, h * 0.4f, w * 0.3f, h * 0.2f};
    }

    void OnInput(const eng::PlatformEvent& e) {
        const auto* p = std::get_if<eng::PointerSample>(&e);
        if (!p) return;
        bool inside = ButtonRect().Contains(p->position);
        if (p->phase == eng::PointerPhase::Down && inside) {
            pressedBy_ = p->id;
            pressed_ = true;
        } else if ((p->phase == eng::PointerPhase::Up || p->phase == eng::PointerPhase::Cancel) && pressed_ &&
                   p->id == pressedBy_) {
            // Any release or cancel by the pressing pointer ends the press, even outside the
            // button. Moves are ignored, so a finger may slide off and back and still click.
            pressed_ = false;
            if (inside && p->phase == eng::PointerPhase::Up) {
                ++clicks;
                eng::Log::Info(kDemoClickLine);
            }
        }
    }

    void Draw() {
        eng::RenderDevice* device = eng::RenderDevice::Current();
        if (!device) return;
        float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
        // Equal margins above and below make this rectangle the same in either y direction, so it
        // needs no flip.
        device->DrawQuad(nullptr, {w * 0.1f, h * 0.1f, w * 0.8f, h * 0.8f}, Color::Rgb8(32, 44, 64));
        // With h = 1000 the button spans y 400 to 600 from the bottom, so its top edge is drawn at
        // 1000 - 600 = 400.
        Rect b = ButtonRect();
        // The device draws top-left, y down.
        Rect onScreen{b.x, h - b.yMax(), b.w, b.h};
        Color face = pressed_ ? Color::Rgb8(230, 150, 40) : Color::Rgb8(250, 190, 60);
        // An odd count shows green and an even one yellow, so each click toggles the resting
        // colour.
        if (clicks % 2 == 1 && !pressed_) face = Color::Rgb8(90, 200, 120);
        device->DrawQuad(nullptr, onScreen, face);
    }

    int drawHook_ = 0, inputHook_ = 0;
    // Meaningful only while pressed_ is true.
    int pressedBy_ = 0;
    bool pressed_ = false;
};

}  // namespace

eng::SceneBuilder DemoScene() {
    return {kDemoSceneName, [](eng::Scene& scene) {
                eng::GameObject& canvas = eng::GameObject::CreateIn(scene, "Canvas");
                eng::GameObject& button = eng::GameObject::Create("Button", &canvas);
                button.AddComponent<DemoButton>();
            }};
}

}  // namespace app
