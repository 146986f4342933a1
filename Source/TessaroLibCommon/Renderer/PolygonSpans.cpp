#include "Renderer/PolygonSpans.hpp"

#include "Logging/Logging.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

PolygonTexelSource sPolygonTexelSource;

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

constexpr u16 kSemiTransBit = 0x20;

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
    const SemiTransTables& tables = sPsx_abr_lut_C215E0[sTexture_page_abr_BD0F18 & 3];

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
    const u16* r = r_lut_dword_BD3308;
    const u16* g = g_lut_dword_BD32D8;
    const u16* b = b_lut_dword_BD3348;

    bool Valid() const { return r && g && b; }
    u16 operator()(u16 c) const
    {
        return static_cast<u16>(r[(c >> 11) & 31] | g[(c >> 6) & 31] | b[c & 31]);
    }
};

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
    const Bitmap* target = spBitmap_C2D038;
    if (!firstRow || !target || target->mWidth <= 0 || target->mPitch < target->mWidth * 2)
    {
        return;
    }
    const s32 width = target->mWidth;
    const std::ptrdiff_t pitch = target->mPitch / 2;

    // The edges are stepped in copies held apart from the pixels, and stored back at the end.
    Render_Unknown left = left_side_BD3320;
    Render_Unknown right = right_side_BD32A0;
    const Render_Unknown leftSlope = slope_1_BD3200;
    const Render_Unknown rightSlope = slope_2_BD32E0;
    Render_Unknown* first = &left;
    Render_Unknown* second = &right;
    for (s32 i = 0; i < rowCount; ++i)
    {
        if (first->field_0_x > second->field_0_x)
        {
            std::swap(first, second);
        }
        const s32 xl = first->field_0_x >> 16;
        const s32 xr = second->field_0_x >> 16;
        if (xr - xl > 0)
        {
            const s32 start = std::max(xl, 0);
            const s32 stop = std::min(xr, width);
            if (stop > start)
            {
                drawRow(RowSpan{firstRow + i * pitch, xl, xr, start, stop}, *first, *second);
            }
        }

        left.field_0_x = WrapAdd(left.field_0_x, leftSlope.field_0_x);
        right.field_0_x = WrapAdd(right.field_0_x, rightSlope.field_0_x);
        if constexpr (F == Family::Gouraud)
        {
            left.field_1C_r = WrapAdd(left.field_1C_r, leftSlope.field_1C_r);
            left.field_20_g = WrapAdd(left.field_20_g, leftSlope.field_20_g);
            left.field_24_b = WrapAdd(left.field_24_b, leftSlope.field_24_b);
            right.field_1C_r = WrapAdd(right.field_1C_r, rightSlope.field_1C_r);
            right.field_20_g = WrapAdd(right.field_20_g, rightSlope.field_20_g);
            right.field_24_b = WrapAdd(right.field_24_b, rightSlope.field_24_b);
        }
        if constexpr (F == Family::Textured)
        {
            left.field_14_u = WrapAdd(left.field_14_u, leftSlope.field_14_u);
            left.field_18_v = WrapAdd(left.field_18_v, leftSlope.field_18_v);
            right.field_14_u = WrapAdd(right.field_14_u, rightSlope.field_14_u);
            right.field_18_v = WrapAdd(right.field_18_v, rightSlope.field_18_v);
        }
    }
    left_side_BD3320 = left;
    right_side_BD32A0 = right;
}

template <bool SemiTrans>
void FlatRows(u16* firstRow, s32 rowCount)
{
    const u16 colour = sPoly_fill_colour_BD3350;
    if constexpr (SemiTrans)
    {
        const bool grouped = ColourTablesFollowTheirFormulas() && PixelGroups::WithRows([&](auto rows) {
            PixelGroups::WithMode(sTexture_page_abr_BD0F18, [&](auto mode) {
                SpanRows<Family::Flat>(firstRow, rowCount, [&](const RowSpan& span, const Render_Unknown&,
                                                               const Render_Unknown&) {
                    decltype(rows)::template BlendColourOver<decltype(mode)::value>(
                        span.row + span.start, span.stop - span.start, colour, 0xFFFF);
                });
            });
        });
        if (grouped)
        {
            return;
        }
    }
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
        const s32 k = PolygonReciprocal(span.xr - span.xl + 1);
        const s32 dr = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_1C_r, first.field_1C_r), k);
        const s32 dg = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_20_g, first.field_20_g), k);
        const s32 db = PSX_poly_helper_fixed_point_scale_517FA0(WrapSub(second.field_24_b, first.field_24_b), k);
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
    const s32 row = (source.mPageY + ((v >> 10) & 255)) & (kPolygonVramHeight - 1);
    return source.mVram + row * source.mPitch;
}

