#include "Renderer/DirectQuads.hpp"

#include "Psx/Primitives.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/Polygons.hpp"
#include "fixtures/Common/FrameStream.hpp"
#include "TessaroLibCommon/Renderer/RasteriserFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace DirectQuadsTests {

namespace {

constexpr u8 kRaw = 0x01;
constexpr u8 kSemiTrans = 0x02;
constexpr s32 kClutX = 0;
constexpr s32 kClutY = 480;
constexpr s32 kCameraRows = 272;

// Texels row by row.
struct TestFrame
{
    s32 width = 0;
    s32 height = 0;
    std::vector<u8> texels;
};

TestFrame MakeFrame(s32 width, s32 height, const std::function<u8(s32, s32)>& texel)
{
    TestFrame frame{width, height, {}};
    for (s32 y = 0; y < height; ++y)
    {
        for (s32 x = 0; x < width; ++x)
        {
            frame.texels.push_back(texel(x, y));
        }
    }
    return frame;
}

// The frame's u16 width and height, then per row groups of a skip count, a run count and the
// run's indices. Texels of index 0 become skips unless literal, where each row is one run.
std::vector<u8> Encode(const TestFrame& frame, bool sixBit, bool literal = false)
{
    const u8 maxCount = sixBit ? 63 : 15;
    std::vector<u8> codes;
    for (s32 y = 0; y < frame.height; ++y)
    {
        const u8* row = frame.texels.data() + static_cast<std::size_t>(y) * frame.width;
        s32 x = 0;
        while (x < frame.width)
        {
            u8 skip = 0;
            while (!literal && x + skip < frame.width && row[x + skip] == 0 && skip < maxCount)
            {
                ++skip;
            }
            u8 run = 0;
            while (x + skip + run < frame.width && (literal || row[x + skip + run] != 0) && run < maxCount)
            {
                ++run;
            }
            codes.push_back(skip);
            codes.push_back(run);
            for (s32 i = 0; i < run; ++i)
            {
                codes.push_back(row[x + skip + i]);
            }
            x += skip + run;
        }
    }
    std::vector<u8> stream;
    FrameStreamFixture::AppendU16(stream, static_cast<u32>(frame.width));
    FrameStreamFixture::AppendU16(stream, static_cast<u32>(frame.height));
    if (sixBit)
    {
        FrameStreamFixture::AppendSixBitCodes(stream, codes);
    }
    else
    {
        FrameStreamFixture::AppendNibbles(stream, codes);
    }
    return stream;
}

DirectQuadData Data(const std::vector<u8>& bytes)
{
    return DirectQuadData{bytes.data(), static_cast<u32>(bytes.size())};
}

// The internal quad as the conversion hands it over: stored vertices 0 and 2 at the corners.
OT_Prim Quad(s32 x0, s32 y0, s32 w, s32 h, s32 ua, s32 va, s32 ub, s32 vb, u8 code, u8 r = 128, u8 g = 128,
             u8 b = 128)
{
    OT_Prim quad{};
    quad.field_8_r = r;
    quad.field_9_g = g;
    quad.field_A_b = b;
    quad.field_B_code = code;
    quad.field_C_vert_count = 4;
    quad.field_12_clut = static_cast<s16>((kClutY << 6) | (kClutX >> 4));
    quad.field_14_verts[0].field_0_x0 = x0 * 16;
    quad.field_14_verts[0].field_4_y0 = y0 * 16;
    quad.field_14_verts[0].field_14_u0 = ua;
    quad.field_14_verts[0].field_18_v0 = va;
    quad.field_14_verts[2].field_0_x0 = (x0 + w) * 16;
    quad.field_14_verts[2].field_4_y0 = (y0 + h) * 16;
    quad.field_14_verts[2].field_14_u0 = ub;
    quad.field_14_verts[2].field_18_v0 = vb;
    return quad;
}

class DirectQuadsTest : public RasteriserTest
{
protected:
    static constexpr u16 kBackground = 0x18C3; // Rgb(3, 3, 3)

