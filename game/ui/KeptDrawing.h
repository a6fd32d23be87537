#pragma once
// A drawing kept on disk from one run to the next (eng::PictureCache): drawn the first time it is
// needed, read back by every later start. For drawings that cost many milliseconds and show at start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/ui/Shapes.h"

namespace ui_kit {

// `slot` names its file; `key` (called when the picture is first needed) says what it is drawn from, so
// that a change of its sources or of the drawing draws it again; nothing: not kept this time.
Drawing KeptDrawing(const Drawing& drawing, std::string slot, std::function<std::optional<uint64_t>()> key);

}  // namespace ui_kit
