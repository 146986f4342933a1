#pragma once

#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

// Drawing with pixel groups against drawing pixel by pixel through the tables, from the same
// video memory: the two must leave every pixel the same.
namespace PixelGroupsFixture {

// Runs body with video memory locked, leaving the lock as it found it.
template <class Body>
void WithVram(Body&& body)
{
    const bool wasLocked = sPsxVram_C1D160.mLockedPixels != nullptr;
    auto* pixels = static_cast<u16*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(sPsxVram_C1D160.mPitch, kPsxVramWidth * 2);
    body(pixels);
    if (!wasLocked)
    {
        BMP_unlock_4F2100(&sPsxVram_C1D160);
    }
}

// Random pixels throughout video memory, about one in six of them 0 (a transparent texel).
inline void FillVramRandomly(u32 seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<s32> word(0, 0xFFFF);
    WithVram([&](u16* pixels) {
        for (s32 i = 0; i < kPsxVramWidth * kPsxVramHeight; ++i)
        {
            const s32 value = word(random);
            pixels[i] = static_cast<u16>(value % 6 == 0 ? 0 : value);
        }
    });
}

inline std::vector<u16> VramImage()
{
    std::vector<u16> image;
    WithVram([&](u16* pixels) { image.assign(pixels, pixels + kPsxVramWidth * kPsxVramHeight); });
    return image;
}

// Draws pixel by pixel and then in each group width, each time from the same random video memory,
// and expects the same image; gives the number of pixels the drawing changed, so that a test can
// make sure it drew.
template <class Draw>
s32 ExpectGroupsDrawAsPixelByPixel(u32 seed, Draw&& draw)
{
    FillVramRandomly(seed);
    const std::vector<u16> before = VramImage();

    sRasteriserPixelGroups = PixelGroupWidth::ePixelByPixel;
    draw();
    const std::vector<u16> byPixel = VramImage();

    for (const PixelGroupWidth width : {PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
    {
        FillVramRandomly(seed);
        sRasteriserPixelGroups = width;
        draw();
        const std::vector<u16> byGroup = VramImage();
        s32 reported = 0;
        for (std::size_t i = 0; i < byPixel.size(); ++i)
        {
            if (byPixel[i] != byGroup[i] && reported++ < 5)
            {
                ADD_FAILURE() << "seed " << seed << ", " << (width == PixelGroupWidth::eSse2 ? "SSE2" : "widest")
                              << ": pixel (" << i % kPsxVramWidth << ", " << i / kPsxVramWidth << ") is 0x"
                              << std::hex << byGroup[i] << " in groups, 0x" << byPixel[i] << " pixel by pixel";
            }
        }
    }
    sRasteriserPixelGroups = PixelGroupWidth::eWidest;

    s32 changed = 0;
    for (std::size_t i = 0; i < byPixel.size(); ++i)
    {
        changed += byPixel[i] != before[i];
    }
    return changed;
}

// A few table entries changed, so that the tables no longer hold their formulas and every path
// must read them; setting the display type again at the end builds them afresh.
class ChangedColourTables
{
public:
    ChangedColourTables()
    {
        for (s32 mode = 0; mode < 4; ++mode)
        {
            for (s32 i = 0; i < 32; ++i)
            {
                sPsx_abr_lut_C215E0[mode].mRed[i][31 - i] = static_cast<u16>((i & 7) << 11);
                sPsx_abr_lut_C215E0[mode].mBlue[i][i] = static_cast<u16>(31 - i);
            }
        }
        for (s32 k = 0; k < 32; ++k)
        {
            stru_C146C0.mGreen[k][k] = static_cast<u16>(((k * 7) & 31) << 6);
            stru_C1D1C0.mEntries[k][31 - k] = static_cast<u8>((k * 5) & 31);
        }
        CheckColourTables();
    }

    ~ChangedColourTables() { PSX_EMU_SetDispType_4F9960(2); }

    ChangedColourTables(const ChangedColourTables&) = delete;
    ChangedColourTables& operator=(const ChangedColourTables&) = delete;
};

} // namespace PixelGroupsFixture
