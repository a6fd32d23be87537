// Level and pack files of any bytes: parsing never crashes or throws, and a level it keeps has only
// areas the game can show.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "game/content/ContentCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    if (j.is_object()) {
        if (auto level = ContentCatalog::ParseLevel(j, "fuzz.json")) {
            for (const DifferenceArea& area : level->diffs)
                if (ContentCatalog::AreaProblem(area)) __builtin_trap();
            (void)ContentCatalog::ParsePack(j, "fuzz.json", {level});
        } else {
            (void)ContentCatalog::ParsePack(j, "fuzz.json", {});
        }
    }
    eng::Log::ClearHistory();
    return 0;
}
