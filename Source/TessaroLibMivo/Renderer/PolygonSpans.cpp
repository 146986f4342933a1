/*
 * Fills polygons row by row between two edges that are stepped down the screen. Each working entry
 * point picks a flat, gouraud or textured row filler, and all of these hand a per-row drawing
 * function to SpanRows, which orders, clips and steps the edges. The edges, their slopes, the fill
 * colour, the texture mode and the blend mode are globals that must be set before the call.
 * SpanRows advances the edge globals in place, so a further call carries on from where the last
 * one stopped.
 */
#include "Renderer/PolygonSpans.hpp"

#include "Logging/Logging.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

PolygonTexelSource sPolygonTexelSource;

// These pointers are null until InstallPolygonSpanRoutines runs, which happens when the display
// type is set; calling through one earlier would crash.
PolygonSpanRoutine pPSX_EMU_51CCA0_BD3364 = nullptr;
PolygonSpanRoutine pPSX_EMU_51E140_BD328C = nullptr;
PolygonSpanRoutine pPSX_EMU_51D890_BD3360 = nullptr;
PolygonSpanRoutine pPSX_EMU_51C4C0_BD32D4 = nullptr;
PolygonSpanRoutine pPSX_EMU_51C6E0_BD32D0 = nullptr;
PolygonSpanRoutine pPSX_EMU_51D2B0_BD327C = nullptr;
PolygonSpanRoutine pPSX_EMU_51E890_BD326C = nullptr;
PolygonSpanRoutine pPSX_EMU_51DC90_BD3274 = nullptr;
PolygonSpanRoutine pPSX_EMU_51C590_BD3354 = nullptr;
PolygonSpanRoutine pPSX_EMU_51C8D0_BD335C = nullptr;

void InstallPolygonSpanRoutines()
{
    pPSX_EMU_51CCA0_BD3364 = PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0;
    pPSX_EMU_51E140_BD328C = PSX_EMU_Render_Polys_Textured_NoBlending_Opaque_51E140;
    pPSX_EMU_51D890_BD3360 = PSX_EMU_Render_Polys_Textured_Unknown_Opqaue_51D890;
    pPSX_EMU_51C4C0_BD32D4 = PSX_EMU_Render_Polys_FShaded_NoTexture_Opqaue_51C4C0;
    pPSX_EMU_51C6E0_BD32D0 = PSX_EMU_Render_Polys_GShaded_NoTexture_Opqaue_51C6E0;
    pPSX_EMU_51D2B0_BD327C = PSX_EMU_Render_Polys_Textured_Blending_SemiTrans_51D2B0;
    pPSX_EMU_51E890_BD326C = PSX_EMU_Render_Polys_Textured_NoBlending_SemiTrans_51E890;
    pPSX_EMU_51DC90_BD3274 = PSX_EMU_Render_Polys_Textured_Unknown_SemiTrans_51DC90;
    pPSX_EMU_51C590_BD3354 = PSX_EMU_Render_Polys_FShaded_NoTexture_SemiTrans_51C590;
    pPSX_EMU_51C8D0_BD335C = PSX_EMU_Render_Polys_GShaded_NoTexture_SemiTrans_51C8D0;
}

namespace {

// The palette conversion moves a colour's top bit here, between the green and blue fields.
constexpr u16 kSemiTransBit = 0x20;

// Edge values may run past 32 bits on extreme polygons. Signed overflow is undefined in C++, so
// the sum is made unsigned, where it wraps.
s32 WrapAdd(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

s32 WrapSub(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

s32 WrapMul(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) * static_cast<u32>(b));
}

// Blending through the active mode's tables, chosen once per call.
struct Blender
{
    // The mask keeps the index within the four tables. Since the reference is bound when the
    // object is made, a later change of the global mode does not reach an existing Blender.
    const SemiTransTables& tables = sPsx_abr_lut_C215E0[sTexture_page_abr_BD0F18 & 3];

