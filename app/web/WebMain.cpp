// The browser's entry point. The page owns the frame loop there: the game starts once the preference
// folder is back from the browser's storage, then runs one frame per animation frame
// (emscripten_set_main_loop), so nothing blocks and no ASYNCIFY is needed.
//
// Storage: SDL's per-user data folders live under /libsdl/ in the browser (the game's is
// /libsdl/DoubleTake/DoubleTake/); /libsdl is an IndexedDB file system (IDBFS). It is read back before the
// game starts and written out after every save of prefs.json (seen as a new file: a save replaces the file by
// renaming a fresh one over it). A browser without storage gets one log line, and the store no file, so every
// save takes its failure path: the game plays on with progress for this visit only.
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/ScreenPoint.h"
#include "engine/platform/UiLocator.h"
#include "game/menu/LevelButton.h"
#include "game/play/MissXObject.h"
#include "game/tools/PlayCommands.h"

namespace {

std::unique_ptr<app::GameSession> session;
std::vector<std::string> arguments;
std::string prefsFile;
ino_t syncedFile = 0;

// Mounts IndexedDB at folder (made first) and reads it back; then calls dt_web_start(1), or dt_web_start(0)
// with the browser's reason when there is no storage. (EM_JS passes the body through the C preprocessor:
// plain operators only, no regular expressions or "===".)
EM_JS(void, MountStorage, (const char* folder), {
    var path = UTF8ToString(folder);
    if (path.length > 1 && path.charAt(path.length - 1) == "/") path = path.substr(0, path.length - 1);
    function start(ok, why) {
        Module.dtStorageOk = ok;
        Module.ccall("dt_web_start", null, [ "number", "string" ], [ ok ? 1 : 0, ok ? "" : String(why) ]);
    }
    try {
        if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("no IndexedDB in this browser");
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(
            true, function(err) { start(!err, err); });
    } catch (e) {
        start(false, e && e.message ? e.message : e);
    }
});

// Writes the in-memory folder out to IndexedDB; a write asked for while one runs follows it.
EM_JS(void, WriteStorage, (), {
    if (Module.dtSyncing) {
        Module.dtSyncAgain = true;
        return;
    }
    Module.dtSyncing = true;
    FS.syncfs(
        false, function(err) {
            Module.dtSyncing = false;
            Module.dtSynced = (Module.dtSynced || 0) + 1;
            if (err && !Module.dtSyncFailed) {
                Module.dtSyncFailed = true;
                out("[error] Browser storage refused the preferences: " + err);
            }
            if (Module.dtSyncAgain) {
                Module.dtSyncAgain = false;
                _dt_web_write_storage();
            }
        });
});

void WriteIfSaved() {
    if (prefsFile.empty()) return;
    struct stat st;
    if (stat(prefsFile.c_str(), &st) != 0 || st.st_ino == syncedFile) return;
    syncedFile = st.st_ino;
    WriteStorage();
}

void Frame() {
    if (!session) return;
    if (!eng::Application::QuitRequested()) {
        session->platform->RunOneFrame(*session->engine);
        WriteIfSaved();
        return;
    }
    emscripten_cancel_main_loop();
    app::FinishGame(*session);
    WriteIfSaved();
    session.reset();
    eng::Log::Info("The game has ended; reload the page to play again");
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void dt_web_write_storage() {
    WriteStorage();
}

EMSCRIPTEN_KEEPALIVE void dt_web_start(int storageOk, const char* why) {
    app::RunAdditions additions;
    if (!storageOk) {
        eng::Log::Error(std::string("Browser storage is not available (") + (why && *why ? why : "unknown") +
                        "); progress lasts for this visit only");
        additions.prefsPath = "";
    }
    app::GameStart start = app::StartGame(arguments, additions);
    if (auto* status = std::get_if<int>(&start)) {
        eng::Log::Error("The game could not start (status " + std::to_string(*status) + ")");
        return;
    }
    session = std::move(std::get<std::unique_ptr<app::GameSession>>(start));
    prefsFile = storageOk ? eng::Application::PersistentDataPath() + "prefs.json" : "";
    struct stat st;
    if (!prefsFile.empty() && stat(prefsFile.c_str(), &st) == 0) syncedFile = st.st_ino;
    emscripten_set_main_loop(Frame, 0, 0);
}

// For the page's tests, which click like a player and ask the game what came of it. They read; they never
// act. Points are "x y" in 0..1 of the canvas from its top-left, empty when there is none.
namespace {
const char* Point(std::optional<eng::Vec2> pixel) {
    static std::string at;
    at.clear();
    if (pixel) {
        eng::Vec2 u = eng::ScreenToNormalized(*pixel, {eng::Screen::width(), eng::Screen::height()});
        at = std::to_string(u.x) + " " + std::to_string(u.y);
    }
    return at.c_str();
}
}  // namespace

EMSCRIPTEN_KEEPALIVE const char* dt_web_scene() {
    static std::string name;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    name = scene ? scene->name() : "";
    return name.c_str();
}

// Where difference n (1-based) shows on the left (1) or right (0) panel.
EMSCRIPTEN_KEEPALIVE const char* dt_web_difference(int n, int left) {
    std::string why;
    auto pos = DifferencePanelPosition(n, left != 0, why);
    return Point(pos ? PanelScreenPoint(*pos, left != 0, why) : std::nullopt);
}

// A click position over a panel, -1..+1 with +1 right and top.
EMSCRIPTEN_KEEPALIVE const char* dt_web_panel_point(float x, float y, int left) {
    std::string why;
    return Point(PanelScreenPoint({x, y}, left != 0, why));
}

// The centre of the UI object at an absolute scene path, or of the one active UI object of a bare name,
// as tap-object finds it.
EMSCRIPTEN_KEEPALIVE const char* dt_web_object_point(const char* path) {
    std::string why;
    std::string_view p(path);
    return Point(p.starts_with('/') ? eng::UiObjectScreenCentre(p, why)
                                    : eng::NamedUiObjectScreenCentre(p, why));
}

// Crosses of missed taps on screen now.
EMSCRIPTEN_KEEPALIVE int dt_web_misses() {
    return static_cast<int>(eng::FindObjectsOfType<MissXObject>().size());
}

// 1 when the level selection shows level id with its check mark, 0 when it shows it without, -1 when
// it does not show it.
EMSCRIPTEN_KEEPALIVE int dt_web_level_shown_solved(const char* id) {
    for (LevelButton* b : eng::FindObjectsOfType<LevelButton>())
        if (b->targetLevel && b->targetLevel->levelID == id) {
            eng::GameObject* mark = b->checkmarkObject.get();
            return mark && mark->activeInHierarchy() ? 1 : 0;
        }
    return -1;
}

}  // extern "C"

int main(int argc, char* argv[]) {
    arguments.assign(argv + 1, argv + argc);
    // Before SDL makes the game's folder inside it: the folders made later are stored with the rest.
    MountStorage("/libsdl");
    return 0;  // the runtime stays: the storage callback starts the game
}
