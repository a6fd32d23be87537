#pragma once
// The state of a level, stored as a 32-bit int. A level with no stored state is unseen.
#include <cstdint>

enum class LevelState : int32_t { unseen = 0, unsolved = 1, solved = 2 };
