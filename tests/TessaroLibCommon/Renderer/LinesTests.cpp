/*
 * Draws lines into 16-bit video memory and reads the pixels back, checking which pixels are hit,
 * how they are coloured and blended, and how segments are clipped. A test fills memory with a
 * background, sets the clip area or blend mode through the fixture, then calls a segment function,
 * a clip function or the dispatcher with a primitive built by hand. Drawn lists the changed pixels
 * in row order and At gives single values. Clip area, page and target stay in force for later
 * draws in the same test until replaced.
 */
#include "Renderer/Lines.hpp"

#include "Psx/Primitives.hpp"
#include "Renderer/Bitmap.hpp"

#include "TessaroLibCommon/Renderer/RasteriserFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace LinesTests {

namespace {

// Equality is defaulted so that EXPECT_EQ can compare whole lists of points; the stream operator
// below makes a mismatch print as coordinates.
struct Point
{
    s32 x;
    s32 y;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

struct Segment
{
    s32 x0;
    s32 y0;
    s32 x1;
    s32 y1;
};

std::ostream& operator<<(std::ostream& out, const Segment& s)
{
    return out << "(" << s.x0 << ", " << s.y0 << ") -> (" << s.x1 << ", " << s.y1 << ")";
}

class LinesTest : public RasteriserTest
{
protected:
    // The base class runs first because Fill needs its mPixels. If that is still null the fill is
    // skipped, since writing through it would crash the run.
    void SetUp() override
    {
        RasteriserTest::SetUp();
        if (mPixels)
        {
            Fill(0);
        }
    }

    // Covers the whole of video memory, not just the clip area, so that a stray write elsewhere
    // also shows up in Drawn.
    void Fill(u16 value) { std::fill_n(mPixels, kPsxVramWidth * kPsxVramHeight, value); }

    // Every pixel that differs from the background, in row order.
    std::vector<Point> Drawn(u16 background = 0)
    {
        std::vector<Point> points;
        for (s32 y = 0; y < kPsxVramHeight; ++y)
        {
            for (s32 x = 0; x < kPsxVramWidth; ++x)
            {
                // A pixel drawn in exactly the background value is missed: a black end point on
                // black does not count, and the totals expected below allow for that.
                if (At(x, y) != background)
                {
                    points.push_back({x, y});
                }
            }
        }
        return points;
    }

    static std::vector<Point> Sorted(std::vector<Point> points)
    {
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
            // Row first, then column, as Drawn scans, so that expected lists can be written in
            // drawing order.
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        return points;
    }

    // A pixel holds red in bits 11 to 15, green in 6 to 10 and blue in 0 to 4; bit 5 is the
    // semi-transparency flag.
    static u16 Red(u16 pixel) { return pixel >> 11; }
    static u16 Green(u16 pixel) { return (pixel >> 6) & 31; }
    static u16 Blue(u16 pixel) { return pixel & 31; }

