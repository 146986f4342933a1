#include "Renderer/Lines.hpp"

#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/RasterTarget.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Coordinates are carried at 64 bits so that no offset or scaling can overflow; products of two
// of them need 128. A point pushed beyond this bound is far outside any drawing area.
constexpr s64 kCoordinateLimit = s64{1} << 62;

// A clip ends within three rounds, except for segments that graze a corner of the area: their
// truncated crossings can bounce a point between two edges for ever. Those see nothing.
constexpr s32 kMaxClipRounds = 16;

s64 Saturate(__int128 value)
{
    return static_cast<s64>(std::clamp<__int128>(value, -kCoordinateLimit, kCoordinateLimit));
}

s8 Outcode(s64 x, s64 y)
{
    s8 code = 0;
    if (x < sPsx_drawenv_clipx_BDCD40)
    {
        code = eLineClipLeft;
    }
    else if (x > sPsx_drawenv_clipw_BDCD48)
    {
        code = eLineClipRight;
    }
    if (y < sPsx_drawenv_clipy_BDCD44)
    {
        code |= eLineClipTop;
    }
    else if (y > sPsx_drawenv_cliph_BDCD4C)
    {
        code |= eLineClipBottom;
    }
    return code;
}

void MoveOntoEdges(s64& x, s64& y, s64 dx, s64 dy, s8 code)
{
    if (code & (eLineClipLeft | eLineClipRight))
    {
        const s64 edge = (code & eLineClipLeft) ? sPsx_drawenv_clipx_BDCD40 : sPsx_drawenv_clipw_BDCD48;
        // A vertical segment never crosses a vertical edge; the test only keeps out a division by 0.
        if (dx != 0)
        {
            y = Saturate(y + static_cast<__int128>(dy) * (edge - x) / dx);
        }
        x = edge;
        code = Outcode(x, y);
    }
    if (code & (eLineClipTop | eLineClipBottom))
    {
        const s64 edge = (code & eLineClipTop) ? sPsx_drawenv_clipy_BDCD44 : sPsx_drawenv_cliph_BDCD4C;
        if (dy != 0)
        {
            x = Saturate(x + static_cast<__int128>(dx) * (edge - y) / dy);
        }
        y = edge;
    }
}

// Pixel coordinates in and out.
bool ClipSegment(s64& x0, s64& y0, s64& x1, s64& y1)
{
    // An empty area holds nothing; the edge moves below would chase each other for ever.
    if (sPsx_drawenv_clipx_BDCD40 > sPsx_drawenv_clipw_BDCD48 || sPsx_drawenv_clipy_BDCD44 > sPsx_drawenv_cliph_BDCD4C)
    {
        return false;
    }

    x0 *= 16;
    y0 *= 16;
    x1 *= 16;
    y1 *= 16;
    const s64 dx = x1 - x0;
    const s64 dy = y1 - y0;

    s8 code0 = Outcode(x0, y0);
    s8 code1 = Outcode(x1, y1);
    if (code0 & code1)
    {
        return false;
    }
    for (s32 round = 0; code0 | code1; ++round)
    {
        if (round == kMaxClipRounds)
        {
            return false;
        }
        if (code0)
        {
            MoveOntoEdges(x0, y0, dx, dy, code0);
        }
        if (code1)
        {
            MoveOntoEdges(x1, y1, dx, dy, code1);
        }
        code0 = Outcode(x0, y0);
        code1 = Outcode(x1, y1);
        if (code0 & code1)
        {
            return false;
        }
    }

    x0 /= 16;
    y0 /= 16;
    x1 /= 16;
    y1 /= 16;
    return true;
}

u16 MakePixel(s32 red, s32 green, s32 blue)
{
    return static_cast<u16>((red << sRedShift_C215C4) | (green << sGreenShift_C1D180) | (blue << sBlueShift_C19140));
}

// Steps along a segment one pixel per unit of its major axis, from the end with the smaller
// major coordinate; both end points are visited.
class SegmentWalk
{
public:
    SegmentWalk(s64 x0, s64 y0, s64 x1, s64 y1)
        : mXMajor(std::abs(y1 - y0) <= std::abs(x1 - x0))
    {
        s64 major0 = mXMajor ? x0 : y0;
        s64 major1 = mXMajor ? x1 : y1;
        s64 minor0 = mXMajor ? y0 : x0;
        s64 minor1 = mXMajor ? y1 : x1;
        mSwapped = major0 > major1;
        if (mSwapped)
        {
            std::swap(major0, major1);
            std::swap(minor0, minor1);
        }
        mMajor = major0;
        mCount = major1 - major0;
        mStep = mCount > 0 ? ((minor1 - minor0) * 65536) / mCount : 0;
        // Rounds to the nearest row or column, an exact half downwards.
        mMinor = minor0 * 65536 + 32767;
    }

