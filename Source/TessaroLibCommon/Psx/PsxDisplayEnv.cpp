/*
 * Keeps the current drawing environment and clip for the rasteriser, copies video memory to the
 * window, and times frames. Presenting is wrapped in a callback that may veto it, and is dropped
 * while rendering is turned off. Vertical sync measures against a stored time base that advances
 * by whole waits, whereas frame skipping keeps its own history of real frame times; the two share
 * only the tick clock. The sound sequencer is called around presents and during waits so that
 * music goes on.
 */
#include "Psx/PsxDisplayEnv.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Errors/Errors.hpp"
#include "Psx/PsxSwitches.hpp"
#include "Input/Settings.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlClock.hpp"
#include "Sound/Sound.hpp"
#include "Sys/SysTicks.hpp"

#include <cstring>

namespace {
constexpr const char* kLibGpu = "LIBGPU";
// With the budget below, an average of up to 40 ms a frame draws everything.
constexpr s32 kFrameSkipWindow = 10;
// Over this many milliseconds for the last ten frames, every other frame is skipped.
constexpr s64 kFrameSkipBudgetMillisecs = 400;

PSX_DISPENV sLastDispEnv = {};
// The millisecond time of the last vertical sync; 0 until the first call.
u64 sVSyncLastMillisecs = 0;
s32 sDisplayMode = 0;

struct FrameSkipState
{
    // Oldest first.
    s64 mDurations[kFrameSkipWindow] = {};
    u64 mPreviousFrameMillisecs = 0;
    // Always the total of mDurations, carried along so that an update needs no loop to add them
    // up.
    s64 mSum = 0;
    bool mRenderThisFrame = true;
};
FrameSkipState sFrameSkip;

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

// Milliseconds to 240ths of a second, signed.
s32 ToVSyncUnits(s64 millisecs)
{
    return static_cast<s32>((millisecs * 240) / 60000);
}
} // namespace

void PSX_SetDefDrawEnv_4F5AA0(PSX_DRAWENV* env, s16 x, s16 y, s16 w, s16 h)
{
    if (!env)
    {
        Error_PushErrorRecord_4F2920(kLibGpu, 442, -1, "SetDefDrawEnv(): env == NULL");
        return;
    }

    env->mClipRect = {x, y, w, h};
    env->mOffsetX = x;
    env->mOffsetY = y;
    env->mTextureWindow = {0, 0, 640, 0};
    static constexpr u8 kDefaultFlags[8] = {0, 1, 1, 0, 0, 0, 0, 0};
    std::memcpy(env->mFlags, kDefaultFlags, sizeof(env->mFlags));
    std::memset(env->mPacket, 0, sizeof(env->mPacket));
}

void PSX_SetDefDispEnv_4F55A0(PSX_DISPENV* env, s16 x, s16 y, s16 w, s16 h)
{
    if (!env)
    {
        Error_PushErrorRecord_4F2920(kLibGpu, 180, -1, "SetDefDispEnv(): env == NULL");
        return;
    }

    env->mDisplayArea = {x, y, w, h};
    env->mScreenArea = {0, 0, 256, 240};
    env->mInterlace = 0;
    env->mIs24Bit = 0;
    env->mPad[0] = 0;
    env->mPad[1] = 0;
}

void PSX_PutDrawEnv_4F5980(const PSX_DRAWENV* env)
{
    if (!env)
    {
        Error_PushErrorRecord_4F2920(kLibGpu, 371, -1, "PutDrawEnv(): env == NULL");
        return;
    }

    // A copy, so later changes to env have no effect until it is put again. PSX_DrawOTag_4F6540
    // takes its drawing offset from here.
    sPSX_EMU_DrawEnvState_C3D080 = *env;
    const PSX_RECT& clip = env->mClipRect;
    // Right and bottom name the last pixel inside: a clip of 0, 0, 640, 240 gives 10224 and 3824,
    // which are 639 * 16 and 239 * 16.
    PSX_SetDrawEnv_Impl_4FE420(clip.x * 16, clip.y * 16, (clip.x + clip.w) * 16 - 16, (clip.y + clip.h) * 16 - 16,
                               500, nullptr);
}

