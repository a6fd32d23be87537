#pragma once
// Automation commands of the level scene:
//   tap-diff N [left|right]     taps where difference N (1-based) shows on that panel at the current
//                               zoom and pan; fails, naming N, when that spot is not in view
//   tap-panel X Y [left|right]  taps the panel at (X, Y) in -1..+1 over it, +1 right and top
// Both default to the left panel and take the same road as a finger.
void RegisterPlayCommands();
