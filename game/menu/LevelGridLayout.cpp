/*
 * Recomputes the grid from the live children on each call and keeps no state between calls. The
 * screen's shape picks the column count and scale first, then each cell gets its size and a
 * position measured from the panel's centre.
 */
#include "game/menu/LevelGridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

void LevelGridLayout::Arrange() {
    std::vector<eng::RectTransform*> cells;
    for (const auto& child : gameObject().children())
        if (!child->destroyRequested() && child->activeSelf())
            if (auto* rect = child->GetComponent<eng::RectTransform>()) cells.push_back(rect);
    const int n = static_cast<int>(cells.size());
    const bool narrow = eng::Screen::height() > eng::Screen::width();
    // At least one column, since the row count divides by it.
    const int cols = std::max(1, narrow && narrowColumns > 0 ? narrowColumns : columns);
    const float scale = narrow ? narrowScale : 1.f;
    if (transform().localScale.x != scale) transform().localScale = {scale, scale, 1};
    const int rows = (n + cols - 1) / cols;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        // With 6 cells in 4 columns and a step of 356, the second row holds 2, placed at x = -178
        // and 178.
        const int inRow = std::min(cols, n - row * cols);
        float x = (static_cast<float>(col) - (inRow - 1) * 0.5f) * stepX;
        float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * stepY;
        cells[static_cast<size_t>(i)]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        cells[static_cast<size_t>(i)]->SetSizeDelta(cellSize);
        cells[static_cast<size_t>(i)]->SetAnchoredPosition({x, y});
    }
}
