/*
 * Draws sprites and pieces of the camera image straight into the locked target, without the
 * general polygon code. A compressed sprite has its palette read from video memory and prepared,
 * its clip and mirroring worked out once, and its stream then decoded into scaled runs of pixels.
 * The camera image is copied within the target wherever a bit mask allows it. The drawing area,
 * blend mode and colour tables are shared renderer state and must be set before a draw call.
 */
#include "Renderer/DirectQuads.hpp"

#include "Animation/SixBitReader.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/Polygons.hpp"
#include "Renderer/RasterTarget.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace {

// Set when the palette is used as it is, without modulation by the quad's colour.
constexpr u8 kCodeRaw = 0x01;
constexpr u8 kCodeSemiTrans = 0x02;
// The bit between green and blue: red takes bits 11 to 15, green 6 to 10 and blue 0 to 4. It marks
// a colour as semi-transparent.
constexpr u16 kStpBit = 0x20;
// A modulated semi-transparent black would blend as nothing in mode 0; it is kept visible.
constexpr u16 kVisibleStpBlack = 0x861;
constexpr s32 kFrameHeaderBytes = 4;
// The camera image lies this many rows below the drawing area.
constexpr s32 kCameraImageRows = 272;
constexpr s32 kMaskBits = 32;

// Masking wraps correctly only while the width, and the width times the height, are powers of two.
constexpr s32 kColumnMask = kPsxVramWidth - 1;
constexpr s32 kPixelIndexMask = kPsxVramWidth * kPsxVramHeight - 1;

// Palettes and the camera image are read from the target, so it must hold all of video memory.
std::optional<RasterTarget> LockedTarget()
{
    return LockedRasterTarget(spBitmap_C2D038, RasterReach::eWholeVram);
}

// The pixels a direct quad may write, inclusive: the drawing area within the target.
struct WriteBounds
{
    s64 minX;
    s64 maxX;
    s64 minY;
    s64 maxY;
};

// The clip variables are in sixteenths of a pixel. They are read when an object is made, so each
// quad works from one consistent copy; right and bottom are inclusive.
struct DrawingArea
{
    s64 left = sPsx_drawenv_clipx_BDCD40 / 16;
    s64 top = sPsx_drawenv_clipy_BDCD44 / 16;
    s64 right = sPsx_drawenv_clipw_BDCD48 / 16;
    s64 bottom = sPsx_drawenv_cliph_BDCD4C / 16;
};

// The drawing area may reach beyond the target. WriteRun relies on this intersection to stay
// inside a row's pixels.
WriteBounds BoundsOf(const DrawingArea& area, const RasterTarget& target)
{
    return {std::max<s64>(area.left, 0), std::min<s64>(area.right, target.mWidth - 1), std::max<s64>(area.top, 0),
            std::min<s64>(area.bottom, target.mHeight - 1)};
}

// Game data that ends early draws what it holds; said once so a broken file is not silent.
void ReportTruncated(bool& reported, const char* what)
{
    if (!reported)
    {
        reported = true;
        LOG_ERROR(what);
    }
}

bool sFrameTruncatedReported = false;
bool sMaskTruncatedReported = false;

void RequirePixelLayout()
{
    // The blender and the palette code take channels apart with fixed shifts, so any other layout
    // would mix up the colours.
    if (sRedShift_C215C4 != 11)
    {
        Sys_FatalError("PsxRender: direct quads need the pixel layout with red at bit 11");
    }
}

// 4-bit codes, low nibble first: the same order as little-endian words shifted right by 4.
struct NibbleStream
{
    const u8* mData;
    std::size_t mSize;
    std::size_t mNext = 0;
};

bool PSX_Render_PolyFT4_ReadNibble(NibbleStream& stream, u32& code)
{
    // mNext counts nibbles, so half of it is the byte index. A byte 0xA3 gives 3 first and then
    // 10; at the end of the data the code is left unchanged.
    if (stream.mNext / 2 >= stream.mSize)
    {
        return false;
    }
    code = (stream.mData[stream.mNext / 2] >> ((stream.mNext & 1) * 4)) & 15;
    ++stream.mNext;
    return true;
}

bool PSX_Render_PolyFT4_Read6Bits(SixBitReader& reader, u32& code)
{
    return reader.Take(code);
}

