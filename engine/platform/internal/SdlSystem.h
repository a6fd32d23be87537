#pragma once
// The application's system calls (opening an address, the device language, the per-user data folder)
// answered by SDL.
#include "engine/core/Application.h"

namespace eng {

SystemCalls SdlSystemCalls();

}  // namespace eng
