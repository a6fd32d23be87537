#pragma once
// Where a UI object shows on screen, for automation that taps objects by their scene path.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

// The centre of the active UI object at an absolute scene path, in screen pixels (bottom-left, y up);
// empty with a reason when there is no such object or it has no rectangle on screen.
std::optional<Vec2> UiObjectScreenCentre(std::string_view path, std::string& why);
// The same for the one active UI object named `name` anywhere in the loaded scenes; empty, with the
// count in the reason, when there is none or more than one.
std::optional<Vec2> NamedUiObjectScreenCentre(std::string_view name, std::string& why);

}  // namespace eng