    void Fill(s32 x, s32 y, s32 w, s32 h, u16 value)
    {
        for (s32 row = y; row < y + h; ++row)
        {
            for (s32 column = x; column < x + w; ++column)
            {
                At(column, row) = value;
            }
        }
    }

    // Entry i: a distinct colour without the semi-transparency bit; entry 0 is 0.
    void SetPalette(s32 count)
    {
        for (s32 i = 0; i < count; ++i)
        {
            At(kClutX + i, kClutY) = static_cast<u16>(i == 0 ? 0 : Rgb(i & 31, (i >> 5) + 1, 31 - (i & 31)));
        }
    }

    s32 IndexOf(u16 colour, s32 count)
    {
        for (s32 i = 1; i < count; ++i)
        {
            if (At(kClutX + i, kClutY) == colour)
            {
                return i;
            }
        }
        return colour == kBackground ? -1 : -2;
    }

    // One character per pixel: the source column of the texel (texel = column + 1) or '.' for
    // the background.
    std::string RowText(s32 y, s32 fromX, s32 toX)
    {
        std::string text;
        for (s32 x = fromX; x <= toX; ++x)
        {
            const s32 index = IndexOf(At(x, y), 16);
            text += index == -1 ? '.' : index == -2 ? '?' : static_cast<char>('0' + index - 1);
        }
        return text;
    }

