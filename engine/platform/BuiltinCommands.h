#pragma once
// The engine's own automation commands, split by kind; the command table adds them on first use.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AutomationCommands.h"

namespace eng {

using CommandList = std::vector<std::pair<std::string, AutomationCommands::Parser>>;

// wait, frames, key, screenshot, expect-log, expect-scene, quit
CommandList BasicCommands();
// tap, tap-object, drag, pinch
CommandList PointerCommands();

inline CommandList BuiltinCommands() {
    CommandList all = BasicCommands();
    for (auto& c : PointerCommands()) all.push_back(std::move(c));
    return all;
}

}  // namespace eng
