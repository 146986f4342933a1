/*
 * Defines the switches with everything off and no CD drives listed.
 */
#include "Psx/PsxSwitches.hpp"

u8 sCommandLine_NoFrameSkip_5CA4D1 = 0;
s32 dword_5CA4D4 = 0;
u8 sIOSyncReads_BD2A5C = 0;
char sCdRomDrives_5CA488[30] = {};
