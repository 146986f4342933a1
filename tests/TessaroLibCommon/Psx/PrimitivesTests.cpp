/*
 * Checks the byte layout of drawing primitives, the chain that puts them in drawing order, and the
 * packed words that go with them. The initialiser and setter tests lay a record over a buffer
 * filled with one value, make a call, and compare a map of changed bytes, keyed by offset from the
 * record, with offsets written out by hand, so a missing write and a stray one both fail. Changes
 * pile up in a buffer, so it is refilled or replaced wherever two effects must be told apart. The
 * ordering-table tests clear a table, link records into it and walk the chain. The expected bytes
 * assume little-endian storage and 8-byte pointers.
 */
#include "Psx/Primitives.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace PrimitivesTests {

namespace {

// A write of this same value cannot be told from no write, so the bytes a test expects to see must
// differ from it.
constexpr u8 kFill = 0xAA;

// A Line_G2 inside a larger buffer filled with a pattern, so that both the bytes of the record
// that changed and any write next to it show.
class LineG2Test : public ::testing::Test
{
protected:
    // A multiple of 8, so the record that starts after the guard keeps the 8-byte alignment of the
    // buffer. Stray writes show up to 16 bytes before the record and 16 after it.
    static constexpr std::size_t kGuard = 16;

    // The array has no initialiser of its own, so this gives it its first defined contents.
    void SetUp() override { mBytes.fill(kFill); }

    // No constructor runs on the storage: until a call writes them, the fields of the record hold
    // the fill pattern, not zeros.
    Line_G2* Prim() { return reinterpret_cast<Line_G2*>(mBytes.data() + kGuard); }

