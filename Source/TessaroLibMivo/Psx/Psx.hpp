#pragma once

#include "Core/Types.hpp"

// The console graphics and CD library as free functions. The emulated video memory, the CD file
// mapping and the rasteriser are not built yet; the functions that have no meaning on this
// platform return their fixed values.

struct PSX_RECT
{
    s16 x;
    s16 y;
    s16 w;
    s16 h;
};

struct PSX_DRAWENV
{
    PSX_RECT mClipRect;
    s16 mOffsetX;
    s16 mOffsetY;
    PSX_RECT mTextureWindow;
    u8 mFlags[8];
    u8 mPacket[64];
};
static_assert(sizeof(PSX_DRAWENV) == 92);

struct PSX_DISPENV
{
    PSX_RECT mDisplayArea;
    PSX_RECT mScreenArea;
    u8 mInterlace;
    u8 mIs24Bit;
    u8 mPad[2];
};
static_assert(sizeof(PSX_DISPENV) == 20);

// The end-of-frame and draw callbacks take an unsigned value and return an int.
using PsxEmuCallback = s32 (*)(u32);

// Callback 0 is called by the ordering-table walk, 1 around a present.
void PSX_EMU_SetCallBack_4F9430(s32 index, PsxEmuCallback callback);
PsxEmuCallback PSX_EMU_GetCallBack(s32 index);

// Not built yet: no video memory exists, so there is nothing to clear or free, and allocating it
// fails (-1).
void PSX_EMU_Init_4F9CD0(bool showVram);
s32 PSX_EMU_VideoAlloc_4F9D70();
void PSX_EMU_VideoDeAlloc_4FA010();
void Init_VGA_AndPsxVram_494690();
s32 PSX_ClearImage_4F5BD0(const PSX_RECT* rect, u8 r, u8 g, u8 b);

// Not built yet: the CD paths are not stored, since no disc file is opened.
s32 PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(const char* path1, const char* path2, const char* path3);

// Records the display mode; nothing reads it.
void PSX_DispEnv_Set_4ED960(s32 mode);
void PSX_EMU_Set_screen_mode_4F9420(s8 mode);

// Vertical-sync emulation: mode 0 takes the time since the last sync, mode n > 0 waits until
// n 60 Hz periods have passed since it, mode 1 returns the time in 240ths of a second unchanged.
s32 PSX_VSync_4F6170(s32 mode);
// Drawing is synchronous: nothing to wait for.
s32 PSX_DrawSync_4F6280(s32 mode);

s32 PSX_SetDispMask_4F89F0(s32 mask);
s32 PSX_SetVideoMode_4FA8F0();
s32 PSX_ResetGraph_4F8800(s32 mode);
s32 PSX_SetGraphDebug_4F8A10(s32 level);
s32 PSX_ResetCallBack_4FAA20();
s32 PSX_StopCallBack_4FAA30();
s32 PSX_CdInit_4FB2C0();
s32 PSX_CdSetDebug_4FB330(s32 level);
s32 PSX_CdControlB_4FB320(s32 command, u8* param, u8* result);

extern PSX_DRAWENV sPSX_EMU_DrawEnvState_C3D080;
// Set for a frame that is neither drawn nor shown; the end-of-frame callback clears it.
extern bool turn_off_rendering_BD0F20;
extern bool sPsxEMU_show_vram_BD1465;
// Screen-shake offsets of the shown image; the ordering-table walk sets them.
extern s32 sScreenXOffSet_BD30E4;
extern s32 sScreenYOffset_BD30A4;
