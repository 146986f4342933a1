#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's main: start-up, main loop and shutdown.
int WinMain_48EF50(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

} // namespace Hesk