    static void White(s32 x0, s32 y0, s32 x1, s32 y1)
    {
        PSX_EMU_Render_F_LineSegment_4F80C0(x0, y0, x1, y1, 255, 255, 255);
    }
};

Line_F2 MakeF2(u8 code, s16 x0, s16 y0, s16 x1, s16 y1, u8 r, u8 g, u8 b)
{
    Line_F2 line{};
    line.mBase.mCode = code;
    line.mBase.mR0 = r;
    line.mBase.mG0 = g;
    line.mBase.mB0 = b;
    line.mX0 = x0;
    line.mY0 = y0;
    line.mVerts[0] = {x1, y1};
    return line;
}

// The first colour sits in the header beside the code; the second shares mVerts[0] with its point,
// with a zero byte between them.
Line_G2 MakeG2(u8 code, s16 x0, s16 y0, u8 r0, u8 g0, u8 b0, s16 x1, s16 y1, u8 r1, u8 g1, u8 b1)
{
    Line_G2 line{};
    line.mBase.mCode = code;
    line.mBase.mR0 = r0;
    line.mBase.mG0 = g0;
    line.mBase.mB0 = b0;
    line.mX0 = x0;
    line.mY0 = y0;
    line.mVerts[0] = {r1, g1, b1, 0, x1, y1};
    return line;
}

} // namespace

// Both end points are drawn, one pixel per major-axis step, and the minor axis rounds to the
// nearest pixel with an exact half going up (towards the smaller coordinate). Drawing a segment
// backwards gives the same pixels.
TEST_F(LinesTest, SegmentsInEveryOctantRoundHalfStepsUp)
{
    // From (0, 0) to (2, 1) the line is at y = 0.5 when x = 1, and the pixel goes to row 0. From
    // (10, 10) to (12, 9) it is at 9.5 and goes to row 9, so the slope's sign does not matter.
    const struct
    {
        Segment segment;
        std::vector<Point> pixels;
    } cases[] = {
        {{5, 5, 5, 5}, {{5, 5}}},
        {{0, 0, 2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{10, 10, 12, 11}, {{10, 10}, {11, 10}, {12, 11}}},
        {{10, 10, 8, 11}, {{8, 11}, {9, 10}, {10, 10}}},
        {{10, 10, 12, 9}, {{10, 10}, {11, 9}, {12, 9}}},
        {{10, 10, 8, 9}, {{8, 9}, {9, 9}, {10, 10}}},
        {{10, 10, 11, 12}, {{10, 10}, {10, 11}, {11, 12}}},
        {{10, 10, 9, 12}, {{10, 10}, {9, 11}, {9, 12}}},
        {{10, 10, 11, 8}, {{11, 8}, {10, 9}, {10, 10}}},
        {{10, 10, 9, 8}, {{9, 8}, {9, 9}, {10, 10}}},
        {{50, 50, 54, 52}, {{50, 50}, {51, 50}, {52, 51}, {53, 51}, {54, 52}}},
        // A diagonal is x-major; horizontal and vertical runs.
        {{20, 20, 23, 23}, {{20, 20}, {21, 21}, {22, 22}, {23, 23}}},
        {{30, 7, 33, 7}, {{30, 7}, {31, 7}, {32, 7}, {33, 7}}},
        {{7, 30, 7, 32}, {{7, 30}, {7, 31}, {7, 32}}},
    };
    for (const auto& c : cases)
    {
        const Segment& s = c.segment;
        Fill(0);
        White(s.x0, s.y0, s.x1, s.y1);
        EXPECT_EQ(Drawn(), Sorted(c.pixels)) << s;
        // Memory is wiped before the reversed draw; pixels left by the forward one would hide a
        // gap.
        Fill(0);
        White(s.x1, s.y1, s.x0, s.y0);
        EXPECT_EQ(Drawn(), Sorted(c.pixels)) << "backwards " << s;
    }
}

TEST_F(LinesTest, FlatSegmentsAreOpaqueInTheTopFiveBitsOfEachChannel)
{
    // The background has just bit 5 set. An opaque write must clear it, so white reads back as
    // 0xFFDF, not 0xFFFF.
    Fill(0x0020);
    White(3, 3, 3, 3);
    EXPECT_EQ(At(3, 3), 0xFFDF);

    // The low three bits are dropped, not rounded: 0x17 is 23 and gives 2, 0x0F is 15 and gives 1.
    PSX_EMU_Render_F_LineSegment_4F80C0(4, 3, 4, 3, 0x17, 0xFF, 0x0F);
    EXPECT_EQ(At(4, 3), Rgb(2, 31, 1));

    // The semi-transparency bit of the code does not blend a flat line.
    SetPage(0, 1, 0, 0);
    Fill(Rgb(10, 10, 10) | 0x20);
    // Blending in additive mode 1 would give red 10 + 8 = 18 and leave green and blue at 10. The
    // expected pixel is plain red, 64 / 8 = 8.
    Line_F2 line = MakeF2(0x42, 0, 0, 2, 0, 64, 0, 0);
    PSX_Render_Line_Prim_4F7D90(&line, 0, 0);
    EXPECT_EQ(At(0, 0), Rgb(8, 0, 0));
    EXPECT_EQ(At(2, 0), Rgb(8, 0, 0));
    EXPECT_EQ(At(3, 0), Rgb(10, 10, 10) | 0x20);
}

TEST_F(LinesTest, ClipKeepsTheVisiblePartInPixels)
{
    SetClip(0, 0, 640, 240);
    // In the right-edge case the line reaches the last column, 639, after 9 of its 20 columns, at
    // y = 100 + 9 * 10 / 20 = 104.5, which comes back as 104.
    const struct
    {
        Segment in;
        Segment out;
    } cases[] = {
        {{-10, 10, 10, 30}, {0, 20, 10, 30}},     // across the left edge
        {{5, 5, 100, 50}, {5, 5, 100, 50}},       // wholly inside
        {{630, 100, 650, 110}, {630, 100, 639, 104}}, // right edge
        {{100, -20, 100, 20}, {100, 0, 100, 20}}, // top edge
        {{50, 230, 70, 250}, {50, 230, 59, 239}}, // bottom edge
        {{-10, -10, 10, 10}, {0, 0, 10, 10}},     // through the top-left corner
        {{-100, 120, 700, 120}, {0, 120, 639, 120}}, // both ends outside
        {{320, -50, 320, 300}, {320, 0, 320, 239}},
        {{0, 0, 639, 239}, {0, 0, 639, 239}},     // on the edges counts as inside
    };
    for (const auto& c : cases)
    {
        Segment s = c.in;
        EXPECT_EQ(PSX_Clip_Line_Segments_4FE4F0(s.x0, s.y0, s.x1, s.y1), 1) << c.in;
        EXPECT_EQ((Point{s.x0, s.y0}), (Point{c.out.x0, c.out.y0})) << c.in;
        EXPECT_EQ((Point{s.x1, s.y1}), (Point{c.out.x1, c.out.y1})) << c.in;
    }
}

TEST_F(LinesTest, SegmentsWhollyOutsideAreRefused)
{
    SetClip(0, 0, 640, 240);
    // From (-10, 5) to (5, -10) one end is left of the area and the other above it, so no single
    // edge rules the segment out. It crosses x = 0 at y = -5, still outside.
    const Segment outside[] = {
        {-10, 10, -1, 200}, {640, 0, 700, 10}, {0, -5, 100, -1}, {0, 240, 100, 300},
        {-10, 5, 5, -10},   // passes the top-left corner on the outside
        {700, 100, 650, 300},
    };
    for (const Segment& in : outside)
    {
        Segment s = in;
        EXPECT_EQ(PSX_Clip_Line_Segments_4FE4F0(s.x0, s.y0, s.x1, s.y1), 0) << in;
        White(in.x0, in.y0, in.x1, in.y1);
    }
    EXPECT_TRUE(Drawn().empty());
}

// Clipping with truncated edge crossings can bounce a point between two edges for ever when the
// segment grazes a corner of the area; an empty area does the same with any segment across it.
TEST_F(LinesTest, ClipEndsForGrazingSegmentsAndEmptyAreas)
{
    // The area spans columns 39 to 54 and rows 40 to 85. The segment reaches x = 54 at y = 40 - 3
    // / 57, just above the top row, so no part is inside and both directions must give 0.
    SetClip(39, 40, 16, 46);
    const Segment grazing[] = {{55, 40, -2, 37}, {-2, 37, 55, 40}};
    for (const Segment& in : grazing)
    {
        Segment s = in;
        EXPECT_EQ(PSX_Clip_Line_Segments_4FE4F0(s.x0, s.y0, s.x1, s.y1), 0) << in;
    }

    // With width 0 the last column is 99, before the first at 100, so no point can satisfy both
    // edges.
    SetClip(100, 100, 0, 10);
    Segment across = {0, 105, 200, 105};
    EXPECT_EQ(PSX_Clip_Line_Segments_4FE4F0(across.x0, across.y0, across.x1, across.y1), 0);
    White(0, 105, 200, 105);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LinesTest, OutcodesAndEdgeMovesWorkInSixteenths)
{
    // Coordinates here are pixels times 16: 639 * 16 = 10224 and 239 * 16 = 3824. One sixteenth
    // further is already outside.
    SetClip(0, 0, 640, 240); // 0 .. 10224 by 0 .. 3824
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(0, 0), 0);
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(10224, 3824), 0);
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(-1, -1), eLineClipLeft | eLineClipTop);
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(10225, 3825), eLineClipRight | eLineClipBottom);
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(10225, 100), eLineClipRight);
    EXPECT_EQ(PSX_Calc_LineSegment_Clip_Edges_4FE460(100, 3825), eLineClipBottom);

    // Onto the left edge, then, still above, onto the top edge along the same direction.
    s32 x = -160;
    s32 y = -320;
    PSX_Clip_LineSegment_Against_DrawEnv_4FE640(x, y, 320, 640, eLineClipLeft | eLineClipTop);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    x = -160;
    y = -320;
    // Moving x to 0 brings y to -320 + 160 * 320 / 640 = -240, still above, so the top edge then
    // moves x by 240 * 640 / 320 = 480.
    PSX_Clip_LineSegment_Against_DrawEnv_4FE640(x, y, 640, 320, eLineClipLeft | eLineClipTop);
    EXPECT_EQ(x, 480);
    EXPECT_EQ(y, 0);

    // The product is formed before the division, which truncates towards zero.
    x = 10240;
    y = 320;
    // x moves by -16, so y moves by -16 * 7 / 48 = -2.33, cut to -2, which gives 318. Rounding
    // down would give 317, and dividing 7 by 48 first would leave 320.
    PSX_Clip_LineSegment_Against_DrawEnv_4FE640(x, y, 48, 7, eLineClipRight);
    EXPECT_EQ(x, 10224);
    EXPECT_EQ(y, 318);
}

