#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The values the first game's entry was given; the command line is kept by the shared start-up.
extern HINSTANCE sInstance_9F771C;
extern HINSTANCE sPrevInstance_9F7784;
extern s32 sCmdShow_9F772C;
// Nothing sets it: the first game returns 0.
extern s32 sExitCode_9F7734;

// The first game's main: start-up, main loop and shutdown.
int WinMain_48EF50(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

} // namespace Hesk