    // Steps after the first pixel.
    s64 Count() const { return mCount; }
    // True when the walk starts at the second point.
    bool Swapped() const { return mSwapped; }

    s64 X() const { return mXMajor ? mMajor : mMinor >> 16; }
    s64 Y() const { return mXMajor ? mMinor >> 16 : mMajor; }

    void Advance()
    {
        ++mMajor;
        mMinor += mStep;
    }

private:
    bool mXMajor;
    bool mSwapped = false;
    s64 mMajor = 0;
    s64 mCount = 0;
    s64 mMinor = 0;
    s64 mStep = 0;
};

void DrawFlatSegment(s64 x0, s64 y0, s64 x1, s64 y1, s32 r, s32 g, s32 b)
{
    const std::optional<RasterTarget> target = LockedRasterTarget(spBitmap_C2D038, RasterReach::eWithinVram);
    if (!target || !ClipSegment(x0, y0, x1, y1))
    {
        return;
    }
    const u16 value = MakePixel((r >> 3) & 31, (g >> 3) & 31, (b >> 3) & 31);
    SegmentWalk walk(x0, y0, x1, y1);
    for (s64 i = 0; i <= walk.Count(); ++i, walk.Advance())
    {
        if (u16* pixel = target->PixelAt(walk.X(), walk.Y()))
        {
            *pixel = value;
        }
    }
}

// One channel of a Gouraud segment in 16.16 fixed point of the 8-bit value, so bits 19 up are
// the 5-bit intensity.
class ShadeChannel
{
public:
    ShadeChannel(s32 first, s32 second, s64 count)
        : mValue(first * 65536), mStep(count > 0 ? static_cast<s32>(((second - first) * 65536) / count) : 0)
    {
    }

    // Truncated steps keep the value between the two colours, so this stays within 0..31.
    s32 Intensity() const { return mValue >> 19; }
    void Advance() { mValue += mStep; }

private:
    s32 mValue;
    s32 mStep;
};

void DrawGouraudSegment(const PrimHeader* primitive, s64 x0, s64 y0, s64 x1, s64 y1, u8 r0, u8 g0, u8 b0, u8 r1,
                        u8 g1, u8 b1)
{
    const std::optional<RasterTarget> target = LockedRasterTarget(spBitmap_C2D038, RasterReach::eWithinVram);
    if (!primitive || !target || !ClipSegment(x0, y0, x1, y1))
    {
        return;
    }

    const bool blended = (primitive->mCode & 2) != 0;
    const SemiTransTables& blend = sPsx_abr_lut_C215E0[sTexture_page_abr_BD0F18 & 3];

    SegmentWalk walk(x0, y0, x1, y1);
    if (walk.Swapped())
    {
        std::swap(r0, r1);
        std::swap(g0, g1);
        std::swap(b0, b1);
    }
    ShadeChannel red(r0, r1, walk.Count());
    ShadeChannel green(g0, g1, walk.Count());
    ShadeChannel blue(b0, b1, walk.Count());
    for (s64 i = 0; i <= walk.Count(); ++i)
    {
        if (u16* pixel = target->PixelAt(walk.X(), walk.Y()))
        {
            const s32 r = red.Intensity();
            const s32 g = green.Intensity();
            const s32 b = blue.Intensity();
            if (blended)
            {
                const u16 under = *pixel;
                *pixel = static_cast<u16>(blend.mRed[r][(under >> sRedShift_C215C4) & 31] |
                                          blend.mGreen[g][(under >> sGreenShift_C1D180) & 31] |
                                          blend.mBlue[b][(under >> sBlueShift_C19140) & 31]);
            }
            else
            {
                *pixel = MakePixel(r, g, b);
            }
        }
        walk.Advance();
        red.Advance();
        green.Advance();
        blue.Advance();
    }
}

