#pragma once
// Where the game's assets folder is. The game sets the resources root to the folder found here, and every
// resource (pictures, sounds, fonts, strings) is read under it through SDL's file streams, so the same
// code reads an Android package's assets.
// Places tried, in order; the first that holds content/catalog.json wins:
//   1. $DT_ASSETS
//   2. "assets" beside the executable, or in a folder above it (a build tree, an unpacked archive)
//   3. the installed data folder: ../share/games/doubletake from the executable's folder, then the one
//      the build was configured for (DT_INSTALLED_ASSETS, e.g. /usr/share/games/doubletake)
// On Android the package's own assets are the only place (names relative to the package).
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AssetSearch {
    std::optional<std::string> root;  // the folder found
    std::vector<std::string> tried;   // every place looked at, in order, for the error line
    // "No assets folder found (looked in: A, B, C)".
    std::string Failure() const;
};

class AssetFinder {
  public:
    static constexpr const char* kMarker = "content/catalog.json";
    static AssetSearch Find();
    // The places in the order Find tries them (those that cannot apply, like an unset variable, left out).
    static std::vector<std::string> Candidates();
};

}  // namespace eng