    // Every byte of the buffer that no longer holds the fill, by offset from the record.
    std::map<long, u8> Changed() const
    {
        std::map<long, u8> changed;
        for (std::size_t i = 0; i < mBytes.size(); ++i)
        {
            if (mBytes[i] != kFill)
            {
                // Both sides are made signed before the subtraction, since an unsigned one would
                // wrap for the leading guard: index 15 gives -1, index 16 gives 0.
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
    // Offset 16 is the length, 17 the spare flags and 23 the code. Bytes 0 to 7 and 18 to 22 are
    // left out of the map, so the test also demands that the initialiser leaves them alone, the
    // colour at 20 to 22 included.
    std::map<long, u8> expected = {{16, 4}, {17, 0}, {23, eLineG2}};
    for (long i = 8; i < 16; ++i)
    {
        expected[i] = 0; // the extra pointer
    }
    // Comparing whole maps checks both directions at once: an expected byte that was not written
    // and a written byte that was not expected.
    EXPECT_EQ(expected, Changed());
    EXPECT_EQ(nullptr, Prim()->mBase.mExtra);
}

TEST_F(LineG2Test, ColourSettersWriteTheHeaderColourAndTheSecondVertexColour)
{
    // The colour takes 20 to 22 and the code follows directly at 23, so a setter that stored four
    // bytes would destroy the code and show here.
    Prim_SetRGB0(Prim(), 1, 2, 3);
    EXPECT_EQ((std::map<long, u8>{{20, 1}, {21, 2}, {22, 3}}), Changed());

    // Without the refill the three bytes of the previous setter would still be in Changed().
    mBytes.fill(kFill);
    Prim_SetRGB1(Prim(), 4, 5, 6);
    EXPECT_EQ((std::map<long, u8>{{28, 4}, {29, 5}, {30, 6}}), Changed());

    mBytes.fill(kFill);
    // The index counts from the second vertex, so index 0 must reach the same bytes, 28 to 30, as
    // Prim_SetRGB1.
    Prim_SetRGBn(Prim(), 0, 7, 8, 9);
    EXPECT_EQ((std::map<long, u8>{{28, 7}, {29, 8}, {30, 9}}), Changed());
}

TEST_F(LineG2Test, PositionSettersWriteLittleEndianS16Pairs)
{
    // 0x0102 is stored low byte first as 02 01, and -2 is 0xFFFE, stored as FE FF. Using different
    // bytes in each half exposes swapped bytes as well as swapped coordinates.
    Prim_SetXY0<Line_G2>(Prim(), 0x0102, -2);
    EXPECT_EQ((std::map<long, u8>{{24, 0x02}, {25, 0x01}, {26, 0xFE}, {27, 0xFF}}), Changed());

    mBytes.fill(kFill);
    Prim_SetXY1<Line_G2>(Prim(), 0x0304, 0x0506);
    EXPECT_EQ((std::map<long, u8>{{32, 0x04}, {33, 0x03}, {34, 0x06}, {35, 0x05}}), Changed());

    mBytes.fill(kFill);
    // Index 0 is again the second vertex, at 32 to 35 as for Prim_SetXY1.
    Prim_SetXYn<Line_G2>(Prim(), 0, -1, 0x0708);
    EXPECT_EQ((std::map<long, u8>{{32, 0xFF}, {33, 0xFF}, {34, 0x08}, {35, 0x07}}), Changed());
}

TEST_F(LineG2Test, IndexedSettersIgnoreAnIndexWithoutAVertex)
{
    // A two-point line has one vertex after the first, so 0 is its sole valid index and 1 is the
    // first one past the end. The largest s32 would catch a bounds check that adds to the index
    // and overflows.
    for (const s32 i : {1, 2, -1, 0x7FFFFFFF})
    {
        Prim_SetRGBn(Prim(), i, 1, 2, 3);
        Prim_SetXYn<Line_G2>(Prim(), i, 4, 5);
        // The buffer is not refilled between indices because nothing may have changed; after a
        // failure, the later indices therefore report the same stray bytes too.
        EXPECT_TRUE(Changed().empty()) << "index " << i;
    }
}

// Any record inside a larger buffer filled with the pattern; Changed() lists, by offset from the
// record, every byte that no longer holds the fill.
class PatternBuffer
{
public:
    static constexpr std::size_t kGuard = 16;

    PatternBuffer() { Refill(); }

    // For tests that pass several records through one buffer; it must run before each new record,
    // or the earlier changes are counted again.
    void Refill() { mBytes.fill(kFill); }

    u8* Record() { return mBytes.data() + kGuard; }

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

private:
    // Sized by PrimAny and not by the record under test, so one buffer type serves the different
    // kinds. For a smaller record, the bytes between its end and the guard are watched as well.
    alignas(8) std::array<u8, kGuard + sizeof(PrimAny) + kGuard> mBytes;
};

// Relabels the address without checking size or alignment. The caller must pass storage that is
// large enough and aligned for the type, as PatternBuffer::Record() does.
template <class Prim>
Prim* As(u8* pRecord)
{
    return reinterpret_cast<Prim*>(pRecord);
}

using ByteMap = std::map<long, u8>;

// Places the values at consecutive offsets: Bytes(24, {0x78, 0x56}) gives 24 -> 0x78 and 25 ->
// 0x56. The offset is a by-value copy, so advancing it does not affect the caller.
ByteMap Bytes(long offset, std::initializer_list<u8> values)
{
    ByteMap bytes;
    for (const u8 value : values)
    {
        bytes[offset++] = value;
    }
    return bytes;
}

ByteMap Merge(std::initializer_list<ByteMap> parts)
{
    ByteMap all;
    for (const ByteMap& part : parts)
    {
        // insert() keeps an entry that is already there, so where two parts name the same offset
        // the earlier part wins silently. Parts should therefore not overlap.
        all.insert(part.begin(), part.end());
    }
    return all;
}

// What every initialiser writes: the length byte (when the kind has one), the cleared spare flags,
// the code and the cleared extra pointer.
ByteMap InitialisedHeader(int length, u8 code)
{
    ByteMap bytes = Merge({Bytes(8, {0, 0, 0, 0, 0, 0, 0, 0}), Bytes(17, {0}), Bytes(23, {code})});
    // A negative length means the record has no length byte: offset 16 stays out of the map and is
    // thus expected to keep the fill. A length of 0 would be expected as a written zero.
    if (length >= 0)
    {
        bytes[16] = static_cast<u8>(length);
    }
    return bytes;
}

TEST(PrimitiveInitTest, EachInitialiserWritesItsLengthAndCodeAndNothingAfterTheHeader)
{
    const struct
    {
        const char* name;
        // Each row's lambda captures nothing and so converts to this plain pointer, which lets
        // initialisers that take different record types share one table.
        void (*init)(u8*);
        u8 code;
        int length;
    } cases[] = {
        {"PolyF3_Init", [](u8* p) { PolyF3_Init(As<Poly_F3>(p)); }, 0x20, 4},
        {"PolyFT3_Init", [](u8* p) { PolyFT3_Init(As<Poly_FT3>(p)); }, 0x24, 99},
        {"PolyF4_Init_4F8830", [](u8* p) { PolyF4_Init_4F8830(As<Poly_F4>(p)); }, 0x28, 5},
        {"PolyF4_Init_Common", [](u8* p) { PolyF4_Init_Common(As<Poly_F4>(p)); }, 0x28, 5},
        {"PolyFT4_Init", [](u8* p) { PolyFT4_Init(As<Poly_FT4>(p)); }, 0x2C, 9},
        {"PolyG3_Init_4F8890", [](u8* p) { PolyG3_Init_4F8890(As<Poly_G3>(p)); }, 0x30, 6},
        {"PolyGT3_Init", [](u8* p) { PolyGT3_Init(As<Poly_GT3>(p)); }, 0x34, 99},
        {"PolyG4_Init_4F88B0", [](u8* p) { PolyG4_Init_4F88B0(As<Poly_G4>(p)); }, 0x38, 8},
        {"PolyGT4_Init", [](u8* p) { PolyGT4_Init(As<Poly_GT4>(p)); }, 0x3C, 99},
        {"LineF2_Init", [](u8* p) { LineF2_Init(As<Line_F2>(p)); }, 0x40, 3},
        {"LineF3_Init", [](u8* p) { LineF3_Init(As<Line_F3>(p)); }, 0x48, 4},
        {"LineF4_Init", [](u8* p) { LineF4_Init(As<Line_F4>(p)); }, 0x4C, 4},
        {"LineG2_Init", [](u8* p) { LineG2_Init(As<Line_G2>(p)); }, 0x50, 4},
        {"LineG3_Init", [](u8* p) { LineG3_Init(As<Line_G3>(p)); }, 0x58, 4},
        {"Tile_Init", [](u8* p) { Tile_Init(As<Prim_Tile>(p)); }, 0x60, 99},
        {"Sprt_Init_4F8910", [](u8* p) { Sprt_Init_4F8910(As<Prim_Sprt>(p)); }, 0x64, 4},
        {"Tile1_Init", [](u8* p) { Tile1_Init(As<Prim_Tile1>(p)); }, 0x68, 99},
        {"Tile8_Init", [](u8* p) { Tile8_Init(As<Prim_Tile8>(p)); }, 0x70, 99},
        {"Sprt8_Init", [](u8* p) { Sprt8_Init(As<Prim_Sprt8>(p)); }, 0x74, 99},
        {"Tile16_Init", [](u8* p) { Tile16_Init(As<Prim_Tile16>(p)); }, 0x78, 99},
        {"Sprt16_Init", [](u8* p) { Sprt16_Init(As<Prim_Sprt16>(p)); }, 0x7C, 99},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new buffer for each row, so no refill is needed and no row sees the bytes of another.
        PatternBuffer buffer;
        c.init(buffer.Record());
        EXPECT_EQ(InitialisedHeader(c.length, c.code), buffer.Changed());
    }
}

TEST(PrimitiveInitTest, LineG4WritesTheTerminatorAfterTheFourthPoint)
{
    PatternBuffer buffer;
    LineG4_Init(As<Line_G4>(buffer.Record()));
    // The fourth point lies at 48 to 51, so the terminator starts at 52. It is the one thing this
    // initialiser writes beyond the header, which is why it has a test apart from the table.
    EXPECT_EQ(Merge({InitialisedHeader(9, 0x5C), Bytes(52, {0x55, 0x55, 0x55, 0x55})}), buffer.Changed());
    // Reads the four bytes back through the field, tying the constant and the field to the offset
    // above. The byte order cannot show here, since the four bytes are equal.
    EXPECT_EQ(kLineG4Terminator, As<Line_G4>(buffer.Record())->mTerminator);
}

TEST(PrimitiveInitTest, RecordsWithoutALengthKeepTheLengthByte)
{
    PatternBuffer buffer;
    // The two arguments of 1 leave no trace in the record; the last one is stored from 24 on, low
    // byte first.
    Init_SetTPage_4F5B60(As<Prim_SetTPage>(buffer.Record()), 1, 1, 0x12345678);
    EXPECT_EQ(Merge({InitialisedHeader(-1, 0x80), Bytes(24, {0x78, 0x56, 0x34, 0x12})}), buffer.Changed());

    buffer.Refill();
    // -3 is 0xFFFD and so appears as FD FF, followed by 0x0102 as 02 01.
    const PSX_Pos16 offset = {-3, 0x0102};
    InitType_ScreenOffset_4F5BB0(As<Prim_ScreenOffset>(buffer.Record()), &offset);
    EXPECT_EQ(Merge({InitialisedHeader(-1, 0x82), Bytes(24, {0xFD, 0xFF, 0x02, 0x01})}), buffer.Changed());

    buffer.Refill();
    const PSX_RECT source = {0x0101, 0x0202, 0x0303, -4};
    // The two integers come first, at 24 and 28, and the source rectangle follows at 32 as four
    // 16-bit values, where -4 appears as FC FF.
    Init_MoveImage(As<Prim_MoveImage>(buffer.Record()), &source, 0x01020304, -1);
    EXPECT_EQ(Merge({InitialisedHeader(-1, 0x83), Bytes(24, {0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}),
                     Bytes(32, {0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0xFC, 0xFF})}),
              buffer.Changed());
}

TEST(PrimitiveInitTest, ClipperKeepsWidthAndHeightInTheHeader)
{
    PatternBuffer buffer;
    Prim_PrimClipper* pClipper = As<Prim_PrimClipper>(buffer.Record());
    // Gives the extra pointer a real, non-null value first, so that the zeros expected at 8 to 15
    // prove that the initialiser clears it.
    SetPrimExtraPointer(&pClipper->mBase, &buffer);
    const PSX_RECT rect = {-2, 0x0304, 0x0506, -8};
    Init_PrimClipper_4F5B80(pClipper, &rect);

    // InitialisedHeader cannot be used here: the width lies at 16 and 17, where other records keep
    // length and spare flags, and the height at 18 and 19. Clearing the spare flags of a clipper
    // would therefore damage its width, turning 0x0506 into 0x0006. Only x and y go after the
    // header, at 24.
    EXPECT_EQ(Merge({Bytes(8, {0, 0, 0, 0, 0, 0, 0, 0}), Bytes(16, {0x06, 0x05, 0xF8, 0xFF}), Bytes(23, {0x81}),
                     Bytes(24, {0xFE, 0xFF, 0x04, 0x03})}),
              buffer.Changed());
    EXPECT_EQ(0x0506, Prim_PrimClipper_GetWidth(pClipper));
    // The height must come back sign-extended: F8 FF is -8, not 65528.
    EXPECT_EQ(-8, Prim_PrimClipper_GetHeight(pClipper));
}

// Distinct values whose bytes all differ from the fill.
constexpr s16 kX = 0x0102;
constexpr s16 kY = 0x0304;
constexpr u8 kR = 0x11;
constexpr u8 kG = 0x22;
constexpr u8 kB = 0x33;
constexpr u8 kU = 0x44;
constexpr u8 kV = 0x55;
// Two different bytes, so a word stored in the wrong byte order is noticed.
constexpr u16 kWord = 0x0607;

// The bytes of kX and kY are spelled out low byte first, so these literals must change together
// with the constants.
ByteMap XYAt(long offset)
{
    return Bytes(offset, {0x02, 0x01, 0x04, 0x03});
}

// Three bytes, not four: the byte after them must keep the fill. For the first colour, at 20, that
// byte is the code.
ByteMap RGBAt(long offset)
{
    return Bytes(offset, {kR, kG, kB});
}

// Covers two bytes, so a setter that spills into the 16-bit word behind the pair fails. In a
// textured quad that word is the clut after the first pair, at 30, and the texture page after the
// second, at 38.
ByteMap UVAt(long offset)
{
    return Bytes(offset, {kU, kV});
}

ByteMap WordAt(long offset)
{
    return Bytes(offset, {0x07, 0x06});
}

// The offsets are those of the console packets, written out here rather than taken from the
// structures.
TEST(PrimitiveSetterTest, EachSetterWritesOnlyItsFieldAtThePacketOffset)
{
    // The spacing of the vertices follows from what each one carries. In F3, F4 and LineF2 a
    // vertex is a position alone and they lie 4 bytes apart: 24, 28, 32, 36. In G3, G4 and LineG4
    // a colour precedes each position, and in FT4 a texture coordinate follows it, so positions
    // lie 8 bytes apart: 24, 32, 40, 48.
    const struct
    {
        const char* name;
        void (*set)(u8*);
        ByteMap expected;
    } cases[] = {
        {"FT4 RGB0", [](u8* p) { Prim_SetRGB0(As<Poly_FT4>(p), kR, kG, kB); }, RGBAt(20)},
        {"FT4 XY0", [](u8* p) { Prim_SetXY0(As<Poly_FT4>(p), kX, kY); }, XYAt(24)},
        {"FT4 UV0", [](u8* p) { Prim_SetUV0(As<Poly_FT4>(p), kU, kV); }, UVAt(28)},
        {"FT4 Clut", [](u8* p) { Prim_SetClut(As<Poly_FT4>(p), kWord); }, WordAt(30)},
        {"FT4 XY1", [](u8* p) { Prim_SetXY1(As<Poly_FT4>(p), kX, kY); }, XYAt(32)},
        {"FT4 UV1", [](u8* p) { Prim_SetUV1(As<Poly_FT4>(p), kU, kV); }, UVAt(36)},
        {"FT4 TexturePage", [](u8* p) { Prim_SetTexturePage(As<Poly_FT4>(p), kWord); }, WordAt(38)},
        {"FT4 XY2", [](u8* p) { Prim_SetXY2(As<Poly_FT4>(p), kX, kY); }, XYAt(40)},
        {"FT4 UV2", [](u8* p) { Prim_SetUV2(As<Poly_FT4>(p), kU, kV); }, UVAt(44)},
        {"FT4 XY3", [](u8* p) { Prim_SetXY3(As<Poly_FT4>(p), kX, kY); }, XYAt(48)},
        {"FT4 UV3", [](u8* p) { Prim_SetUV3(As<Poly_FT4>(p), kU, kV); }, UVAt(52)},

        {"F3 RGB0", [](u8* p) { Prim_SetRGB0(As<Poly_F3>(p), kR, kG, kB); }, RGBAt(20)},
        {"F3 XY0", [](u8* p) { Prim_SetXY0(As<Poly_F3>(p), kX, kY); }, XYAt(24)},
        {"F3 XY1", [](u8* p) { Prim_SetXY1(As<Poly_F3>(p), kX, kY); }, XYAt(28)},
        {"F3 XY2", [](u8* p) { Prim_SetXY2(As<Poly_F3>(p), kX, kY); }, XYAt(32)},

        {"F4 RGB0", [](u8* p) { Prim_SetRGB0(As<Poly_F4>(p), kR, kG, kB); }, RGBAt(20)},
        {"F4 XY0", [](u8* p) { Prim_SetXY0(As<Poly_F4>(p), kX, kY); }, XYAt(24)},
        {"F4 XY1", [](u8* p) { Prim_SetXY1(As<Poly_F4>(p), kX, kY); }, XYAt(28)},
        {"F4 XY2", [](u8* p) { Prim_SetXY2(As<Poly_F4>(p), kX, kY); }, XYAt(32)},
        {"F4 XY3", [](u8* p) { Prim_SetXY3(As<Poly_F4>(p), kX, kY); }, XYAt(36)},

        {"G3 RGB0", [](u8* p) { Prim_SetRGB0(As<Poly_G3>(p), kR, kG, kB); }, RGBAt(20)},
        {"G3 XY0", [](u8* p) { Prim_SetXY0(As<Poly_G3>(p), kX, kY); }, XYAt(24)},
        {"G3 RGB1", [](u8* p) { Prim_SetRGB1(As<Poly_G3>(p), kR, kG, kB); }, RGBAt(28)},
        {"G3 XY1", [](u8* p) { Prim_SetXY1(As<Poly_G3>(p), kX, kY); }, XYAt(32)},
        {"G3 RGB2", [](u8* p) { Prim_SetRGB2(As<Poly_G3>(p), kR, kG, kB); }, RGBAt(36)},
        {"G3 XY2", [](u8* p) { Prim_SetXY2(As<Poly_G3>(p), kX, kY); }, XYAt(40)},

        {"G4 RGB0", [](u8* p) { Prim_SetRGB0(As<Poly_G4>(p), kR, kG, kB); }, RGBAt(20)},
        {"G4 XY0", [](u8* p) { Prim_SetXY0(As<Poly_G4>(p), kX, kY); }, XYAt(24)},
        {"G4 RGB1", [](u8* p) { Prim_SetRGB1(As<Poly_G4>(p), kR, kG, kB); }, RGBAt(28)},
        {"G4 XY1", [](u8* p) { Prim_SetXY1(As<Poly_G4>(p), kX, kY); }, XYAt(32)},
        {"G4 RGB2", [](u8* p) { Prim_SetRGB2(As<Poly_G4>(p), kR, kG, kB); }, RGBAt(36)},
        {"G4 XY2", [](u8* p) { Prim_SetXY2(As<Poly_G4>(p), kX, kY); }, XYAt(40)},
        {"G4 RGB3", [](u8* p) { Prim_SetRGB3(As<Poly_G4>(p), kR, kG, kB); }, RGBAt(44)},
        {"G4 XY3", [](u8* p) { Prim_SetXY3(As<Poly_G4>(p), kX, kY); }, XYAt(48)},

        {"LineF2 RGB0", [](u8* p) { Prim_SetRGB0(As<Line_F2>(p), kR, kG, kB); }, RGBAt(20)},
        {"LineF2 XY0", [](u8* p) { Prim_SetXY0(As<Line_F2>(p), kX, kY); }, XYAt(24)},
        {"LineF2 XY1", [](u8* p) { Prim_SetXY1(As<Line_F2>(p), kX, kY); }, XYAt(28)},

        {"LineG4 RGB0", [](u8* p) { Prim_SetRGB0(As<Line_G4>(p), kR, kG, kB); }, RGBAt(20)},
        {"LineG4 XY0", [](u8* p) { Prim_SetXY0(As<Line_G4>(p), kX, kY); }, XYAt(24)},
        {"LineG4 RGB1", [](u8* p) { Prim_SetRGB1(As<Line_G4>(p), kR, kG, kB); }, RGBAt(28)},
        {"LineG4 XY1", [](u8* p) { Prim_SetXY1(As<Line_G4>(p), kX, kY); }, XYAt(32)},
        {"LineG4 RGB2", [](u8* p) { Prim_SetRGB2(As<Line_G4>(p), kR, kG, kB); }, RGBAt(36)},
        {"LineG4 XY2", [](u8* p) { Prim_SetXY2(As<Line_G4>(p), kX, kY); }, XYAt(40)},
        {"LineG4 RGB3", [](u8* p) { Prim_SetRGB3(As<Line_G4>(p), kR, kG, kB); }, RGBAt(44)},
        {"LineG4 XY3", [](u8* p) { Prim_SetXY3(As<Line_G4>(p), kX, kY); }, XYAt(48)},

        {"Tile RGB0", [](u8* p) { Prim_SetRGB0(As<Prim_Tile>(p), kR, kG, kB); }, RGBAt(20)},
        {"Tile XY0", [](u8* p) { Prim_SetXY0(As<Prim_Tile>(p), kX, kY); }, XYAt(24)},

        {"Sprt RGB0", [](u8* p) { Prim_SetRGB0(As<Prim_Sprt>(p), kR, kG, kB); }, RGBAt(20)},
        {"Sprt XY0", [](u8* p) { Prim_SetXY0(As<Prim_Sprt>(p), kX, kY); }, XYAt(24)},
        {"Sprt UV0", [](u8* p) { Prim_SetUV0(As<Prim_Sprt>(p), kU, kV); }, UVAt(28)},
        {"Sprt Clut", [](u8* p) { Prim_SetClut(As<Prim_Sprt>(p), kWord); }, WordAt(30)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatternBuffer buffer;
        c.set(buffer.Record());
        EXPECT_EQ(c.expected, buffer.Changed());
    }
}

TEST(PrimitiveSetterTest, IndexedSettersIgnoreAnIndexWithoutAVertex)
{
    const struct
    {
        const char* name;
        void (*set)(u8*, s32);
        s32 vertexCount; // vertices after the first
    } cases[] = {
        {"FT4 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Poly_FT4>(p), i, kX, kY); }, 3},
        {"FT4 UVn", [](u8* p, s32 i) { Prim_SetUVn(As<Poly_FT4>(p), i, kU, kV); }, 3},
        {"F3 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Poly_F3>(p), i, kX, kY); }, 2},
        {"F4 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Poly_F4>(p), i, kX, kY); }, 3},
        {"G3 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Poly_G3>(p), i, kX, kY); }, 2},
        {"G3 RGBn", [](u8* p, s32 i) { Prim_SetRGBn(As<Poly_G3>(p), i, kR, kG, kB); }, 2},
        {"G4 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Poly_G4>(p), i, kX, kY); }, 3},
        {"G4 RGBn", [](u8* p, s32 i) { Prim_SetRGBn(As<Poly_G4>(p), i, kR, kG, kB); }, 3},
        {"LineF2 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Line_F2>(p), i, kX, kY); }, 1},
        {"LineG4 XYn", [](u8* p, s32 i) { Prim_SetXYn(As<Line_G4>(p), i, kX, kY); }, 3},
        {"LineG4 RGBn", [](u8* p, s32 i) { Prim_SetRGBn(As<Line_G4>(p), i, kR, kG, kB); }, 3},
    };
    for (const auto& c : cases)
    {
        // For a count of 2 the valid indices are 0 and 1, so 2 and 3 are the first two refused,
        // followed by -1 and both ends of the s32 range. The cast is needed because the elements
        // of a braced list in a range-for must share one type, and 0x80000000u is unsigned.
        for (const s32 i : {c.vertexCount, c.vertexCount + 1, -1, static_cast<s32>(0x80000000u), 0x7FFFFFFF})
        {
            SCOPED_TRACE(std::string(c.name) + " index " + std::to_string(i));
            PatternBuffer buffer;
            c.set(buffer.Record(), i);
            EXPECT_TRUE(buffer.Changed().empty());
        }
        // The last vertex is still reached.
        PatternBuffer buffer;
        // Guards against a setter that passes the loop above by ignoring every index, or by
        // stopping one vertex short. It shows that something was written, not where.
        c.set(buffer.Record(), c.vertexCount - 1);
        EXPECT_FALSE(buffer.Changed().empty()) << c.name;
    }
}

TEST(PrimitiveSetterTest, TexturedQuadGettersReadBackEachVertex)
{
    Poly_FT4 poly = {};
    // The four values of each array differ, so a getter that reads the wrong vertex is caught. The
    // ends of the ranges are included to expose lost signs or truncation.
    const s16 xs[] = {-1, 2, -300, 32767};
    const s16 ys[] = {5, -6, 700, -32768};
    const u8 us[] = {0, 9, 128, 255};
    const u8 vs[] = {255, 1, 77, 200};
    // All the setters run before the first getter, so a setter that overwrote a neighbouring field
    // would show in the values read back.
    Prim_SetXY0(&poly, xs[0], ys[0]);
    Prim_SetXY1(&poly, xs[1], ys[1]);
    Prim_SetXY2(&poly, xs[2], ys[2]);
    Prim_SetXY3(&poly, xs[3], ys[3]);
    Prim_SetUV0(&poly, us[0], vs[0]);
    Prim_SetUV1(&poly, us[1], vs[1]);
    Prim_SetUV2(&poly, us[2], vs[2]);
    Prim_SetUV3(&poly, us[3], vs[3]);

    // Reading through a pointer to const also checks that the getters accept a record they may not
    // modify.
    const Poly_FT4* pPoly = &poly;
    // The first vector is built from the range xs to xs + 4, as pointers cannot be s16 elements;
    // the second is a list of four values. Such a list refuses narrowing, so a getter that
    // returned a wider type would not compile.
    EXPECT_EQ((std::vector<s16>{xs, xs + 4}),
              (std::vector<s16>{Prim_GetX0(pPoly), Prim_GetX1(pPoly), Prim_GetX2(pPoly), Prim_GetX3(pPoly)}));
    EXPECT_EQ((std::vector<s16>{ys, ys + 4}),
              (std::vector<s16>{Prim_GetY0(pPoly), Prim_GetY1(pPoly), Prim_GetY2(pPoly), Prim_GetY3(pPoly)}));
    EXPECT_EQ((std::vector<u8>{us, us + 4}),
              (std::vector<u8>{Prim_GetU0(pPoly), Prim_GetU1(pPoly), Prim_GetU2(pPoly), Prim_GetU3(pPoly)}));
    EXPECT_EQ((std::vector<u8>{vs, vs + 4}),
              (std::vector<u8>{Prim_GetV0(pPoly), Prim_GetV1(pPoly), Prim_GetV2(pPoly), Prim_GetV3(pPoly)}));
}

TEST(PrimitiveBlendTest, BlendSettersClearTheSpareFlagsAndKeepTheOtherBit)
{
    const struct
    {
        bool semiTrans; // else blending
        u8 code;
        // Any non-zero flag counts as set, not just 1: -1 sets the bit, and 2 and 4, whose lowest
        // bit is 0, must not clear it. Semi-transparency is the code bit of value 2 and blending
        // the bit of value 1, so 0x2C becomes 0x2E or 0x2D.
        s32 flag;
        u8 expected;
    } cases[] = {
        {true, 0x2C, 1, 0x2E},  {true, 0x2D, 1, 0x2F},  {true, 0x2F, 0, 0x2D}, {true, 0x2E, 0, 0x2C},
        {true, 0x2C, -1, 0x2E}, {true, 0x2E, 2, 0x2E},  {false, 0x2C, 1, 0x2D}, {false, 0x2E, 1, 0x2F},
        {false, 0x2F, 0, 0x2E}, {false, 0x2D, 0, 0x2C}, {false, 0x2C, -1, 0x2D}, {false, 0x2D, 4, 0x2D},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.semiTrans ? "semi-trans" : "blending") << " code " << int(c.code)
                                          << " flag " << c.flag);
        PatternBuffer buffer;
        PrimHeader* pHeader = As<PrimHeader>(buffer.Record());
        // Starts with every spare bit set, so the expected 0 at offset 17 means that the whole
        // byte is cleared.
        pHeader->mSpareFlags = 0xFF;
        pHeader->mCode = c.code;
        if (c.semiTrans)
        {
            Poly_Set_SemiTrans_4F8A60(pHeader, c.flag);
        }
        else
        {
            Poly_Set_Blending_4F8A20(pHeader, c.flag);
        }
        EXPECT_EQ((ByteMap{{17, 0}, {23, c.expected}}), buffer.Changed());
    }
}

TEST(PrimitiveRectTest, TexturedQuadGivesCornersZeroAndThreeOtherKindsZero)
{
    PrimAny any = {};
    PolyFT4_Init(&any.mPolyFT4);
    Prim_SetXY0(&any.mPolyFT4, 10, 20);
    Prim_SetXY1(&any.mPolyFT4, 30, 40);
    Prim_SetXY2(&any.mPolyFT4, 50, 60);
    Prim_SetXY3(&any.mPolyFT4, -70, 80);

    // The four codes differ in their two low bits, the ones the blend setters change, so a quad
    // must be recognised whatever its blend state.
    for (const u8 code : {0x2C, 0x2D, 0x2E, 0x2F})
    {
        any.mHeader.mCode = code;
        // Filled with ones so that the zeros expected for another kind, further down, have to be
        // written and cannot be left over; the same preset is used there.
        PSX_RECT rect = {1, 1, 1, 1};
        Poly_FT4_Get_Rect_409DA0(&rect, &any.mPolyFT4);
        // The last two values are the x and y of vertex 3 as they stand, not a width and height:
        // -70 and 80, not the differences -80 and 60.
        EXPECT_EQ((std::vector<s16>{10, 20, -70, 80}), (std::vector<s16>{rect.x, rect.y, rect.w, rect.h})) << int(code);
    }

    // Rewrites the header in the same storage with code 0x38 and leaves the old coordinates in
    // place, so the zero result must come from the code and not from empty vertices.
    PolyG4_Init_4F88B0(&any.mPolyG4);
    PSX_RECT rect = {1, 1, 1, 1};
    Poly_FT4_Get_Rect_409DA0(&rect, &any.mPolyFT4);
    EXPECT_EQ((std::vector<s16>{0, 0, 0, 0}), (std::vector<s16>{rect.x, rect.y, rect.w, rect.h}));
}

// A cleared table as the ordering-table clear leaves it: slot i links to slot i + 1, the last slot
// holds the end marker.
template <std::size_t Count>
void ClearTable(std::array<PrimHeader*, Count>& ot)
{
    for (std::size_t i = 0; i + 1 < Count; i++)
    {
        // The address of a slot is stored as if it were a primitive. It must be read as a pointer
        // cell, never through the header's fields.
        ot[i] = reinterpret_cast<PrimHeader*>(&ot[i + 1]);
    }
    ot[Count - 1] = kOrderingTableEnd;
}

// The primitives in drawing order: slots are followed through their contents, primitives through
// their next field.
template <std::size_t Count>
std::vector<PrimHeader*> Walk(std::array<PrimHeader*, Count>& ot)
{
    std::vector<PrimHeader*> drawn;
    // Begins at the address of slot 0, not at its contents, so the loop treats the first slot like
    // the others.
    PrimHeader* p = reinterpret_cast<PrimHeader*>(&ot[0]);
    // The limit ends the walk if a wrong link forms a cycle. Slots count as steps too, so it must
    // stay above slots plus primitives.
    for (int steps = 0; p != kOrderingTableEnd && steps < 1000; steps++)
    {
        const auto* pCell = reinterpret_cast<PrimHeader**>(p);
        // Slots and primitives share one pointer type, so the address range of the table is what
        // tells them apart.
        if (pCell >= ot.data() && pCell < ot.data() + Count)
        {
            p = *pCell;
        }
        else
        {
            drawn.push_back(p);
            p = p->mNext;
        }
    }
    return drawn;
}

TEST(OrderingTableTest, LaterAdditionsToASlotAreDrawnFirstAndHigherLayersLater)
{
    // 43 slots make layer 42 the last, the one that holds the end marker.
    std::array<PrimHeader*, 43> ot;
    ClearTable(ot);
    Poly_FT4 a = {};
    Poly_FT4 b = {};
    Line_G2 c = {};
    Prim_Tile d = {};
    Prim_SetTPage e = {};
    PolyFT4_Init(&a);
    PolyFT4_Init(&b);
    LineG2_Init(&c);
    Tile_Init(&d);
    Init_SetTPage_4F5B60(&e, 0, 0, 0);

    EXPECT_EQ(&ot[10], OrderingTable_Layer(ot.data(), 10));
    EXPECT_EQ(&ot[42], OrderingTable_Layer(ot.data(), 42));

    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot.data(), 10), &a.mBase);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot.data(), 10), &b.mBase);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot.data(), 42), &d.mBase);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot.data(), 9), &c.mBase);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot.data(), 0), &e.mBase);

    // The walk goes from slot 0 upwards, so the layers decide first: 0, 9, 10, 42. Within layer 10
    // each addition goes to the head, giving slot 10 -> b -> a -> slot 11, so b comes before a
    // although it was added later.
    EXPECT_EQ((std::vector<PrimHeader*>{&e.mBase, &c.mBase, &b.mBase, &a.mBase, &d.mBase}), Walk(ot));
    // The last primitive of a slot links on to the next slot.
    EXPECT_EQ(reinterpret_cast<PrimHeader*>(&ot[11]), a.mBase.mNext);
    // Slot 42 held the end marker, and the primitive added there takes that over as its next link,
    // which keeps the chain terminated.
    EXPECT_EQ(kOrderingTableEnd, d.mBase.mNext);
}

