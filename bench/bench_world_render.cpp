// One frame of the level view's world rendering on the headless software renderer: two cameras, each
// drawing a 1024 x 1024 picture and its difference markers into its own 1024 x 1024 render texture.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

// At 200 pixels per unit the 1024-pixel picture is 5.12 units high, half of which is 2.56: zoom 1
// shows exactly the whole picture, zoom 2 the middle half each way.
void BuildSide(float x, const std::shared_ptr<eng::Texture>& picture,
               const std::shared_ptr<eng::Texture>& marker, float zoom) {
    auto& camera = eng::GameObject::Create("Camera").AddComponent<eng::Camera>();
    camera.targetTexture = eng::RenderTexture::Create(1024, 1024);
    camera.orthographicSize = 2.56f / zoom;
    camera.transform().localPosition = {x, 0, -10};
    auto& picRenderer = eng::GameObject::Create("Picture").AddComponent<eng::SpriteRenderer>();
    picRenderer.sprite = eng::Sprite::Create(picture, 200.f);
    picRenderer.transform().localPosition = {x, 0, 0};
    for (int i = 0; i < 10; ++i) {
        // Markers are 0.48 units wide, spread from -2 to 1.6 across and turned 17 degrees more
        // each time. Marker 7 sits at x + 0.8, y = 0, turned 119 degrees. At zoom 2 the outermost
        // fall outside the view.
        auto& m =
            eng::GameObject::Create("DIFF-" + std::to_string(i + 1)).AddComponent<eng::SpriteRenderer>();
        m.sprite = eng::Sprite::Create(marker, 200.f);
        // Picture and markers share z = 0, so the sorting order is what puts the markers on top.
        m.sortingOrder = 1;
        m.transform().localPosition = {x - 2 + 0.4f * i, 0.3f * (i % 5) - 0.6f, 0};
        m.transform().localEulerAngles = {0, 0, 17.f * i};
    }
}

void WorldFrame(benchmark::State& state, float zoom, eng::FilterMode filter) {
    eng::Log::SetEcho(false);
    eng::Engine engine;
    eng::SceneManager::SetBuildList({{"Bench", nullptr}});
    eng::SceneManager::LoadScene(0);
    auto device = eng::RenderDevice::Create({.headless = true, .width = 1920, .height = 1080});
    eng::Image photo(1024, 1024);
    // The casts keep the low byte, so the pattern repeats every 256 pixels: pixel (300, 10)
    // becomes 44, 10, 38.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) photo.SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    auto picture = std::make_shared<eng::Texture>(photo);
    picture->SetFilter(filter);
    // Alpha 160 makes the markers translucent, so they have to be blended with the picture.
    auto marker = std::make_shared<eng::Texture>(96, 96, eng::Rgba8{255, 60, 60, 160});
    BuildSide(0, picture, marker, zoom);
    // 100 units apart, far beyond the 2.56 a camera sees to either side, so neither draws the
    // other's objects.
    BuildSide(100, picture, marker, zoom);
    for (auto _ : state) {
        eng::WorldRenderer::RenderAllCameras(*device);
        // Drawn whole: the device would otherwise see unchanged textures and draw nothing.
        device->Invalidate();
        device->Present();
    }
}
BENCHMARK_CAPTURE(WorldFrame, WholePicture, 1.f, eng::FilterMode::Linear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldFrame, Zoomed2x, 2.f, eng::FilterMode::Linear)->Unit(benchmark::kMillisecond);
// Differs from Zoomed2x only in the filter, so the gap between the two is the price of linear
// filtering.
BENCHMARK_CAPTURE(WorldFrame, Zoomed2xPoint, 2.f, eng::FilterMode::Point)->Unit(benchmark::kMillisecond);

}  // namespace