    // The foreground channels index the tables directly and must lie in 0 to 31. The entries are
    // already shifted, so or-ing them gives the pixel, with bit 5 clear.
    u16 operator()(u32 fr, u32 fg, u32 fb, u16 b) const
    {
        return static_cast<u16>(tables.mRed[fr][(b >> 11) & 31] | tables.mGreen[fg][(b >> 6) & 31] |
                                tables.mBlue[fb][b & 31]);
    }

    u16 operator()(u16 f, u16 b) const { return (*this)((f >> 11) & 31, (f >> 6) & 31, f & 31, b); }
};

// The modulation rows, chosen once per polygon; false when none were chosen yet.
struct Modulator
{
    // The row pointers are copied when the object is made. Each points to 32 entries for one
    // modulation strength, indexed by the texel's channel.
    const u16* r = r_lut_dword_BD3308;
    const u16* g = g_lut_dword_BD32D8;
    const u16* b = b_lut_dword_BD3348;

    bool Valid() const { return r && g && b; }
    // The semi-transparency bit of c is lost here, so it has to be tested on the texel before
    // modulation.
    u16 operator()(u16 c) const
    {
        return static_cast<u16>(r[(c >> 11) & 31] | g[(c >> 6) & 31] | b[c & 31]);
    }
};

// Tells SpanRows which edge values to step besides x: none for Flat, the colour for Gouraud, u and
// v for Textured.
enum class Family
{
    Flat,
    Gouraud,
    Textured,
};

// The visible columns of one row: the span [xl, xr) limited to the render target, and how many
// pixels were cut off on the left.
struct RowSpan
{
    // Points to column 0 of the row, not to the span, so it is indexed with x itself. The
    // unclipped xl and xr are kept beside start and stop because gradients must be measured over
    // the whole span; otherwise shading would shift as a polygon crosses the screen edge.
    u16* row;
    s32 xl;
    s32 xr;
    s32 start;
    s32 stop;
};

// The row loop shared by every family: orders the edges, draws the rows that have a width and
// steps the edges whatever was drawn. Columns are kept inside the render target even when the
// edges are not.
template <Family F, class DrawRow>
void SpanRows(u16* firstRow, s32 rowCount, DrawRow&& drawRow)
{
    // The pitch is in bytes and a pixel takes two, so a pitch below twice the width would let rows
    // overlap. Only columns are clipped below: the caller must keep firstRow and rowCount inside
    // the target's height.
    const Bitmap* target = spBitmap_C2D038;
    if (!firstRow || !target || target->mWidth <= 0 || target->mPitch < target->mWidth * 2)
    {
        return;
    }
    const s32 width = target->mWidth;
    const std::ptrdiff_t pitch = target->mPitch / 2;

    // Ordering swaps these pointers and not the edges themselves. The stepping below goes by the
    // globals' own names, so each edge stays paired with its slope even after the two have
    // crossed.
    Render_Unknown* first = &left_side_BD3320;
    Render_Unknown* second = &right_side_BD32A0;
    for (s32 i = 0; i < rowCount; ++i)
    {
        if (first->field_0_x > second->field_0_x)
        {
            std::swap(first, second);
        }
        // Edge x has 16 fraction bits and the shift rounds down: 0x28000, or 2.5, gives column 2.
        // The right column is not drawn, so edges that fall in the same column draw nothing.
        const s32 xl = first->field_0_x >> 16;
        const s32 xr = second->field_0_x >> 16;
        if (xr - xl > 0)
        {
            // With xl -3, xr 5 and a width of 640, columns 0 to 4 are drawn and the fillers skip 3
            // steps.
            const s32 start = std::max(xl, 0);
            const s32 stop = std::min(xr, width);
            if (stop > start)
            {
                drawRow(RowSpan{firstRow + i * pitch, xl, xr, start, stop}, *first, *second);
            }
        }

        // The edges move after the row is drawn, so the first row uses the values as the caller
        // set them.
        left_side_BD3320.field_0_x = WrapAdd(left_side_BD3320.field_0_x, slope_1_BD3200.field_0_x);
        right_side_BD32A0.field_0_x = WrapAdd(right_side_BD32A0.field_0_x, slope_2_BD32E0.field_0_x);
        if constexpr (F == Family::Gouraud)
        {
            left_side_BD3320.field_1C_r = WrapAdd(left_side_BD3320.field_1C_r, slope_1_BD3200.field_1C_r);
            left_side_BD3320.field_20_g = WrapAdd(left_side_BD3320.field_20_g, slope_1_BD3200.field_20_g);
            left_side_BD3320.field_24_b = WrapAdd(left_side_BD3320.field_24_b, slope_1_BD3200.field_24_b);
            right_side_BD32A0.field_1C_r = WrapAdd(right_side_BD32A0.field_1C_r, slope_2_BD32E0.field_1C_r);
            right_side_BD32A0.field_20_g = WrapAdd(right_side_BD32A0.field_20_g, slope_2_BD32E0.field_20_g);
            right_side_BD32A0.field_24_b = WrapAdd(right_side_BD32A0.field_24_b, slope_2_BD32E0.field_24_b);
        }
        if constexpr (F == Family::Textured)
        {
            left_side_BD3320.field_14_u = WrapAdd(left_side_BD3320.field_14_u, slope_1_BD3200.field_14_u);
            left_side_BD3320.field_18_v = WrapAdd(left_side_BD3320.field_18_v, slope_1_BD3200.field_18_v);
            right_side_BD32A0.field_14_u = WrapAdd(right_side_BD32A0.field_14_u, slope_2_BD32E0.field_14_u);
            right_side_BD32A0.field_18_v = WrapAdd(right_side_BD32A0.field_18_v, slope_2_BD32E0.field_18_v);
        }
    }
}

template <bool SemiTrans>
void FlatRows(u16* firstRow, s32 rowCount)
{
    // The colour is read once, so every pixel of the call gets the same one. In the
    // semi-transparent case it is still blended with each pixel already there.
    const u16 colour = sPoly_fill_colour_BD3350;
    const Blender blend;
    SpanRows<Family::Flat>(firstRow, rowCount, [&](const RowSpan& span, const Render_Unknown&, const Render_Unknown&) {
        if constexpr (SemiTrans)
        {
            for (s32 x = span.start; x < span.stop; ++x)
            {
                span.row[x] = blend(colour, span.row[x]);
            }
        }
        else
        {
            std::fill(span.row + span.start, span.row + span.stop, colour);
        }
    });
}

template <bool SemiTrans>
void GouraudRows(u16* firstRow, s32 rowCount)
{
    const Blender blend;
    SpanRows<Family::Gouraud>(firstRow, rowCount, [&](const RowSpan& span, const Render_Unknown& first,
                                                      const Render_Unknown& second) {
        // The reciprocal is taken for the full span plus one, so a span from column 10 to 20 asks
        // for 11. The scaled differences are the colour steps added per column.
        const s32 k = PolygonReciprocal(span.xr - span.xl + 1);
        const s32 dr = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_1C_r, first.field_1C_r), k);
        const s32 dg = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_20_g, first.field_20_g), k);
        const s32 db = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_24_b, first.field_24_b), k);
        // Columns cut off on the left still count: the colour starts as if they had been drawn, so
        // clipping does not change the shade of the visible ones.
        const s32 skipped = span.start - span.xl;
        s32 r = WrapAdd(first.field_1C_r, WrapMul(dr, skipped));
        s32 g = WrapAdd(first.field_20_g, WrapMul(dg, skipped));
        s32 b = WrapAdd(first.field_24_b, WrapMul(db, skipped));
        for (s32 x = span.start; x < span.stop; ++x)
        {
            if constexpr (SemiTrans)
            {
                span.row[x] = blend((r >> 16) & 31, (g >> 16) & 31, (b >> 16) & 31, span.row[x]);
            }
            else
            {
                // The channels have 16 fraction bits. Shifting by 5 and 10 brings the whole parts
                // of red and green straight to bits 11 and 6, and the masks drop the fractions.
                // Red 31, held as 0x1F0000, becomes 0xF800.
                span.row[x] = static_cast<u16>(((b >> 16) & 31) | ((g >> 10) & 0x7C0) | ((r >> 5) & 0xF800));
            }
            r = WrapAdd(r, dr);
            g = WrapAdd(g, dg);
            b = WrapAdd(b, db);
        }
    });
}

