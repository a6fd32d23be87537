#include "engine/ui/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Before the world cameras (100) draw into the textures.
constexpr int kFitOrder = 90;

void FitAll() {
    std::vector<CameraView*> views = FindObjectsOfType<CameraView>();
    if (views.empty()) return;
    // The images' rectangles as this frame lays them out.
    Canvas::UpdateAllLayouts();
    for (CameraView* view : views)
        if (view->isActiveAndEnabled()) view->Fit();
}

}  // namespace

void CameraView::Awake() {
    static int handle = 0;
    if (!handle) handle = Engine::AddStageHook(FrameStage::Render, FitAll, kFitOrder);
}

void CameraView::Fit() {
    Camera* cam = camera.get();
    RawImage* image = gameObject().GetComponent<RawImage>();
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!cam || !image || !rt) return;
    Rect shown = rt->ScreenBounds();
    int w = std::clamp(static_cast<int>(std::lround(shown.w)), 0, kMaxSide);
    int h = std::clamp(static_cast<int>(std::lround(shown.h)), 0, kMaxSide);
    if (w < 1 || h < 1) return;
    std::shared_ptr<RenderTexture> texture = cam->targetTexture;
    if (!texture || texture->width() != w || texture->height() != h) {
        auto fitted = RenderTexture::Create(w, h);
        if (texture) fitted->SetFilter(texture->filter());
        texture = fitted;
        cam->targetTexture = texture;
    }
    // Cleared to an opaque colour every frame, the view covers what lies under it.
    texture->SetOpaque(cam->clearFlags == CameraClearFlags::SolidColor && cam->backgroundColor.a >= 1);
    if (image->texture != texture) image->texture = texture;
}

}  // namespace eng
