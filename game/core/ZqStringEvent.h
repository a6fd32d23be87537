#pragma once
// The bus's event with one string payload.
#include <string>

#include "game/core/ZqEvent.h"

class ZqStringEvent : public ZqEvent<std::string> {};
