/*
 * Checks DrawHintIndex by counting many draws per index and comparing the shares with the expected
 * odds. The fixed seed makes every run draw the same sequence.
 */
#include "game/play/HintDraw.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"

namespace {

std::map<int, int> Draws(const std::vector<std::string>& names, const std::string& last, int n) {
    eng::Random::Seed(2024);
    std::map<int, int> hits;
    for (int i = 0; i < n; ++i) ++hits[DrawHintIndex(names, last)];
    return hits;
}

TEST(HintDrawTest, DrawOfTheLastHintedMovesToItsNeighbour) {
    const int n = 30000;
    auto hits = Draws({"A", "B", "C"}, "B", n);
    // Reading an index that was never drawn adds it to the map with 0, so the check also works
    // when the key is absent.
    EXPECT_EQ(hits[1], 0);
    // Each name is drawn with odds 1/3; a draw of B passes to A, giving A 1/3 + 1/3 = 2/3.
    EXPECT_NEAR(hits[0] / double(n), 2.0 / 3, 0.015);
    EXPECT_NEAR(hits[2] / double(n), 1.0 / 3, 0.015);
}

TEST(HintDrawTest, LastHintedFirstGoesToTheSecond) {
    const int n = 30000;
    auto hits = Draws({"A", "B", "C"}, "A", n);
    // A has no neighbour before it, so its draws move forward to index 1.
    EXPECT_EQ(hits[0], 0);
    EXPECT_NEAR(hits[1] / double(n), 2.0 / 3, 0.015);
}

TEST(HintDrawTest, UniformWhenTheLastHintedIsNoLongerACandidate) {
    const int n = 30000;
    auto hits = Draws({"A", "C", "D"}, "B", n);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[i] / double(n), 1.0 / 3, 0.015) << i;
}

TEST(HintDrawTest, NoneOrOneCandidate) {
    EXPECT_EQ(DrawHintIndex({}, ""), -1);
    EXPECT_EQ(DrawHintIndex({"A"}, "A"), 0);  // the only one left is hinted again
}

}  // namespace
