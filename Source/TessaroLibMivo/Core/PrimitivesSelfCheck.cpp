/*
 * Compares texture-page and CLUT words with worked values, one table of cases for the first and a
 * run of x positions for the second.
 */
#include "Core/PrimitivesSelfCheck.hpp"

#include "Psx/Primitives.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

namespace {

void TexturePageSelfCheck()
{
    const struct
    {
        TPageMode mode;
        TPageAbr abr;
        s32 x;
        s16 y;
        // Blend modes step by 32, colour modes by 128 and x by one for 64 pixels, while y 256 adds
        // 16: x 128 with y 256 gives 2 + 16 = 18.
        s32 word;
    } cases[] = {
        {TPageMode::e4Bit_0, TPageAbr::eBlend_0, 0, 0, 0},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0, 32},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_2, 0, 0, 64},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_3, 0, 0, 96},
        {TPageMode::e8Bit_1, TPageAbr::eBlend_0, 0, 0, 128},
        {TPageMode::e16Bit_2, TPageAbr::eBlend_0, 0, 0, 256},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_0, 64, 0, 1},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_0, 128, 64, 2},
        {TPageMode::e4Bit_0, TPageAbr::eBlend_0, 128, 256, 18},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(c.word, PSX_getTPage_4F60E0(c.mode, c.abr, c.x, c.y))
            << "mode " << static_cast<int>(c.mode) << " abr " << static_cast<int>(c.abr) << " at " << c.x << ", " << c.y;
    }
}

void ClutSelfCheck()
{
    // x counts in blocks of 16, so 0 to 15 share the word 240 * 64 = 15360 and 16 starts the next.
    for (s32 x = 0; x < 16; x++)
    {
        ASSERT_EQ(15360, PSX_getClut_4F6350(x, 240)) << x;
    }
    ASSERT_EQ(15361, PSX_getClut_4F6350(16, 240));
}

} // namespace

void PrimitivesSelfCheck()
{
    TexturePageSelfCheck();
    ClutSelfCheck();
}

} // namespace MivoTest
