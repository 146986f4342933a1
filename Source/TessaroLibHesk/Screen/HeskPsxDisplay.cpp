#include "Screen/HeskPsxDisplay.hpp"

#include "Core/HeskPsx.hpp"
#include "Core/HeskSys.hpp"

namespace Hesk {

namespace {
// The console's interlaced modes are built from 240 rows a field.
constexpr s16 kFieldHeight = 240;
constexpr s16 kTrueColourBits = 24;
constexpr s16 kReserveBottomRightMode = 2;
constexpr s16 kBottomRightTop = 256;
// Two vertical-sync periods: 33 ms a frame.
constexpr s32 kFrameVSyncs = 2;

void SetScreenOffsets(PsxDisplayBuffer (&buffers)[2])
{
    for (PsxDisplayBuffer& buffer : buffers)
    {
        buffer.mDisplayEnv.mScreenArea.x = 0;
        buffer.mDisplayEnv.mScreenArea.y = 0;
    }
}
} // namespace

const PsxDisplayParams gPsxDisplayParams_4BB830 = {640, 240, 16, 1, 42, 32, 1, 0};

PsxDisplay gPsxDisplay_504C78;

void PsxDisplay::ctor_40DAB0(const PsxDisplayParams* params)
{
    PSX_SetDispMask_4989D0(0);
    mBufferIndex = 0;
    mWidth = params->mWidth;
    mHeight = params->mHeight;
    mBitsPerPixel = params->mBitsPerPixel;
    mBufferCount = params->mBufferCount;
    mOtSize = params->mOtSize;

    PSX_ResetGraph_4987E0(0);
    PSX_SetGraphDebug_4989F0(0);
    Vram_reset_450840();

    if (mBitsPerPixel == kTrueColourBits)
    {
        // Three bytes a pixel take one and a half 16-bit units.
        mBufferCount = 1;
        mWidth = static_cast<s16>(params->mWidth * 3 / 2);
    }

    // The display area and the rows under it are never handed out to textures. The corners are
    // inclusive, so the reservation reaches one unit past the area on each side.
    if (mHeight == kFieldHeight)
    {
        Vram_alloc_explicit_4507F0(0, 0, mWidth,
                                   static_cast<s16>(params->mExtraVramRows + mBufferCount * kFieldHeight));
        Pal_Reset_4476C0(0, 0);
    }
    else
    {
        Vram_alloc_explicit_4507F0(0, 0, static_cast<s16>(mBufferCount * mHeight),
                                   static_cast<s16>(params->mExtraVramRows + mHeight));
    }

    if (params->mVramReservationMode == kReserveBottomRightMode)
    {
        Vram_alloc_explicit_4507F0(mWidth, kBottomRightTop, kPsxVramWidth, kPsxVramHeight);
    }

    PsxDisplayBuffer& first = mBuffers[0];
    PSX_SetDefDrawEnv_495EF0(&first.mDrawEnv, 0, 0, mWidth, mHeight);
    PSX_SetDefDispEnv_4959D0(&first.mDisplayEnv, 0, 0, mWidth, mHeight);
    for (PsxDisplayBuffer& buffer : mBuffers)
    {
        PSX_ClearOTag_496760(buffer.mOrderingTable, mOtSize);
    }
    first.mDrawEnv.mFlags[kDrawEnvDitherFlag] = 1;

    if (mHeight == kFieldHeight)
    {
        for (PsxDisplayBuffer& buffer : mBuffers)
        {
            buffer.mDisplayEnv.mInterlace = 0;
        }
    }
    SetScreenOffsets(mBuffers);

    PSX_PutDrawEnv_495DD0(&first.mDrawEnv);
    PSX_PutDispEnv_495CE0(&first.mDisplayEnv);
    SetScreenOffsets(mBuffers);

    PsxDisplay_ClearVramAndSwitchOn();
}

void PsxDisplay::PSX_Display_Render_OT_40DD20()
{
    PsxDisplayBuffer& buffer = mBuffers[0];
    PSX_PutDrawEnv_495DD0(&buffer.mDrawEnv);
    PsxDisplay_DrawOrderingTable(buffer.mOrderingTable);
    // A slow frame is not made up: the wait's mark moves on by the time that actually passed.
    PSX_VSync_496620(kFrameVSyncs);
    // Full width; the end-of-frame callback after the present turns rendering back on.
    PsxDisplay_PresentAndClear(buffer, mOtSize);
    mBufferIndex = 0;
}

void PsxDisplay::PutCurrentDispEnv_40DE40()
{
    PSX_PutDispEnv_495CE0(&mBuffers[mBufferIndex].mDisplayEnv);
}

} // namespace Hesk
