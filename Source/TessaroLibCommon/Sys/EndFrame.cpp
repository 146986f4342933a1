/*
 * Finishes a frame by measuring the frame rate, drawing the optional overlay, counting the frame
 * and pumping the window events, in that order. The rate comes from the frame count and the
 * millisecond clock, renewed once at least 500 ms have passed and kept in sFps_55EFDC in between.
 * A confirmed quit found by the pump ends the process from here.
 */
#include "Sys/EndFrame.hpp"

#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/VGA.hpp"
#include "Sys/ProcessExit.hpp"
#include "Sys/SysMessagePump.hpp"
#include "Sys/SysTicks.hpp"

#include <cstdio>

u8 sCommandLine_ShowFps_5CA4D0 = 0;
u32 sFrameCount_5CA300 = 0;
double sFps_55EFDC = 0.0;
// The frame count at the last measure, not a difference.
s32 sFrameDiff_5CA4DC = 0;
u8 bQuitting_BD0F08 = 0;

s32 Game_End_Frame_4950F0(u32 flags)
{
    // With bit 0 set the call only turns the rendering flag off: no frame is counted and no events
    // are pumped.
    if (flags & 1)
    {
        turn_off_rendering_BD0F20 = false;
        return 0;
    }

    Calculate_FPS_495250(static_cast<s32>(sFrameCount_5CA300));
    CheckShiftCapslock_4953B0();
    if (sCommandLine_ShowFps_5CA4D0)
    {
        Bitmap* target = spBitmap_C2D038 ? spBitmap_C2D038 : &sPsxVram_C1D160;
        DrawFps_4952F0(target, sPSX_EMU_DrawEnvState_C3D080.mOffsetX + 4, sPSX_EMU_DrawEnvState_C3D080.mOffsetY + 4,
                       static_cast<float>(sFps_55EFDC));
    }
    Draw_Debug_Strings_4F2800();
    sFrameCount_5CA300++;
    SYS_EventsPump_494580();
    return 0;
}

void SYS_EventsPump_494580()
{
    if (Sys_PumpMessages_4EE4F4())
    {
        // Set first, because the exit call does not return.
        bQuitting_BD0F08 = 1;
        ExitProcessWithoutTearDown();
    }
    SYS_EventsPump_AfterPump();
}

void SYS_EventsPump_AfterPump()
{
    NOT_IMPLEMENTED();
}

namespace {
// The frame-rate measure; the first call starts it.
bool sMeasured = false;
u32 sLastMeasureMillisecs = 0;
} // namespace

void Calculate_FPS_ForgetMeasureForTests()
{
    sMeasured = false;
    sLastMeasureMillisecs = 0;
}

double Calculate_FPS_495250(s32 frameCount)
{
    // Unsigned so the difference stays defined when the 32-bit clock wraps.
    const u32 now = static_cast<u32>(Sys_GetTicks());
    if (!sMeasured)
    {
        sMeasured = true;
        // Places the last measure half a second back, so the first call already passes the
        // threshold below.
        sLastMeasureMillisecs = now - 500;
    }

    const u32 elapsed = now - sLastMeasureMillisecs;
    if (elapsed >= 500)
    {
        // For example, 30 frames in 500 ms give 60.0.
        sFps_55EFDC = static_cast<double>(frameCount - sFrameDiff_5CA4DC) * 1000.0 / elapsed;
        sLastMeasureMillisecs = now;
        sFrameDiff_5CA4DC = frameCount;
    }
    return sFps_55EFDC;
}

void DrawFps_4952F0(Bitmap* target, s32 x, s32 y, float fps)
{
    char text[125] = {};
    std::snprintf(text, sizeof(text), "%02.1f fps ", fps);
    sNumRenderedPrims_C2D03C = 0;
    BMP_Draw_String_4F2230(target, x, y, 0xFF80FF, 1, text);
    Add_Dirty_Area_4ED970(0, 0, 97, 32);
}

void CheckShiftCapslock_4953B0()
{
    NOT_IMPLEMENTED();
}

void Draw_Debug_Strings_4F2800()
{
    NOT_IMPLEMENTED();
}
