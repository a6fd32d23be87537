#pragma once
// In sanitizer builds, keeps the leak checker to our own leaks when the game runs in a window: Mesa's
// drivers are unloaded at exit before the checker can name their allocations, and libdbus keeps a cache
// on purpose. Nothing happens in other builds.
namespace app {

// Call before the window is opened.
void PrepareLeakCheckForWindow();

}  // namespace app