TEST(OrderingTableTest, CodesZeroAndTwoEndTheProcess)
{
    Fixtures::TempDir dir;
    for (const u8 code : {0, 2})
    {
        SCOPED_TRACE(int(code));
        // The call is expected to abort, which would take the whole test run with it, so it is
        // made in a child process. The lambda builds its own table and record there.
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [code] {
            std::array<PrimHeader*, 2> ot;
            ClearTable(ot);
            Poly_FT4 poly = {};
            poly.mBase.mCode = code;
            OrderingTable_Add_4F8AA0(&ot[0], &poly.mBase);
        });
        // Must be fatal for this test: the signal number checked next has a meaning only if a
        // signal ended the child.
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(SIGABRT, child.signal);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), "OrderingTable_Add_4F8AA0 [E] Primitive with code " +
                                                        std::to_string(code) + " added to the ordering table"),
                  0)
            << child.output;
    }

    // The neighbouring codes are linked like any other.
    std::array<PrimHeader*, 2> ot;
    ClearTable(ot);
    // A bare header is enough here, since linking needs no vertex data.
    PrimHeader one = {};
    PrimHeader three = {};
    one.mCode = 1;
    three.mCode = 3;
    OrderingTable_Add_4F8AA0(&ot[0], &one);
    OrderingTable_Add_4F8AA0(&ot[0], &three);
    EXPECT_EQ((std::vector<PrimHeader*>{&three, &one}), Walk(ot));
}

