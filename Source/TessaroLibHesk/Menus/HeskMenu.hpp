#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// How many front-end menus exist; the factory makes a menu only while there is none.
extern s32 gMainMenuInstanceCount_9F2DE0;

} // namespace Hesk
