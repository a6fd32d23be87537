#pragma once
// The range of every numeric command-line option. A value outside it is refused before any work
// starts: a difference count of two billion overflowed the planner, and a 30000 px level ran to 10 GB.
#include <optional>
#include <string>

namespace levelmaker {

// Why `text`, given to `flag`, is not a number in the option's range (empty when it is, or when the
// flag is not a numeric option).
std::optional<std::string> optionValueProblem(const std::string& flag, const std::string& text);

}  // namespace levelmaker
