// Reading stored progress: "LEVELS" of n entries. Linear reading shows as a time per entry that stays
// flat from 10k to 160k entries (it grew with n when each read scanned the list read so far).
#include <benchmark/benchmark.h>

#include <string>

#include "game/content/ProgressStore.h"

static void ReadLevels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "%s" : "s") + std::string("level_") + std::to_string(i);
    for (auto _ : state) {
        LevelStateTable levels;
        ProgressStore::ParseLevels(text, levels);
        benchmark::DoNotOptimize(levels.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ReadLevels)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