// The texture coordinates have 10 fraction bits. The page row wraps at 256; the column runs on
// into the neighbouring video memory and wraps at its edge.
const u16* TextureLine(const PolygonTexelSource& source, s32 v)
{
    // Both masks also wrap negative values, and the outer one needs the video memory height to be
    // a power of two. With a page at row 256, a v of 300 wraps to 44 and reads row 300.
    const s32 row = (source.mPageY + ((v >> 10) & 255)) & (kPolygonVramHeight - 1);
    return source.mVram + row * source.mPitch;
}

// One texel of the page row line at texture column u.
template <s32 Mode>
u16 FetchTexel(const PolygonTexelSource& source, const u16* clutRow, const u16* line, s32 u)
{
    // The shift rounds down for negative u too, and the column mask then wraps it to the far edge
    // of video memory.
    const s32 column = u >> 10;
    constexpr s32 kColumnMask = kPolygonVramWidth - 1;
    if constexpr (Mode == 0)
    {
        // Four texels per pixel, the even ones in the low nibbles.
        const u16 pixel = line[(source.mPageX + (column >> 2)) & kColumnMask];
        // Column 6 reads the second pixel of the page and shifts by 8, taking the third nibble.
        // The index then selects a colour to the right of the palette's start.
        const s32 index = (pixel >> ((column & 3) * 4)) & 15;
        return clutRow[(source.mClutX + index) & kColumnMask];
    }
    else if constexpr (Mode == 1)
    {
        const u16 pixel = line[(source.mPageX + (column >> 1)) & kColumnMask];
        // The even column is in the low byte and the odd one in the high byte: column 5 reads the
        // third pixel, bits 8 to 15.
        const s32 index = (pixel >> ((column & 1) * 8)) & 255;
        return clutRow[(source.mClutX + index) & kColumnMask];
    }
    else
    {
        return line[(source.mPageX + column) & kColumnMask];
    }
}

