#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The 256 switch states the level's objects share.
extern s8 sSwitchStates_505568[256];
void SwitchStates_ClearAll();

} // namespace Hesk
