// Peak memory of a run that opens a level, against the pictures it decodes: the process's peak resident
// size beside the most CPU texture bytes live at once plus 40 MB for code, fonts and SDL ("xBudget").
// Its own executable, so that nothing else this process did counts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/Platform.h"
#include "game/ads/ConsentPopup.h"
#include "game/scenes/GameSetup.h"

namespace {

void LevelPeakMemory(benchmark::State& state) {
    eng::Log::SetEcho(false);
    for (auto _ : state) {
        auto platform = eng::Platform::Create({.headless = true});
        auto engine = std::make_unique<eng::Engine>();
        // Consent given in an earlier run, as the end-to-end runs start: scene 0 goes on at once.
        eng::Prefs::SetInt(ConsentPopup::kAdsKey, 1);
        eng::SceneManager::SetBuildList(GameBuildList());
        eng::SceneManager::LoadScene(0);
        GameStarted({.level = "p1l1"});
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

}  // namespace
