#pragma once
// One run of the game binary from its command line to its exit status: 0 fine (or every expectation of a
// script met), 1 a failed expectation or a device that could not start, 2 unusable flags or a malformed
// script.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace app {

// What a build adds to the game for a run: the test build's own scenes after the game's, and a step
// before a window opens. The player's game adds nothing.
struct RunAdditions {
    std::vector<eng::SceneBuilder> scenes;
    std::function<void()> beforeWindow;
};

int RunGame(const std::vector<std::string>& args, const RunAdditions& additions = {});

// The scene a --scene value names: a build index or a scene name; -1 when there is none.
int ResolveScene(const std::string& value, const std::vector<eng::SceneBuilder>& buildList);

}  // namespace app
