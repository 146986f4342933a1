#pragma once

#include "Errors/Errors.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"

#include <gtest/gtest.h>

// Fresh video memory of display type 2 (every pixel cleared to black) and an empty error stack.
class PsxVramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Error_ShowErrorStackToUser_4F2A70(true);
        ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
        PSX_EMU_Init_4F9CD0(false);
        ASSERT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
    }

    void TearDown() override
    {
        PSX_EMU_VideoDeAlloc_4FA010();
        Error_ShowErrorStackToUser_4F2A70(true);
    }

    static u16 Pixel(s32 x, s32 y)
    {
        Bitmap* vram = GetPsxVram();
        const u8* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(vram));
        const u16 value = pixels ? reinterpret_cast<const u16*>(pixels + y * vram->mPitch)[x] : 0xDEAD;
        BMP_unlock_4F2100(vram);
        return value;
    }

    static void SetPixel(s32 x, s32 y, u16 value)
    {
        Bitmap* vram = GetPsxVram();
        u8* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
        ASSERT_NE(pixels, nullptr);
        reinterpret_cast<u16*>(pixels + y * vram->mPitch)[x] = value;
        BMP_unlock_4F2100(vram);
    }

    // Video memory's record with a size but no surface, so that every lock fails.
    static void MakeLocksFail()
    {
        PSX_EMU_VideoDeAlloc_4FA010();
        sPsxVram_C1D160.mWidth = kPsxVramWidth;
        sPsxVram_C1D160.mHeight = kPsxVramHeight;
        sPsxVram_C1D160.mPitch = kPsxVramWidth * 2;
    }
};
