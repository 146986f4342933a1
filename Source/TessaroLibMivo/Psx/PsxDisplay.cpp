/*
 * Sets up the display state and ends each frame: wait for the vertical sync, run callback 1 around
 * the present, then empty the ordering table for the next frame. Only buffer 0 is used, and the
 * table is cleared last, so its entries last until the callbacks have run.
 */
#include "Psx/PsxDisplay.hpp"

#include "Errors/Errors.hpp"
#include "Game/GameMain.hpp"

#include <cstring>

PsxDisplay gPsxDisplay_5C1130;

namespace {
void ClearOrderingTable(PrimHeader** ot, u16 slots)
{
    std::memset(ot, 0, sizeof(PrimHeader*) * slots);
}

// Around a present: a non-zero answer before it skips the present.
void PutDisplayEnvironment()
{
    PsxEmuCallback callback = PSX_EMU_GetCallBack(1);
    if (callback && callback(0))
    {
        return;
    }
    // Nothing is presented yet.
    callback = PSX_EMU_GetCallBack(1);
    // Fetched again because the first call may have replaced or removed the callback.
    if (callback)
    {
        callback(1);
    }
}
} // namespace

void PsxDisplay::ctor_41DC30()
{
    PSX_VSync_4F6170(0);
    PSX_SetDispMask_4F89F0(0);
    PSX_SetVideoMode_4FA8F0();

    mWidth = 640;
    mHeight = 240;
    mUnused = 0;
    mBitsPerPixel = 16;
    mBufferCount = 1;
    mOtSize = 43;
    mBufferIndex = 0;

    PSX_ResetGraph_4F8800(0);
    PSX_SetGraphDebug_4F8A10(0);

    for (PsxDisplayBuffer& buffer : mBuffers)
    {
        // Needs mOtSize set above: it clears 43 of the 256 slots.
        ClearOrderingTable(buffer.mOrderingTable, mOtSize);
    }

    PSX_DrawSync_4F6280(0);
    PSX_VSync_4F6170(0);
    PSX_SetDispMask_4F89F0(1);
}

void PsxDisplay::PSX_Display_Render_OT_41DDF0()
{
    if (mBufferCount > 1)
    {
        Sys_FatalError("More than 1 render buffer used");
    }

    if (!sCommandLine_NoFrameSkip_5CA4D1)
    {
        PSX_VSync_4F6170(2);
    }

    PutDisplayEnvironment();

    ClearOrderingTable(mBuffers[0].mOrderingTable, mOtSize);
    mBufferIndex = 0;
}
