/*
 * Gathers the graphics under one screen point by walking the object tree of each root canvas.
 * RaycastUi starts one Walk per canvas, and all of them append to one shared hit list. Visit hands
 * the group and mask state down by value, so what one branch changes never reaches its siblings.
 * Depth numbers follow visiting order, and the final sort reverses them to put the topmost hit
 * first.
 */
#include "engine/ui/internal/UiRaycast.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

struct Walk {
    Vec2 screen;
    Canvas* canvas;
    int canvasIndex;
    int depth = 0;
    std::vector<std::pair<int, RaycastResult>>& hits;

    // maskedOut: the point lies outside a shape mask above, which only cut-outs show through.
    void Visit(GameObject& o, bool groupsBlock, bool maskedOut) {
        if (!o.activeSelf() || o.destroyRequested()) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Each enabled group refines the result in component order. Under a parent that blocks
            // nothing, a group with ignoreParentGroups and blocksRaycasts both set makes its
            // subtree hittable again.
            groupsBlock = g->ignoreParentGroups ? g->blocksRaycasts : (groupsBlock && g->blocksRaycasts);
        }
        // A missed rectangle mask ends the whole subtree, this object's own graphics included. The
        // shape mask below affects only the children.
        for (RectMask* m : o.GetComponents<RectMask>())
            if (m->enabled() && !m->ScreenClipRect().Contains(screen)) return;
        bool childrenMaskedOut = maskedOut;
        if (Mask* mask = o.GetComponent<Mask>(); mask && mask->enabled() && mask->graphic())
            if (RectTransform* rt = mask->graphic()->rectTransform(); rt && !rt->ContainsScreenPoint(screen))
                childrenMaskedOut = true;
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            // Counted before the tests, so skipped graphics use up a number too: if the second of
            // three is no raycast target, the hits get depths 0 and 2.
            int d = depth++;
            if (!groupsBlock || !g->raycastTarget) continue;
            if (maskedOut && !Mask::IsCutout(g->materialForRendering().get())) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(screen) || !g->IsRaycastLocationValid(screen)) continue;
            hits.push_back({canvasIndex, RaycastResult{&o, g, canvas, screen, canvas->sortingOrder, d}});
        }
        for (size_t i = 0; i < o.children().size(); ++i)
            Visit(*o.children()[i], groupsBlock, childrenMaskedOut);
    }
};

}  // namespace

std::vector<RaycastResult> RaycastUi(Vec2 screen) {
    std::vector<std::pair<int, RaycastResult>> hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Walk walk{screen, canvases[i], static_cast<int>(i), 0, hits};
        // Groups above the canvas still count.
        GameObject& root = canvases[i]->gameObject();
        bool blocks = root.parent() ? CanvasGroup::BlocksRaycasts(*root.parent()) : true;
        walk.Visit(root, blocks, false);
    }
    // The canvas outranks depth: a hit at depth 0 in canvas 1 comes before one at depth 5 in
    // canvas 0.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.depth > b.second.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(std::move(h.second));
    return out;
}

}  // namespace eng
