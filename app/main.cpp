// The Double Take game binary; see GameRun.h for what a run does.
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/platform/EntryPoint.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunGame(args);
}