    std::string ColumnText(s32 x, s32 fromY, s32 toY)
    {
        std::string text;
        for (s32 y = fromY; y <= toY; ++y)
        {
            const s32 index = IndexOf(At(x, y), 16);
            text += index == -1 ? '.' : index == -2 ? '?' : static_cast<char>('0' + index - 1);
        }
        return text;
    }
};

// A 9 x 3 frame whose texel is its column + 1, drawn 8 x 2 from u 0..8 (the last column only
// reaches the screen when mirrored). Mirrored quads start at x0 + W with the left clip 1, which
// is odd, so they move one pixel left. Row 10 from column 8 to 19.
TEST_F(DirectQuadsTest, MirroredAndClippedAtOddAndEvenEdges)
{
    const TestFrame frame = MakeFrame(9, 3, [](s32 x, s32) { return static_cast<u8>(x + 1); });
    const std::vector<u8> stream = Encode(frame, false);
    const DirectQuadData data = Data(stream);
    const struct
    {
        const char* name;
        bool mirrored;
        s32 areaLeft;
        s32 areaRight;
        const char* expected;
    } cases[] = {
        {"plain", false, 0, 1023, "..01234567.."},
        {"mirrored", true, 0, 1023, ".87654321..."},
        {"left clip 3 moves it left", false, 13, 1023, ".....4567..."},
        {"left clip 2 does not", false, 12, 1023, "....234567.."},
        {"left clip 1 moves it left", false, 11, 1023, "...234567..."},
        {"right edge", false, 0, 15, "..012345...."},
        {"mirrored, right edge", true, 0, 15, ".876543....."},
        {"mirrored, left clip 1", true, 11, 1023, "...654321..."},
        {"mirrored, left clip 2", true, 12, 1023, "....54321..."},
    };
    for (const auto& c : cases)
    {
        Fill(0, 0, 64, 32, kBackground);
        SetPalette(16);
        SetClip(c.areaLeft, 0, c.areaRight - c.areaLeft + 1, 512);
        OT_Prim quad = Quad(10, 10, 8, 2, c.mirrored ? 8 : 0, 0, c.mirrored ? 0 : 8, 2, kRaw);
        PSX_Render_PolyFT4_4bit_517880(&quad, 8, 2, &data);
        EXPECT_EQ(RowText(10, 8, 19), c.expected) << c.name;
        EXPECT_EQ(RowText(11, 8, 19), c.expected) << c.name;
        EXPECT_EQ(RowText(12, 8, 19), "............") << c.name;
        EXPECT_EQ(RowText(9, 8, 19), "............") << c.name;
    }
}

// A 2 x 4 frame whose texel is its row + 1, drawn 1 x 3 from v 0..3; the row at index dv is never
// read, so a vertically mirrored quad (start H rows down, top clip 1) shows two rows. Column 10
// from row 9 to 14.
TEST_F(DirectQuadsTest, MirroredVerticallyAndClippedAtTopAndBottom)
{
    const TestFrame frame = MakeFrame(2, 4, [](s32, s32 y) { return static_cast<u8>(y + 1); });
    const std::vector<u8> stream = Encode(frame, false);
    const DirectQuadData data = Data(stream);
    const struct
    {
        const char* name;
        bool mirrored;
        s32 areaTop;
        s32 areaBottom;
        const char* expected;
    } cases[] = {
        {"plain", false, 0, 511, ".012.."},
        {"mirrored", true, 0, 511, "..21.."},
        {"top clip", false, 11, 511, "..12.."},
        {"mirrored, top clip", true, 11, 511, "..21.."},
        {"bottom edge", false, 0, 11, ".01..."},
        {"mirrored, bottom edge", true, 0, 11, "..2..."},
    };
    for (const auto& c : cases)
    {
        Fill(0, 0, 64, 32, kBackground);
        SetPalette(16);
        SetClip(0, c.areaTop, 1024, c.areaBottom - c.areaTop + 1);
        OT_Prim quad = Quad(10, 10, 1, 3, 0, c.mirrored ? 3 : 0, 1, c.mirrored ? 0 : 3, kRaw);
        PSX_Render_PolyFT4_4bit_517880(&quad, 1, 3, &data);
        EXPECT_EQ(ColumnText(10, 9, 14), c.expected) << c.name;
        EXPECT_EQ(ColumnText(11, 9, 14), "......") << c.name;
    }
}

// Twice the texture size repeats each texel in 2 x 2 pixels; half the size draws every second
// source column and row. The texel is 1 + column + 4 * row.
TEST_F(DirectQuadsTest, ScaledByTwoAndByHalf)
{
    const TestFrame frame = MakeFrame(5, 5, [](s32 x, s32 y) { return static_cast<u8>(1 + (x + 4 * y) % 15); });
    const std::vector<u8> stream = Encode(frame, false);
    const DirectQuadData data = Data(stream);
    const struct
    {
        const char* name;
        s32 du, dv, w, h;
        std::vector<std::vector<s32>> expected;
    } cases[] = {
        {"by two", 2, 2, 4, 4, {{1, 1, 2, 2}, {1, 1, 2, 2}, {5, 5, 6, 6}, {5, 5, 6, 6}}},
        {"by half", 4, 4, 2, 2, {{1, 3}, {9, 11}}},
        {"plain", 4, 4, 4, 4, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 1}}},
    };
    for (const auto& c : cases)
    {
        Fill(0, 0, 64, 32, kBackground);
        SetPalette(16);
        OT_Prim quad = Quad(20, 10, c.w, c.h, 0, 0, c.du, c.dv, kRaw);
        PSX_Render_PolyFT4_4bit_517880(&quad, c.w, c.h, &data);
        for (s32 y = -1; y <= c.h; ++y)
        {
            for (s32 x = -1; x <= c.w; ++x)
            {
                const bool inside = x >= 0 && y >= 0 && x < c.w && y < c.h;
                EXPECT_EQ(IndexOf(At(20 + x, 10 + y), 16), inside ? c.expected[y][x] : -1)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

// Texels of palette colour 0 inside a run: drawn black or skipped by the draw-zero flag.
TEST_F(DirectQuadsTest, PaletteEntryZero)
{
    // One row of four texels in a single run: indices 0, 1, 5, 1.
    const TestFrame frame =
        MakeFrame(5, 2, [](s32 x, s32) { return static_cast<u8>(std::vector<u8>{0, 1, 5, 1, 1}[x]); });
    const std::vector<u8> stream = Encode(frame, false, true);
    const DirectQuadData data = Data(stream);
    const u16 one = Rgb(20, 10, 6);
    const u16 five = Rgb(2, 30, 4);
    const struct
    {
        const char* name;
        bool raw;
        bool fiveIsZero;
        u16 expected[4];
    } cases[] = {
        // Modulated at half strength: only entry 0 is 0, so its texels are drawn black.
        {"modulated, zero only in entry 0", false, false, {0, Rgb(10, 5, 3), Rgb(1, 15, 2), Rgb(10, 5, 3)}},
        {"modulated, a further zero entry", false, true, {kBackground, Rgb(10, 5, 3), kBackground, Rgb(10, 5, 3)}},
        {"raw, zero only in entry 0", true, false, {kBackground, one, five, one}},
        {"raw, a further zero entry", true, true, {0, one, 0, one}},
    };
    for (const auto& c : cases)
    {
        Fill(0, 0, 64, 32, kBackground);
        SetPalette(16);
        At(kClutX + 1, kClutY) = one;
        At(kClutX + 5, kClutY) = c.fiveIsZero ? 0 : five;
        OT_Prim quad = Quad(10, 10, 4, 1, 0, 0, 4, 1, c.raw ? kRaw : 0, 64, 64, 64);
        PSX_Render_PolyFT4_4bit_517880(&quad, 4, 1, &data);
        for (s32 x = 0; x < 4; ++x)
        {
            EXPECT_EQ(At(10 + x, 10), c.expected[x]) << c.name << " texel " << x;
        }
        EXPECT_EQ(At(14, 10), kBackground) << c.name;
    }
}

// Raw semi-transparent quads: texels with the bit blend; in additive mode a palette whose entries
// 1..15 all have the bit blends every texel, zero-coloured ones included (which clears the
// background's bit).
TEST_F(DirectQuadsTest, SemiTransparentRawBlending)
{
    const TestFrame frame =
        MakeFrame(4, 2, [](s32 x, s32) { return static_cast<u8>(std::vector<u8>{0, 1, 2, 0}[x]); });
    const std::vector<u8> stream = Encode(frame, false, true);
    const DirectQuadData data = Data(stream);
    const u16 background = Stp(Rgb(5, 5, 5));
    const u16 withBit = Stp(Rgb(10, 0, 0));
    const u16 withoutBit = Rgb(0, 10, 0);
    const struct
    {
        const char* name;
        s32 mode;
        bool entryTwoHasBit;
        u16 expected[3];
    } cases[] = {
        {"additive, all with the bit", 1, true, {Rgb(5, 5, 5), Rgb(15, 5, 5), Rgb(5, 15, 5)}},
        {"additive, one without", 1, false, {0, Rgb(15, 5, 5), withoutBit}},
        {"subtractive, all with the bit", 2, true, {0, Rgb(0, 5, 5), Rgb(5, 0, 5)}},
    };
    for (const auto& c : cases)
    {
        Fill(0, 0, 64, 32, background);
        At(kClutX, kClutY) = 0;
        for (s32 i = 1; i < 16; ++i)
        {
            At(kClutX + i, kClutY) = Stp(Rgb(i, i, i));
        }
        At(kClutX + 1, kClutY) = withBit;
        At(kClutX + 2, kClutY) = c.entryTwoHasBit ? Stp(withoutBit) : withoutBit;
        SetPage(0, c.mode, 0, 0);
        OT_Prim quad = Quad(10, 10, 3, 1, 0, 0, 3, 1, kRaw | kSemiTrans);
        PSX_Render_PolyFT4_4bit_517880(&quad, 3, 1, &data);
        for (s32 x = 0; x < 3; ++x)
        {
            EXPECT_EQ(At(10 + x, 10), c.expected[x]) << c.name << " texel " << x;
        }
        EXPECT_EQ(At(13, 10), background) << c.name;
    }
}

// A modulated semi-transparent texel that darkens to the bit alone stays visible in mode 0.
TEST_F(DirectQuadsTest, ModulatedSemiTransparentBlackKeepsAColour)
{
    const TestFrame frame = MakeFrame(2, 2, [](s32, s32) { return u8{1}; });
    const std::vector<u8> stream = Encode(frame, false);
    const DirectQuadData data = Data(stream);
    const u16 background = Rgb(9, 9, 9);
    Fill(0, 0, 64, 32, background);
    At(kClutX + 1, kClutY) = Stp(Rgb(1, 1, 1));
    SetPage(0, 0, 0, 0);
    OT_Prim quad = Quad(10, 10, 1, 1, 0, 0, 1, 1, kSemiTrans, 8, 8, 8);
    PSX_Render_PolyFT4_4bit_517880(&quad, 1, 1, &data);
    // (1 + 9) >> 1 per channel; the bit alone would give 4.
    EXPECT_EQ(At(10, 10), Rgb(5, 5, 5));
}

// 6-bit codes: indices past 15, runs longer than 15 and the 64-entry palette.
TEST_F(DirectQuadsTest, SixBitFramesUseTheWholePalette)
{
    const TestFrame frame =
        MakeFrame(41, 3, [](s32 x, s32 y) { return static_cast<u8>(x % 23 == 3 ? 0 : (x + 20 * y) % 63 + 1); });
    const std::vector<u8> stream = Encode(frame, true);
    const DirectQuadData data = Data(stream);
    Fill(0, 0, 64, 32, kBackground);
    SetPalette(64);
    OT_Prim quad = Quad(10, 10, 40, 2, 0, 0, 40, 2, kRaw);
    PSX_Render_PolyFT4_8bit_50CC70(&quad, 40, 2, &data);
    for (s32 y = 0; y < 2; ++y)
    {
        for (s32 x = 0; x < 40; ++x)
        {
            const u8 texel = frame.texels[y * 41 + x];
            EXPECT_EQ(IndexOf(At(10 + x, 10 + y), 64), texel == 0 ? -1 : texel) << x << "," << y;
        }
    }
    EXPECT_EQ(IndexOf(At(10, 12), 64), -1);
}

// A stream that ends early draws what it holds and stops; a frame too short for its header, a
// texture height of 0 and a zero-sized quad draw nothing.
TEST_F(DirectQuadsTest, TruncatedAndDegenerateFramesStopSafely)
{
    const TestFrame frame = MakeFrame(9, 5, [](s32 x, s32) { return static_cast<u8>(x + 1); });
    for (const bool sixBit : {false, true})
    {
        const std::vector<u8> full = Encode(frame, sixBit);
        // Whole rows cost 2 + 9 codes; cut inside the third row.
        const std::size_t codeBits = sixBit ? 6 : 4;
        const std::size_t cut = 4 + (2 * 11 + 5) * codeBits / 8;
        const struct
        {
            const char* name;
            std::vector<u8> bytes;
            s32 ub, vb, w, h;
            s32 fullRows;
            // The row after the full ones may hold part of a row.
            bool partial;
        } cases[] = {
            {"whole", full, 8, 4, 8, 4, 4, false},
            {"cut in the third row", std::vector<u8>(full.begin(), full.begin() + cut), 8, 4, 8, 4, 2, true},
            {"header only", std::vector<u8>(full.begin(), full.begin() + 4), 8, 4, 8, 4, 0, false},
            {"short header", std::vector<u8>(full.begin(), full.begin() + 3), 8, 4, 8, 4, 0, false},
            {"texture height 0", full, 8, 0, 8, 4, 0, false},
            {"width 0", full, 8, 4, 0, 4, 0, false},
            {"texture wider than the stream", full, 255, 4, 8, 4, 0, true},
        };
        for (const auto& c : cases)
        {
            Fill(0, 0, 64, 32, kBackground);
            SetPalette(64);
            const DirectQuadData data = Data(c.bytes);
            OT_Prim quad = Quad(10, 10, c.w, c.h, 0, 0, c.ub, c.vb, kRaw);
            if (sixBit)
            {
                PSX_Render_PolyFT4_8bit_50CC70(&quad, c.w, c.h, &data);
            }
            else
            {
                PSX_Render_PolyFT4_4bit_517880(&quad, c.w, c.h, &data);
            }
            for (s32 y = 0; y < 4; ++y)
            {
                if (y < c.fullRows)
                {
                    EXPECT_EQ(RowText(10 + y, 10, 17), "01234567") << c.name << " row " << y << " " << sixBit;
                }
                else if (y > c.fullRows || !c.partial)
                {
                    EXPECT_EQ(RowText(10 + y, 10, 17), "........") << c.name << " row " << y << " " << sixBit;
                }
            }
        }
    }

    // Groups that never advance (skip 0, run 0) end with the stream.
    const std::vector<u8> stuck(64, 0);
    const DirectQuadData data = Data(stuck);
    OT_Prim quad = Quad(10, 10, 8, 4, 0, 0, 8, 4, kRaw);
    PSX_Render_PolyFT4_4bit_517880(&quad, 8, 4, &data);
    PSX_Render_PolyFT4_8bit_50CC70(&quad, 8, 4, &data);
    PSX_Render_PolyFT4_4bit_517880(&quad, 8, 4, nullptr);
}

// Nothing lands outside video memory or wraps to another row: a quad over the right edge of
// memory, and a mirrored one at column 0 whose odd clip moves it to column -1.
TEST_F(DirectQuadsTest, WritesStayInsideVideoMemory)
{
    const TestFrame frame = MakeFrame(17, 3, [](s32 x, s32) { return static_cast<u8>(x % 15 + 1); });
    const std::vector<u8> stream = Encode(frame, false);
    const DirectQuadData data = Data(stream);
    SetPalette(16);
    Fill(0, 20, 8, 4, kBackground);
    Fill(1016, 19, 8, 4, kBackground);

    OT_Prim overRight = Quad(1020, 20, 16, 2, 0, 0, 16, 2, kRaw);
    PSX_Render_PolyFT4_4bit_517880(&overRight, 16, 2, &data);
    EXPECT_EQ(IndexOf(At(1023, 20), 16), 4);
    EXPECT_EQ(At(0, 21), kBackground);
    EXPECT_EQ(At(3, 21), kBackground);

    OT_Prim mirroredAtZero = Quad(0, 20, 16, 2, 16, 0, 0, 2, kRaw);
    PSX_Render_PolyFT4_4bit_517880(&mirroredAtZero, 16, 2, &data);
    EXPECT_EQ(At(1023, 19), kBackground);
    // Pixel 15 of the mirrored quad shows source column 15.
    EXPECT_EQ(IndexOf(At(0, 20), 16), 15 % 15 + 1);
}

TEST_F(DirectQuadsTest, ConversionDrawsAQuadWithADescriptor)
{
    const TestFrame frame = MakeFrame(5, 3, [](s32 x, s32) { return static_cast<u8>(x + 1); });
    const std::vector<u8> stream = Encode(frame, false);
    DirectQuadData data = Data(stream);
    Fill(0, 0, 64, 32, kBackground);
    SetPalette(16);
    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_0, 0, 0);
    Poly_FT4 prim{};
    PolyFT4_Init(&prim);
    prim.mBase.mCode |= kRaw;
    prim.mX0 = 10;
    prim.mY0 = 10;
    prim.mU0 = 0;
    prim.mV0 = 0;
    prim.mClut = static_cast<u16>(PSX_getClut_4F6350(kClutX, kClutY));
    prim.mVerts[0] = {14, 10, 4, 0, static_cast<u16>(tpage)};
    prim.mVerts[1] = {10, 12, 0, 2, 0};
    prim.mVerts[2] = {14, 12, 4, 2, 0};
    prim.mBase.mExtra = &data;
    EXPECT_EQ(PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&prim, 2, 1), nullptr);
    EXPECT_EQ(RowText(11, 11, 17), ".0123..");
    EXPECT_EQ(RowText(12, 11, 17), ".0123..");
    EXPECT_EQ(RowText(13, 11, 17), ".......");
}

TEST(DirectQuadsFatalTest, NeedsThePixelLayoutOfDisplayType2)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        PSX_EMU_SetDispType_4F9960(2);
        PSX_EMU_Init_4F9CD0(false);
        PSX_EMU_VideoAlloc_4F9D70();
        BMP_Lock_4F1FF0(&sPsxVram_C1D160);
        spBitmap_C2D038 = &sPsxVram_C1D160;
        sRedShift_C215C4 = 0;
        const std::vector<u8> stream = Encode(MakeFrame(2, 2, [](s32, s32) { return u8{1}; }), false);
        const DirectQuadData data = Data(stream);
        OT_Prim quad = Quad(10, 10, 1, 1, 0, 0, 1, 1, kRaw);
        PSX_Render_PolyFT4_4bit_517880(&quad, 1, 1, &data);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("PsxRender"), std::string::npos) << child.output;
}