TEST_F(LinesTest, ClippedSegmentsDrawOnlyInsideTheArea)
{
    SetClip(100, 100, 50, 50);
    White(0, 120, 300, 120);
    White(110, 0, 110, 400);
    std::vector<Point> expected;
    for (s32 x = 100; x < 150; ++x)
    {
        expected.push_back({x, 120});
    }
    for (s32 y = 100; y < 150; ++y)
    {
        // (110, 120) lies on both lines and is already listed; Drawn reports a pixel once however
        // often it is written.
        if (y != 120)
        {
            expected.push_back({110, y});
        }
    }
    EXPECT_EQ(Drawn(), Sorted(expected));

    Fill(0);
    SetClip(0, 0, 640, 240);
    White(-10, 10, 10, 30);
    std::vector<Point> diagonal;
    for (s32 i = 0; i <= 10; ++i)
    {
        diagonal.push_back({i, 20 + i});
    }
    EXPECT_EQ(Drawn(), diagonal);
}

// A drawing area larger than video memory (a malformed clip rectangle) still writes only inside.
TEST_F(LinesTest, WritesStayInsideVideoMemory)
{
    SetClip(-100, -100, 2000, 1000);
    White(-50, 5, 1100, 5);
    White(1023, -40, 1023, 600);
    White(-3000, -3000, 3000, 3000);
    EXPECT_EQ(At(0, 5), 0xFFDF);
    EXPECT_EQ(At(1023, 5), 0xFFDF);
    EXPECT_EQ(At(1023, 0), 0xFFDF);
    EXPECT_EQ(At(1023, 511), 0xFFDF);
    EXPECT_EQ(At(511, 511), 0xFFDF);
    // Row 5 gives 1024 pixels, column 1023 gives 512 and the diagonal 512. The points (1023, 5)
    // and (5, 5) each lie on two lines, hence the 2 taken off.
    EXPECT_EQ(Drawn().size(), 1024u + 512u + 512u - 2u);

    // Without a locked target nothing is drawn.
    Fill(0);
    spBitmap_C2D038 = nullptr;
    White(0, 0, 10, 0);
    Line_G2 line = MakeG2(0x50, 0, 0, 255, 255, 255, 10, 0, 255, 255, 255);
    PSX_Render_Line_Prim_4F7D90(&line, 0, 0);
    spBitmap_C2D038 = &sPsxVram_C1D160;
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LinesTest, GouraudColoursRunFromTheFirstPointToTheSecond)
{
    // The first point is the right-hand one, so red falls from 248 at x = 0 to 0 at x = 10. At x =
    // 5 it is 124, and 124 / 8 gives 15.
    Line_G2 line = MakeG2(0x50, 10, 0, 0, 0, 0, 0, 0, 248, 0, 0);
    PSX_Render_Line_Prim_4F7D90(&line, 0, 0);
    EXPECT_EQ(At(0, 0), Rgb(31, 0, 0));
    EXPECT_EQ(At(5, 0), Rgb(15, 0, 0));
    EXPECT_EQ(At(9, 0), Rgb(3, 0, 0));
    EXPECT_EQ(At(10, 0), Rgb(0, 0, 0));
    for (s32 x = 1; x <= 10; ++x)
    {
        EXPECT_LE(Red(At(x, 0)), Red(At(x - 1, 0))) << x;
    }

    // A y-major segment, every channel.
    PSX_EMU_Render_G_LineSegment_4F8250(&line.mBase, 20, 40, 22, 20, 0, 255, 64, 255, 0, 64);
    EXPECT_EQ(At(22, 20), Rgb(31, 0, 8));
    EXPECT_EQ(At(20, 40), Rgb(0, 31, 8));
    EXPECT_EQ(At(21, 30), Rgb(15, 15, 8));

    // Clipping moves the points but not the colours: they span the visible part.
    SetClip(0, 100, 640, 140);
    // The left end is cut from x = -10 to x = 0. If the colour were cut with it, x = 0 would have
    // red 124 and read 15 instead of 31.
    Line_G2 clipped = MakeG2(0x50, -10, 105, 248, 0, 0, 10, 105, 0, 0, 0);
    PSX_Render_Line_Prim_4F7D90(&clipped, 0, 0);
    EXPECT_EQ(At(0, 105), Rgb(31, 0, 0));
    EXPECT_EQ(At(10, 105), Rgb(0, 0, 0));
    EXPECT_EQ(At(5, 105), Rgb(15, 0, 0));
}

