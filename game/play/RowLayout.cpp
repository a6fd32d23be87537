/*
 * Centres the active children in a row, placing them anew on each late update so the row closes up
 * when one goes.
 */
#include "game/play/RowLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void RowLayout::Arrange() {
    std::vector<eng::RectTransform*> cells;
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->destroyRequested())
            if (auto* rt = child->GetComponent<eng::RectTransform>()) cells.push_back(rt);
    // Three cells of 40 with spacing 12 give width 144 and centres at -52, 0 and 52. The empty
    // check keeps the unsigned size() - 1 from wrapping.
    float width = cells.size() * cellSize.x + (cells.empty() ? 0 : (cells.size() - 1) * spacing);
    float x = -width / 2 + cellSize.x / 2;
    for (eng::RectTransform* rt : cells) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(cellSize);
        rt->SetAnchoredPosition({x, 0});
        x += cellSize.x + spacing;
    }
}
