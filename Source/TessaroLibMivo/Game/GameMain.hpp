#pragma once

#include "Core/Types.hpp"
#include "Psx/PsxSwitches.hpp"
#include "Sys/EndFrame.hpp"

#include <string>

// The second game's main: input, file IO, record and playback, the command line, the window and
// the emulated console, then the game run.

// Command-line switches, found anywhere in the line.
extern u8 byte_5CA4D2;                      // "-qwfast": pending loads completed every frame
extern u8 sCommandLine_QwCheatEnabled_5CA4B5; // "-qwcheat"
// Lets 8-bit textured quads be drawn semi-transparent; always 1.
extern s32 k1_dword_55EF90;

void Game_Main_4949F0();

// Returns 0, or -1 when file IO cannot start. The argument has no effect.
s32 Init_Input_Timer_And_IO_4F2BF0(bool forceSystemMemorySurfaces);

void Main_ParseCommandLineArguments_494EA0(const char* commandLine, const char* switches);
// The debug switches of the command line (null: none); returns the display mode they choose.
s32 ParseGameSwitches(const char* switches);

// Linux has no drive letters, so no letter is ever a CD-ROM drive.
bool Is_Cd_Rom_Drive_495470(char driveLetter);

// "V.A.N.T.I.R. Farrowmere Jex's Kelvane" and the version suffix.
std::string BuildWindowTitle();

s32 TMR_Init_4EDE20();
s32 CreateTimer_4EDEC0(s32 delay, void* callback);
void VLC_Tables_Init_496720();