// The masked copy from the camera image 272 rows below.
class DirectQuadsMaskTest : public DirectQuadsTest
{
protected:
    void SetUp() override
    {
        DirectQuadsTest::SetUp();
        Reset();
    }

    // Background over the quads' rows and a camera image of distinct pixels below them.
    void Reset()
    {
        for (s32 y = 0; y < 8; ++y)
        {
            for (s32 x = 0; x < 256; ++x)
            {
                At(x, 40 + y) = kBackground;
                At(x, 40 + y + kCameraRows) = static_cast<u16>(0x8000 | (y << 8) | x);
            }
        }
    }

    static u16 Camera(s32 x, s32 row) { return static_cast<u16>(0x8000 | (row << 8) | x); }

    void Copy(s32 x, s32 y, s32 w, s32 h, const std::vector<u32>& words)
    {
        std::vector<u8> bytes;
        for (const u32 word : words)
        {
            FrameStreamFixture::AppendU32(bytes, word);
        }
        const DirectQuadData mask = Data(bytes);
        OT_Prim quad = Quad(x, y, w, h, 0, 0, 0, 0, kRaw);
        PSX_Render_PolyFT4_16bit_517990(&quad, w, h, &mask, x, y);
    }
};

TEST_F(DirectQuadsMaskTest, SetBitsCopyTheCameraImage)
{
    const u32 pattern = 0xF0F0A5C3u;
    const struct
    {
        const char* name;
        s32 areaLeft, areaRight;
        s32 x, w;
        s32 firstBit;
        s32 visible;
    } cases[] = {
        {"inside", 0, 1023, 100, 32, 0, 32},
        {"5 left of the area", 100, 1023, 95, 32, 5, 27},
        {"right edge: one column less", 0, 110, 100, 32, 0, 10},
        {"32 or more left of the area", 140, 1023, 100, 64, 40, 0},
        {"wider than the mask", 0, 1023, 100, 40, 0, 32},
    };
    for (const auto& c : cases)
    {
        Reset();
        SetClip(c.areaLeft, 0, c.areaRight - c.areaLeft + 1, 512);
        Copy(c.x, 40, c.w, 2, {pattern, ~pattern});
        const s32 left = std::max(c.x, c.areaLeft);
        for (s32 row = 0; row < 3; ++row)
        {
            for (s32 x = c.x - 2; x < c.x + c.w + 2; ++x)
            {
                const s32 column = x - left;
                const u32 word = row == 0 ? pattern : ~pattern;
                const bool copied = row < 2 && column >= 0 && column < c.visible && c.firstBit + column < 32 &&
                                    ((word >> (c.firstBit + column)) & 1);
                EXPECT_EQ(At(x, 40 + row), copied ? Camera(x, row) : kBackground)
                    << c.name << " at " << x << "," << row;
            }
        }
    }
}