// Mixes sprite colour f with target colour b by table lookup for each channel. The table is picked
// when the object is made, so the texture page's blend mode must be set by then.
struct Blender
{
    const SemiTransTables& tables = sPsx_abr_lut_C215E0[sTexture_page_abr_BD0F18 & 3];

    u16 operator()(u16 f, u16 b) const
    {
        return static_cast<u16>(tables.mRed[(f >> 11) & 31][(b >> 11) & 31] |
                                tables.mGreen[(f >> 6) & 31][(b >> 6) & 31] | tables.mBlue[f & 31][b & 31]);
    }
};

// Everything the decoder needs, prepared once per quad.
struct CompressedQuad
{
    // Counted in screen pixels from where drawing starts, which is the right or bottom edge when
    // mirrored. Columns from clipLeft up to but not including visW are shown, and clipTop and visH
    // do the same for rows; visW is thus an end position, not the width left after clipping.
    s64 clipLeft = 0;
    s64 clipTop = 0;
    s64 visW = 0;
    s64 visH = 0;
    // Texture extents, made positive by the mirroring set-up. The decoder reads columns while they
    // are at most du, but only dv rows.
    s64 du = 0;
    s64 dv = 0;
    s64 width = 0;
    s64 height = 0;
    s64 startX = 0;
    s64 startY = 0;
    s64 stepX = 1;
    s64 stepY = 1;
    const u16* palette = nullptr;
    // Lets an opaque quad write palette entries that are 0, which are otherwise left out as
    // transparent.
    bool drawZero = false;
    // Together with a clear drawZero, makes a semi-transparent quad blend every pixel, whether or
    // not the pixel's own bit is set.
    bool allSemi = true;
    bool semiTrans = false;
};

s64 Trunc(float value)
{
    return static_cast<s64>(value);
}

// rep pixels from (x, y) along stepX, on rows from y along stepY; only what lies in bounds.
void WriteRun(const CompressedQuad& q, const RasterTarget& target, const WriteBounds& bounds, const Blender& blend,
              s64 x, s64 y, s64 rep, s64 rows, u16 colour)
{
    // A run that steps left ends at x: 4 pixels from x = 100 cover 97 to 100. Turning it into an
    // ascending span lets both directions share the clipping below.
    const s64 firstX = q.stepX > 0 ? x : x - (rep - 1);
    const s64 firstY = q.stepY > 0 ? y : y - (rows - 1);
    const s64 left = std::max(firstX, bounds.minX);
    const s64 right = std::min(firstX + rep - 1, bounds.maxX);
    const s64 top = std::max(firstY, bounds.minY);
    const s64 bottom = std::min(firstY + rows - 1, bounds.maxY);
    if (left > right || top > bottom)
    {
        return;
    }
    const bool blended = q.semiTrans && ((q.allSemi && !q.drawZero) || (colour & kStpBit));
    for (s64 row = top; row <= bottom; ++row)
    {
        u16* pixels = target.Row(row);
        if (blended)
        {
            for (s64 column = left; column <= right; ++column)
            {
                pixels[column] = blend(colour, pixels[column]);
            }
        }
        else
        {
            std::fill(pixels + left, pixels + right + 1, colour);
        }
    }
}

// The rest of a row's groups, read and dropped. False when the stream ends first.
template <class Reader, class Read>
bool DiscardGroups(Reader& reader, Read read, s64& col, s64 du)
{
    u32 code = 0;
    // A group is a skip count, a run length and that many palette indices. Rows have no stored
    // length, so the only way to the next row is to read this one to its end. With du = 7, a skip
    // of 3 and a run of 5 bring col to 8 and finish the row.
    while (col <= du)
    {
        if (!read(reader, code))
        {
            return false;
        }
        col += code;
        u32 run = 0;
        if (!read(reader, run))
        {
            return false;
        }
        for (u32 i = 0; i < run; ++i)
        {
            if (!read(reader, code))
            {
                return false;
            }
            ++col;
        }
    }
    return true;
}

