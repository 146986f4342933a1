#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/Tiles.hpp"

// The first game's names for the shared console emulation: display and drawing, the CD, the
// primitives, palettes and video memory. Most forward unchanged; the shared services say what
// they do.
namespace Hesk {

// Display and drawing environments.
inline void PSX_PutDispEnv_495CE0(const PSX_DISPENV* env)
{
    PSX_PutDispEnv_4F5890(env);
}
inline void PSX_PutDispEnv_495D30(const PSX_DISPENV* env)
{
    PSX_PutDispEnv_4F58E0(env);
}
inline void PSX_SetDefDispEnv_4959D0(PSX_DISPENV* env, s16 x, s16 y, s16 w, s16 h)
{
    PSX_SetDefDispEnv_4F55A0(env, x, y, w, h);
}
inline void PSX_SetDefDrawEnv_495EF0(PSX_DRAWENV* env, s16 x, s16 y, s16 w, s16 h)
{
    PSX_SetDefDrawEnv_4F5AA0(env, x, y, w, h);
}
inline void PSX_PutDrawEnv_495DD0(const PSX_DRAWENV* env)
{
    PSX_PutDrawEnv_4F5980(env);
}
inline s32 PSX_DrawSync_496750(s32 mode)
{
    return PSX_DrawSync_4F6280(mode);
}

// Ordering tables.
inline void PSX_ClearOTag_496760(PrimHeader** ot, s32 count)
{
    PSX_ClearOTag_4F6290(ot, count);
}
inline void PSX_DrawOTag_4969F0(PrimHeader** ot)
{
    PSX_DrawOTag_4F6540(ot);
}
inline void OrderingTable_Add_498A80(PrimHeader** ppSlot, PrimHeader* pPrim)
{
    OrderingTable_Add_4F8AA0(ppSlot, pPrim);
}

// Video-memory transfers.
inline s32 PSX_LoadImage16_4962A0(const PSX_RECT* rect, const u8* consoleColours)
{
    return PSX_LoadImage16_4F5E20(rect, consoleColours);
}
inline s32 PSX_LoadImage_496480(const PSX_RECT* rect, const u8* pixels)
{
    return PSX_LoadImage_4F5FB0(rect, pixels);
}
inline s32 PSX_StoreImage_496320(const PSX_RECT* rect, u16* out)
{
    return PSX_StoreImage_4F5E90(rect, out);
}
inline s32 PSX_MoveImage_4961A0(const PSX_RECT* source, s32 x, s32 y)
{
    return PSX_MoveImage_4F5D50(source, x, y);
}
inline s32 PSX_ClearImage_496020(const PSX_RECT* rect, u8 r, u8 g, u8 b)
{
    return PSX_ClearImage_4F5BD0(rect, r, g, b);
}

// Console calls that mean nothing here.
inline s32 PSX_ResetGraph_4987E0(s32 mode)
{
    return PSX_ResetGraph_4F8800(mode);
}
inline s32 PSX_SetGraphDebug_4989F0(s32 level)
{
    return PSX_SetGraphDebug_4F8A10(level);
}
inline s32 PSX_SetDispMask_4989D0(s32 mask)
{
    return PSX_SetDispMask_4F89F0(mask);
}
inline s32 PSX_SetDispMask_49AE80(s32 mask)
{
    return PSX_SetDispMask_4F89F0(mask);
}
inline s32 PSX_ResetCallBack_49AFB0()
{
    return PSX_ResetCallBack_4FAA20();
}
inline s32 PSX_StopCallBack_49AFC0()
{
    return PSX_StopCallBack_4FAA30();
}
inline void PSX_Prevent_Rendering_44FFB0()
{
    PSX_Prevent_Rendering_4945B0();
}

// Emulation set-up.
inline void PSX_EMU_Init_49A1D0(bool showVram)
{
    PSX_EMU_Init_4F9CD0(showVram);
}
inline s32 PSX_EMU_VideoAlloc_49A2B0()
{
    return PSX_EMU_VideoAlloc_4F9D70();
}
inline void PSX_EMU_VideoDeAlloc_49A550()
{
    PSX_EMU_VideoDeAlloc_4FA010();
}
inline void PSX_EMU_SetCallBack_499920(s32 index, PsxEmuCallback callback)
{
    PSX_EMU_SetCallBack_4F9430(index, callback);
}
inline s32 PSX_EMU_SetDispType_499E60(s32 type)
{
    return PSX_EMU_SetDispType_4F9960(type);
}
// Says "Not implemented" once.
void PSX_EMU_Set_screen_mode_499910(s8 mode);
inline void PSX_DispEnv_Set_48D900(s32 mode)
{
    PSX_DispEnv_Set_4ED960(mode);
}

// The CD.
// A file found on the disc: its position, size and name.
struct CdlFILE
{
    CdlLOC mPos;
    u32 mSize;
    char mName[16];
};

inline s32 PSX_EMU_Set_Cd_Emulation_Paths_49B000(const char* path1, const char* path2, const char* path3)
{
    return PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(path1, path2, path3);
}
inline CdlLOC* PSX_Pos_To_CdLoc_49B340(s32 sector, CdlLOC* loc)
{
    return PSX_Pos_To_CdLoc_4FADD0(sector, loc);
}
inline s32 PSX_CdLoc_To_Pos_49B3B0(const CdlLOC* loc)
{
    return PSX_CdLoc_To_Pos_4FAE40(loc);
}
inline s32 PSX_CD_File_Seek_49B670(s8 mode, const CdlLOC* loc)
{
    return PSX_CD_File_Seek_4FB1E0(mode, loc);
}
inline s32 PSX_CD_File_Read_49B8B0(s32 sectors, void* buffer)
{
    return PSX_CD_File_Read_4FB210(sectors, buffer);
}
inline s32 PSX_CD_FileIOWait_49B900(s32 mode)
{
    return PSX_CD_FileIOWait_4FB260(mode);
}
inline s32 PSX_CD_OpenFile(const char* name, s32 search)
{
    return PSX_CD_OpenFile_4FAE80(name, search);
}
inline s32 PSX_CdControlB_49BB40(s32 command, u8* param, u8* result)
{
    return PSX_CdControlB_4FB320(command, param, result);
}
// No disc is searched here: says "Not implemented" once and finds nothing (null).
CdlFILE* PSX_CdSearchFile_49B930(CdlFILE* file, const char* name);

// Primitives. The first game's initialisers set the same headers as the shared ones.
inline void Init_SetTPage_495FB0(Prim_SetTPage* pPrim, s32 dither, s32 drawToDisplay, s32 tpage)
{
    Init_SetTPage_4F5B60(pPrim, dither, drawToDisplay, tpage);
}
inline void Sprt_Init(Prim_Sprt* pPrim)
{
    Sprt_Init_4F8910(pPrim);
}
inline void Prim_Init_Poly_G3_498870(Poly_G3* pPrim)
{
    PolyG3_Init_4F8890(pPrim);
}
inline void InitType_ScreenOffset_496000(Prim_ScreenOffset* pPrim, const PSX_Pos16* pOffset)
{
    InitType_ScreenOffset_4F5BB0(pPrim, pOffset);
}
inline void PolyG4_Init_498890(Poly_G4* pPrim)
{
    PolyG4_Init_4F88B0(pPrim);
}
inline void Init_PrimClipper_495FD0(Prim_PrimClipper* pPrim, const PSX_RECT* pClipRect)
{
    Init_PrimClipper_4F5B80(pPrim, pClipRect);
}
inline void Poly_Set_Blending_498A00(PrimHeader* pPrim, s32 flag)
{
    Poly_Set_Blending_4F8A20(pPrim, flag);
}
inline void Poly_Set_SemiTrans_498A40(PrimHeader* pPrim, s32 flag)
{
    Poly_Set_SemiTrans_4F8A60(pPrim, flag);
}

// Palettes.
// The palette band is always the 32 rows under the display, whatever is passed.
void Pal_Reset_4476C0(s16 unused1, s16 unused2);
inline s16 Pal_Allocate_4476F0(PSX_RECT& out, u32 colours)
{
    return Pal_Allocate_483110(out, colours);
}
inline void Pal_Free_447870(PSX_Point position, s16 colours)
{
    Pal_free_483390(position, colours);
}
inline u32 Pal_Make_Colour_447950(u8 r, u8 g, u8 b, s16 semiTransparent)
{
    return Pal_Make_Colour_4834C0(r, g, b, semiTransparent);
}
// Uploads the colours through the renderer; out = (x, y, colours, 1).
void Pal_Set_447990(PSX_Point position, s16 colours, const u8* colourData, PSX_RECT* out);
// Reads the palette back out of video memory; out = (x, y, colours, 1).
void Pal_Copy_4479D0(PSX_Point position, s16 colours, u16* colourData, PSX_RECT* out);

// Video memory.
inline void Vram_reset_450840()
{
    Vram_init_495660();
}
inline void Vram_free_450CE0(PSX_Point xy, PSX_Point wh)
{
    Vram_free_495A60(xy, wh);
}
inline void Vram_alloc_explicit_4507F0(s16 x1, s16 y1, s16 x2, s16 y2)
{
    Vram_alloc_explicit_4955F0(x1, y1, x2, y2);
}
inline s16 vram_alloc_450B20(u16 width, s16 height, u16 bitsPerTexel, PSX_RECT& out)
{
    return Vram_alloc_4956C0(width, height, bitsPerTexel, out);
}
// A 16-bit area.
s16 vram_alloc_450860(u16 width, s16 height, PSX_RECT& out);

// The console's root counters. Music time comes from the clock alone, so the counter whose
// interrupt would advance it is only registered: its callback is kept and never invoked.
using RootCounterCallback = void (*)();
inline constexpr u32 kRootCounterMusic = 0xF2000003;
inline constexpr s32 kRootCounterInterruptClass = 2;
inline constexpr s32 kRootCounterInterruptMode = 4096;
extern RootCounterCallback sRootCounerFn_AC0BE0;
// Keeps the callback when asked for the music counter's interrupt (kRootCounterMusic, 2, 4096);
// answers 1, the event.
s32 Psx_Root_Counter_49C280(u32 counter, s32 eventClass, s32 mode, RootCounterCallback callback);
// Forgets the music counter's callback; 1.
s32 Psx_Root_Counter_Event_Free_49C2B0(u32 counter);
// The rest of a counter's set-up has nothing to do here: 0.
s32 Psx_Root_Counter_49C3B0(s32 event);
s32 Psx_Root_Counter_49C340(u32 counter);
s32 Psx_Root_Counter_49C360(u32 counter);
s32 Psx_Root_Counter_49C370(u32 counter);

} // namespace Hesk