// One texel of the page row line at texture column u.
template <s32 Mode>
u16 FetchTexel(const PolygonTexelSource& source, const u16* clutRow, const u16* line, s32 u)
{
    const s32 column = u >> 10;
    constexpr s32 kColumnMask = kPolygonVramWidth - 1;
    if constexpr (Mode == 0)
    {
        // Four texels per pixel, the even ones in the low nibbles.
        const u16 pixel = line[(source.mPageX + (column >> 2)) & kColumnMask];
        const s32 index = (pixel >> ((column & 3) * 4)) & 15;
        return clutRow[(source.mClutX + index) & kColumnMask];
    }
    else if constexpr (Mode == 1)
    {
        const u16 pixel = line[(source.mPageX + (column >> 1)) & kColumnMask];
        const s32 index = (pixel >> ((column & 1) * 8)) & 255;
        return clutRow[(source.mClutX + index) & kColumnMask];
    }
    else
    {
        return line[(source.mPageX + column) & kColumnMask];
    }
}

// The colour component / 8 whose modulation row of table the pointer is, or -1 for any other
// pointer.
s32 ModulationRowIndex(const u16* row, const u16 (&table)[32][32])
{
    const auto first = reinterpret_cast<std::uintptr_t>(&table[0][0]);
    const auto at = reinterpret_cast<std::uintptr_t>(row);
    constexpr std::uintptr_t kRowBytes = sizeof(table[0]);
    if (at < first || (at - first) % kRowBytes != 0 || (at - first) / kRowBytes >= 32)
    {
        return -1;
    }
    return static_cast<s32>((at - first) / kRowBytes);
}

// The values a coordinate takes over count pixels from start in steps of step, as the first and
// last value of an unbroken run; false when the 32-bit stepping would wrap on the way.
bool CoordinateRun(s32 start, s32 step, s32 count, s64& low, s64& high)
{
    const s64 last = s64{start} + s64{step} * (count - 1);
    if (last < std::numeric_limits<s32>::min() || last > std::numeric_limits<s32>::max())
    {
        return false;
    }
    low = std::min<s64>(start, last);
    high = std::max<s64>(start, last);
    return true;
}

// Whether any texel or palette read of a span could reach the span's own pixels (video memory
// drawing into itself): the pixels are then drawn one by one, each seeing the pixels written
// before it. Conservative: a span it cannot clear is taken as one that could.
template <s32 Mode>
bool SpanMayReadItsPixels(const PolygonTexelSource& source, const u16* pixels, s32 count, s32 u, s32 du, s32 v,
                          s32 dv)
{
    const auto base = reinterpret_cast<std::uintptr_t>(source.mVram);
    const auto first = reinterpret_cast<std::uintptr_t>(pixels);
    const auto pitch = static_cast<std::uintptr_t>(source.mPitch);
    const std::uintptr_t end = base + pitch * kPolygonVramHeight * sizeof(u16);
    if (first + static_cast<std::uintptr_t>(count) * sizeof(u16) <= base || first >= end)
    {
        return false;
    }
    if (first < base || (first - base) % sizeof(u16) != 0 || pitch == 0)
    {
        return true;
    }
    const std::uintptr_t offset = (first - base) / sizeof(u16);
    const s32 row = static_cast<s32>(offset / pitch);
    const s32 column = static_cast<s32>(offset % pitch);
    if (column + static_cast<std::uintptr_t>(count) > pitch)
    {
        return true;
    }
    // Reads address columns 0-1023 of a row only.
    const s32 columns = std::min(column + count, kPolygonVramWidth) - column;
    if (columns <= 0)
    {
        return false;
    }

    constexpr s32 kPaletteSize = Mode == 0 ? 16 : 256;
    if (Mode != 2 && row == (source.mClutY & (kPolygonVramHeight - 1)) &&
        PixelGroups::RingRangesMeet(source.mClutX & (kPolygonVramWidth - 1), kPaletteSize, column, columns,
                                    kPolygonVramWidth))
    {
        return true;
    }

    // The page rows the texels come from: (v >> 10) & 255 from the page's first row.
    const s32 pageRow = (row - source.mPageY) & (kPolygonVramHeight - 1);
    if (pageRow >= 256)
    {
        return false;
    }
    s64 low = 0;
    s64 high = 0;
    if (dv != 0)
    {
        if (CoordinateRun(v, dv, count, low, high) &&
            !PixelGroups::RingRangesMeet(static_cast<s32>((low >> 10) & 255), static_cast<s32>((high >> 10) - (low >> 10) + 1),
                                         pageRow, 1, 256))
        {
            return false;
        }
    }
    else if (((v >> 10) & 255) != pageRow)
    {
        return false;
    }

    // The columns of the words holding the texels.
    if (!CoordinateRun(u, du, count, low, high))
    {
        return true;
    }
    constexpr s32 kShift = Mode == 0 ? 2 : Mode == 1 ? 1 : 0;
    const s64 firstWord = source.mPageX + ((low >> 10) >> kShift);
    const s64 lastWord = source.mPageX + ((high >> 10) >> kShift);
    const s64 words = lastWord - firstWord + 1;
    return PixelGroups::RingRangesMeet(static_cast<s32>(firstWord & (kPolygonVramWidth - 1)),
                                       static_cast<s32>(std::min<s64>(words, kPolygonVramWidth)), column, columns,
                                       kPolygonVramWidth);
}

