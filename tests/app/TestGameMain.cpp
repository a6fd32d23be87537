// The game as the test build runs it: the player's game plus the Demo scene (a button that logs its
// click, for the automation tests of the binary), the monkey command and the leak checker's quirks for
// runs in a window.
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/platform/EntryPoint.h"
#include "tests/app/DemoScene.h"
#include "tests/app/LeakCheckQuirks.h"
#include "tests/app/MonkeyCommand.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RegisterMonkeyCommand();
    return app::RunGame(args, {.scenes = {app::DemoScene()}, .beforeWindow = app::PrepareLeakCheckForWindow});
}