// Mode, modulation and transparency are template parameters, so their tests are settled at compile
// time and not repeated per texel.
template <s32 Mode, bool Modulated, bool SemiTrans>
void TexturedRowsInMode(u16* firstRow, s32 rowCount)
{
    const PolygonTexelSource source = sPolygonTexelSource;
    const Modulator modulate;
    // This returns before SpanRows, so the edges are left unstepped as well.
    if (!source.mVram || (Modulated && !modulate.Valid()))
    {
        return;
    }
    const u16* clutRow = source.mVram + (source.mClutY & (kPolygonVramHeight - 1)) * source.mPitch;
    const Blender blend;
    // A page word with bit 15 set makes no 16-bit texel transparent.
    const bool drawZero = Mode == 2 && sActiveTPage_578318 < 0;

    // Writes one texel over the pixel. Colour 0 is a hole that keeps what is behind it; drawZero
    // lifts this for opaque drawing only.
    const auto shade = [&](u16 colour, u16& pixel) {
        if constexpr (SemiTrans)
        {
            if (colour == 0)
            {
                return;
            }
            if constexpr (Modulated)
            {
                const u16 m = modulate(colour);
                // The texel's own bit decides between blending and plain writing, and it is the
                // modulated colour that is blended.
                pixel = (colour & kSemiTransBit) ? blend(m, pixel) : m;
            }
            else if constexpr (Mode == 1)
            {
                pixel = (colour & kSemiTransBit) ? blend(colour, pixel) : colour;
            }
            else
            {
                // Unmodulated 4-bit and 16-bit texels are all blended, whatever their bit 5 holds.
                pixel = blend(colour, pixel);
            }
        }
        else
        {
            if (colour == 0 && !drawZero)
            {
                return;
            }
            if constexpr (Modulated)
            {
                pixel = modulate(colour);
            }
            else
            {
                pixel = colour;
            }
        }
    };

    SpanRows<Family::Textured>(firstRow, rowCount, [&](const RowSpan& span, const Render_Unknown& first,
                                                       const Render_Unknown& second) {
        // Dividing by one less than the width makes the last column land on the second edge's
        // coordinate: over columns 10 to 19, a u difference of 9 texels gives exactly 1024, one
        // texel per column. The floor of 1 avoids a division by zero for a single-column span.
        const s32 d = std::max(span.xr - span.xl - 1, 1);
        const s32 du = WrapSub(second.field_14_u, first.field_14_u) / d;
        const s32 dv = WrapSub(second.field_18_v, first.field_18_v) / d;
        const s32 skipped = span.start - span.xl;
        s32 u = WrapAdd(first.field_14_u, WrapMul(du, skipped));
        s32 v = WrapAdd(first.field_18_v, WrapMul(dv, skipped));
        if (dv == 0)
        {
            // A span along a texture row reads one row throughout.
            const u16* line = TextureLine(source, v);
            for (s32 x = span.start; x < span.stop; ++x)
            {
                shade(FetchTexel<Mode>(source, clutRow, line, u), span.row[x]);
                u = WrapAdd(u, du);
            }
            return;
        }
        // Here v changes along the span, so the texture row is looked up again for each column.
        for (s32 x = span.start; x < span.stop; ++x)
        {
            shade(FetchTexel<Mode>(source, clutRow, TextureLine(source, v), u), span.row[x]);
            u = WrapAdd(u, du);
            v = WrapAdd(v, dv);
        }
    });
}

