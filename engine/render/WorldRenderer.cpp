/*
 * Draws the sprites of the world once per camera. The render-stage hook calls RenderAllCameras,
 * which sorts the active cameras and gathers the sprite renderers once for all of them.
 * RenderCamera sets target and clip, clears, then filters and sorts the renderers for its camera,
 * and DrawSprite maps each one to target pixels and gets its texture and blend from ShadeForDraw.
 * Target and clip are device state that outlives a camera, so RenderCamera undoes both at its end.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialShading.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// The render-stage order of world cameras: before UI canvases (200).
constexpr int kWorldRenderOrder = 100;

// The sort keys are fetched once per renderer, so comparisons don't repeat the layer name lookup.
struct SortedRenderer {
    int layer;
    int order;
    float z;
    const SpriteRenderer* renderer;
};

// Tests the quad's bounding box, so a turned sprite near a corner of the area can pass without
// showing. Merely touching an edge doesn't count as overlap.
bool Overlaps(const Vertex (&quad)[4], const Rect& area) {
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (const Vertex& v : quad) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return x1 > area.x && x0 < area.xMax() && y1 > area.y && y0 < area.yMax();
}

// The renderer must have a sprite; RenderCamera filters out those without one.
void DrawSprite(RenderDevice& device, const SpriteRenderer& r, const Affine2& worldToPixels,
                const Rect& area) {
    const Sprite& sprite = *r.sprite;
    Affine2 m = worldToPixels * r.transform().LocalToWorld();
    Rect local = sprite.LocalBounds();
    ShadedDraw draw = ShadeForDraw(r.material.get(), sprite.texture(), sprite.UvRect(), r.color);
    if (!draw.visible) return;
    // Texture v runs down while local y runs up: the top edge of the sprite takes the top of the rect.
    float u0 = draw.uv.x, u1 = draw.uv.xMax(), vTop = draw.uv.y, vBottom = draw.uv.yMax();
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // inside its box even when the pivot is off centre.
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(vTop, vBottom);
    const Vertex quad[4] = {
        {m.Apply({local.x, local.yMax()}), draw.tint, {u0, vTop}},
        {m.Apply({local.xMax(), local.yMax()}), draw.tint, {u1, vTop}},
        {m.Apply({local.xMax(), local.y}), draw.tint, {u1, vBottom}},
        {m.Apply({local.x, local.y}), draw.tint, {u0, vBottom}},
    };
    if (!Overlaps(quad, area)) return;
    if (m.b == 0 && m.c == 0) {
        // Unturned: an axis-aligned quad, which the device trims to the visible part before scaling.
        Vec2 p0 = quad[0].position, p1 = quad[2].position;
        // A mirrored transform puts the corners in reverse order. Swapping the coordinates with
        // them keeps the size positive and the picture mirrored; the uv size can be negative, as
        // u0 = 0.7 and u1 = 0.2 give a width of -0.5.
        if (p1.x < p0.x) std::swap(p0.x, p1.x), std::swap(u0, u1);
        if (p1.y < p0.y) std::swap(p0.y, p1.y), std::swap(vTop, vBottom);
        device.DrawQuad(draw.texture.get(), {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, draw.tint,
                        {u0, vTop, u1 - u0, vBottom - vTop}, draw.blend);
        return;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawGeometry(draw.texture.get(), quad, indices, draw.blend);
}

}  // namespace

void WorldRenderer::RenderCamera(RenderDevice& device, const Camera& camera,
                                 const std::vector<SpriteRenderer*>& renderers) {
    device.SetTarget(camera.targetTexture);
    Rect r = camera.pixelRect();
    float th = static_cast<float>(camera.targetHeight());
    // In a target 600 high, a camera rectangle at y = 100 with height 200 starts at 600 - 100 -
    // 200 = 300 from the top.
    Rect area{r.x, th - r.y - r.h, r.w, r.h};  // device pixels, y down
    bool wholeTarget = camera.rect == Rect{0, 0, 1, 1};
    if (!wholeTarget) device.PushClip(area);
    // A camera on part of the target fills only its own area, so what other cameras drew beside it
    // stays.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        if (wholeTarget)
            device.Clear(camera.backgroundColor);
        else
            device.DrawQuad(nullptr, area, camera.backgroundColor, {0, 0, 1, 1}, BlendMode::None);
    }

    std::vector<SortedRenderer> sorted;
    for (const SpriteRenderer* sr : renderers) {
        if (!sr->isActiveAndEnabled() || !sr->sprite || !camera.Sees(sr->gameObject().layer)) continue;
        sorted.push_back({SortingLayers::IndexOf(sr->sortingLayerName), sr->sortingOrder,
                          sr->transform().position().z, sr});
    }
    // Farther from the camera (larger z) first; equal keys keep hierarchy order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortedRenderer& a, const SortedRenderer& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    Affine2 worldToPixels = camera.WorldToTargetPixels();
    for (const SortedRenderer& s : sorted) DrawSprite(device, *s.renderer, worldToPixels, area);

    // Pairs with the push above; a return added between them would leave the clip on the device.
    if (!wholeTarget) device.PopClip();
    device.SetTarget(nullptr);
}

void WorldRenderer::RenderAllCameras(RenderDevice& device) {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    if (cameras.empty()) return;
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<SpriteRenderer*> renderers = FindObjectsOfType<SpriteRenderer>();
    for (const Camera* camera : cameras) RenderCamera(device, *camera, renderers);
}

int WorldRenderer::InstallInRenderStage() {
    static int handle = 0;
    // 0 stands for not installed yet.
    if (handle) return handle;
    handle = Engine::AddStageHook(
        FrameStage::Render,
        [] {
            // The device is looked up on each run of the hook; without one nothing is drawn.
            if (RenderDevice* device = RenderDevice::Current()) RenderAllCameras(*device);
        },
        kWorldRenderOrder);
    return handle;
}

}  // namespace eng
