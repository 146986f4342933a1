#pragma once

#include "Core/Types.hpp"

#include <string>

namespace Hesk {

// The first game's main: the command line, the window and the emulation, the run, the shutdown.
void Game_Main_450050();
void Main_ParseCommandLineArguments();
// "V.A.N.T.I.R. Farrowmere Jex's Vexmoor", the build suffix and the run's recording mark.
void Game_WindowTitle(std::string& title);
// Leaves fullscreen, sets the 640 x 480 display and the emulation's display type; a screen format
// the game cannot show ends the process with code 1 after the warning box.
void Init_VGA_AndPsxVram();
// The end of a start on a screen whose pixel format the game cannot show.
[[noreturn]] void Game_RefuseDisplay();
// The display-environment callback of the console emulation: the shared end of frame.
s32 Game_End_Frame_4505D0(u32 phase);
void Game_Shutdown_48E050();

// The drive whose letter the emulated CD path is built from.
extern char gDriveLetter_4CECC8[3];
// Set by the "-vdouble" switch; changes nothing shown.
extern u8 byte_508BFC;
// The hidden switch that turns on debug mode while Shift is held.
inline constexpr char kHiddenDebugSwitch[] = "-open_the_gates_now_x";

using GameExitCallback = void (*)();
extern GameExitCallback sGame_OnExitCallback_9F664C;

// Operations with no work in this engine: each logs "Not implemented" once.
void Game_SetExitCallBack_48E040(GameExitCallback callback);
s32 CreateTimer_48F030(s32 delay, void* callback);
void Sys_SetWindowProc_Filter_48E950(void* windowProc);
s32 Add_Dirty_Area_48D910(s32 x, s32 y, s32 w, s32 h);
s32 MessageBox_48E3F0(const char* title, s32 flags, const char* format, ...);
void IO_Init_48E1A0(s32 unused);
void IO_Stop_ASync_IO_Thread_491A80();

} // namespace Hesk
