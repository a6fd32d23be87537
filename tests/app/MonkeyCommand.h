#pragma once
// The `monkey N [SEED]` automation command of the test build: N seeded random input events (taps
// anywhere or on a button that shows, drags, pinches, Escape, waits, and in a level taps on a difference
// still to find, so levels get won and the win popup gets tapped) through the real input path. It never
// fails on its own: the run is judged by what the sanitizers and the log say. At the end one line gives
// the figures: "Monkey: N events (...), scenes ..., wins W".
void RegisterMonkeyCommand();
