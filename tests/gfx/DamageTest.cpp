// What changed on the screen, in rectangles: overlapping changes become one where that draws hardly
// more, and stay apart where their union would draw much more than the two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/internal/DrawList.h"

namespace eng {
namespace {

TEST(Damage, OverlappingChangesMergeOnlyWhereTheUnionDrawsHardlyMore) {
    struct Case {
        std::string name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> expected;
    };
    const std::vector<Case> cases = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"one inside the other", {{0, 0, 20, 20}, {5, 5, 10, 10}}, {{0, 0, 20, 20}}},
        {"mostly over each other", {{0, 0, 10, 10}, {2, 1, 12, 11}}, {{0, 0, 12, 11}}},
        {"crossing bars", {{0, 40, 100, 44}, {48, 0, 52, 100}}, {{0, 40, 100, 44}, {48, 0, 52, 100}}},
        {"touching at a corner", {{0, 0, 30, 30}, {29, 29, 60, 60}}, {{0, 0, 30, 30}, {29, 29, 60, 60}}},
        // Merged, a rectangle may now take in one it passed before.
        {"a merge that reaches a third", {{0, 0, 10, 10}, {20, 0, 30, 10}, {1, 0, 29, 10}}, {{0, 0, 30, 10}}},
        {"more than a few, all one",
         {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}, {40, 0, 42, 2}},
         {{0, 0, 42, 2}}},
        {"nothing", {{5, 5, 5, 9}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage damage;
        for (const PixelRect& r : c.added) damage.Add(r);
        ASSERT_EQ(damage.areas.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const PixelRect &got = damage.areas[i], &want = c.expected[i];
            EXPECT_TRUE(got.x0 == want.x0 && got.y0 == want.y0 && got.x1 == want.x1 && got.y1 == want.y1)
                << "area " << i << ": " << got.x0 << "," << got.y0 << "-" << got.x1 << "," << got.y1;
        }
    }
}

}  // namespace
}  // namespace eng
