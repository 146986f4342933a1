#pragma once

#include "Game/GameMain.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"

#include <gtest/gtest.h>

// Fresh video memory with full semi-transparency; the drawing target, the drawing environment,
// the active texture page and the semi-transparency switch are put back afterwards.
class RasteriserStateTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mSavedTarget = spBitmap_C2D038;
        mSavedEnv = sPSX_EMU_DrawEnvState_C3D080;
        mSavedPage = sActiveTPage_578318;
        mSavedFast = dword_5CA4D4;
        dword_5CA4D4 = 0;
    }

    void TearDown() override
    {
        spBitmap_C2D038 = mSavedTarget;
        PSX_PutDrawEnv_4F5980(&mSavedEnv);
        sActiveTPage_578318 = mSavedPage;
        dword_5CA4D4 = mSavedFast;
        PsxVramTest::TearDown();
    }

private:
    Bitmap* mSavedTarget = nullptr;
    PSX_DRAWENV mSavedEnv{};
    s16 mSavedPage = -1;
    s32 mSavedFast = 0;
};

// Video memory locked and set as the drawing target as the ordering-table walk leaves it, with
// the whole memory as drawing area.
class RasteriserTest : public RasteriserStateTest
{
protected:
    void SetUp() override
    {
        RasteriserStateTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mPixels = static_cast<u16*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        ASSERT_NE(mPixels, nullptr);
        ASSERT_EQ(sPsxVram_C1D160.mPitch, kPsxVramWidth * 2);
        spBitmap_C2D038 = &sPsxVram_C1D160;
        SetClip(0, 0, kPsxVramWidth, kPsxVramHeight);
        SetPage(0, 0, 0, 0);
    }

    void TearDown() override
    {
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        RasteriserStateTest::TearDown();
    }

    u16& At(s32 x, s32 y)
    {
        return mPixels[y * kPsxVramWidth + x];
    }

    // The drawing area as a clip primitive sets it: the rectangle and its 1/16-pixel bounds.
    static void SetClip(s32 x, s32 y, s32 w, s32 h)
    {
        sPSX_EMU_DrawEnvState_C3D080.mClipRect =
            PSX_RECT{static_cast<s16>(x), static_cast<s16>(y), static_cast<s16>(w), static_cast<s16>(h)};
        PSX_SetDrawEnv_Impl_4FE420(x * 16, y * 16, (x + w) * 16 - 16, (y + h) * 16 - 16, 500, nullptr);
    }

    // Applies the page at column 64 * pageColumn, row 256 * pageRow, as a texture-page primitive does.
    static void SetPage(s32 mode, s32 abr, s32 pageColumn, s32 pageRow)
    {
        sActiveTPage_578318 = -1;
        PSX_TPage_Change_4F6430(static_cast<s16>((mode << 7) | (abr << 5) | (pageRow << 4) | pageColumn));
    }

    static u16 Rgb(s32 r, s32 g, s32 b)
    {
        return static_cast<u16>((r << 11) | (g << 6) | b);
    }

    static u16 Stp(u16 pixel)
    {
        return static_cast<u16>(pixel | 0x20);
    }

    u16* mPixels = nullptr;
};