template <bool Modulated, bool SemiTrans>
void TexturedRows(u16* firstRow, s32 rowCount)
{
    // A value other than 0 or 1 is read as 16-bit texels without a palette.
    switch (sTexture_mode_BD0F14)
    {
        case 0:
            TexturedRowsInMode<0, Modulated, SemiTrans>(firstRow, rowCount);
            break;
        case 1:
            TexturedRowsInMode<1, Modulated, SemiTrans>(firstRow, rowCount);
            break;
        default:
            TexturedRowsInMode<2, Modulated, SemiTrans>(firstRow, rowCount);
            break;
    }
}

} // namespace

void PSX_EMU_Render_Polys_FShaded_NoTexture_Opqaue_51C4C0(u16* firstRow, s32 rowCount)
{
    FlatRows<false>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_FShaded_NoTexture_SemiTrans_51C590(u16* firstRow, s32 rowCount)
{
    FlatRows<true>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_GShaded_NoTexture_Opqaue_51C6E0(u16* firstRow, s32 rowCount)
{
    GouraudRows<false>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_GShaded_NoTexture_SemiTrans_51C8D0(u16* firstRow, s32 rowCount)
{
    GouraudRows<true>(firstRow, rowCount);
}

// Despite the name, the texels are written without modulation, so this works with no modulation
// rows chosen.
void PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0(u16* firstRow, s32 rowCount)
{
    TexturedRows<false, false>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_Textured_Blending_SemiTrans_51D2B0(u16* firstRow, s32 rowCount)
{
    TexturedRows<false, true>(firstRow, rowCount);
}

// Despite the name, this is the modulated variant: nothing is drawn until all three modulation
// rows are chosen.
void PSX_EMU_Render_Polys_Textured_NoBlending_Opaque_51E140(u16* firstRow, s32 rowCount)
{
    TexturedRows<true, false>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_Textured_NoBlending_SemiTrans_51E890(u16* firstRow, s32 rowCount)
{
    TexturedRows<true, true>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_Textured_Unknown_Opqaue_51D890(u16* /*firstRow*/, s32 /*rowCount*/)
{
    NOT_IMPLEMENTED();
}

void PSX_EMU_Render_Polys_Textured_Unknown_SemiTrans_51DC90(u16* /*firstRow*/, s32 /*rowCount*/)
{
    NOT_IMPLEMENTED();
}
