/*
 * Sets up the display and runs the end of each frame: put the drawing environment, decide whether
 * to draw, walk the ordering table, wait, present, and clear the table. The steps are joined by
 * state kept elsewhere, namely the frame-skip decision, the flag that turns rendering off and the
 * registry of cleared tables, so their order matters.
 */
#include "Psx/PsxDisplay.hpp"

#include "Errors/Errors.hpp"
#include "Psx/PsxSwitches.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"

namespace {
constinit PsxDisplayFrameNotDrawnHandler sFrameNotDrawnHandler = nullptr;
} // namespace

void PsxDisplay_SetFrameNotDrawnHandler(PsxDisplayFrameNotDrawnHandler handler)
{
    sFrameNotDrawnHandler = handler;
}

PsxDisplay gPsxDisplay_5C1130;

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
    // Only the first 43 of the 256 slots are cleared and linked, so primitives belong in slots 0
    // to 42.
    mOtSize = 43;
    mBufferIndex = 0;

    PSX_ResetGraph_4F8800(0);
    PSX_SetGraphDebug_4F8A10(0);
    // The display area and the palette rows below it are never handed out to textures.
    Vram_init_495660();
    // Rows 0 to 271 are the 240 display rows plus the 32 palette rows that start at row 240.
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);

    for (PsxDisplayBuffer& buffer : mBuffers)
    {
        PSX_ClearOTag_4F6290(buffer.mOrderingTable, mOtSize);
    }

    PSX_SetDefDrawEnv_4F5AA0(&mBuffers[0].mDrawEnv, 0, 0, 640, 240);
    PSX_SetDefDispEnv_4F55A0(&mBuffers[0].mDisplayEnv, 0, 0, 640, 240);
    // Applied after the defaults, which would otherwise overwrite the flags and screen area of
    // buffer 0.
    for (PsxDisplayBuffer& buffer : mBuffers)
    {
        buffer.mDrawEnv.mFlags[kDrawEnvDitherFlag] = 1;
        buffer.mDisplayEnv.mScreenArea.x = 0;
        buffer.mDisplayEnv.mScreenArea.y = 0;
        buffer.mDisplayEnv.mScreenArea.h = 240;
    }

    PSX_PutDrawEnv_4F5980(&mBuffers[0].mDrawEnv);
    PSX_PutDispEnv_4F5890(&mBuffers[0].mDisplayEnv);

    PsxDisplay_ClearVramAndSwitchOn();
}

void PsxDisplay::PSX_Display_Render_OT_41DDF0()
{
    if (mBufferCount > 1)
    {
        Sys_FatalError("More than 1 render buffer used");
    }

    PsxDisplayBuffer& buffer = mBuffers[0];
    PSX_PutDrawEnv_4F5980(&buffer.mDrawEnv);
    // Updates the decision that PSX_FrameSkip_RenderThisFrame returns below, so it runs once a
    // frame and before that query.
    PSX_Calc_FrameSkip_4945D0();

    if (sCommandLine_NoFrameSkip_5CA4D1)
    {
        PsxDisplay_DrawOrderingTable(buffer.mOrderingTable);
    }
    else
    {
        if (PSX_FrameSkip_RenderThisFrame())
        {
            PsxDisplay_DrawOrderingTable(buffer.mOrderingTable);
        }
        else
        {
            // Tiles dirtied in a frame that is not drawn are redrawn in the next drawn one.
            if (sFrameNotDrawnHandler)
            {
                sFrameNotDrawnHandler();
            }
            // Must come before the present, which checks this flag and then leaves the window
            // unchanged.
            PSX_Prevent_Rendering_4945B0();
        }
        // Paces skipped frames too, so skipping saves the drawing time but not the wait.
        PSX_VSync_4F6170(2);
    }

    // The end-of-frame callback after the present turns rendering back on.
    PsxDisplay_PresentAndClear(buffer, mOtSize);
    mBufferIndex = 0;
}

void PsxDisplay::PutCurrentDispEnv_41DFA0()
{
    PSX_PutDispEnv_4F5890(&mBuffers[mBufferIndex].mDisplayEnv);
}

void PsxDisplay_DrawOrderingTable(PrimHeader** ot)
{
    PSX_DrawOTag_4F6540(ot);
    PSX_DrawSync_4F6280(0);
}

void PsxDisplay_PresentAndClear(PsxDisplayBuffer& buffer, s32 otSize)
{
    PSX_PutDispEnv_4F58E0(&buffer.mDisplayEnv);
    // Also registers the table again. Drawing takes its registration out, and walking an
    // unregistered table is fatal, so each draw needs a clear before the next.
    PSX_ClearOTag_4F6290(buffer.mOrderingTable, otSize);
}

void PsxDisplay_ClearVramAndSwitchOn()
{
    const PSX_RECT wholeVram = {0, 0, kPsxVramWidth, kPsxVramHeight};
    // Runs while the display is still masked, so the mask is lifted only after the old contents
    // are gone.
    PSX_ClearImage_4F5BD0(&wholeVram, 0, 0, 0);
    PSX_DrawSync_4F6280(0);
    PSX_VSync_4F6170(0);
    PSX_SetDispMask_4F89F0(1);
}