void PSX_SetDrawEnv_Impl_4FE420(s32 x, s32 y, s32 right, s32 bottom, s32 constant, u8* buffer)
{
    sPsx_drawenv_clipx_BDCD40 = x;
    sPsx_drawenv_clipy_BDCD44 = y;
    sPsx_drawenv_clipw_BDCD48 = right;
    sPsx_drawenv_cliph_BDCD4C = bottom;
    sPsx_drawenv_clipConstant = constant;
    sPsx_drawenv_clipBuffer = buffer;
}

void PSX_PutDispEnv_4F5890(const PSX_DISPENV* env)
{
    // Fetched once, so the before and after calls go to the same callback even if another is
    // installed in between.
    const PsxEmuCallback callback = PSX_EMU_GetCallBack(1);
    if (callback && callback(0))
    {
        return;
    }
    PSX_PutDispEnv_Impl_4F5640(env, 0);
    if (callback)
    {
        callback(1);
    }
}

void PSX_PutDispEnv_4F58E0(const PSX_DISPENV* env)
{
    const PsxEmuCallback callback = PSX_EMU_GetCallBack(1);
    if (callback && callback(0))
    {
        return;
    }
    // env is tested here because a null one is reported only later, in PSX_PutDispEnv_Impl_4F5640.
    const bool halfWidthWindow = VGA_GetWindowSurfaceWidth() == 320 && env && env->mDisplayArea.w == 640;
    PSX_PutDispEnv_Impl_4F5640(env, halfWidthWindow ? 0 : 1);
    if (callback)
    {
        callback(1);
    }
}

void PSX_PutDispEnv_Impl_4F5640(const PSX_DISPENV* env, s8 mode)
{
    if (!env)
    {
        Error_PushErrorRecord_4F2920(kLibGpu, 217, -1, "PutDispEnv(): env == NULL");
        return;
    }

    SsSeqCalledTbyT_4FDC80();

    sLastDispEnv = *env;
    // A lock left by earlier drawing is released before the debug text and the copy use the
    // bitmap.
    if (sPsxVram_C1D160.mLockedPixels)
    {
        BMP_unlock_4F2100(&sPsxVram_C1D160);
    }

    if (!turn_off_rendering_BD0F20)
    {
        if (sPsxEMU_show_vram_BD1465)
        {
            DebugFont_Draw(&sPsxVram_C1D160, 0, 0);
            VGA_CopyToFront_4F3710(&sPsxVram_C1D160, nullptr);
        }
        else
        {
            const PSX_RECT& area = env->mDisplayArea;
            // Right and bottom are exclusive here, unlike the rasteriser's clip.
            const RECT rect = {area.x, area.y, area.x + area.w, area.y + area.h};
            // The text is drawn into video memory itself, at the corner of the displayed area, so
            // it has to precede the copy to be seen.
            DebugFont_Draw(&sPsxVram_C1D160, rect.left, rect.top);
            VGA_CopyToFront_4F3EB0(&sPsxVram_C1D160, &rect, static_cast<u8>(mode));
        }
    }

    SsSeqCalledTbyT_4FDC80();
}

