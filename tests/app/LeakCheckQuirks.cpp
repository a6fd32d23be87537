#include "tests/app/LeakCheckQuirks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

// Read by LeakSanitizer at start-up; the suppressions are in tests/app/lsan.supp.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0:suppressions=" DT_LSAN_SUPPRESSIONS;
}
#endif

namespace app {

void PrepareLeakCheckForWindow() {
#if defined(__SANITIZE_ADDRESS__)
    // Loaded for good, so that their allocations still have names when leaks are checked at exit.
    for (const char* lib :
         {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace app