// Whether the texel or palette reads of any span of a call could reach the call's rows at all; when
// not, no span needs SpanMayReadItsPixels. Conservative like it.
template <s32 Mode>
bool CallMayReadItsRows(const PolygonTexelSource& source, const u16* firstRow, s32 rowCount)
{
    const Bitmap* target = spBitmap_C2D038;
    if (!target || rowCount <= 0)
    {
        return false;
    }
    const auto base = reinterpret_cast<std::uintptr_t>(source.mVram);
    const auto first = reinterpret_cast<std::uintptr_t>(firstRow);
    const auto pitch = static_cast<std::uintptr_t>(source.mPitch);
    const std::uintptr_t rowBytes = pitch * sizeof(u16);
    const std::uintptr_t end = base + rowBytes * kPolygonVramHeight;
    const std::uintptr_t last = first + static_cast<std::uintptr_t>(rowCount) * static_cast<std::uintptr_t>(target->mPitch);
    if (last <= base || first >= end)
    {
        return false;
    }
    if (first < base || static_cast<std::uintptr_t>(target->mPitch) != rowBytes || (first - base) % rowBytes != 0)
    {
        return true;
    }
    const s32 row = static_cast<s32>((first - base) / rowBytes);
    const s32 rows = std::min(rowCount, kPolygonVramHeight);
    if (Mode != 2 && PixelGroups::RingRangesMeet(source.mClutY & (kPolygonVramHeight - 1), 1, row, rows, kPolygonVramHeight))
    {
        return true;
    }
    return PixelGroups::RingRangesMeet(source.mPageY & (kPolygonVramHeight - 1), 256, row, rows, kPolygonVramHeight);
}

// The per-pixel steps of a row: the two divisions, kept for the next row with the same operands
// (the rows of a polygon whose edges keep their texture distance).
struct TextureSteps
{
    s32 mD = 0;
    s32 mUDistance = 0;
    s32 mVDistance = 0;
    s32 mDu = 0;
    s32 mDv = 0;

    void Update(s32 d, s32 uDistance, s32 vDistance)
    {
        if (d != mD || uDistance != mUDistance || vDistance != mVDistance)
        {
            mD = d;
            mUDistance = uDistance;
            mVDistance = vDistance;
            mDu = uDistance / d;
            mDv = vDistance / d;
        }
    }
};

// Shade is the group shading of the variant and GroupRows the width it is worked in, or both void
// when every pixel goes through the tables.
template <s32 Mode, bool Modulated, bool SemiTrans, class GroupRows, class Shade>
void TexturedRowsWith(u16* firstRow, s32 rowCount, const PolygonTexelSource& source, const Modulator& modulate,
                      bool drawZero, const Shade* groupShade)
{
    const u16* clutRow = source.mVram + (source.mClutY & (kPolygonVramHeight - 1)) * source.mPitch;
    const Blender blend;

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
                pixel = (colour & kSemiTransBit) ? blend(m, pixel) : m;
            }
            else if constexpr (Mode == 1)
            {
                pixel = (colour & kSemiTransBit) ? blend(colour, pixel) : colour;
            }
            else
            {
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

    const bool checkSpans = groupShade && CallMayReadItsRows<Mode>(source, firstRow, rowCount);
    // The first row computes both steps (d is at least 1).
    TextureSteps steps{0, 0, 0, 0, 0};
    SpanRows<Family::Textured>(firstRow, rowCount, [&](const RowSpan& span, const Render_Unknown& first,
                                                       const Render_Unknown& second) {
        const s32 d = std::max(span.xr - span.xl - 1, 1);
        steps.Update(d, WrapSub(second.field_14_u, first.field_14_u), WrapSub(second.field_18_v, first.field_18_v));
        const s32 du = steps.mDu;
        const s32 dv = steps.mDv;
        const s32 skipped = span.start - span.xl;
        s32 u = WrapAdd(first.field_14_u, WrapMul(du, skipped));
        s32 v = WrapAdd(first.field_18_v, WrapMul(dv, skipped));
        u16* const pixels = span.row + span.start;
        const s32 count = span.stop - span.start;

        if constexpr (!std::is_void_v<Shade>)
        {
            if (groupShade && !(checkSpans && SpanMayReadItsPixels<Mode>(source, pixels, count, u, du, v, dv)))
            {
                if (dv == 0)
                {
                    const u16* line = TextureLine(source, v);
                    if constexpr (Mode == 2)
                    {
                        // One texel per pixel along a texture row: the texels lie side by side.
                        const s32 column = (source.mPageX + (u >> 10)) & (kPolygonVramWidth - 1);
                        s64 low = 0;
                        s64 high = 0;
                        if (du == 1 << 10 && column + count <= kPolygonVramWidth && CoordinateRun(u, du, count, low, high))
                        {
                            GroupRows::ShadeRow(pixels, line + column, count, *groupShade);
                            return;
                        }
                    }
                    GroupRows::ShadeRowFetched(pixels, count, [&] {
                        const u16 texel = FetchTexel<Mode>(source, clutRow, line, u);
                        u = WrapAdd(u, du);
                        return texel;
                    }, *groupShade);
                    return;
                }
                GroupRows::ShadeRowFetched(pixels, count, [&] {
                    const u16 texel = FetchTexel<Mode>(source, clutRow, TextureLine(source, v), u);
                    u = WrapAdd(u, du);
                    v = WrapAdd(v, dv);
                    return texel;
                }, *groupShade);
                return;
            }
        }

        if (dv == 0)
        {
            // A span along a texture row reads one row throughout.
            const u16* line = TextureLine(source, v);
            for (s32 i = 0; i < count; ++i)
            {
                shade(FetchTexel<Mode>(source, clutRow, line, u), pixels[i]);
                u = WrapAdd(u, du);
            }
            return;
        }
        for (s32 i = 0; i < count; ++i)
        {
            shade(FetchTexel<Mode>(source, clutRow, TextureLine(source, v), u), pixels[i]);
            u = WrapAdd(u, du);
            v = WrapAdd(v, dv);
        }
    });
}

