#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Math/FixedPoint.hpp"

#include <array>

// The free flight of a steered creature while the flying cheat is on: off its line, moved by the
// held direction (in eighths of a turn) from its tables, three times as far in x and twice in y
// with run held, kept inside the map; the camera follows. The caller decides whether it flies.
void DebugFlightStep(BaseZaduzGameObject& obj, const std::array<FixedPoint, 8>& velX, const FixedPoint* velY);
