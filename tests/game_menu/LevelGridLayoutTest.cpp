/*
 * Checks the cell positions a level grid computes, first for seven cells in four columns and then
 * again after one cell is destroyed. Positions are cell centres measured from the middle of the
 * panel.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/menu/LevelGridLayout.h"
#include "tests/support/EngineTest.h"

namespace {

using LevelGridLayoutTest = eng::test::EngineTest;

TEST_F(LevelGridLayoutTest, FullRowsThenTheLastRowCentredOnItsOwnAndLeavingCellsKeepTheirPlace) {
    eng::GameObject& panel = eng::GameObject::Create("Panel");
    panel.AddComponent<eng::RectTransform>();
    auto& grid = panel.AddComponent<LevelGridLayout>();
    grid.columns = 4;
    grid.cellSize = {100, 100};
    grid.spacing = {20, 20};
    std::vector<eng::RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&eng::GameObject::Create("Cell", &panel).AddComponent<eng::RectTransform>());
    grid.Arrange();
    // A full row is 4 * 100 + 3 * 20 = 460 wide, so its first centre is -230 + 50 = -180. The last
    // row of three is 340 wide and starts at -170 + 50 = -120.
    const eng::Vec2 expected[] = {{-180, 60},  {-60, 60}, {60, 60},  {180, 60},
                                  {-120, -60}, {0, -60},  {120, -60}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[static_cast<size_t>(i)]->anchoredPosition(), expected[i]);
    }
    eng::Destroy(cells[0]->gameObject());
    // No frame has run, so the destroyed cell can still be read. Six cells remain, and the last
    // row of two is centred at -60 and 60.
    grid.Arrange();
    EXPECT_EQ(cells[0]->anchoredPosition(), expected[0]);
    EXPECT_EQ(cells[1]->anchoredPosition(), (eng::Vec2{-180, 60}));
    EXPECT_EQ(cells[6]->anchoredPosition(), (eng::Vec2{60, -60}));
}

}  // namespace
