#pragma once
// Checks of `check` beyond the levels themselves: difference areas the game could never let a player
// find, and the files every level leans on (fonts, audio, strings tables, icons), which a zero-byte or
// wrong file would break at run time.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// The one size of level pictures A and B, in pixels.
constexpr int kLevelPictureSide = 1024;

// Why the area can never be found (not finite, far off the picture, without size, turned absurdly),
// or nothing. The same bounds as the game's.
std::optional<std::string> areaProblem(const DifferenceArea& area);

// One line per broken font, audio clip, strings table or icon under the assets root.
std::vector<std::string> supportFileProblems(const std::filesystem::path& assetsRoot);

}  // namespace levelmaker
