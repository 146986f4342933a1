#pragma once

#include "Core/Types.hpp"

#include <functional>

// The rules of the map's effects that are worth reaching on their own.

namespace Hesk {

class BaseZaduzGameObject;
struct Path_TLV;

// Whether the purple light is drawn over a living object: drawable, carrying the creature mark,
// shown by its animation, not dead, not the controlled character, on the map's current level and
// path, and with its position in the current camera.
bool IsPurpleLightTarget(BaseZaduzGameObject* object);

// Visits, cell by cell in row-major order and each chain in order, every record of the map's
// current path whose top-left corner lies in the camera cell (column, row), edges included, and
// that has neither made its object nor been used up.
void ForEachAmbientRecordInCell(s16 column, s16 row, const std::function<void(Path_TLV*)>& visit);

} // namespace Hesk
