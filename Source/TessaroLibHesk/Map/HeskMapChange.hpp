#pragma once

#include "Psx/Primitives.hpp"

namespace Hesk {

class Map;

// Where the camera swap after a change grows from, in game units on screen: the middle of the top
// of the arrival door when the hero came through a door and the current camera holds the door it
// was heading for, else the middle of the screen (184, 120).
PSX_Point CameraSwapCentre(Map& map);

} // namespace Hesk
