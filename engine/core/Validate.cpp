#include "engine/core/Validate.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace eng {

[[noreturn]] void FailInvariant(const char* what, const char* file, int line) {
    Log::Error(std::string("Broken invariant: ") + what + " (" + file + ":" + std::to_string(line) + ")");
    // What the player earned is on disk already; the lazily written switches go too before we stop.
    if (Prefs::Dirty()) Prefs::Save();
    std::abort();
}

[[noreturn]] void FailEmptyRef(const char* where) {
    Log::Error(std::string("Dereferenced an empty handle in ") + where);
    if (Prefs::Dirty()) Prefs::Save();
    std::abort();
}

}  // namespace eng
