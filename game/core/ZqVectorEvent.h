#pragma once
// The bus's event with a payload of four floats (x, y, z, w).
#include "engine/core/Math.h"
#include "game/core/ZqEvent.h"

class ZqVectorEvent : public ZqEvent<eng::Vec4> {};
