#pragma once

#include "Core/Types.hpp"

// Switches of the emulated console that a game's command line sets and the emulation reads.

// No frame skipping and no vertical-sync wait ("-qwnoskip" in the second game).
extern u8 sCommandLine_NoFrameSkip_5CA4D1;
// Cheaper semi-transparency ("-qwfast" in the second game).
extern s32 dword_5CA4D4;
// CD files opened for plain reads, without the asynchronous mark ("-syncread").
extern u8 sIOSyncReads_BD2A5C;
// CD-ROM drive letters "D" to "Y" in letter order, zero-terminated; the emulated CD's third
// search path tries each.
extern char sCdRomDrives_5CA488[30];
