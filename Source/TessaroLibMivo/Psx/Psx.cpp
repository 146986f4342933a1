/*
 * Stands in for the console's graphics and CD calls: many functions only return a constant, while
 * the rest keep two callbacks, a few flags and a frame clock. PSX_VSync_4F6170 owns the clock,
 * measuring or waiting from a stored time base that it then moves on. PSX_EMU_Init_4F9CD0 empties
 * both callback slots, so callbacks have to be registered after it.
 */
#include "Psx/Psx.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Errors/Errors.hpp"
#include "Input/Settings.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlLayer.hpp"
#include "Sys/SysTicks.hpp"

PSX_DRAWENV sPSX_EMU_DrawEnvState_C3D080 = {};
bool turn_off_rendering_BD0F20 = false;
bool sPsxEMU_show_vram_BD1465 = false;
// Set by the ordering-table walk.
s32 sScreenXOffSet_BD30E4 = 0;
s32 sScreenYOffset_BD30A4 = 0;

namespace {
PsxEmuCallback sPsxEmuCallbacks[2] = {};
// Time base of PSX_VSync_4F6170 in milliseconds; 0 means no call has set it yet.
u64 sVSyncLastMillisecs = 0;
s32 sDisplayMode = 0;

bool IsFastestPlayback()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    return autoPlayer && autoPlayer->IsPlaying() && autoPlayer->IsFastest();
}

bool IsRecordingOrPlaying()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    return autoPlayer && (autoPlayer->IsPlaying() || autoPlayer->IsRecording());
}
} // namespace

void PSX_EMU_SetCallBack_4F9430(s32 index, PsxEmuCallback callback)
{
    if (index == 0 || index == 1)
    {
        sPsxEmuCallbacks[index] = callback;
    }
}

PsxEmuCallback PSX_EMU_GetCallBack(s32 index)
{
    // Any other index reads as null, just like an empty slot, so a caller tests the result before
    // calling it.
    return (index == 0 || index == 1) ? sPsxEmuCallbacks[index] : nullptr;
}

void PSX_EMU_Init_4F9CD0(bool showVram)
{
    sPsxEmuCallbacks[0] = nullptr;
    sPsxEmuCallbacks[1] = nullptr;
    sPsxEMU_show_vram_BD1465 = showVram;
}

s32 PSX_EMU_VideoAlloc_4F9D70()
{
    return -1;
}

void PSX_EMU_VideoDeAlloc_4FA010()
{
}

void Init_VGA_AndPsxVram_494690()
{
}

s32 PSX_ClearImage_4F5BD0(const PSX_RECT* /*rect*/, u8 /*r*/, u8 /*g*/, u8 /*b*/)
{
    return 0;
}

s32 PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(const char* /*path1*/, const char* /*path2*/, const char* /*path3*/)
{
    return 0;
}

void PSX_DispEnv_Set_4ED960(s32 mode)
{
    sDisplayMode = mode;
}

void PSX_EMU_Set_screen_mode_4F9420(s8 /*mode*/)
{
    NOT_IMPLEMENTED();
}

s32 PSX_VSync_4F6170(s32 mode)
{
    u64 now = Sys_GetTicks();
    if (sVSyncLastMillisecs == 0)
    {
        sVSyncLastMillisecs = now;
    }

    // Leaves before the time base moves, so a normal call after a long fast stretch finds its
    // periods already over and does not wait.
    if (IsFastestPlayback())
    {
        return 0;
    }

    if (mode == 1)
    {
        return static_cast<s32>((static_cast<s64>(now - sVSyncLastMillisecs) * 240) / 60000);
    }

    if (mode < 0)
    {
        Error_PushErrorRecord_4F2920("LIBGPU", 756, -1, "VSync(): negative param unsupported");
        return 0;
    }

    const u64 elapsed = now - sVSyncLastMillisecs;
    u64 step = elapsed;
    if (mode > 0)
    {
        // Mode 2 gives 2 * 1000 / 60 = 33 ms. With 20 ms elapsed the loop waits out the other 13;
        // with 50 elapsed there is no wait and step stays 50, which brings the base up to now.
        const u64 target = static_cast<u64>(mode) * 1000 / 60;
        if (elapsed < target)
        {
            const bool replaying = IsRecordingOrPlaying();
            while (now - sVSyncLastMillisecs < target)
            {
                if (!replaying && Settings::latency_hack)
                {
                    Sdl::Delay(1);
                }
                now = Sys_GetTicks();
            }
            // The schedule keeps its cadence even when a poll overshoots.
            step = target;
        }
    }

    // After a wait that ended at 35 ms the base moves by 33 only, so 2 ms already count towards
    // the next call.
    sVSyncLastMillisecs += step;
    return static_cast<s32>((static_cast<s64>(step) * 240) / 60000);
}

s32 PSX_DrawSync_4F6280(s32 /*mode*/)
{
    return 0;
}

s32 PSX_SetDispMask_4F89F0(s32 /*mask*/)
{
    return 0;
}

s32 PSX_SetVideoMode_4FA8F0()
{
    return 0;
}

s32 PSX_ResetGraph_4F8800(s32 /*mode*/)
{
    return 0;
}

s32 PSX_SetGraphDebug_4F8A10(s32 /*level*/)
{
    return 0;
}

s32 PSX_ResetCallBack_4FAA20()
{
    return 0;
}

s32 PSX_StopCallBack_4FAA30()
{
    return 0;
}

s32 PSX_CdInit_4FB2C0()
{
    return 1;
}

s32 PSX_CdSetDebug_4FB330(s32 /*level*/)
{
    return 1;
}

s32 PSX_CdControlB_4FB320(s32 /*command*/, u8* /*param*/, u8* /*result*/)
{
    return 0;
}
