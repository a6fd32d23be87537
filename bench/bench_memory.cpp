// Peak memory of a run that opens a level, against the pictures it decodes: the process's peak resident
// size beside the most decoded texture bytes live at once (on the CPU or only on the device) plus 40 MB
// for code, fonts and SDL ("xBudget"). Its own executable, so that nothing else this process did counts.
// SceneChanges then goes from the level to the menu and back several times: the resident size after the
// last visit beside the one after the second ("xSecond"; 1 when a visit leaves nothing behind), and the
// largest after any later visit (the allocator does not always hand back a freed screen-sized buffer).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/Platform.h"
#include "game/ads/ConsentPopup.h"
#include "game/content/LevelBank.h"
#include "game/scenes/GameSetup.h"

namespace {

// Consent given in an earlier run, as the end-to-end runs start: scene 0 goes on at once to p1l1.
void StartAtFirstLevel() {
    eng::Prefs::SetInt(ConsentPopup::kAdsKey, 1);
    eng::SceneManager::SetBuildList(GameBuildList());
    eng::SceneManager::LoadScene(0);
    GameStarted({.level = "p1l1"});
}

void LevelPeakMemory(benchmark::State& state) {
    eng::Log::SetEcho(false);
    for (auto _ : state) {
        auto platform = eng::Platform::Create({.headless = true});
        auto engine = std::make_unique<eng::Engine>();
        StartAtFirstLevel();
        eng::AutomationRunner runner(eng::ParseScript("wait 4\nexpect-scene GameLevel\nwait 1\n"));
        for (int i = 0; i < 3000 && !runner.finished(); ++i) engine->RunFrame(eng::Platform::kHeadlessStep);
        if (runner.exitCode() != 0) state.SkipWithError("the level was not reached");
        engine->Shutdown();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    double texturesMb = static_cast<double>(eng::Texture::PeakBytes()) / (1024.0 * 1024.0);
    state.counters["peakRssMB"] = rssMb;
    state.counters["texturesMB"] = texturesMb;
    state.counters["xBudget"] = rssMb / (texturesMb + 40.0);
}
BENCHMARK(LevelPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

bool Play(eng::Engine& engine, const std::string& script) {
    eng::AutomationRunner runner(eng::ParseScript(script));
    for (int i = 0; i < 3000 && !runner.finished(); ++i) engine.RunFrame(eng::Platform::kHeadlessStep);
    return runner.finished() && runner.exitCode() == 0;
}

void SceneChanges(benchmark::State& state) {
    eng::Log::SetEcho(false);
    constexpr int kVisits = 6;
    for (auto _ : state) {
        auto platform = eng::Platform::Create({.headless = true});
        auto engine = std::make_unique<eng::Engine>();
        StartAtFirstLevel();
        bool ok = Play(*engine, "wait 4\nexpect-scene GameLevel\nwait 1\n");
        // Measured from the second visit: the first came straight from the start, before the menu had
        // loaded what it keeps for the run (thumbnails, its art).
        double first = 0, firstTextures = 0, largest = 0;
        for (int visit = 2; ok && visit <= kVisits; ++visit) {
            ok = Play(*engine, "key escape\nwait 3\nexpect-scene MainMenu\n");
            if (LevelBank* bank = ok ? LevelBank::Instance() : nullptr) bank->LoadLevel("p1l1");
            ok = ok && Play(*engine, "wait 4\nexpect-scene GameLevel\nwait 1\n");
            if (visit > 2) largest = std::max(largest, ResidentMb());
            if (visit == 2)
                first = ResidentMb(), firstTextures = static_cast<double>(eng::Texture::LiveBytes());
        }
        if (!ok) state.SkipWithError("a scene was not reached");
        state.counters["secondVisitMB"] = first;
        state.counters["lastVisitMB"] = ResidentMb();
        state.counters["largestLaterMB"] = largest;
        state.counters["xSecond"] = first > 0 ? ResidentMb() / first : 0;
        state.counters["texturesGrowthMB"] =
            (static_cast<double>(eng::Texture::LiveBytes()) - firstTextures) / (1024.0 * 1024.0);
        engine->Shutdown();
    }
}
BENCHMARK(SceneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
