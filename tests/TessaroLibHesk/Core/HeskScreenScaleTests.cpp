#include "Core/HeskScreenScale.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskScreenScaleTests {

namespace {

struct Case
{
    const char* what;
    s32 got;
    s32 want;
};

TEST(HeskScreenScaleTest, IntegerConversionsRoundOnlyByTheirAddendAndTruncateTowardZero)
{
    const std::vector<Case> cases = {
        {"PsxToPCX(368, 0)", Hesk::PsxToPCX(368, 0), 640},
        {"PsxToPCX(23, 11)", Hesk::PsxToPCX(23, 11), 40},
        {"PsxToPCX(-23, 0)", Hesk::PsxToPCX(-23, 0), -40},
        // -29 / 23: flooring would give -2.
        {"PsxToPCX(-1, 11)", Hesk::PsxToPCX(-1, 11), -1},
        {"PCToPsxX(640, 20)", Hesk::PCToPsxX(640, 20), 368},
        {"PCToPsxX(1, 20)", Hesk::PCToPsxX(1, 20), 1},
        {"PCToPsxX(1, 0)", Hesk::PCToPsxX(1, 0), 0},
        // -46 / 40: flooring would give -2.
        {"PCToPsxX(-2, 0)", Hesk::PCToPsxX(-2, 0), -1},
        // Unsigned: as a signed byte 255 would be -1 and give 0.
        {"PCToPsxX_U8(255, 20)", Hesk::PCToPsxX_U8(255, 20), 147},
        {"PCToPsxX_U8(200, 0)", Hesk::PCToPsxX_U8(200, 0), 115},
        {"PsxToPCX_S16(-1, 11)", Hesk::PsxToPCX_S16(-1, 11), -1},
        // The result is wider than the arguments: a 16-bit result would wrap to -8550.
        {"PsxToPCX_S16(32767, 0)", Hesk::PsxToPCX_S16(32767, 0), 56986},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

TEST(HeskScreenScaleTest, FixedPointConversionKeepsTheFractionAndTruncatesTowardZero)
{
    EXPECT_EQ(Hesk::PsxToPCX_FP(FP_FromInteger(368), FP_FromInteger(0)).fpValue, FP_FromInteger(640).fpValue);
    // 931 / 23 = 40.478..., its fraction truncated to 31343 / 65536.
    EXPECT_EQ(Hesk::PsxToPCX_FP(FP_FromInteger(23), FP_FromInteger(11)).fpValue, 40 * 65536 + 31343);
    // The negative side mirrors it; flooring would give one raw unit less.
    EXPECT_EQ(Hesk::PsxToPCX_FP(FP_FromInteger(-23), FP_FromInteger(-11)).fpValue, -(40 * 65536 + 31343));
}

} // namespace

} // namespace HeskScreenScaleTests
