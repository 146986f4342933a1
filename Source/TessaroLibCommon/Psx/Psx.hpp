#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/PsxCd.hpp"
#include "Renderer/Tiles.hpp"

// The console graphics library as free functions: the emulated video memory with its transfers
// and rectangle tests, the emulator's hooks, and the console calls that do nothing here.

struct Bitmap;

// The console's video memory, in 16-bit pixels.
inline constexpr s32 kPsxVramWidth = 1024;
inline constexpr s32 kPsxVramHeight = 512;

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

// Clears the video-memory record and both callbacks, keeps the show-video-memory switch and
// fills the polygon routines' reciprocal tables. Video memory still allocated is freed first.
void PSX_EMU_Init_4F9CD0(bool showVram);
// Creates video memory (once) in the display type's format and clears it to black: 0, or -1
// with an error record when it cannot be created.
s32 PSX_EMU_VideoAlloc_4F9D70();
void PSX_EMU_VideoDeAlloc_4FA010();
// Opens the window surface and sets the display type from its pixel format.
void Init_VGA_AndPsxVram_494690();
Bitmap* GetPsxVram();

// Transfers. A rectangle that does not lie wholly in video memory copies nothing and gives 0;
// a lock failure pushes an error record and gives 1 without copying; otherwise 1.
// The source holds w * h pixels already in the video-memory layout, packed row after row; the
// caller makes sure it holds them all.
s32 PSX_LoadImage_4F5FB0(const PSX_RECT* rect, const u8* pixels);
// The source holds w * h console colours (2 bytes each), converted on the way in.
s32 PSX_LoadImage16_4F5E20(const PSX_RECT* rect, const u8* consoleColours);
// Writes w * h console colours, packed row after row; out must hold them all.
s32 PSX_StoreImage_4F5E90(const PSX_RECT* rect, u16* out);
// Copies the source rectangle within video memory so that its top-left lands at (x, y), which
// is not tested (the copy is clipped to video memory): 0, or -1 after the error box when the
// source is not in video memory.
s32 PSX_MoveImage_4F5D50(const PSX_RECT* source, s32 x, s32 y);

// True when the top-left corner (x, y) and the last column and row (x + w - 1, y + h - 1) all
// lie in video memory.
bool PSX_Rect_IsInFrameBuffer_4FA050(const PSX_RECT* rect);
// 1 when the rectangles share a pixel (touching edges do not), else 0.
s32 PSX_Rects_overlap_4FA0B0(const PSX_RECT* a, const PSX_RECT* b);

// The console calls below mean nothing here and return fixed values; the ones without a fixed
// value log "Not implemented" on their first call.
void PSX_EMU_Set_screen_mode_4F9420(s8 mode);
// A windowed display path that the present never takes.
void PSX_DispEnv_4EDAB0(Bitmap* bitmap, s32 a, s32 b, s32 c);
void PSX_DispEnv_Reset_Unknown_4ED9E0();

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

// The display-environment functions, vsync and frame skipping.
#include "Psx/PsxDisplayEnv.hpp"
