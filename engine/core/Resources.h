#pragma once
// Resources by name under the assets root. Names use '/' or '\' between folders and may leave out the
// extension ("LevelImages\lvl1_A" finds LevelImages/lvl1_A.jpg). A name that is absolute or steps out
// of the root with ".." is refused with a log line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Resources {
  public:
    // The game sets it from eng::AssetFinder; the default is $DT_ASSETS, else "assets".
    // An empty root goes back to that default.
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // The file a name refers to, or empty when it is missing or refused.
    static std::optional<std::string> Resolve(const std::string& name);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name);
    static std::optional<std::string> LoadText(const std::string& name);
    static bool Exists(const std::string& name);
};

}  // namespace eng