TEST_F(DirectQuadsMaskTest, TopClipBottomEdgeAndShortMasks)
{
    // The area starts one row down: the first word is skipped.
    SetClip(0, 41, 1024, 471);
    Copy(100, 40, 4, 3, {0x1, 0x2, 0x4});
    EXPECT_EQ(At(100, 40), kBackground);
    EXPECT_EQ(At(101, 41), Camera(101, 1));
    EXPECT_EQ(At(102, 42), Camera(102, 2));

    // The bottom edge is row 42: only row 41 is copied, one row less than the edge allows.
    Reset();
    SetClip(0, 0, 1024, 43);
    Copy(100, 41, 4, 4, {0xF, 0xF});
    EXPECT_EQ(At(100, 41), Camera(100, 1));
    EXPECT_EQ(At(100, 42), kBackground);

    // A mask of one word for three rows copies one row.
    Reset();
    SetClip(0, 0, 1024, 512);
    Copy(100, 40, 4, 3, {0xF});
    EXPECT_EQ(At(103, 40), Camera(103, 0));
    EXPECT_EQ(At(103, 41), kBackground);

    // Rows whose camera image would lie past video memory copy nothing.
    const u16 before = At(100, 300);
    Copy(100, 300, 4, 2, {0xF, 0xF});
    EXPECT_EQ(At(100, 300), before);
}

} // namespace