TEST_F(LinesTest, PrimitivesDrawTheirSegmentsWithTheOffset)
{
    Line_F2 flat = MakeF2(0x40, 0, 0, 3, 0, 255, 255, 255);
    PSX_Render_Line_Prim_4F7D90(&flat, 100, 50);
    EXPECT_EQ(Drawn(), (std::vector<Point>{{100, 50}, {101, 50}, {102, 50}, {103, 50}}));

    // Segment k runs from colour k to colour k + 1; colour 0 is the header's.
    Fill(0);
    Line_G4 g4{};
    g4.mBase.mCode = 0x5C;
    g4.mBase.mB0 = 248;
    g4.mX0 = 0;
    g4.mY0 = 0;
    g4.mVerts[0] = {0, 248, 0, 0, 10, 0};
    g4.mVerts[1] = {248, 0, 0, 0, 10, 10};
    g4.mVerts[2] = {248, 248, 248, 0, 0, 10};
    PSX_Render_Line_Prim_4F7D90(&g4, 200, 100);
    EXPECT_EQ(At(200, 100), Rgb(0, 0, 31));
    EXPECT_EQ(At(205, 100), Rgb(0, 15, 15));
    EXPECT_EQ(At(210, 100), Rgb(0, 31, 0));
    EXPECT_EQ(At(210, 105), Rgb(15, 15, 0));
    EXPECT_EQ(At(210, 110), Rgb(31, 0, 0));
    EXPECT_EQ(At(200, 110), Rgb(31, 31, 31));
    // The last point is not joined to the first, so the left side stays empty. Three runs of 11
    // pixels less two shared corners make 31.
    EXPECT_EQ(At(200, 105), 0);
    EXPECT_EQ(Drawn().size(), 31u);

    // Three-point kinds draw two segments, four-point flat kinds three.
    Fill(0);
    Line_F3 f3{};
    f3.mBase.mCode = 0x48;
    f3.mBase.mR0 = 255;
    f3.mVerts[0] = {4, 0};
    f3.mVerts[1] = {4, 4};
    PSX_Render_Line_Prim_4F7D90(&f3, 0, 0);
    EXPECT_EQ(Drawn().size(), 9u);
    Fill(0);
    Line_F4 f4{};
    f4.mBase.mCode = 0x4C;
    f4.mBase.mR0 = 255;
    f4.mVerts[0] = {4, 0};
    f4.mVerts[1] = {4, 4};
    f4.mVerts[2] = {0, 4};
    PSX_Render_Line_Prim_4F7D90(&f4, 0, 0);
    EXPECT_EQ(Drawn().size(), 13u);
    EXPECT_EQ(At(0, 4), Rgb(31, 0, 0));
    Fill(0);
    Line_G3 g3{};
    g3.mBase.mCode = 0x58;
    g3.mVerts[0] = {255, 0, 0, 0, 4, 0};
    g3.mVerts[1] = {0, 255, 0, 0, 4, 4};
    PSX_Render_Line_Prim_4F7D90(&g3, 0, 0);
    EXPECT_EQ(At(4, 0), Rgb(31, 0, 0));
    EXPECT_EQ(At(4, 4), Rgb(0, 31, 0));
    EXPECT_EQ(Drawn().size(), 8u); // (0, 0) is black
}