template <s32 Mode, bool Modulated, bool SemiTrans>
void TexturedRowsInMode(u16* firstRow, s32 rowCount)
{
    const PolygonTexelSource source = sPolygonTexelSource;
    const Modulator modulate;
    if (!source.mVram || (Modulated && !modulate.Valid()))
    {
        return;
    }
    // A page word with bit 15 set makes no 16-bit texel transparent.
    const bool drawZero = Mode == 2 && sActiveTPage_578318 < 0;

    // Groups of pixels compute what the tables hold, so they need tables that hold their formulas
    // and modulation rows that are rows of those tables.
    bool grouped = !(Modulated || SemiTrans) || ColourTablesFollowTheirFormulas();
    s32 redK = 16;
    s32 greenK = 16;
    s32 blueK = 16;
    if constexpr (Modulated)
    {
        redK = ModulationRowIndex(modulate.r, stru_C146C0.mRed);
        greenK = ModulationRowIndex(modulate.g, stru_C146C0.mGreen);
        blueK = ModulationRowIndex(modulate.b, stru_C146C0.mBlue);
        grouped = grouped && redK >= 0 && greenK >= 0 && blueK >= 0;
    }
    using PixelGroups::Blending;
    grouped = grouped && PixelGroups::WithRows([&](auto rows) {
        const auto draw = [&](const auto& groupShade) {
            TexturedRowsWith<Mode, Modulated, SemiTrans, decltype(rows)>(firstRow, rowCount, source, modulate, drawZero,
                                                                         &groupShade);
        };
        if constexpr (!SemiTrans)
        {
            if (drawZero)
            {
                PixelGroups::WithShading<Modulated, Blending::eNone, true>(0, redK, greenK, blueK, draw);
            }
            else
            {
                PixelGroups::WithShading<Modulated, Blending::eNone, false>(0, redK, greenK, blueK, draw);
            }
        }
        else
        {
            // Modulated texels, and raw ones of 8-bit pages, blend by their own semi-transparency bit.
            constexpr Blending kBlending = (Modulated || Mode == 1) ? Blending::eWhenStp : Blending::eAlways;
            PixelGroups::WithShading<Modulated, kBlending, false>(sTexture_page_abr_BD0F18, redK, greenK, blueK, draw);
        }
    });
    if (!grouped)
    {
        TexturedRowsWith<Mode, Modulated, SemiTrans, void, void>(firstRow, rowCount, source, modulate, drawZero,
                                                                 nullptr);
    }
}

template <bool Modulated, bool SemiTrans>
void TexturedRows(u16* firstRow, s32 rowCount)
{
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

void PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0(u16* firstRow, s32 rowCount)
{
    TexturedRows<false, false>(firstRow, rowCount);
}

void PSX_EMU_Render_Polys_Textured_Blending_SemiTrans_51D2B0(u16* firstRow, s32 rowCount)
{
    TexturedRows<false, true>(firstRow, rowCount);
}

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