// The loops that step the accumulators also stop at the visible width and height: past them
// nothing is drawn, and a zero texture width (a step of 0) would not end them otherwise.
// False when the stream ended before the frame did.
template <class Reader, class Read>
bool PSX_Render_PolyFT4_DrawCompressed(const CompressedQuad& q, Reader& reader, Read read,
                                       const RasterTarget& target, const WriteBounds& bounds)
{
    // Nothing would be drawn, and the divisions below need a width and height other than zero.
    if (q.dv <= 0 || q.width <= 0 || q.height <= 0)
    {
        return true;
    }
    // Texels per screen pixel: 8 texels over 16 pixels give 0.5, so each texel is drawn twice.
    const float xs = static_cast<float>(q.du) / static_cast<float>(q.width);
    const float ys = static_cast<float>(q.dv) / static_cast<float>(q.height);
    const Blender blend;

    // Kept from the console renderer: an odd left clip moves the sprite one pixel to the left.
    const s64 startX = (q.clipLeft % 2 != 0) ? q.startX - 1 : q.startX;

    float accY = 0.0f;
    s64 rowsDone = 0;
    s64 nextRowY = q.startY;
    for (s64 i = 0; i < q.dv && rowsDone < q.visH; ++i)
    {
        s64 rowY = nextRowY;
        s64 n = 0;
        // Counts the screen rows that texture row i covers. At ys = 0.5 each row gets 2; at ys = 2
        // row 0 gets one and row 1 none, because the accumulator has already moved on to 2.
        while (Trunc(accY) == i && rowsDone + n < q.visH)
        {
            accY += ys;
            ++n;
            nextRowY += q.stepY;
        }
        rowsDone += n;
        // Cuts off the rows above the clip. With clipTop = 3 and 2 screen rows per texture row,
        // the first texture row ends with n = -1 and is dropped, while the second moves down by
        // one and keeps n = 1, which is screen row 3.
        if (n > rowsDone - q.clipTop)
        {
            rowY += (q.clipTop + n - rowsDone) * q.stepY;
            n = rowsDone - q.clipTop;
        }
        if (rowsDone > q.visH)
        {
            n -= rowsDone - q.visH;
        }

        s64 col = 0;
        if (n <= 0)
        {
            // A row that is not shown still has its codes in the stream, and the next row starts
            // right after them.
            if (!DiscardGroups(reader, read, col, q.du))
            {
                return false;
            }
            continue;
        }

        float accX = 0.0f;
        s64 dstCol = 0;
        s64 x = startX;
        while (col <= q.du)
        {
            // Past the visible end the rest of the row is still read, or the next row would start
            // in the middle of this one.
            if (dstCol >= q.visW)
            {
                if (!DiscardGroups(reader, read, col, q.du))
                {
                    return false;
                }
                break;
            }
            u32 skip = 0;
            if (!read(reader, skip))
            {
                return false;
            }
            col += skip;
            // Skipped texels are transparent: the pen moves over their pixels without writing. At
            // xs = 0.5 a skip of 3 from the row's start moves it 6 pixels.
            while (col > Trunc(accX) && dstCol < q.visW)
            {
                x += q.stepX;
                accX += xs;
                ++dstCol;
            }
            u32 run = 0;
            if (!read(reader, run))
            {
                return false;
            }
            for (u32 r = 0; r < run; ++r)
            {
                u32 index = 0;
                if (!read(reader, index))
                {
                    return false;
                }
                s64 pixX = x;
                s64 rep = 0;
                // Counts the screen columns this texel covers, which may be none when the sprite
                // is shrunk. The index has been read by now in any case, so the stream stays in
                // step.
                while (col == Trunc(accX) && dstCol + rep < q.visW)
                {
                    accX += xs;
                    ++rep;
                }
                x += rep * q.stepX;
                dstCol += rep;
                // The same cut as for rows: columns before clipLeft are taken off the run and its
                // start is moved along by as many. A run wholly before the clip ends with rep at 0
                // or less and is not written.
                if (rep > dstCol - q.clipLeft)
                {
                    pixX += (q.clipLeft + rep - dstCol) * q.stepX;
                    rep = dstCol - q.clipLeft;
                }
                if (dstCol > q.visW)
                {
                    rep -= dstCol - q.visW;
                }
                ++col;
                const u16 colour = q.palette[index];
                // An opaque quad leaves out colour 0 unless drawZero is set; a semi-transparent
                // one passes every colour of a run on.
                if (rep > 0 && (q.semiTrans || q.drawZero || colour != 0))
                {
                    WriteRun(q, target, bounds, blend, pixX, rowY, rep, n, colour);
                }
            }
        }
    }
    return true;
}