// A 64 x 64 type-6 frame drawn through the 4-bit renderer in the display area of fresh video
// memory, hashed over all of video memory and compared with the image checked in with the
// renderer. A changed hash means the sprite now draws differently: draw it, look at it, and
// only then take the new value.
namespace {

u64 Fnv1a64(const u16* pixels, std::size_t count)
{
    u64 hash = 0xCBF29CE484222325ull;
    constexpr u64 kPrime = 0x100000001B3ull;
    for (std::size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ (pixels[i] & 0xFF)) * kPrime;
        hash = (hash ^ (pixels[i] >> 8)) * kPrime;
    }
    return hash;
}

// A disc of diagonal bands with a hole and a notch, transparent outside.
TestFrame GoldenFrame()
{
    return MakeFrame(64, 64, [](s32 x, s32 y) {
        const s32 dx = x - 32;
        const s32 dy = y - 30;
        const s32 d = dx * dx + dy * dy;
        if (d > 29 * 29 || (d < 36) || (x > 40 && y < 12))
        {
            return u8{0};
        }
        return static_cast<u8>((x / 3 + y / 5) % 15 + 1);
    });
}

using DirectQuadsGoldenTest = DirectQuadsTest;

TEST_F(DirectQuadsGoldenTest, CompressedFrameMatchesCheckedInImages)
{
    const std::vector<u8> stream = Encode(GoldenFrame(), false);
    const DirectQuadData data = Data(stream);
    constexpr s32 kX = 100;
    constexpr s32 kY = 50;
    const struct
    {
        const char* name;
        bool mirrored;
        s32 w, h;
        s32 left, top, right, bottom;
        u8 code;
        u64 hash;
    } cases[] = {
        {"plain", false, 63, 63, 0, 0, 639, 239, kRaw, 0xB2A03365090345EDull},
        {"mirrored", true, 63, 63, 0, 0, 639, 239, kRaw, 0x812658F77C88B579ull},
        {"half size", false, 32, 32, 0, 0, 639, 239, kRaw, 0x6D5CE1F4B1E792FBull},
        {"left edge, odd clip", false, 63, 63, kX + 13, 0, 639, 239, kRaw, 0x674F7189C74396FFull},
        {"right edge", false, 63, 63, 0, 0, kX + 40, 239, kRaw, 0x422FD3A4AE207F6Eull},
        {"top edge", false, 63, 63, 0, kY + 20, 639, 239, kRaw, 0x1946F551DF022901ull},
        {"bottom edge", false, 63, 63, 0, 0, 639, kY + 30, kRaw, 0x92CBDCED708DD647ull},
        {"modulated, additive, mirrored", true, 63, 63, 0, 0, 639, 239, kSemiTrans, 0x8935576253862D8Bull},
    };
    for (const auto& c : cases)
    {
        std::fill(mPixels, mPixels + kPsxVramWidth * kPsxVramHeight, u16{0});
        Fill(0, kY + 16, 640, 32, Rgb(4, 8, 16));
        for (s32 i = 1; i < 16; ++i)
        {
            At(kClutX + i, kClutY) = static_cast<u16>(Rgb(i * 2, 31 - i * 2, (i * 5) & 31) | (i >= 8 ? 0x20 : 0));
        }
        SetPage(0, 1, 0, 0);
        SetClip(c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1);
        OT_Prim quad = Quad(kX, kY, c.w, c.h, c.mirrored ? 63 : 0, 0, c.mirrored ? 0 : 63, 63, c.code, 200, 160, 90);
        PSX_Render_PolyFT4_4bit_517880(&quad, c.w, c.h, &data);
        const u64 hash = Fnv1a64(mPixels, std::size_t{kPsxVramWidth} * kPsxVramHeight);
        EXPECT_EQ(hash, c.hash) << c.name << ": 0x" << std::hex << std::uppercase << hash;
    }
}

} // namespace

} // namespace DirectQuadsTests
