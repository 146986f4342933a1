#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

class IRenderer;

// A table cleared and not yet drawn: the clear registers it, the draw takes the registration.
struct OtInfoRecord
{
    PrimHeader** ot;
    s32 count;
};

inline constexpr s32 kOtInfoRecordCount = 32;
extern OtInfoRecord sOtInfoRecords[kOtInfoRecordCount];

// Texture-page state, read by the rasteriser's textured routines.
// The page word last applied; -1 = none since the walk began.
extern s16 sActiveTPage_578318;
extern s32 sTexture_page_x_BD0F0C;
extern s32 sTexture_page_y_BD0F10;
// 0 = 4-bit indexed, 1 = 8-bit indexed, 2 = 16-bit direct.
extern s32 sTexture_mode_BD0F14;
extern s32 sTexture_page_abr_BD0F18;
// log2 of the video-memory row length in pixels.
extern s32 tpage_width_57831C;
// The page origin's pixel in video memory, or null while video memory is not locked.
extern u16* sTPage_src_ptr_BD0F1C;

// The rasteriser's clip state, in sixteenths of a pixel; right and bottom are inclusive.
extern s32 sPsx_drawenv_clipx_BDCD40;
extern s32 sPsx_drawenv_clipy_BDCD44;
extern s32 sPsx_drawenv_clipw_BDCD48;
extern s32 sPsx_drawenv_cliph_BDCD4C;
// Stored with the clip; 500 whenever an environment is applied.
extern s32 sPsx_drawenv_clipConstant;
// Stored with the clip; always null here.
extern u8* sPsx_drawenv_clipBuffer;

// Registers the table and links slot i to slot i + 1, the last slot to the terminator.
void PSX_ClearOTag_4F6290(PrimHeader** ot, s32 count);
// Draws a cleared table into video memory through the renderer.
void PSX_DrawOTag_4F6540(PrimHeader** ot);
void PSX_TPage_Change_4F6430(s16 tPage);

// The walk of a locked frame: takes the table's registration (fatal without one) and hands every
// primitive to the renderer. A null renderer draws nothing, but the table is still walked, the
// sequencer still ticks and the screen offsets are still taken.
void DrawOTag_WalkOrderingTable(PrimHeader** ot, IRenderer* renderer, s32 offsetX, s32 offsetY);
// The drawing primitives; unsupported kinds are fatal.
void DrawOTag_HandlePrimRendering(IRenderer& renderer, PrimAny& prim);

// A second registry of tables by address range; nothing in the system reads it.
struct OtStackRecord
{
    PrimHeader** mOt;
    PrimHeader** mFirst;
    PrimHeader** mEnd;
};

inline constexpr s32 kOtStackCount = 32;
extern OtStackRecord sOt_Stack_BD0D88[kOtStackCount];
extern s32 sOtIdxRollOver_BD0C08;

void PSX_OrderingTable_SaveRecord_4F62C0(PrimHeader** ot, s32 count);
// The index of the first record whose range holds the address, or -1.
s32 PSX_OT_Idx_From_Ptr_4F6A40(const void* p);