// The palette with modulation applied, and the two flags that decide zero colours and blending.
template <s32 Entries>
void BuildPalette(const OT_Prim& quad, const RasterTarget& target, bool semiTrans, u16 (&palette)[Entries],
                  CompressedQuad& q)
{
    u16 source[Entries];
    // The clut value counts steps of 16 pixels through video memory row by row. With rows of 1024
    // pixels, 65 gives pixel 1040, which is row 1, column 16. The cast keeps a value with the top
    // bit set from turning negative.
    const s32 base = static_cast<u16>(quad.field_12_clut) * 16;
    for (s32 e = 0; e < Entries; ++e)
    {
        const s32 index = (base + e) & kPixelIndexMask;
        source[e] = target.Row(index / kPsxVramWidth)[index & kColumnMask];
    }

    const s32 abr = sTexture_page_abr_BD0F18 & 3;
    q.drawZero = false;
    q.allSemi = true;
    if (quad.field_B_code & kCodeRaw)
    {
        for (s32 e = 0; e < Entries; ++e)
        {
            palette[e] = source[e];
            // Entry 0 is copied but has no say in either flag.
            if (e == 0)
            {
                continue;
            }
            if (!semiTrans && source[e] == 0)
            {
                q.drawZero = true;
            }
            if (semiTrans && !(source[e] & kStpBit))
            {
                q.allSemi = false;
            }
        }
    }
    else
    {
        // The upper five bits of each quad colour component choose a table row, so 128 picks row
        // 16; the palette colour's channel then picks the entry in it.
        const u16* red = stru_C146C0.mRed[quad.field_8_r >> 3];
        const u16* green = stru_C146C0.mGreen[quad.field_9_g >> 3];
        const u16* blue = stru_C146C0.mBlue[quad.field_A_b >> 3];
        for (s32 e = 0; e < Entries; ++e)
        {
            const u16 s = source[e];
            // Zero and black with the semi-transparency bit keep their exact values, because the
            // drawing step gives both a meaning of their own.
            if (s == 0 || s == kStpBit)
            {
                palette[e] = s;
            }
            else
            {
                u16 m = static_cast<u16>(red[(s >> 11) & 31] | green[(s >> 6) & 31] | blue[s & 31] | (s & kStpBit));
                if (semiTrans && m == kStpBit && abr == 0)
                {
                    m = kVisibleStpBlack;
                }
                palette[e] = m;
            }
            if (!semiTrans && s == 0)
            {
                q.drawZero = e == 0;
            }
            if (semiTrans && s != 0 && s != kStpBit && !(s & kStpBit))
            {
                q.allSemi = e == 0;
            }
        }
    }
    // Only blend mode 1 can blend a palette as a whole; in the other modes each colour's own bit
    // decides.
    if (abr != 1)
    {
        q.allSemi = false;
    }
}

