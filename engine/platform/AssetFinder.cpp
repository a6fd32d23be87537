#include "engine/platform/AssetFinder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/internal/SdlFiles.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// The running executable's folder; empty where the system does not tell.
fs::path ExecutableFolder() {
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder.empty() ? fs::path() : fs::path(folder);
}

}  // namespace

std::string AssetSearch::Failure() const {
    std::string places;
    for (const std::string& p : tried) places += (places.empty() ? "" : ", ") + p;
    return "No assets folder found (looked in: " + (places.empty() ? std::string("nowhere") : places) +
           "); set DT_ASSETS to the folder that holds " + AssetFinder::kMarker;
}

std::vector<std::string> AssetFinder::Candidates() {
    std::vector<std::string> places;
#if defined(__ANDROID__)
    // The package's assets: SDL's streams read names relative to them.
    places.push_back("");
#else
    if (const char* env = std::getenv("DT_ASSETS"); env && *env) places.push_back(env);
    // Beside the executable and up to two folders above it: build/doubletake, build/bench/bench_x.
    fs::path folder = ExecutableFolder().lexically_normal();
    if (!folder.empty() && folder.filename().empty()) folder = folder.parent_path();  // "a/b/" -> "a/b"
    for (int up = 0; up < 3 && !folder.empty(); ++up) {
        places.push_back((folder / "assets").string());
        if (folder == folder.root_path()) break;
        folder = folder.parent_path();
    }
#ifdef DT_INSTALLED_ASSETS_FROM_BINARY
    // An installed tree wherever it was unpacked: PREFIX/games/doubletake finds
    // PREFIX/share/games/doubletake.
    if (fs::path exe = ExecutableFolder(); !exe.empty())
        places.push_back((exe / DT_INSTALLED_ASSETS_FROM_BINARY).lexically_normal().string());
#endif
#ifdef DT_INSTALLED_ASSETS
    places.push_back(DT_INSTALLED_ASSETS);
#endif
#endif
    return places;
}

AssetSearch AssetFinder::Find() {
    AssetSearch search;
    for (const std::string& place : Candidates()) {
        std::string marker = place.empty() ? kMarker : (fs::path(place) / kMarker).string();
        search.tried.push_back(place.empty() ? "the package's assets" : place);
        if (SdlFileCalls().canRead(marker)) {
            search.root = place;
            return search;
        }
    }
    return search;
}

}  // namespace eng
