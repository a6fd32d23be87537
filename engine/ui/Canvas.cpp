/*
 * Fits each root canvas to the screen and lays out the elements below it. Enabled canvases sit in
 * a list held in the engine state, each stamped with a serial; RootCanvasesInDrawOrder filters and
 * sorts that list, and UpdateAllLayouts runs UpdateLayout on the result. UpdateLayout stores the
 * scale factor on the root alone, and nested canvases climb to the root to read it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace eng {
namespace {

struct CanvasList {
    // Every canvas that is enabled now; entries of destroyed canvases read empty and are dropped.
    std::vector<Ref<Canvas>> enabled;
    long nextEnableSerial = 1;
};

std::vector<Ref<Canvas>>& EnabledCanvases() {
    return EngineState<CanvasList>().enabled;
}

}  // namespace

void Canvas::Awake() {
    // Called for its side effect: it adds the RectTransform when the object has none.
    rectTransform();
    UiRenderer::Retain();
}

void Canvas::OnDestroy() {
    UiRenderer::Release();
}

void Canvas::OnEnable() {
    // Every enable takes a new serial, so a canvas switched off and on again draws over the others
    // of equal sortingOrder.
    enableSerial_ = EngineState<CanvasList>().nextEnableSerial++;
    EnabledCanvases().emplace_back(this);
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    std::erase_if(list, [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    // There is no early exit: each canvas found replaces the last, so the topmost one wins, not
    // the nearest.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root->scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
    RectTransform& rt = rectTransform();
    if (!isRootCanvas()) {
        // A nested canvas is laid out like an ordinary element; clearing the flag matters when it
        // was a root before.
        rt.drivenByCanvas_ = false;
        rt.ApplyLayout();
        return;
    }
    int w = Screen::width(), h = Screen::height();
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFactorFor(w, h) : 1.f;
    rt.drivenByCanvas_ = true;
    rt.anchorMin_ = rt.anchorMax_ = {0, 0};
    // A 2560 x 1440 screen at scale factor 2 gives a canvas of 1280 x 720 units.
    rt.sizeDelta_ = {static_cast<float>(w) / scaleFactor_, static_cast<float>(h) / scaleFactor_};
    rt.anchoredPosition_ = {};
    // The canvas's pivot lands where it sits on the screen, whatever the objects above it do.
    Vec2 pivotOnScreen = Vec2::Scale(rt.pivot(), {static_cast<float>(w), static_cast<float>(h)});
    Transform& t = transform();
    if (!t.parent()) {
        // Set directly at the root, so the scale stays exact.
        t.localPosition = {pivotOnScreen.x, pivotOnScreen.y, t.localPosition.z};
        t.localEulerAngles = {};
        t.localScale = {scaleFactor_, scaleFactor_, 1};
    } else {
        // Scale on the diagonal, pivot as translation. It is given as a world placement because
        // the local fields alone would be combined with the parents' transforms.
        Affine2 placement{scaleFactor_, 0, 0, scaleFactor_, pivotOnScreen.x, pivotOnScreen.y};
        t.SetWorldPlacement(placement, t.position().z);
    }
    for (const auto& child : gameObject().children())
        if (auto* c = child->GetComponent<RectTransform>()) c->ApplyLayout();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    auto& list = EnabledCanvases();
    // Empty handles go first, since the loop below dereferences each entry without a check.
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (const auto& r : list) {
        Canvas* c = r.get();
        if (c->isActiveAndEnabled() && !c->gameObject().destroyRequested() && c->isRootCanvas())
            out.push_back(c);
    }
    // Lower sortingOrder comes first and is drawn further back; the serial settles ties.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

}  // namespace eng