TEST_F(LinesTest, OtherCodesDrawNothing)
{
    // 0x44 and 0x54 lie between codes that do draw, such as 0x40 and 0x48, so a test on too few
    // bits would let them through.
    for (const u8 code : {0x44, 0x54, 0x20, 0x60, 0x00})
    {
        Line_G4 line{};
        line.mBase.mCode = code;
        line.mBase.mR0 = 255;
        line.mX0 = 1;
        line.mY0 = 1;
        line.mVerts[0] = {255, 255, 255, 0, 20, 20};
        line.mVerts[1] = {255, 255, 255, 0, 40, 1};
        line.mVerts[2] = {255, 255, 255, 0, 1, 40};
        PSX_Render_Line_Prim_4F7D90(&line, 0, 0);
        EXPECT_TRUE(Drawn().empty()) << static_cast<int>(code);
    }
    PSX_Render_Line_Prim_4F7D90(nullptr, 0, 0);
}

TEST_F(LinesTest, SemiTransparentGouraudLinesBlendWithTheCurrentMode)
{
    // Bit 5 in the background tells written pixels from untouched ones: a blended result is stored
    // with it clear.
    const u16 background = Rgb(12, 20, 7) | 0x20;

    // Mode 1 adds: a black line leaves the colour and clears the semi-transparency bit.
    SetPage(0, 1, 0, 0);
    Fill(background);
    Line_G2 black = MakeG2(0x52, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0);
    PSX_Render_Line_Prim_4F7D90(&black, 0, 0);
    for (s32 x = 0; x <= 4; ++x)
    {
        EXPECT_EQ(At(x, 0), Rgb(12, 20, 7)) << x;
    }
    EXPECT_EQ(At(5, 0), background);

    // Mode 1 saturates.
    Line_G2 white = MakeG2(0x52, 0, 1, 255, 255, 255, 0, 1, 255, 255, 255);
    PSX_Render_Line_Prim_4F7D90(&white, 0, 0);
    EXPECT_EQ(At(0, 1), 0xFFDF);

    // Mode 0 averages, mode 2 subtracts, mode 3 adds a quarter.
    const struct
    {
        s32 mode;
        u16 expected;
    } modes[] = {
        {0, Rgb((12 + 16) / 2, (20 + 16) / 2, (7 + 16) / 2)},
        {2, Rgb(0, 4, 0)},
        {3, Rgb(16, 24, 11)},
    };
    for (const auto& m : modes)
    {
        SetPage(0, m.mode, 0, 0);
        Fill(background);
        // A one-pixel line of 128 / 8 = 16 per channel. Over (12, 20, 7), mode 0 gives (14, 18,
        // 11), with 23 / 2 cut to 11; mode 2 stops at zero in red and blue; mode 3 adds 16 / 4 =
        // 4.
        Line_G2 grey = MakeG2(0x52, 0, 0, 128, 128, 128, 0, 0, 128, 128, 128);
        PSX_Render_Line_Prim_4F7D90(&grey, 0, 0);
        EXPECT_EQ(At(0, 0), m.expected) << "mode " << m.mode;
    }

    // Without the flag the same line is opaque.
    SetPage(0, 1, 0, 0);
    Fill(background);
    // Black added in mode 1 would leave the background colour, so a result of 0 shows that code
    // 0x50 overwrites.
    Line_G2 opaque = MakeG2(0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    PSX_Render_Line_Prim_4F7D90(&opaque, 0, 0);
    EXPECT_EQ(At(0, 0), 0);
}

} // namespace LinesTests
