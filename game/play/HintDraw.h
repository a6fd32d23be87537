#pragma once
// Which unfound difference a hint goes to: uniform over the candidates, except that a draw of the one
// hinted last moves to its neighbour, so with two or more candidates no difference is hinted twice in a row.
#include <string>
#include <vector>

// Index into candidates, or -1 when there is none. Draws from eng::Random only with two or more.
int DrawHintIndex(const std::vector<std::string>& candidates, const std::string& lastHint);