// The set-up shared by both depths: palette, clip against the drawing area and mirroring.
template <s32 Entries, class Reader, class Read>
void DrawCompressedQuad(OT_Prim* quad, s32 width, s32 height, const void* data, bool semiTrans, Read read,
                        Reader (*makeReader)(std::span<const u8>))
{
    const auto* frame = static_cast<const DirectQuadData*>(data);
    // The size check also keeps the subtraction of the header further down from going below zero.
    if (!quad || !frame || !frame->mData || frame->mSize < kFrameHeaderBytes)
    {
        return;
    }
    const std::optional<RasterTarget> target = LockedTarget();
    if (!target)
    {
        return;
    }
    // Checked once there is something to draw into: the palette and blend tables assume it.
    RequirePixelLayout();

    CompressedQuad q;
    q.semiTrans = semiTrans;
    u16 palette[Entries];
    BuildPalette(*quad, *target, semiTrans, palette, q);
    // The palette lives in this call's frame, so q must not be kept beyond it.
    q.palette = palette;

    const OT_Vert& v0 = quad->field_14_verts[0];
    const OT_Vert& v2 = quad->field_14_verts[2];
    const DrawingArea area;
    const s64 x0 = v0.field_0_x0 / 16;
    const s64 y0 = v0.field_4_y0 / 16;
    q.width = width;
    q.height = height;
    q.clipLeft = x0 < area.left ? area.left - x0 : 0;
    q.clipTop = y0 < area.top ? area.top - y0 : 0;
    // The right edge is inclusive, hence the + 1: a quad at x = 600 with a width of 64 and an area
    // ending at 639 shows 40 columns.
    q.visW = std::min<s64>(width, area.right - x0 + 1);
    q.visH = std::min<s64>(height, area.bottom - y0 + 1);
    q.startX = x0;
    q.startY = y0;

    q.du = s64{v2.field_14_u0} - v0.field_14_u0;
    q.dv = s64{v2.field_18_v0} - v0.field_18_v0;
    // A mirrored quad is drawn from its right edge leftwards, so the two horizontal clips change
    // places. The decoder's test for an odd left clip sees the exchanged value.
    if (q.du <= 0)
    {
        q.du = -q.du;
        q.stepX = -1;
        q.startX += width;
        const s64 clipLeft = q.clipLeft;
        q.clipLeft = width - q.visW + 1;
        q.visW = width - clipLeft + 1;
    }
    // Drawing starts at y0 + height, one row below the quad, and the + 1 in both clips leaves that
    // row out. An unclipped height of 64 gives clipTop = 1 and visH = 65, so rows 1 to 64 land on
    // y0 + 63 up to y0.
    if (q.dv < 0)
    {
        q.dv = -q.dv;
        q.stepY = -1;
        q.startY += height;
        const s64 clipTop = q.clipTop;
        q.clipTop = height - q.visH + 1;
        q.visH = height - clipTop + 1;
    }

    const auto* bytes = static_cast<const u8*>(frame->mData);
    Reader reader = makeReader(std::span<const u8>(bytes + kFrameHeaderBytes, frame->mSize - kFrameHeaderBytes));
    if (!PSX_Render_PolyFT4_DrawCompressed(q, reader, read, *target, BoundsOf(area, *target)))
    {
        ReportTruncated(sFrameTruncatedReported, "compressed frame data ends before the frame");
    }
}

NibbleStream MakeNibbleStream(std::span<const u8> stream)
{
    return NibbleStream{stream.data(), stream.size()};
}

SixBitReader MakeSixBitReader(std::span<const u8> stream)
{
    return SixBitReader(stream);
}

void PSX_Render_PolyFT4_4bit_Impl(OT_Prim* quad, s32 width, s32 height, const void* data, bool semiTrans)
{
    // Through a lambda so that the reader is inlined into the decoder.
    DrawCompressedQuad<16>(
        quad, width, height, data, semiTrans,
        [](NibbleStream& stream, u32& code) { return PSX_Render_PolyFT4_ReadNibble(stream, code); }, MakeNibbleStream);
}

void PSX_Render_PolyFT4_8bit_Impl(OT_Prim* quad, s32 width, s32 height, const void* data, bool semiTrans)
{
    // The codes are six bits wide despite the name, so an index is at most 63 and 64 palette
    // entries are enough.
    DrawCompressedQuad<64>(
        quad, width, height, data, semiTrans,
        [](SixBitReader& reader, u32& code) { return PSX_Render_PolyFT4_Read6Bits(reader, code); }, MakeSixBitReader);
}

// Built byte by byte, so the data needs no alignment and the host's byte order does not matter: 01
// 00 00 80 gives 0x80000001.
u32 LoadMaskWord(const u8* bytes)
{
    return static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 | static_cast<u32>(bytes[2]) << 16 |
           static_cast<u32>(bytes[3]) << 24;
}

} // namespace

void PSX_Render_PolyFT4_4bit_517880(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    // A null quad takes the opaque path, which returns without drawing.
    if (quad && (quad->field_B_code & kCodeSemiTrans))
    {
        PSX_Render_PolyFT4_4bit_SemiTrans_50DF30(quad, width, height, data);
    }
    else
    {
        PSX_Render_PolyFT4_4bit_Opqaue_50CDB0(quad, width, height, data);
    }
}