TEST(PrimitiveWordTest, TexturePageWords)
{
    // The rows fit (mode & 3) << 7, (abr & 3) << 5, (x & 1023) >> 6, (y & 256) >> 4 and (y & 512)
    // << 2, combined. The last row gives 256 + 96 + 15 + 16 = 383; mode -1 with abr 7 keeps two
    // bits of each and gives 384 + 96 = 480.
    const struct
    {
        // Plain signed bytes and not the enum types, so that rows can hold values outside the
        // named modes, such as 4 and -1; they are cast at the call.
        s8 mode;
        s8 abr;
        s32 x;
        s16 y;
        s32 word;
    } cases[] = {
        // The start-up self-check's rows.
        {0, 0, 0, 0, 0},
        {0, 1, 0, 0, 32},
        {0, 2, 0, 0, 64},
        {0, 3, 0, 0, 96},
        {1, 0, 0, 0, 128},
        {2, 0, 0, 0, 256},
        {0, 0, 64, 0, 1},
        {0, 0, 128, 64, 2},
        {0, 0, 128, 256, 18},
        // Mode and blend keep two bits each.
        {3, 0, 0, 0, 384},
        {4, 4, 0, 0, 0},
        {-1, 7, 0, 0, 480},
        // The column wraps at 1024 and counts 64 units.
        {0, 0, 63, 0, 0},
        {0, 0, 1023, 0, 15},
        {0, 0, 1024, 0, 0},
        {0, 0, -64, 0, 15},
        // y: the 256-row half in bit 4, the 512-row half in bit 11; other rows are dropped.
        {0, 0, 0, 255, 0},
        {0, 0, 0, 512, 2048},
        {0, 0, 0, 768, 2064},
        {0, 0, 0, 1024, 0},
        {2, 3, 960, 256, 383},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.word, PSX_getTPage_4F60E0(static_cast<TPageMode>(c.mode), static_cast<TPageAbr>(c.abr), c.x, c.y))
            << "mode " << int(c.mode) << " abr " << int(c.abr) << " at " << c.x << ", " << c.y;
    }
}

TEST(PrimitiveWordTest, ClutWords)
{
    // The word is y * 64 plus the column x / 16, with the column kept to six bits: (32, 1) gives
    // 64 + 2 = 66, 15 still falls in column 0, and 1024 wraps to column 0.
    const struct
    {
        s32 x;
        s32 y;
        s32 word;
    } cases[] = {
        {0, 240, 15360}, {15, 240, 15360}, {16, 240, 15361}, {32, 1, 66},
        {1008, 0, 63},   {1024, 0, 0},     {0, 511, 32704},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.word, PSX_getClut_4F6350(c.x, c.y)) << c.x << ", " << c.y;
    }
}

} // namespace

} // namespace PrimitivesTests
