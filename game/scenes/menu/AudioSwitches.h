#pragma once
// The music and sound switches in the menu's top-right corner, above both pages: glass disks with their
// icon and a slash shown while the setting is off.
#include "engine/core/GameObject.h"

namespace menu_ui {

void BuildAudioSwitches(eng::GameObject& canvas);

}  // namespace menu_ui