void PSX_Render_PolyFT4_8bit_50CC70(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    if (quad && (quad->field_B_code & kCodeSemiTrans))
    {
        PSX_Render_PolyFT4_8bit_SemiTrans_501B00(quad, width, height, data);
    }
    else
    {
        PSX_Render_PolyFT4_8bit_Opaque_5006E0(quad, width, height, data);
    }
}

void PSX_Render_PolyFT4_4bit_Opqaue_50CDB0(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    PSX_Render_PolyFT4_4bit_Impl(quad, width, height, data, false);
}

void PSX_Render_PolyFT4_4bit_SemiTrans_50DF30(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    PSX_Render_PolyFT4_4bit_Impl(quad, width, height, data, true);
}

void PSX_Render_PolyFT4_8bit_Opaque_5006E0(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    PSX_Render_PolyFT4_8bit_Impl(quad, width, height, data, false);
}

void PSX_Render_PolyFT4_8bit_SemiTrans_501B00(OT_Prim* quad, s32 width, s32 height, const void* data)
{
    PSX_Render_PolyFT4_8bit_Impl(quad, width, height, data, true);
}

// Copies camera pixels unchanged wherever the mask has a bit set. It uses no palette and no
// blending, so it does not need the pixel layout check.
void PSX_Render_PolyFT4_16bit_517990(OT_Prim* quad, s32 width, s32 height, const void* mask, s32 srcX, s32 srcY)
{
    const auto* maskData = static_cast<const DirectQuadData*>(mask);
    if (!quad || !maskData || !maskData->mData)
    {
        return;
    }
    const std::optional<RasterTarget> target = LockedTarget();
    if (!target)
    {
        return;
    }

    const DrawingArea area;
    s64 x = quad->field_14_verts[0].field_0_x0 / 16;
    s64 y = quad->field_14_verts[0].field_4_y0 / 16;
    s64 w = width;
    s64 h = height;
    s64 sx = srcX;
    s64 sy = srcY;
    s64 shift = 0;
    s64 firstWord = 0;
    // Clipping on the left moves source and mask along with the destination. A block at x = -5
    // with the area starting at 0 loses 5 columns, reads 5 further right and drops the lowest 5
    // mask bits, so bit 0 still belongs to the first column copied.
    if (x < area.left)
    {
        shift = area.left - x;
        w -= shift;
        sx += shift;
        x = area.left;
    }
    // Kept from the console renderer: the last column and row of the drawing area are not copied.
    w = std::min(w, area.right - x);
    if (y < area.top)
    {
        const s64 t = area.top - y;
        h -= t;
        sy += t;
        // Each row has one 32-bit mask word, so rows cut off at the top skip as many words.
        firstWord = t;
        y = area.top;
    }
    h = std::min(h, area.bottom - y);
    if (w < 0 || h < 0)
    {
        return;
    }

    const auto* words = static_cast<const u8*>(maskData->mData);
    // An incomplete word at the end of the data is not counted, so a load always has its four
    // bytes.
    const s64 wordCount = maskData->mSize / 4;
    // A row's mask covers 32 pixels; further columns have no bits.
    const s64 columns = std::min<s64>(w, kMaskBits);
    for (s64 row = 0; row < h; ++row)
    {
        const s64 word = firstWord + row;
        if (word >= wordCount)
        {
            // Rows copied before the mask ran out stay in the target.
            ReportTruncated(sMaskTruncatedReported, "foreground mask ends before the block");
            return;
        }
        // A block that starts 32 or more pixels left of the area has no bits left to show.
        u32 bits = shift < kMaskBits ? LoadMaskWord(words + word * 4) >> shift : 0;
        u16* destination = target->Row(y + row);
        const u16* source = target->Row(sy + kCameraImageRows + row);
        if (!bits || !destination || !source)
        {
            continue;
        }
        for (s64 column = 0; column < columns; ++column, bits >>= 1)
        {
            const s64 dx = x + column;
            const s64 srcColumn = sx + column;
            // The block was clipped against the drawing area only, and the source column not at
            // all, so both columns are checked against the target for each pixel.
            if ((bits & 1) && dx >= 0 && dx < target->mWidth && srcColumn >= 0 && srcColumn < target->mWidth)
            {
                destination[dx] = source[srcColumn];
            }
        }
    }
}
