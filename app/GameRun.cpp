#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/PictureCache.h"
#include "engine/platform/AssetFinder.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "game/scenes/GameSetup.h"

namespace app {
namespace {

int Refuse(const std::string& why) {
    std::fprintf(stderr, "doubletake: %s\n", why.c_str());
    return 2;
}

std::optional<std::string> ReadScript(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SceneNames(const std::vector<eng::SceneBuilder>& list) {
    std::string names;
    for (size_t i = 0; i < list.size(); ++i)
        names += (i ? ", " : "") + std::to_string(i) + " " + list[i].name;
    return names;
}

// prefs.json in the per-user data folder. When the system cannot make that folder the store gets no file:
// every save then fails (Prefs::Save returns false), and the game plays on with progress held for this run
// only.
std::string DefaultPrefsPath() {
    std::string folder = eng::Application::PersistentDataPath();
    if (!folder.empty()) return folder + "prefs.json";
    eng::Log::Error("Cannot make the per-user data folder; progress lasts for this run only");
    return "";
}

}  // namespace

int ResolveScene(const std::string& value, const std::vector<eng::SceneBuilder>& buildList) {
    if (value.empty()) return 0;
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == value) return static_cast<int>(i);
    bool digits = value.size() <= 6;
    for (char c : value) digits = digits && c >= '0' && c <= '9';
    if (!digits) return -1;
    int index = std::stoi(value);
    return index < static_cast<int>(buildList.size()) ? index : -1;
}

GameStart StartGame(const std::vector<std::string>& args, const RunAdditions& additions) {
    eng::LaunchParse launch = eng::ParseLaunchOptions(args);
    if (!launch.ok()) return Refuse(launch.error + " (see --help)");
    const eng::LaunchOptions& opt = launch.options;
    if (opt.help) {
        std::fputs(eng::LaunchUsage().c_str(), stdout);
        return 0;
    }

    // The game's build list comes first: the game registers its own automation commands with it, and
    // the script is read against the full command table before anything runs.
    std::vector<eng::SceneBuilder> buildList = GameBuildList();
    buildList.insert(buildList.end(), additions.scenes.begin(), additions.scenes.end());
    int sceneIndex = ResolveScene(opt.scene, buildList);
    if (sceneIndex < 0)
        return Refuse("--scene '" + opt.scene + "': no such scene (" + SceneNames(buildList) + ")");

    std::optional<eng::ScriptParse> script;
    if (!opt.scriptPath.empty()) {
        std::optional<std::string> text = ReadScript(opt.scriptPath);
        if (!text) return Refuse("--script '" + opt.scriptPath + "': cannot read the file");
        script = eng::ParseScript(*text);
        if (!script->ok()) return Refuse("script " + opt.scriptPath + ", " + script->error);
    }

    // Without its assets the game has no text, pictures or levels: say where we looked and stop.
    eng::AssetSearch assets = eng::AssetFinder::Find();
    if (!assets.root) {
        eng::Log::Error(assets.Failure());
        return 1;
    }

    eng::PlatformSettings ps;
    ps.headless = opt.headless;
    ps.width = opt.width.value_or(0);
    ps.height = opt.height.value_or(0);
    ps.fixedStep = opt.fixedStep.value_or(0.f);
    if (!opt.headless && additions.beforeWindow) additions.beforeWindow();
    auto session = std::make_unique<GameSession>();
    session->platform = eng::Platform::Create(ps);
    if (!session->platform) return 1;

    eng::EngineSettings es;
    es.fixedStep = session->platform->fixedStep();
    if (opt.seed) es.seed = *opt.seed;
    es.assetsRoot = *assets.root;
    es.prefsPath = !opt.prefsPath.empty() ? opt.prefsPath
                   : additions.prefsPath  ? *additions.prefsPath
                                          : DefaultPrefsPath();
    // Drawings kept between runs live beside the preference file; a run without one keeps none.
    eng::PictureCache::SetFolder(
        es.prefsPath.empty() ? "" : (std::filesystem::path(es.prefsPath).parent_path() / "cache").string());
    session->engine = std::make_unique<eng::Engine>(es);
    if (!opt.language.empty()) eng::Application::OverrideLanguage(opt.language);

    if (script) session->runner = std::make_unique<eng::AutomationRunner>(std::move(*script));

    eng::SceneManager::SetBuildList(std::move(buildList));
    eng::SceneManager::LoadScene(sceneIndex);
    GameStarted({.level = opt.level, .adsMode = opt.adsMode});

    return session;
}

int FinishGame(GameSession& session) {
    int status = 0;
    if (session.runner) {
        session.runner->GameEnded();
        status = session.runner->exitCode();
    }
    // Unloads the scenes (their components see OnDisable/OnDestroy) and writes pending preferences.
    session.engine->Shutdown();
    return status;
}

int RunGame(const std::vector<std::string>& args, const RunAdditions& additions) {
    GameStart start = StartGame(args, additions);
    if (int* status = std::get_if<int>(&start)) return *status;
    GameSession& session = *std::get<std::unique_ptr<GameSession>>(start);
    session.platform->Run(*session.engine);
    return FinishGame(session);
}

}  // namespace app
