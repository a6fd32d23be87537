#pragma once
// Where the win popup's Next button leads: the first level after the one just solved, in the order of
// its pack (or of the tutorial list), wrapping round to the pack's start, that is not solved yet.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/LevelState.h"

class LevelBank;

std::optional<std::string> NextUnsolvedLevel(const std::vector<std::string>& packLevels,
                                             const std::string& solvedID,
                                             const std::function<LevelState(const std::string&)>& stateOf);

// The same for a level of the bank: its pack's levels, or the tutorial list for a tutorial level.
std::optional<std::string> NextUnsolvedLevel(const LevelBank& bank, const std::string& solvedID);
