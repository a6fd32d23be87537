#pragma once
// One run of the game binary from its command line to its exit status: 0 fine (or every expectation of a
// script met), 1 a failed expectation or a device that could not start, 2 unusable flags or a malformed
// script.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace app {

int RunGame(const std::vector<std::string>& args);

// The scene a --scene value names: a build index or a scene name; -1 when there is none.
int ResolveScene(const std::string& value, const std::vector<eng::SceneBuilder>& buildList);

}  // namespace app
