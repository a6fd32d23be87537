#pragma once
// One run of the game binary from its command line to its exit status: 0 fine (or every expectation of a
// script met), 1 a failed expectation or a device that could not start, 2 unusable flags or a malformed
// script.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/Platform.h"

namespace app {

// What a build adds to the game for a run: the test build's own scenes after the game's, and a step
// before a window opens. The player's game adds nothing.
struct RunAdditions {
    std::vector<eng::SceneBuilder> scenes;
    std::function<void()> beforeWindow;
    // The preference file when --prefs gives none, instead of prefs.json in the per-user data folder;
    // empty: no file, every save fails (a browser without storage).
    std::optional<std::string> prefsPath = std::nullopt;
};

int RunGame(const std::vector<std::string>& args, const RunAdditions& additions = {});

// RunGame in its three parts, for a host that owns the frame loop (the browser calls one frame at a time):
// StartGame does everything before the first frame and gives either the session or the exit status of a
// run that ends before it starts; FinishGame ends a session whose game has quit.
struct GameSession {
    // Declared in start-up order: they go in reverse.
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::AutomationRunner> runner;
};
using GameStart = std::variant<int, std::unique_ptr<GameSession>>;
GameStart StartGame(const std::vector<std::string>& args, const RunAdditions& additions = {});
int FinishGame(GameSession& session);

// The scene a --scene value names: a build index or a scene name; -1 when there is none.
int ResolveScene(const std::string& value, const std::vector<eng::SceneBuilder>& buildList);

}  // namespace app
