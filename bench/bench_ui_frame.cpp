// One frame of a menu-like UI with 200 elements on a 1920x1080 headless screen, logic and drawing apart:
//   Logic:  layout of every canvas, then pointer dispatch of a finger dragging across the screen
//           (each movement raycasts the whole tree and reaches a drag handler)
//   Render: the UI drawn by the software renderer (sliced frames, images, labels, a masked list)
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"

namespace {

// The handler only counts, so UiLogic times the raycast and dispatch and next to nothing of the
// handler itself.
class DragSink : public eng::Component, public eng::DragHandler {
  public:
    ENG_COMPONENT(DragSink)
    int drags = 0;
    void OnDrag(eng::PointerEventData&) override { ++drags; }
};

// With equal anchors `size` is the element's own size; where the anchors differ it is added to the
// span between them, so an empty size fills that span.
eng::GameObject& Element(eng::GameObject& parent, const std::string& name, eng::Vec2 amin, eng::Vec2 amax,
                         eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.SetAnchors(amin, amax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

// 20 level cards (frame, thumbnail, state badge, label, button: 5 elements each) in a masked grid, and
// 100 more plain images around it: 200 elements.
void BuildMenu() {
    eng::GameObject::Create("EventSystem").AddComponent<eng::EventSystem>();
    eng::GameObject& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    auto frame = std::make_shared<eng::Texture>(64, 64, eng::Rgba8{250, 190, 60, 255});
    // The inner 32 x 32 pixels are darkened, which leaves a rim 16 pixels wide; the cards'
    // `border` must match that width for the slices to cut along the rim.
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) frame->SetPixel(x, y, {60, 70, 90, 255});
    auto thumb = std::make_shared<eng::Texture>(128, 128, eng::Rgba8{90, 140, 200, 255});
    auto frameSprite = eng::Sprite::Create(frame, 100.f);
    auto thumbSprite = eng::Sprite::Create(thumb, 100.f);

    // The grid takes the middle 80% of the canvas each way. On a canvas of 1920 x 1080 units that
    // is 1536 x 864; the cards reach 730 and 430 from its centre, so they just fit inside the
    // mask.
    eng::GameObject& grid = Element(canvas, "Grid", {0.1f, 0.1f}, {0.9f, 0.9f}, {}, {});
    grid.AddComponent<eng::RectMask>();
    grid.AddComponent<DragSink>();
    grid.AddComponent<eng::UiImage>().color = eng::Color::Rgb8(20, 30, 45);
    for (int i = 0; i < 20; ++i) {
        // Five columns and four rows around the grid's centre; `i / 5` must stay an integer
        // division to give the row. Card 7 is column 2, row 1: x = 0, y = -110.
        float x = static_cast<float>(i % 5) * 300 - 600, y = static_cast<float>(i / 5) * 220 - 330;
        eng::GameObject& card =
            Element(grid, "Card" + std::to_string(i), {.5f, .5f}, {.5f, .5f}, {x, y}, {260, 200});
        auto& img = card.AddComponent<eng::UiImage>();
        img.sprite = frameSprite;
        img.type = eng::ImageType::Sliced;
        img.border = {16, 16, 16, 16};
        card.AddComponent<eng::Button>();
        Element(card, "Thumb", {.5f, .5f}, {.5f, .5f}, {0, 10}, {150, 150})
            .AddComponent<eng::UiImage>()
            .sprite = thumbSprite;
        Element(card, "Badge", {1, 1}, {1, 1}, {-20, -20}, {40, 40}).AddComponent<eng::UiImage>().color =
            eng::Color::Rgb8(90, 200, 120);
        auto& label = Element(card, "Label", {0, 0}, {1, 0}, {0, 20}, {0, 40}).AddComponent<eng::TextLabel>();
        label.text = "Level " + std::to_string(i + 1);
        label.fontSize = 28;
        label.alignment = eng::TextAnchor::MiddleCenter;
        // The last child, stretched over the whole card: its clear colour leaves the picture as it
        // is, but it is still the card's fifth element for layout.
        Element(card, "Hit", {0, 0}, {1, 1}, {}, {}).AddComponent<eng::UiImage>().color = eng::Color::Clear();
    }
    // 99 and not 100, because the grid is itself a plain image: 20 x 5 + 1 + 99 = 200.
    for (int i = 0; i < 99; ++i) {
        float x = static_cast<float>(i % 33) * 58 + 30, y = static_cast<float>(i / 33) * 30 + 15;
        // Green runs from 80 to 178, so `80 + i` stays within a byte; raising the count past 176
        // would leave that range.
        Element(canvas, "Dot" + std::to_string(i), {0, 0}, {0, 0}, {x, y}, {40, 20})
            .AddComponent<eng::UiImage>()
            .color = eng::Color::Rgb8(200, 80 + i, 60);
    }
}

// Fixture for the three benchmarks. The scene is loaded before BuildMenu fills it, and two frames
// run here, so whatever the first frames set up falls outside the timed loops. `device` is
// declared after `engine` and is therefore destroyed first.
struct UiBench {
    UiBench() {
        eng::Log::SetEcho(false);
        eng::Screen::Set(1920, 1080);
        eng::SceneManager::SetBuildList({{"Bench", nullptr}});
        eng::SceneManager::LoadScene(0);
        device = eng::RenderDevice::Create({.headless = true, .width = 1920, .height = 1080});
        BuildMenu();
        engine.RunFrames(2);
    }
    eng::Engine engine;
    std::unique_ptr<eng::RenderDevice> device;
};

void UiLogic(benchmark::State& state) {
    UiBench bench;
    // The press comes once, before the timed loop, and no release follows, so each later move
    // belongs to a drag under way.
    eng::EventSystem::QueuePointer({0, eng::PointerInput::Phase::Down, {400, 500}});
    eng::EventSystem::DispatchQueued();
    float x = 400;
    for (auto _ : state) {
        // Each iteration moves the finger, so no event repeats the last position: 407, 414 and so
        // on up to 1506, then back to 400, a cycle of 159 moves.
        x = x > 1500 ? 400 : x + 7;
        eng::EventSystem::QueuePointer({0, eng::PointerInput::Phase::Move, {x, 500}});
        eng::EventSystem::DispatchQueued();  // lays out, then dispatches
    }
}
BENCHMARK(UiLogic)->Unit(benchmark::kMicrosecond);

// Nothing changes between iterations, so this is the cost of laying out a tree that stands still;
// set beside UiLogic it shows how much of that is dispatch.
void UiLayoutOnly(benchmark::State& state) {
    UiBench bench;
    for (auto _ : state) eng::Canvas::UpdateAllLayouts();
}
BENCHMARK(UiLayoutOnly)->Unit(benchmark::kMicrosecond);

void UiRender(benchmark::State& state) {
    UiBench bench;
    for (auto _ : state) {
        bench.device->Clear(eng::Color::Black());
        eng::UiRenderer::DrawAll(*bench.device);
        // Drawn whole: the device would otherwise see an unchanged frame and draw nothing.
        bench.device->Invalidate();
        // Clearing and presenting are inside the timed loop, so the result is more than the cost
        // of DrawAll alone.
        bench.device->Present();
    }
}
BENCHMARK(UiRender)->Unit(benchmark::kMillisecond);

}  // namespace
