// Automation scripts of any bytes, against the full command table of the game: parsing never crashes.
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/AutomationScript.h"
#include "game/tools/PlayCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (eng::Log::SetEcho(false), RegisterPlayCommands(), true);
    (void)ready;
    eng::ScriptParse parse = eng::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)parse;
    eng::Log::ClearHistory();
    return 0;
}
