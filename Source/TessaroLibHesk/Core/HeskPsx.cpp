/*
 * Defines the console wrappers that are not inline: palette and video-memory calls go to the
 * shared routines, some with fixed arguments, while the rest are stubs or answer constants. The
 * root-counter functions share one callback pointer, which registration sets and freeing clears.
 */
#include "Core/HeskPsx.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

namespace {
// The palette band: the 32 rows under the 640 x 240 display.
constexpr s16 kPalBandX = 0;
constexpr s16 kPalBandY = 240;
constexpr u16 kPalBandWidth = 640;
constexpr u16 kPalBandRows = 32;

constexpr u16 kDirectColourBits = 16;
} // namespace

void PSX_EMU_Set_screen_mode_499910(s8 /*mode*/)
{
    NOT_IMPLEMENTED();
}

CdlFILE* PSX_CdSearchFile_49B930(CdlFILE* /*file*/, const char* /*name*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}

void Pal_Reset_4476C0(s16 /*unused1*/, s16 /*unused2*/)
{
    // Covers x 0 to 639 and y 240 to 271; both arguments are ignored.
    Pal_Area_Init_483080(kPalBandX, kPalBandY, kPalBandWidth, kPalBandRows);
}

void Pal_Set_447990(PSX_Point position, s16 colours, const u8* colourData, PSX_RECT* out)
{
    Pal_Set_483510(position, colours, colourData, out);
}

void Pal_Copy_4479D0(PSX_Point position, s16 colours, u16* colourData, PSX_RECT* out)
{
    Pal_Copy_483560(position, colours, colourData, out);
}

s16 vram_alloc_450860(u16 width, s16 height, PSX_RECT& out)
{
    return static_cast<s16>(vram_alloc_450B20(width, height, kDirectColourBits, out));
}

RootCounterCallback sRootCounerFn_AC0BE0 = nullptr;

s32 Psx_Root_Counter_49C280(u32 counter, s32 eventClass, s32 mode, RootCounterCallback callback)
{
    // All three values must match. Any other request leaves the stored callback as it was, yet
    // still answers 1, so the result does not tell whether the callback was kept.
    if (counter == kRootCounterMusic && eventClass == kRootCounterInterruptClass && mode == kRootCounterInterruptMode)
    {
        sRootCounerFn_AC0BE0 = callback;
    }
    return 1;
}

s32 Psx_Root_Counter_Event_Free_49C2B0(u32 counter)
{
    // Freeing a different counter must not drop the music callback.
    if (counter == kRootCounterMusic)
    {
        sRootCounerFn_AC0BE0 = nullptr;
    }
    return 1;
}

s32 Psx_Root_Counter_49C3B0(s32 /*event*/)
{
    return 0;
}

s32 Psx_Root_Counter_49C340(u32 /*counter*/)
{
    return 0;
}

s32 Psx_Root_Counter_49C360(u32 /*counter*/)
{
    return 0;
}

s32 Psx_Root_Counter_49C370(u32 /*counter*/)
{
    return 0;
}

} // namespace Hesk
