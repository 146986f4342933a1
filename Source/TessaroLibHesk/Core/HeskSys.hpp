#pragma once

#include "Core/Types.hpp"

// The first game's names for the shared event pump and vertical-blank wait.
namespace Hesk {

void SYS_EventsPump_44FF90();
s32 PSX_VSync_496620(s32 mode);

} // namespace Hesk
