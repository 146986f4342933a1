#include "Psx/Primitives.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>

namespace {

constexpr u8 kFill = 0xAA;

// A Line_G2 inside a larger buffer filled with a pattern, so that both the bytes of the record
// that changed and any write next to it show.
class LineG2Test : public ::testing::Test
{
protected:
    static constexpr std::size_t kGuard = 16;

    void SetUp() override { mBytes.fill(kFill); }

    Line_G2* Prim() { return reinterpret_cast<Line_G2*>(mBytes.data() + kGuard); }

    // Every byte of the buffer that no longer holds the fill, by offset from the record.
    std::map<long, u8> Changed() const
    {
        std::map<long, u8> changed;
        for (std::size_t i = 0; i < mBytes.size(); ++i)
        {
            if (mBytes[i] != kFill)
            {
                changed[static_cast<long>(i) - static_cast<long>(kGuard)] = mBytes[i];
            }
        }
        return changed;
    }

    alignas(8) std::array<u8, kGuard + sizeof(Line_G2) + kGuard> mBytes;
};

TEST_F(LineG2Test, InitWritesOnlyTheHeaderFields)
{
    LineG2_Init(Prim());
    std::map<long, u8> expected = {{16, 4}, {17, 0}, {23, eLineG2}};
    for (long i = 8; i < 16; ++i)
    {
        expected[i] = 0; // the extra pointer
    }
    EXPECT_EQ(expected, Changed());
    EXPECT_EQ(nullptr, Prim()->mBase.mExtra);
}

TEST_F(LineG2Test, ColourSettersWriteTheHeaderColourAndTheSecondVertexColour)
{
    Prim_SetRGB0(Prim(), 1, 2, 3);
    EXPECT_EQ((std::map<long, u8>{{20, 1}, {21, 2}, {22, 3}}), Changed());

    mBytes.fill(kFill);
    Prim_SetRGB1(Prim(), 4, 5, 6);
    EXPECT_EQ((std::map<long, u8>{{28, 4}, {29, 5}, {30, 6}}), Changed());

    mBytes.fill(kFill);
    Prim_SetRGBn(Prim(), 0, 7, 8, 9);
    EXPECT_EQ((std::map<long, u8>{{28, 7}, {29, 8}, {30, 9}}), Changed());
}

TEST_F(LineG2Test, PositionSettersWriteLittleEndianS16Pairs)
{
    Prim_SetXY0<Line_G2>(Prim(), 0x0102, -2);
    EXPECT_EQ((std::map<long, u8>{{24, 0x02}, {25, 0x01}, {26, 0xFE}, {27, 0xFF}}), Changed());

    mBytes.fill(kFill);
    Prim_SetXY1<Line_G2>(Prim(), 0x0304, 0x0506);
    EXPECT_EQ((std::map<long, u8>{{32, 0x04}, {33, 0x03}, {34, 0x06}, {35, 0x05}}), Changed());

    mBytes.fill(kFill);
    Prim_SetXYn<Line_G2>(Prim(), 0, -1, 0x0708);
    EXPECT_EQ((std::map<long, u8>{{32, 0xFF}, {33, 0xFF}, {34, 0x08}, {35, 0x07}}), Changed());
}

TEST_F(LineG2Test, IndexedSettersIgnoreAnIndexWithoutAVertex)
{
    for (const s32 i : {1, 2, -1, 0x7FFFFFFF})
    {
        Prim_SetRGBn(Prim(), i, 1, 2, 3);
        Prim_SetXYn<Line_G2>(Prim(), i, 4, 5);
        EXPECT_TRUE(Changed().empty()) << "index " << i;
    }
}

} // namespace
