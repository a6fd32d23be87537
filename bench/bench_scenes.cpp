// The game's real screens, one frame at a time on the headless 1920x1080 software screen, each beside its
// anchor as a ratio:
//   StillFrame/*  a screen left alone (menu, level selection, a level): CPU per frame against the 33 ms
//                 frame of 30 fps ("x33ms")
//   PanFrame      a level being panned with one finger after a pinch: the same ratio for a changing frame
//   PinchFrame    a level being pinched with two fingers, out and in: the same
//   TransitionFrame  the loading iris from the level selection into a level: its median frame, the same
//   LevelBuild    a level's scene built to its first frame against the raw decode of its two pictures
//                 ("xDecode")
// The screens are reached the way a player reaches them: scripted input through the real input path.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/internal/SdlPtr.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SyntheticInput.h"
#include "game/scenes/GameSetup.h"
#include "scratch_dir.h"

namespace {

constexpr float kStep = eng::Platform::kHeadlessStep;
constexpr double kFrameMs = 1000.0 / 30.0;
const char* const kLevel = "p1l1";

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A player past the first start: advertising consent given, the tutorials solved (so the intro's tap
// opens the level selection). Written afresh for every run, whatever the run before saved.
std::string PlayerPrefs() {
    auto path = ScratchDir("dt-bench-scenes") / "prefs.json";
    std::ofstream(path) << R"({"ADS": 1, "PACKS": "pack1", "LEVELS": "stut1%stut2%stut3"})";
    return path.string();
}

// The game as its binary runs it, headless, driven by a script until the script ends.
struct GameRun {
    explicit GameRun(const std::string& script, const std::string& level = "") {
        eng::Log::SetEcho(false);
        platform = eng::Platform::Create({.headless = true});
        eng::EngineSettings settings;
        settings.prefsPath = PlayerPrefs();
        engine = std::make_unique<eng::Engine>(settings);
        eng::SceneManager::SetBuildList(GameBuildList());
        eng::SceneManager::LoadScene(0);
        GameStarted({.level = level});
        runner = std::make_unique<eng::AutomationRunner>(eng::ParseScript(script));
        for (int i = 0; i < 3000 && !runner->finished(); ++i) engine->RunFrame(kStep);
        ok = runner->finished() && runner->exitCode() == 0;
        runner.reset();
    }
    ~GameRun() {
        engine->Shutdown();
        engine.reset();
        platform.reset();
        eng::Log::ClearHistory();
    }
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::AutomationRunner> runner;
    bool ok = false;
};

const char* const kMenu = "wait 7\nexpect-scene MainMenu\n";  // past the play button's few beats
const char* const kSelection = "wait 1\nexpect-scene MainMenu\ntap 0.5 0.6\nwait 2.5\n";
const char* const kInLevel = "wait 4\nexpect-scene GameLevel\n";

void StillFrame(benchmark::State& state, const char* script, const char* level) {
    GameRun run(script, level);
    if (!run.ok) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    double cpu = CpuMs();
    for (auto _ : state) run.engine->RunFrame(kStep);
    state.counters["x33ms"] = (CpuMs() - cpu) / static_cast<double>(state.iterations()) / kFrameMs;
}
BENCHMARK_CAPTURE(StillFrame, Menu, kMenu, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StillFrame, LevelSelection, kSelection, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StillFrame, Level, kInLevel, kLevel)->Unit(benchmark::kMillisecond);

// A finger held on the left picture after a pinch zoomed in, moving a little every frame, back and forth.
void PanFrame(benchmark::State& state) {
    GameRun run(std::string(kInLevel) + "pinch 0.25 0.5 0.05 0.2 0.5\nwait 0.5\n", kLevel);
    if (!run.ok) {
        state.SkipWithError("the level was not reached");
        return;
    }
    eng::Vec2 at{0.25f, 0.5f};
    eng::SyntheticInput::PushFinger(0, eng::PointerPhase::Down, at);
    run.engine->RunFrame(kStep);
    float dx = 0.004f;
    int frame = 0;
    double cpu = CpuMs();
    for (auto _ : state) {
        if (++frame % 20 == 0) dx = -dx;
        at.x += dx;
        eng::SyntheticInput::PushFinger(0, eng::PointerPhase::Move, at, {dx, 0});
        run.engine->RunFrame(kStep);
    }
    state.counters["x33ms"] = (CpuMs() - cpu) / static_cast<double>(state.iterations()) / kFrameMs;
    eng::SyntheticInput::PushFinger(0, eng::PointerPhase::Up, at);
    run.engine->RunFrame(kStep);
}
BENCHMARK(PanFrame)->Unit(benchmark::kMillisecond);

// Two fingers on the left picture pinching out and in again, a little every frame.
void PinchFrame(benchmark::State& state) {
    GameRun run(kInLevel, kLevel);
    if (!run.ok) {
        state.SkipWithError("the level was not reached");
        return;
    }
    const eng::Vec2 centre{0.25f, 0.5f};
    float half = 0.05f, step = 0.003f;
    auto finger = [&](int id, eng::PointerPhase phase, float sign, float moved) {
        eng::SyntheticInput::PushFinger(id, phase, centre + eng::Vec2{sign * half, 0}, {sign * moved, 0});
    };
    finger(0, eng::PointerPhase::Down, -1, 0);
    finger(1, eng::PointerPhase::Down, 1, 0);
    run.engine->RunFrame(kStep);
    int frame = 0;
    double cpu = CpuMs();
    for (auto _ : state) {
        if (++frame % 30 == 0) step = -step;
        half += step;
        finger(0, eng::PointerPhase::Move, -1, step);
        finger(1, eng::PointerPhase::Move, 1, step);
        run.engine->RunFrame(kStep);
    }
    state.counters["x33ms"] = (CpuMs() - cpu) / static_cast<double>(state.iterations()) / kFrameMs;
    finger(0, eng::PointerPhase::Up, -1, 0);
    finger(1, eng::PointerPhase::Up, 1, 0);
    run.engine->RunFrame(kStep);
}
BENCHMARK(PinchFrame)->Unit(benchmark::kMillisecond);

// The loading transition from the level selection into a level: the iris closing over the selection
// and opening on the level, frame by frame from the tap on a level button until it is over. The median
// frame is the figure; the one frame that builds the level (LevelBuild's business) falls outside it.
void TransitionFrame(benchmark::State& state) {
    constexpr int kFrames = 60;  // two 0.6 s phases and the load between them, with room to spare
    std::vector<double> frames;
    for (auto _ : state) {
        GameRun run(std::string(kSelection) +
                    "tap-object /MenuCanvas/LevelSelection/LevelPanel/LevelButton_" + kLevel + "\n");
        if (!run.ok) {
            state.SkipWithError("the level button was not reached");
            return;
        }
        for (int i = 0; i < kFrames; ++i) {
            double start = CpuMs();
            run.engine->RunFrame(kStep);
            frames.push_back(CpuMs() - start);
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["x33ms"] = frames[frames.size() / 2] / kFrameMs;
    state.counters["p90x33ms"] = frames[frames.size() * 9 / 10] / kFrameMs;
}
BENCHMARK(TransitionFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor of a level's build: reading and decoding its two pictures with SDL_image, nothing more.
double RawDecodeMs(const std::string& level) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        double start = CpuMs();
        for (const char* side : {"_A", "_B"}) {
            auto file = eng::Resources::Resolve("LevelImages/" + level + side);
            eng::SurfacePtr surface(file ? IMG_Load(file->c_str()) : nullptr);
            benchmark::DoNotOptimize(surface.get());
        }
        best = std::min(best, CpuMs() - start);
    }
    return best;
}

// The level scene loaded again (the level bank already knows the level) up to its first drawn frame.
void LevelBuild(benchmark::State& state) {
    GameRun run(kInLevel, kLevel);
    if (!run.ok) {
        state.SkipWithError("the level was not reached");
        return;
    }
    double anchor = RawDecodeMs(kLevel);
    double total = 0;
    for (auto _ : state) {
        double start = CpuMs();
        eng::SceneManager::LoadScene(eng::SceneManager::BuildIndexOf("GameLevel"));
        run.engine->RunFrame(kStep);
        total += CpuMs() - start;
    }
    state.counters["decodeMs"] = anchor;
    state.counters["xDecode"] = total / static_cast<double>(state.iterations()) / anchor;
}
BENCHMARK(LevelBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
