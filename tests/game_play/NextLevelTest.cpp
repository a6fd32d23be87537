// Where the win popup's Next button leads for a table of pack states.
#include "game/play/NextLevel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(NextLevelTest, TheNextUnsolvedLevelOfThePackWrappingRound) {
    const std::vector<std::string> pack{"a", "b", "c", "d"};
    struct Case {
        std::string solved;                 // the level just solved
        std::map<std::string, char> state;  // s solved, u unsolved; missing = unseen
        std::optional<std::string> next;
    } cases[] = {
        {"a", {{"a", 's'}}, "b"},
        {"a", {{"a", 's'}, {"b", 's'}}, "c"},
        {"b", {{"b", 's'}, {"c", 'u'}}, "c"},
        {"d", {{"d", 's'}}, "a"},                                      // wraps to the start
        {"c", {{"a", 's'}, {"b", 'u'}, {"c", 's'}, {"d", 's'}}, "b"},  // an opened one counts
        {"b", {{"a", 's'}, {"b", 's'}, {"c", 's'}, {"d", 's'}}, std::nullopt},
        {"d", {{"a", 's'}, {"b", 's'}, {"c", 's'}}, std::nullopt},  // not yet marked, still skipped
        {"x", {{"a", 's'}}, "b"},                                   // outside the pack: from the start
    };
    for (const Case& c : cases) {
        auto stateOf = [&](const std::string& id) {
            auto it = c.state.find(id);
            if (it == c.state.end()) return LevelState::unseen;
            return it->second == 's' ? LevelState::solved : LevelState::unsolved;
        };
        EXPECT_EQ(NextUnsolvedLevel(pack, c.solved, stateOf), c.next) << "after " << c.solved;
    }
    EXPECT_EQ(NextUnsolvedLevel({}, "a", [](const std::string&) { return LevelState::unseen; }),
              std::nullopt);
    EXPECT_EQ(NextUnsolvedLevel({"a"}, "a", [](const std::string&) { return LevelState::unseen; }),
              std::nullopt);
}

}  // namespace
