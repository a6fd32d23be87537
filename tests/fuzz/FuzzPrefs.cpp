// Preference files of any bytes: opening never crashes, hangs or throws, and what it keeps saves and
// reads back; the stored progress texts parse and format back without a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/content/ProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        eng::Log::SetEcho(false);
        char tmpl[] = "/tmp/dt_fuzz_prefs_XXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    const std::string path = dir + "/prefs.json";
    std::remove((path + ".corrupt").c_str());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::Prefs::Reset();
    eng::Prefs::Open(path);
    LevelStateTable levels;
    PackUnlockList packs;
    ProgressStore::LoadLevels(levels);
    ProgressStore::LoadPacks(packs);
    // Whatever was read is written back and must read back the same.
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Prefs::SetString("fuzz", text);
    ProgressStore::SaveLevels(levels);
    eng::Prefs::Reset();
    eng::Prefs::Open(path);
    LevelStateTable again;
    ProgressStore::LoadLevels(again);
    if (eng::Prefs::SaveProblem().empty() &&
        ProgressStore::FormatLevels(again) != ProgressStore::FormatLevels(levels))
        __builtin_trap();
    LevelStateTable parsed;
    ProgressStore::ParseLevels(text, parsed);
    ProgressStore::ParsePacks(text, packs);
    (void)ProgressStore::FormatLevels(parsed);
    eng::Log::ClearHistory();
    return 0;
}
