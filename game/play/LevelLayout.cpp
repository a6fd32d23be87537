#include "game/play/LevelLayout.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/play/CanvasExpand.h"

namespace {

// The landscape layout of the 1920 x 1080 reference, which every landscape canvas holds whole.
constexpr float kPanel = 840, kGap = 40, kPanelsY = -10, kCreditY = -496, kCreditWidth = 1700;
// Portrait: margins at the sides, the gap between the pictures, the credit strip at the bottom.
constexpr float kSide = 20, kStackGap = 24, kBottom = 80, kBelowBar = 16;

void Centre(eng::RectTransform* rt, eng::Vec2 centre, eng::Vec2 size) {
    if (!rt) return;
    rt->SetSizeDelta(size);
    eng::Vec2 pivot = rt->pivot();
    rt->SetAnchoredPosition(centre + eng::Vec2{(pivot.x - 0.5f) * size.x, (pivot.y - 0.5f) * size.y});
}

}  // namespace

eng::Vec2 LevelLayout::CanvasUnitsFor(int w, int h) {
    if (w <= 0 || h <= 0) return {1920, 1080};
    eng::Vec2 ref = CanvasExpand::ReferenceFor(w, h);
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    // Matching the height when the screen is wider than the reference, else the width.
    if (aspect >= ref.x / ref.y) return {ref.y * aspect, ref.y};
    return {ref.x, ref.x / aspect};
}

LevelLayoutRects LevelLayout::Compute(eng::Vec2 canvas) {
    LevelLayoutRects r;
    r.portrait = canvas.y > canvas.x;
    if (!r.portrait) {
        r.panel = kPanel;
        float x = kPanel / 2 + kGap / 2;
        r.left = {-x, kPanelsY};
        r.right = {x, kPanelsY};
        r.overlaySize = {2 * kPanel + kGap + 12, kPanel + 12};
        r.overlay = {0, kPanelsY};
        r.credit = {0, kCreditY};
        r.creditWidth = kCreditWidth;
        r.prompt = {0, kPanelsY};
        return r;
    }
    float top = canvas.y / 2 - kTopBar - kBelowBar, bottom = -canvas.y / 2 + kBottom;
    r.panel = std::max(0.f, std::min(canvas.x - 2 * kSide, (top - bottom - kStackGap) / 2));
    float middle = (top + bottom) / 2, step = (r.panel + kStackGap) / 2;
    r.left = {0, middle + step};
    r.right = {0, middle - step};
    r.overlaySize = {r.panel + 12, 2 * r.panel + kStackGap + 12};
    r.overlay = {0, middle};
    r.credit = {0, -canvas.y / 2 + kBottom / 2};
    r.creditWidth = canvas.x - 2 * kSide;
    r.prompt = {0, middle};
    return r;
}

void LevelLayout::Apply() {
    eng::Vec2 canvas = CanvasUnitsFor(eng::Screen::width(), eng::Screen::height());
    // Only when the shape changed: rewriting the same rectangles every frame would redraw for nothing.
    if (canvas == laidOutFor_) return;
    laidOutFor_ = canvas;
    LevelLayoutRects r = Compute(canvas);
    Centre(panelL.get(), r.left, {r.panel, r.panel});
    Centre(panelR.get(), r.right, {r.panel, r.panel});
    Centre(borderL.get(), r.left, {r.panel + 14, r.panel + 14});
    Centre(borderR.get(), r.right, {r.panel + 14, r.panel + 14});
    Centre(overlay.get(), r.overlay, r.overlaySize);
    if (eng::RectTransform* c = credit.get()) Centre(c, r.credit, {r.creditWidth, c->sizeDelta().y});
    if (eng::RectTransform* p = prompt.get()) Centre(p, r.prompt, p->sizeDelta());
    if (eng::RectTransform* n = note.get())
        Centre(n, r.credit + eng::Vec2{0, 120}, {std::min(1500.f, canvas.x - 40), n->sizeDelta().y});
}
