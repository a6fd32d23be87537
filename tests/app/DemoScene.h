#pragma once
// A small scene built into the binary: a panel and a button that logs "Demo button clicked" when it is
// clicked. It shows that a window opens and that pointer input reaches the UI while the game's own
// scenes are still placeholders. Started with --scene Demo.
#include "engine/core/SceneManager.h"

namespace app {

inline constexpr const char* kDemoSceneName = "Demo";
inline constexpr const char* kDemoClickLine = "Demo button clicked";

eng::SceneBuilder DemoScene();

}  // namespace app
