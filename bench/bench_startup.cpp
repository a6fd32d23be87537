// Start to first frame in headless mode: what a test run or a player waits for before anything shows.
// StartToFirstFrame is the whole binary's path (command line, platform, engine, scene 0, one frame,
// shutdown) through a one-line script; the phase benchmarks split the start into its parts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/scenes/GameSetup.h"

namespace {

std::filesystem::path ScratchFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "dt-bench-startup";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// `quit` runs in the first frame's input stage; that frame still runs to its end and is presented.
void StartToFirstFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    auto script = ScratchFile("quit.txt");
    std::ofstream(script) << "quit\n";
    auto prefs = ScratchFile("prefs.json").string();
    for (auto _ : state) {
        int status = app::RunGame({"--headless", "--prefs", prefs, "--script", script.string()});
        if (status != 0) state.SkipWithError("the game did not start");
        eng::Log::ClearHistory();
    }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond);

void PlatformStart(benchmark::State& state) {
    eng::Log::SetEcho(false);
    for (auto _ : state) {
        auto platform = eng::Platform::Create({.headless = true});
        benchmark::DoNotOptimize(platform.get());
        state.PauseTiming();
        platform.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlatformStart)->Unit(benchmark::kMillisecond);

// Engine, build list and scene 0, then the first frame, on a platform that is already up.
void SceneAndFirstFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    auto platform = eng::Platform::Create({.headless = true});
    auto prefs = ScratchFile("prefs.json").string();
    for (auto _ : state) {
        eng::EngineSettings settings;
        settings.prefsPath = prefs;
        auto engine = std::make_unique<eng::Engine>(settings);
        eng::SceneManager::SetBuildList(GameBuildList());
        eng::SceneManager::LoadScene(0);
        GameStarted({});
        engine->RunFrame(eng::Platform::kHeadlessStep);
        state.PauseTiming();
        engine.reset();
        eng::Log::ClearHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(SceneAndFirstFrame)->Unit(benchmark::kMillisecond);

// The platform's own share of every frame (event pump, clearing the 1920x1080 screen, presenting) with
// nothing in the scene: the floor under any frame time.
void EmptyFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    auto platform = eng::Platform::Create({.headless = true});
    eng::Engine engine;
    eng::SceneManager::SetBuildList({{"Empty", nullptr}});
    eng::SceneManager::LoadScene(0);
    for (auto _ : state) engine.RunFrame(eng::Platform::kHeadlessStep);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
