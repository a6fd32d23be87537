// Start to first frame in headless mode: what a test run or a player waits for before anything shows.
// StartToFirstFrame is the whole binary's path (command line, platform, engine, scene 0, one frame,
// shutdown) through a one-line script; the phase benchmarks split the start into its parts.
// Process/* start the game binary as a player does, beside an empty SDL process that opens the same
// screen ("xEmpty"), and the game with fifty times the packs beside the shipped content ("xShipped"),
// in CPU time of the whole process. ProcessToMenu is a start like every one after the first;
// ProcessToMenuFirstEver the first, which draws what later starts read back.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include <fcntl.h>
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/scenes/GameSetup.h"
#include "scratch_dir.h"

namespace {

std::filesystem::path ScratchFile(const std::string& name) {
    return ScratchDir("dt-bench-startup") / name;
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

extern "C" char** environ;

// CPU milliseconds (user and system) a process used from its start to its exit, which a busy shared
// machine disturbs far less than the wall clock; negative when it failed.
double RunProcess(const std::vector<std::string>& argv, const std::string& assets = "") {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (assets.empty() || std::string(*e).rfind("DT_ASSETS=", 0) != 0) env.emplace_back(*e);
    if (!assets.empty()) env.push_back("DT_ASSETS=" + assets);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    rusage used{};
    bool ok = posix_spawn(&pid, args[0], &io, nullptr, args.data(), envp.data()) == 0 &&
              wait4(pid, &status, 0, &used) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&io);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ok ? ms(used.ru_utime) + ms(used.ru_stime) : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Script(const std::string& name, const std::string& text) {
    auto path = ScratchFile(name);
    std::ofstream(path) << text;
    return path.string();
}

// The menu is the second scene: loaded at the end of the first frame, it shows whole in the second (a
// screenshot taken there is the full menu), in which `quit` ends the run. It comes by itself only once
// the advertising consent is stored (a first start stays on the consent question).
const char* const kToMenu = "frames 1\nexpect-scene MainMenu\nquit\n";

std::string FreshPrefs() {
    auto path = ScratchFile("prefs.json");
    std::filesystem::remove(path);
    return path.string();
}

std::string AnsweredPrefs() {
    auto path = ScratchFile("answered-prefs.json");
    std::ofstream(path) << R"({"ADS": 1})";
    return path.string();
}

// The game headless, or in a window on the display when `window`.
std::vector<std::string> Game(const std::string& script, const std::string& prefs, bool window = false) {
    // DT_BENCH_GAME measures another build of the game (an older one, side by side with this anchor).
    const char* other = std::getenv("DT_BENCH_GAME");
    std::vector<std::string> argv{other && *other ? other : DT_GAME_BINARY, "--prefs", prefs, "--script",
                                  script};
    if (!window) argv.insert(argv.begin() + 1, "--headless");
    return argv;
}

// Game and anchor alternate, so that a busy moment of the shared machine hits both alike.
// `beforeGame` runs before each start of the game, outside the time measured.
void SideBySide(benchmark::State& state, const std::vector<std::string>& game, const std::string& gameAssets,
                const std::vector<std::string>& anchor, const std::string& anchorAssets, const char* ratio,
                const std::function<void()>& beforeGame = {}) {
    eng::Log::SetEcho(false);
    std::vector<double> games, anchors;
    for (auto _ : state) {
        double a = RunProcess(anchor, anchorAssets);
        if (beforeGame) beforeGame();
        double g = RunProcess(game, gameAssets);
        if (a < 0 || g < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        anchors.push_back(a);
        games.push_back(g);
        state.SetIterationTime(g / 1000.0);
    }
    state.counters["anchorMs"] = Median(anchors);
    state.counters[ratio] = Median(games) / Median(anchors);
}

void ProcessFirstFrame(benchmark::State& state) {
    SideBySide(state, Game(Script("quit.txt", "quit\n"), FreshPrefs()), "", {DT_EMPTY_BINARY, "--headless"},
               "", "xEmpty");
}
BENCHMARK(ProcessFirstFrame)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void ProcessToMenu(benchmark::State& state) {
    SideBySide(state, Game(Script("menu.txt", kToMenu), AnsweredPrefs()), "", {DT_EMPTY_BINARY, "--headless"},
               "", "xEmpty");
}
BENCHMARK(ProcessToMenu)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The very first start on a device: the drawings later starts read back (kept beside the preference
// file) are not there yet and are drawn.
void ProcessToMenuFirstEver(benchmark::State& state) {
    auto prefs = AnsweredPrefs();
    auto kept = std::filesystem::path(prefs).parent_path() / "cache";
    SideBySide(state, Game(Script("menu.txt", kToMenu), prefs), "", {DT_EMPTY_BINARY, "--headless"}, "",
               "xEmpty", [kept] { std::filesystem::remove_all(kept); });
}
BENCHMARK(ProcessToMenuFirstEver)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The same in a window with the accelerated renderer, run only where a display is at hand
// (`xvfb-run -a build/bench/bench_startup`).
void WindowFirstFrame(benchmark::State& state) {
    SideBySide(state, Game(Script("quit.txt", "quit\n"), FreshPrefs(), true), "", {DT_EMPTY_BINARY}, "",
               "xEmpty");
}

void WindowToMenu(benchmark::State& state) {
    SideBySide(state, Game(Script("menu.txt", kToMenu), AnsweredPrefs(), true), "", {DT_EMPTY_BINARY}, "",
               "xEmpty");
}

const bool kWindowRuns = std::getenv("DISPLAY") &&
                         benchmark::RegisterBenchmark("WindowFirstFrame", WindowFirstFrame)
                             ->UseManualTime()
                             ->Iterations(9)
                             ->Unit(benchmark::kMillisecond) &&
                         benchmark::RegisterBenchmark("WindowToMenu", WindowToMenu)
                             ->UseManualTime()
                             ->Iterations(9)
                             ->Unit(benchmark::kMillisecond);

// A copy of the assets whose catalog lists every pack fifty times over, each copy with its own level
// files and pictures (hard links where the file system allows).
std::string ManyPacksAssets(int copies) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("DT_ASSETS");
    fs::path from = env ? env : "assets";
    fs::path to = ScratchDir("dt-bench-packs-" + std::to_string(copies));
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    auto read = [](const fs::path& p) { return nlohmann::json::parse(std::ifstream(p), nullptr, false); };
    // A hard-linked file is the original too: unlink before writing.
    auto write = [&](const fs::path& p, const nlohmann::json& j) {
        fs::remove(p, ec);
        std::ofstream(p) << j.dump(1);
    };
    nlohmann::json catalog = read(to / "content/catalog.json");
    nlohmann::json packs = nlohmann::json::array();
    for (int c = 0; c < copies; ++c)
        for (const auto& packId : catalog["packs"]) {
            std::string suffix;
            if (c) suffix = std::string(1, 'x').append(std::to_string(c));
            nlohmann::json pack = read(to / "content/packs" / (packId.get<std::string>() + ".json"));
            pack["packID"] = packId.get<std::string>() + suffix;
            for (auto& levelId : pack["levels"]) {
                std::string id = levelId.get<std::string>();
                if (c) {
                    nlohmann::json level = read(to / "content/levels" / (id + ".json"));
                    level["levelID"] = id + suffix;
                    write(to / "content/levels" / (id + suffix + ".json"), level);
                    for (const char* side : {"_A.jpg", "_B.jpg", "_T.jpg"})
                        fs::create_hard_link(to / "LevelImages" / (id + side),
                                             to / "LevelImages" / (id + suffix + side), ec);
                }
                levelId = id + suffix;
            }
            write(to / "content/packs" / (pack["packID"].get<std::string>() + ".json"), pack);
            packs.push_back(pack["packID"]);
        }
    catalog["packs"] = packs;
    write(to / "content/catalog.json", catalog);
    return to.string();
}

void ProcessToMenuFiftyTimesThePacks(benchmark::State& state) {
    static const std::string many = ManyPacksAssets(50);
    auto menu = Game(Script("menu.txt", kToMenu), AnsweredPrefs());
    SideBySide(state, menu, many, menu, "", "xShipped");
}
BENCHMARK(ProcessToMenuFiftyTimesThePacks)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