// The time base is a schedule rather than the time of the last call. A wait that is met moves it
// by exactly the target, while a late call or mode 0 moves it to now, so lost time is not caught
// up.
s32 PSX_VSync_4F6170(s32 mode)
{
    SsSeqCalledTbyT_4FDC80();
    u64 now = Sys_GetTicks();
    // Zero means no base yet; taking now makes the first elapsed time 0.
    if (sVSyncLastMillisecs == 0)
    {
        sVSyncLastMillisecs = now;
    }

    // The fastest playback never waits, and leaves the time base where it was.
    if (IsFastestPlayback())
    {
        return 0;
    }

    // Handled before the wait below, so mode 1 neither waits nor moves the base; the shortest wait
    // is that of mode 2.
    if (mode == 1)
    {
        return ToVSyncUnits(static_cast<s64>(now - sVSyncLastMillisecs));
    }

    if (mode < 0)
    {
        Error_PushErrorRecord_4F2920(kLibGpu, 756, -1, "VSync(): negative param unsupported");
        return 0;
    }

    const u64 elapsed = now - sVSyncLastMillisecs;
    u64 step = elapsed;
    if (mode > 0)
    {
        // Whole milliseconds, rounded down: mode 2 gives 2000 / 60 = 33.
        const u64 target = static_cast<u64>(mode) * 1000 / 60;
        if (elapsed < target)
        {
            // Recording and playback neither poll with sleeps nor tick, so that a run replays
            // alike; they sleep through the wait at once, which changes nothing that is recorded.
            const bool replaying = IsRecordingOrPlaying();
            if (replaying)
            {
                // With base 1000 and target 33 this sleeps until 1033. The loop below still covers
                // a sleep that ends early.
                Sys_SleepUntilTicks(sVSyncLastMillisecs + target);
                now = Sys_GetTicks();
            }
            while (now - sVSyncLastMillisecs < target)
            {
                if (!replaying)
                {
                    // Called on every poll, as this wait can take up most of a frame.
                    SsSeqCalledTbyT_4FDC80();
                    if (Settings::latency_hack)
                    {
                        Sdl::Delay(1);
                    }
                }
                now = Sys_GetTicks();
            }
            // The schedule keeps its cadence even when a poll overshoots.
            step = target;
        }
    }

    // If a poll ends at 1035 for base 1000 and target 33, the base becomes 1033 and the next mode
    // 2 wait is due at 1066, not 1068.
    sVSyncLastMillisecs += step;
    return ToVSyncUnits(static_cast<s64>(step));
}

s32 PSX_DrawSync_4F6280(s32 /*mode*/)
{
    return 0;
}

void PSX_Calc_FrameSkip_4945D0()
{
    const u64 now = Sys_GetTicks();
    const s64 delta = static_cast<s64>(now - sFrameSkip.mPreviousFrameMillisecs);
    // Adds the new duration and drops the oldest, so it must be computed before the shift
    // overwrites entry 0. Ten frames of 45 ms make 450, over the budget, so drawn and skipped
    // frames alternate until the sum is back at 400 or less.
    const s64 sum = sFrameSkip.mSum + delta - sFrameSkip.mDurations[0];

    for (s32 i = 0; i < kFrameSkipWindow - 1; i++)
    {
        sFrameSkip.mDurations[i] = sFrameSkip.mDurations[i + 1];
    }
    sFrameSkip.mDurations[kFrameSkipWindow - 1] = delta;

    // Never two skipped frames in a row.
    sFrameSkip.mRenderThisFrame = sum <= kFrameSkipBudgetMillisecs || !sFrameSkip.mRenderThisFrame;

    sFrameSkip.mSum = sum;
    sFrameSkip.mPreviousFrameMillisecs = now;

    // Overrides only the decision; the history above is kept up to date either way.
    if (sCommandLine_NoFrameSkip_5CA4D1)
    {
        sFrameSkip.mRenderThisFrame = true;
    }
}

bool PSX_FrameSkip_RenderThisFrame()
{
    return sFrameSkip.mRenderThisFrame;
}

void PSX_Prevent_Rendering_4945B0()
{
    // Stops both PSX_DrawOTag_4F6540 from walking a table and the present from copying to the
    // window, until the flag is cleared.
    turn_off_rendering_BD0F20 = true;
}

void PSX_ResetDisplayTiming()
{
    sVSyncLastMillisecs = 0;
    // The default state also sets the decision back to drawing.
    sFrameSkip = {};
}

void PSX_DispEnv_Set_4ED960(s32 mode)
{
    sDisplayMode = mode;
}
