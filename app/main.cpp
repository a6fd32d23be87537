// The Double Take game binary; see GameRun.h for what a run does.
// SDL.h renames main on the platforms where SDL must run first (Android, Windows).
#include <SDL.h>

#include <string>
#include <vector>

#include "app/GameRun.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunGame(args);
}