template <typename FlatLine>
void DrawFlatLine(const FlatLine& line, s32 xOffset, s32 yOffset)
{
    const PrimHeader& header = line.mBase;
    s64 x = s64{line.mX0} + xOffset;
    s64 y = s64{line.mY0} + yOffset;
    for (const PrimVertex& vertex : line.mVerts)
    {
        const s64 nextX = s64{vertex.mX} + xOffset;
        const s64 nextY = s64{vertex.mY} + yOffset;
        DrawFlatSegment(x, y, nextX, nextY, header.mR0, header.mG0, header.mB0);
        x = nextX;
        y = nextY;
    }
}

template <typename GouraudLine>
void DrawGouraudLine(const GouraudLine& line, s32 xOffset, s32 yOffset)
{
    const PrimHeader& header = line.mBase;
    s64 x = s64{line.mX0} + xOffset;
    s64 y = s64{line.mY0} + yOffset;
    u8 r = header.mR0;
    u8 g = header.mG0;
    u8 b = header.mB0;
    for (const PrimGouraudVertex& vertex : line.mVerts)
    {
        const s64 nextX = s64{vertex.mX} + xOffset;
        const s64 nextY = s64{vertex.mY} + yOffset;
        DrawGouraudSegment(&header, x, y, nextX, nextY, r, g, b, vertex.mR, vertex.mG, vertex.mB);
        x = nextX;
        y = nextY;
        r = vertex.mR;
        g = vertex.mG;
        b = vertex.mB;
    }
}

} // namespace

void PSX_Render_Line_Prim_4F7D90(void* primitive, s32 xOffset, s32 yOffset)
{
    if (!primitive)
    {
        return;
    }
    switch (static_cast<PrimHeader*>(primitive)->mCode & 0xFC)
    {
        case eLineF2:
            DrawFlatLine(*static_cast<const Line_F2*>(primitive), xOffset, yOffset);
            break;
        case eLineF3:
            DrawFlatLine(*static_cast<const Line_F3*>(primitive), xOffset, yOffset);
            break;
        case eLineF4:
            DrawFlatLine(*static_cast<const Line_F4*>(primitive), xOffset, yOffset);
            break;
        case eLineG2:
            DrawGouraudLine(*static_cast<const Line_G2*>(primitive), xOffset, yOffset);
            break;
        case eLineG3:
            DrawGouraudLine(*static_cast<const Line_G3*>(primitive), xOffset, yOffset);
            break;
        case eLineG4:
            DrawGouraudLine(*static_cast<const Line_G4*>(primitive), xOffset, yOffset);
            break;
        default:
            break;
    }
}

void PSX_EMU_Render_F_LineSegment_4F80C0(s32 x0, s32 y0, s32 x1, s32 y1, s32 r, s32 g, s32 b)
{
    DrawFlatSegment(x0, y0, x1, y1, r, g, b);
}

void PSX_EMU_Render_G_LineSegment_4F8250(const PrimHeader* primitive, s32 x0, s32 y0, s32 x1, s32 y1, u8 r0,
                                         u8 g0, u8 b0, u8 r1, u8 g1, u8 b1)
{
    DrawGouraudSegment(primitive, x0, y0, x1, y1, r0, g0, b0, r1, g1, b1);
}

s8 PSX_Clip_Line_Segments_4FE4F0(s32& x0, s32& y0, s32& x1, s32& y1)
{
    s64 clipX0 = x0;
    s64 clipY0 = y0;
    s64 clipX1 = x1;
    s64 clipY1 = y1;
    if (!ClipSegment(clipX0, clipY0, clipX1, clipY1))
    {
        return 0;
    }
    // The visible part lies within the drawing area, whose bounds are 32-bit.
    x0 = static_cast<s32>(clipX0);
    y0 = static_cast<s32>(clipY0);
    x1 = static_cast<s32>(clipX1);
    y1 = static_cast<s32>(clipY1);
    return 1;
}

s8 PSX_Calc_LineSegment_Clip_Edges_4FE460(s32 x, s32 y)
{
    return Outcode(x, y);
}

void PSX_Clip_LineSegment_Against_DrawEnv_4FE640(s32& x, s32& y, s32 dx, s32 dy, s8 outcode)
{
    s64 movedX = x;
    s64 movedY = y;
    MoveOntoEdges(movedX, movedY, dx, dy, outcode);
    constexpr s64 kMin = std::numeric_limits<s32>::min();
    constexpr s64 kMax = std::numeric_limits<s32>::max();
    x = static_cast<s32>(std::clamp(movedX, kMin, kMax));
    y = static_cast<s32>(std::clamp(movedY, kMin, kMax));
}
