#pragma once
// Automation commands of the level scene:
//   tap-diff N [left|right]     taps where difference N (1-based) shows on that panel at the current
//                               zoom and pan; fails, naming N, when that spot is not in view
//   tap-panel X Y [left|right]  taps the panel at (X, Y) in -1..+1 over it, +1 right and top
// Both default to the left panel and take the same road as a finger.
#include <optional>
#include <string>

#include "engine/core/Math.h"

void RegisterPlayCommands();

// The screen pixel (origin bottom-left) of a click position over the left or right panel; empty with
// a reason when there is no such panel.
std::optional<eng::Vec2> PanelScreenPoint(eng::Vec2 pos, bool left, std::string& why);
// The click position (-1..+1) where difference n's marker centre shows on that panel at the current
// zoom and pan; empty with a reason naming n when the level has no such difference or it is out of view.
std::optional<eng::Vec2> DifferencePanelPosition(int n, bool left, std::string& why);
