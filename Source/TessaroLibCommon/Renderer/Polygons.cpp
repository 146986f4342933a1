/*
 * Turns console polygon primitives into one shared internal polygon and scan-converts it. A
 * primitive is read into a SourcePolygon, then written in sixteenths of a pixel to the polygon
 * off_578330 points at. Drawing adds the offsets, clips, picks an edge set-up and a span routine
 * by primitive code, and walks both outlines down from the top vertex. Set-up and span routines
 * hand each other their values through the shared side, slope, texture and colour variables, so
 * one polygon must be finished before the next begins. Quads that bring their own pixels are drawn
 * during conversion instead.
 */
#include "Renderer/Polygons.hpp"

#include "Errors/Errors.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PolygonClip.hpp"
#include "Renderer/PolygonSpans.hpp"
#include "Renderer/RasterTarget.hpp"

#include <optional>
#include <type_traits>

OT_Prim byte_BD0C0C = {};
// One buffer serves every conversion: a converted polygon lasts until the next one, and fields its
// kind does not carry keep what an earlier conversion wrote.
OT_Prim* off_578330 = &byte_BD0C0C;

// The two outlines at the current row: x in 16.16 pixels, u and v with 10 fraction bits, Gouraud
// colours as 5-bit values with 16 fraction bits. Left and right name the walking direction; the
// span routines swap them on rows where their x values are the other way round.
Render_Unknown left_side_BD3320 = {};
Render_Unknown right_side_BD32A0 = {};
Render_Unknown slope_1_BD3200 = {};
Render_Unknown slope_2_BD32E0 = {};
OT_Vert* pVerts_dword_BD3264 = nullptr;
u16 sPoly_fill_colour_BD3350 = 0;
const u16* pTPage_src_BD32C8 = nullptr;
const u16* pClut_src_BD3270 = nullptr;
const u16* r_lut_dword_BD3308 = nullptr;
const u16* g_lut_dword_BD32D8 = nullptr;
const u16* b_lut_dword_BD3348 = nullptr;

namespace {

constexpr u8 kCodeRaw = 0x01;
constexpr u8 kCodeSemiTrans = 0x02;
constexpr u8 kCodeTextured = 0x04;

// The set-up arithmetic is 32-bit two's complement: products and sums wrap.
s32 WrapMul(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) * static_cast<u32>(b));
}

s32 WrapAdd(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

s32 WrapSub(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

s32 WrapShl(s32 a, s32 bits)
{
    return static_cast<s32>(static_cast<u32>(a) << bits);
}

// (v + 15) / 16, the division truncating towards zero.
s32 Ceil16(s32 v)
{
    // Takes sixteenths to a pixel row: 16 gives 31 / 16 = 1 and 17 gives 32 / 16 = 2. Edge starts
    // and ends are rounded alike, so the next edge of an outline begins on the row where the last
    // one stopped.
    return WrapAdd(v, 15) / 16;
}

// One polygon's vertices as the primitive holds them, in the primitive's own order.
struct SourcePolygon
{
    s32 count = 0;
    bool textured = false;
    bool gouraud = false;
    u16 tpage = 0;
    u16 clut = 0;
    // Positions are still whole pixels and colours 8-bit values; the conversion scales them. What
    // a kind does not carry stays zero.
    struct
    {
        s16 x = 0;
        s16 y = 0;
        u8 u = 0;
        u8 v = 0;
        u8 r = 0;
        u8 g = 0;
        u8 b = 0;
    } verts[4];
};

template <class Vertex>
void ReadPosition(SourcePolygon& out, s32 i, const Vertex& vertex)
{
    out.verts[i].x = vertex.mX;
    out.verts[i].y = vertex.mY;
}

template <class Vertex>
void ReadUv(SourcePolygon& out, s32 i, const Vertex& vertex)
{
    out.verts[i].u = vertex.mU;
    out.verts[i].v = vertex.mV;
}

template <class Vertex>
void ReadColour(SourcePolygon& out, s32 i, const Vertex& vertex)
{
    out.verts[i].r = vertex.mR;
    out.verts[i].g = vertex.mG;
    out.verts[i].b = vertex.mB;
}

// Vertex 0 of every kind: position after the header, colour in the header.
template <class Prim>
void ReadFirstVertex(SourcePolygon& out, const Prim& prim)
{
    out.verts[0].x = prim.mX0;
    out.verts[0].y = prim.mY0;
    out.verts[0].r = prim.mBase.mR0;
    out.verts[0].g = prim.mBase.mG0;
    out.verts[0].b = prim.mBase.mB0;
}

template <class Prim>
void ReadFirstUv(SourcePolygon& out, const Prim& prim)
{
    out.verts[0].u = prim.mU0;
    out.verts[0].v = prim.mV0;
    out.clut = prim.mClut;
}

// A kind whose further vertices stand in an array: vertex 0 from the header and the fields
// after it, then the further vertices with the fields their kind carries. Textured kinds keep
// the texture-page word after vertex 1.
template <class Prim, bool Textured, bool Gouraud>
bool ReadPolygonKind(const void* primitive, SourcePolygon& out)
{
    const auto& prim = *static_cast<const Prim*>(primitive);
    // The count follows from the array type, so an array of three further vertices makes a polygon
    // of 4.
    constexpr s32 further = static_cast<s32>(std::extent_v<decltype(Prim::mVerts)>);
    out.count = further + 1;
    out.textured = Textured;
    out.gouraud = Gouraud;
    ReadFirstVertex(out, prim);
    if constexpr (Textured)
    {
        ReadFirstUv(out, prim);
        out.tpage = prim.mVerts[0].mWord;
    }
    for (s32 i = 0; i < further; ++i)
    {
        ReadPosition(out, i + 1, prim.mVerts[i]);
        if constexpr (Textured)
        {
            ReadUv(out, i + 1, prim.mVerts[i]);
        }
        if constexpr (Gouraud)
        {
            ReadColour(out, i + 1, prim.mVerts[i]);
        }
    }
    return true;
}

// The textured triangle names each field, the texture page among them.
bool ReadPolyFT3(const void* primitive, SourcePolygon& out)
{
    const auto& prim = *static_cast<const Poly_FT3*>(primitive);
    out.count = 3;
    out.textured = true;
    ReadFirstVertex(out, prim);
    ReadFirstUv(out, prim);
    out.tpage = prim.mTPage;
    // The trailing zeros are the colours. The conversion does not copy them, as this kind is
    // textured and not Gouraud.
    out.verts[1] = {prim.mX1, prim.mY1, prim.mU1, prim.mV1, 0, 0, 0};
    out.verts[2] = {prim.mX2, prim.mY2, prim.mU2, prim.mV2, 0, 0, 0};
    return true;
}

// The field accessors of the eight polygon kinds; false for any other code.
bool ReadPolygon(const void* primitive, SourcePolygon& out)
{
    // The code is read through the common header before the kind is known; the case then decides
    // which layout the primitive is cast to.
    const PrimHeader& header = *static_cast<const PrimHeader*>(primitive);
    switch (PrimCode_WithoutFlags(header.mCode))
    {
        case ePolyF3:
            return ReadPolygonKind<Poly_F3, false, false>(primitive, out);
        case ePolyF4:
            return ReadPolygonKind<Poly_F4, false, false>(primitive, out);
        case ePolyFT3:
            return ReadPolyFT3(primitive, out);
        case ePolyFT4:
            return ReadPolygonKind<Poly_FT4, true, false>(primitive, out);
        case ePolyG3:
            return ReadPolygonKind<Poly_G3, false, true>(primitive, out);
        case ePolyG4:
            return ReadPolygonKind<Poly_G4, false, true>(primitive, out);
        case ePolyGT3:
            return ReadPolygonKind<Poly_GT3, true, true>(primitive, out);
        case ePolyGT4:
            return ReadPolygonKind<Poly_GT4, true, true>(primitive, out);
        default:
            return false;
    }
}

// 128..135: the colour leaves texels as they are.
bool IsNeutralModulation(u8 component)
{
    return (component >> 3) == 16;
}

// The quad carries its pixels itself: drawn at once, with only positive offsets applied.
void DrawDirectQuad(OT_Prim& quad, void* extra, s32 xOffset, s32 yOffset)
{
    OT_Vert* verts = quad.field_14_verts;
    for (s32 i = 0; i < 4; ++i)
    {
        if (xOffset > 0)
        {
            verts[i].field_0_x0 = WrapAdd(verts[i].field_0_x0, WrapMul(xOffset, 16));
        }
        if (yOffset > 0)
        {
            verts[i].field_4_y0 = WrapAdd(verts[i].field_4_y0, WrapMul(yOffset, 16));
        }
    }

    // The page stays active for the primitives that follow.
    PSX_TPage_Change_4F6430(quad.field_10_tpage);

    // In outline order index 2 is the primitive's vertex 3, the corner opposite index 0, so one
    // pair of vertices gives both sizes. Corners at x 160 and 672 give (672 - 160) / 16 = 32
    // pixels.
    const s32 width = WrapSub(verts[2].field_0_x0, verts[0].field_0_x0) / 16;
    const s32 height = WrapSub(verts[2].field_4_y0, verts[0].field_4_y0) / 16;
    // Bits 7 and 8 of the page word choose the texel depth: 0x0108 >> 7 is 2, the 16-bit routine,
    // which is also given the position of vertex 0 in pixels. A value of 3 draws nothing, though
    // the page has been changed by then.
    switch ((static_cast<u16>(quad.field_10_tpage) >> 7) & 3)
    {
        case 0:
            PSX_Render_PolyFT4_4bit_517880(&quad, width, height, extra);
            break;
        case 1:
            PSX_Render_PolyFT4_8bit_50CC70(&quad, width, height, extra);
            break;
        case 2:
            PSX_Render_PolyFT4_16bit_517990(&quad, width, height, extra,
                                             verts[0].field_0_x0 / 16, verts[0].field_4_y0 / 16);
            break;
        default:
            break;
    }
}

void StepEdge(Render_Unknown& side, const Render_Unknown& slope, s32 rows)
{
    // Skips rows with one product per component. Sums and products wrap alike in 32 bits, so the
    // result is the same as stepping row by row. Components the polygon kind does not use are
    // moved too, which has no effect on what is drawn.
    side.field_0_x = WrapAdd(side.field_0_x, WrapMul(slope.field_0_x, rows));
    side.field_14_u = WrapAdd(side.field_14_u, WrapMul(slope.field_14_u, rows));
    side.field_18_v = WrapAdd(side.field_18_v, WrapMul(slope.field_18_v, rows));
    side.field_1C_r = WrapAdd(side.field_1C_r, WrapMul(slope.field_1C_r, rows));
    side.field_20_g = WrapAdd(side.field_20_g, WrapMul(slope.field_20_g, rows));
    side.field_24_b = WrapAdd(side.field_24_b, WrapMul(slope.field_24_b, rows));
}

// Textured polygons read their texels and palette from video memory; false when it is not
// available as the console's 1024 x 512 pixels.
bool SelectTexture(const OT_Prim& polygon)
{
    const std::optional<RasterTarget> vram = LockedRasterTarget(&sPsxVram_C1D160, RasterReach::eWholeVram);
    if (!vram)
    {
        return false;
    }

    PolygonTexelSource& source = sPolygonTexelSource;
    source.mVram = vram->mPixels;
    source.mPitch = vram->mPitch;
    // The page position comes from the active page's variables, not from the polygon's own page
    // word, so the page change has to come before the scan conversion.
    source.mPageX = sTexture_page_x_BD0F0C & (kPolygonVramWidth - 1);
    source.mPageY = sTexture_page_y_BD0F10 & (kPolygonVramHeight - 1);
    // The palette word is (y << 6) | (x >> 4); rows past video memory wrap, as the console's
    // addressing does.
    const u16 clut = static_cast<u16>(polygon.field_12_clut);
    // A palette word of 30721 is (480 << 6) | 1, which gives column 1 * 16 = 16 and row 480.
    source.mClutX = (clut & 63) * 16;
    source.mClutY = (clut >> 6) & (kPolygonVramHeight - 1);

    pTPage_src_BD32C8 = source.mVram + source.mPageY * source.mPitch + source.mPageX;
    if (sTexture_mode_BD0F14 != 2)
    {
        pClut_src_BD3270 = source.mVram + source.mClutY * source.mPitch + source.mClutX;
    }
    // Each component picks one of 32 modulation rows, 200 >> 3 being row 25. Raw polygons leave
    // the previous pointers in place, as the raw span routines do not look through them.
    if (!(polygon.field_B_code & kCodeRaw))
    {
        r_lut_dword_BD3308 = stru_C146C0.mRed[polygon.field_8_r >> 3];
        g_lut_dword_BD32D8 = stru_C146C0.mGreen[polygon.field_9_g >> 3];
        b_lut_dword_BD3348 = stru_C146C0.mBlue[polygon.field_A_b >> 3];
    }
    return true;
}

s32 CheckedVertexCount(const OT_Prim& polygon)
{
    // Tested before the count is used to index the fixed vertex array. A count of zero or less
    // passes: the offset loop then does nothing and the scan converter stops at its own test for
    // three vertices.
    if (polygon.field_C_vert_count > kOtPrimMaxVerts)
    {
        Sys_FatalError("Vertex out of bounds");
    }
    return polygon.field_C_vert_count;
}

// What every edge set-up starts from: the edge's vertices, its height in sixteenths (kept in the
// slope record too), its width in sixteenths << 16 and the distance down to the first row.
struct EdgeStart
{
    const OT_Vert& a;
    const OT_Vert& b;
    s32 dy;
    s32 dx;
    s32 prestep;
};

EdgeStart BeginEdge(Render_Unknown* slope, s32 fromVertex, s32 toVertex)
{
    // References into the current polygon, so pVerts_dword_BD3264 must point at its vertices
    // before any edge set-up runs.
    const OT_Vert& a = pVerts_dword_BD3264[fromVertex];
    const OT_Vert& b = pVerts_dword_BD3264[toVertex];
    const s32 dy = WrapSub(b.field_4_y0, a.field_4_y0);
    slope->field_4_y = dy;
    // Width and height are both in sixteenths, so dx / dy comes out directly as 16.16 pixels per
    // row: 160 wide and 80 high gives (160 << 16) / 80 = 131072, two pixels. A width of 2048
    // pixels already wraps to a negative dx.
    const s32 dx = WrapShl(WrapSub(b.field_0_x0, a.field_0_x0), 16);
    // Always 0 to 15 sixteenths: y 24 rounds up to 32 and gives 8, while y 16 lies on a row and
    // gives 0.
    const s32 prestep = WrapSub(WrapAdd(a.field_4_y0, 15) & ~15, a.field_4_y0);
    return {a, b, dy, dx, prestep};
}

// x at the first row, in 16.16 pixels.
s32 EdgeStartX(const OT_Vert& a, s32 prestep, const Render_Unknown& slope)
{
    // The factor 4096 takes sixteenths to 16.16, and the slope is per whole row, hence the / 16.
    // From x 32 with prestep 8 and slope 65536 this is 131072 + 32768 = 163840, or 2.5 pixels.
    return WrapAdd(WrapMul(a.field_0_x0, 4096), WrapMul(prestep, slope.field_0_x) / 16);
}

} // namespace

// Gives a multiplier in 65536ths that replaces a division by n, for use with the scale routine
// below. An n of zero or less gives 0, so steps scaled by it become 0 and no division by zero can
// happen.
s32 PolygonReciprocal(s32 n)
{
    if (n <= 0)
    {
        return 0;
    }
    if (n < kReciprocalTableSize)
    {
        return sPsxEmu_fixed_point_table_C1D5C0[n];
    }
    return 65536 / n;
}

s32 PSX_poly_helper_fixed_point_scale_517FA0(s32 a, s32 b)
{
    // The product is taken in 64 bits because a alone may fill 32. Division rounds towards zero
    // for both signs: 0x12000 * 2 gives 2 and -0x12000 * 2 gives -2, where a right shift would
    // give -3.
    return static_cast<s32>((static_cast<s64>(a) * b) / 65536);
}

OT_Prim* PSX_Render_Convert_Polys_To_Internal_Format_4F7110(void* primitive, s32 xOffset, s32 yOffset)
{
    if (!primitive)
    {
        return nullptr;
    }
    const PrimHeader& header = *static_cast<const PrimHeader*>(primitive);
    SourcePolygon source;
    // The shared polygon is not touched until the primitive is known to be a polygon, so a
    // rejected one leaves the last result as it was.
    if (!ReadPolygon(primitive, source))
    {
        return nullptr;
    }

    OT_Prim& polygon = *off_578330;
    // A cleared flag sends textured polygons to PSX_poly_Textured_517FC0 when drawn, and bClip has
    // them clipped first.
    polygon.field_E_f32_flag = 0;
    polygon.field_D_bClip = 1;
    polygon.field_8_r = header.mR0;
    polygon.field_9_g = header.mG0;
    polygon.field_A_b = header.mB0;
    polygon.field_B_code = header.mCode;
    polygon.field_C_vert_count = static_cast<s8>(source.count);
    if (source.textured)
    {
        polygon.field_10_tpage = static_cast<s16>(source.tpage);
        polygon.field_12_clut = static_cast<s16>(source.clut);
    }

    // Quads go round their outline: 0, 1, 3, 2.
    static constexpr s32 kQuadOrder[4] = {0, 1, 3, 2};
    // The scan converter takes neighbouring indices as edges. In the primitive's own order, 1 to 2
    // and 3 to 0 would be the diagonals of the quad.
    for (s32 i = 0; i < source.count; ++i)
    {
        const auto& in = source.verts[source.count == 4 ? kQuadOrder[i] : i];
        OT_Vert& out = polygon.field_14_verts[i];
        out.field_0_x0 = in.x * 16;
        out.field_4_y0 = in.y * 16;
        out.field_8_z0 = 0;
        if (source.textured)
        {
            out.field_14_u0 = in.u;
            out.field_18_v0 = in.v;
        }
        // Gouraud kinds carry a colour at every vertex, flat untextured kinds only at vertex 0.
        // Textured Gouraud kinds are modulated by the header colour; their vertex colours are
        // kept as they are and not interpolated.
        if (source.gouraud || (!source.textured && i == 0))
        {
            // A shift of 13 puts the top five bits above 16 fraction bits, as the Gouraud spans
            // read them: 255 << 13 is 2088960, and >> 16 gives 31.
            const s32 shift = source.textured ? 0 : 13;
            out.field_1C_r0 = in.r << shift;
            out.field_20_g0 = in.g << shift;
            out.field_24_b0 = in.b << shift;
        }
    }

    // Done before the direct quad is handled, so that both ways of drawing see the raw bit.
    // Textured Gouraud kinds stay modulated even with a neutral header colour.
    const u8 kind = PrimCode_WithoutFlags(header.mCode);
    if ((kind == ePolyFT3 || kind == ePolyFT4) && !(polygon.field_B_code & kCodeRaw) &&
        IsNeutralModulation(polygon.field_8_r) && IsNeutralModulation(polygon.field_9_g) &&
        IsNeutralModulation(polygon.field_A_b))
    {
        polygon.field_B_code |= kCodeRaw;
    }

    // Null here means that nothing is left to draw, not that the primitive was refused; the
    // drawing function below accepts it and returns.
    if (kind == ePolyFT4 && header.mExtra)
    {
        DrawDirectQuad(polygon, header.mExtra, xOffset, yOffset);
        return nullptr;
    }
    return &polygon;
}

void PSX_Render_Internal_Format_Polygon_4F7960(OT_Prim* polygon, s32 xOffset, s32 yOffset)
{
    if (!polygon)
    {
        return;
    }

    // While a polygon is drawn the drawing area reaches one pixel further right and down.
    sPsx_drawenv_clipw_BDCD48 = WrapAdd(sPsx_drawenv_clipw_BDCD48, 16);
    sPsx_drawenv_cliph_BDCD4C = WrapAdd(sPsx_drawenv_cliph_BDCD4C, 16);

    const s32 count = CheckedVertexCount(*polygon);
    // The offset goes into the vertices themselves, so drawing the same converted polygon twice
    // would move it twice.
    for (s32 i = 0; i < count; ++i)
    {
        OT_Vert& vert = polygon->field_14_verts[i];
        vert.field_0_x0 = WrapAdd(vert.field_0_x0, WrapMul(xOffset, 16));
        vert.field_4_y0 = WrapAdd(vert.field_4_y0, WrapMul(yOffset, 16));
    }

    if (polygon->field_D_bClip)
    {
        // The result may be null or a different polygon, so the code and page are read from it
        // afterwards.
        polygon = PSX_clip_polys_4FE710(polygon);
    }

    if (polygon)
    {
        // Unlike a direct quad, a polygon gives the page back after drawing, and later primitives
        // see the page that was active before it.
        const s16 savedTPage = sActiveTPage_578318;
        const u8 code = polygon->field_B_code;
        const bool semiTrans = code & kCodeSemiTrans;
        // Each case pairs an edge set-up with span routines that step the fields it fills; a wrong
        // pair would interpolate values left by an earlier polygon. While a span pointer is still
        // null, the scan converter returns without drawing.
        switch (PrimCode_WithoutFlags(code))
        {
            case ePolyF3:
            case ePolyF4:
                PSX_Render_Poly_Internal_Generic_517B10(
                    polygon, PSX_poly_FShaded_NoTexture_517DF0,
                    semiTrans ? pPSX_EMU_51C590_BD3354 : pPSX_EMU_51C4C0_BD32D4);
                break;
            case ePolyG3:
            case ePolyG4:
                PSX_Render_Poly_Internal_Generic_517B10(
                    polygon, PSX_poly_GShaded_NoTexture_517E60,
                    semiTrans ? pPSX_EMU_51C8D0_BD335C : pPSX_EMU_51C6E0_BD32D0);
                break;
            case ePolyFT3:
            case ePolyFT4:
            case ePolyGT3:
            case ePolyGT4:
            {
                PSX_TPage_Change_4F6430(polygon->field_10_tpage);
                if (polygon->field_E_f32_flag & 1)
                {
                    PSX_Render_Poly_Internal_Generic_517B10(
                        polygon, PSX_poly_Textured_Unknown_5180B0,
                        semiTrans ? pPSX_EMU_51DC90_BD3274 : pPSX_EMU_51D890_BD3360);
                }
                else
                {
                    PolygonSpanRoutine span = nullptr;
                    if (code & kCodeRaw)
                    {
                        span = semiTrans ? pPSX_EMU_51D2B0_BD327C : pPSX_EMU_51CCA0_BD3364;
                    }
                    else
                    {
                        span = semiTrans ? pPSX_EMU_51E890_BD326C : pPSX_EMU_51E140_BD328C;
                    }
                    PSX_Render_Poly_Internal_Generic_517B10(polygon, PSX_poly_Textured_517FC0, span);
                }
                PSX_TPage_Change_4F6430(savedTPage);
                break;
            }
            default:
                break;
        }
    }

    // Takes back the widening above. Every path must come through here: an early return would let
    // the drawing area grow by a pixel with each polygon.
    sPsx_drawenv_clipw_BDCD48 = WrapSub(sPsx_drawenv_clipw_BDCD48, 16);
    sPsx_drawenv_cliph_BDCD4C = WrapSub(sPsx_drawenv_cliph_BDCD4C, 16);
}

void PSX_Render_Poly_Internal_Generic_517B10(OT_Prim* polygon, PolygonEdgeSetup edgeSetup, PolygonSpanRoutine span)
{
    if (!polygon || !edgeSetup || !span)
    {
        return;
    }
    const s32 count = CheckedVertexCount(*polygon);
    if (count < 3)
    {
        return;
    }
    // Rows run to the bitmap's own height; the span routines bound the columns.
    const std::optional<RasterTarget> target = LockedRasterTarget(spBitmap_C2D038, RasterReach::eBitmap);
    if (!target)
    {
        return;
    }

    if (polygon->field_B_code & kCodeTextured)
    {
        if (!SelectTexture(*polygon))
        {
            return;
        }
    }
    else
    {
        // Five bits per component with bit 5 left clear: 255, 128, 8 becomes 0xF800 | 0x400 | 1 =
        // 0xFC01. Gouraud polygons set it too, but their spans do not read it.
        sPoly_fill_colour_BD3350 = static_cast<u16>(((polygon->field_8_r >> 3) << 11) |
                                                    ((polygon->field_9_g >> 3) << 6) | (polygon->field_A_b >> 3));
    }

    OT_Vert* verts = polygon->field_14_verts;
    s32 top = 0;
    for (s32 i = 1; i < count; ++i)
    {
        if (verts[i].field_4_y0 < verts[top].field_4_y0)
        {
            top = i;
        }
    }
    pVerts_dword_BD3264 = verts;

    s32 y = Ceil16(verts[top].field_4_y0);
    s32 firstIndex = top;
    s32 secondIndex = top;
    // Ends above the first row mark both sides as used up, so each looks for an edge before any
    // row is drawn.
    s32 firstEnd = y - 1;
    s32 secondEnd = y - 1;
    s32 remaining = count;
    // Each outline edge is taken once, by the side that reaches it first. For a square of 10
    // pixels at the origin, in the order 0, 1, 2, 3 from the top left, the first side takes 0 to 3
    // and the second passes over the level 0 to 1 and takes 1 to 2. Rows 0 to 9 are drawn, and the
    // last level edge adds none.
    while (remaining > 0)
    {
        // An edge ending at or above y has no rows left. Level and upward edges are therefore set
        // up and replaced at once, or end the loop without drawing.
        while (firstEnd <= y && remaining > 0)
        {
            --remaining;
            const s32 next = firstIndex == 0 ? count - 1 : firstIndex - 1;
            edgeSetup(&left_side_BD3320, &slope_1_BD3200, firstIndex, next);
            firstEnd = Ceil16(verts[next].field_4_y0);
            firstIndex = next;
        }
        while (secondEnd <= y && remaining > 0)
        {
            --remaining;
            const s32 next = secondIndex == count - 1 ? 0 : secondIndex + 1;
            edgeSetup(&right_side_BD32A0, &slope_2_BD32E0, secondIndex, next);
            secondEnd = Ceil16(verts[next].field_4_y0);
            secondIndex = next;
        }

        const s32 end = firstEnd < secondEnd ? firstEnd : secondEnd;
        if (end > y)
        {
            // Rows outside the render target are stepped over, never written.
            s32 from = y;
            if (from < 0)
            {
                // From row -5 to 3 this skips 5 rows and drawing starts at 0; from -5 to -2 it
                // skips 3 and nothing is drawn, but both edges are ready for the next piece.
                const s32 skipped = (end < 0 ? end : 0) - from;
                StepEdge(left_side_BD3320, slope_1_BD3200, skipped);
                StepEdge(right_side_BD32A0, slope_2_BD32E0, skipped);
                from += skipped;
            }
            // Rows below the target need no stepping: y only grows, so nothing after them is
            // drawn.
            const s32 to = end < target->mHeight ? end : target->mHeight;
            if (to > from)
            {
                span(target->Row(from), to - from);
            }
        }
        // The span routine has stepped both edges past its rows, so an edge that goes on below
        // needs no new set-up.
        y = end;
    }
}

void PSX_poly_FShaded_NoTexture_517DF0(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex)
{
    const auto [a, b, dy, dx, prestep] = BeginEdge(slope, fromVertex, toVertex);

    // The undivided dx avoids a division by zero and never reaches a pixel, as an edge that does
    // not go down has no rows.
    slope->field_0_x = dy >= 1 ? dx / dy : dx;
    side->field_0_x = EdgeStartX(a, prestep, *slope);
}

void PSX_poly_GShaded_NoTexture_517E60(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex)
{
    const auto [a, b, dy, dx, prestep] = BeginEdge(slope, fromVertex, toVertex);

    const s32 dr = WrapSub(b.field_1C_r0, a.field_1C_r0);
    const s32 dg = WrapSub(b.field_20_g0, a.field_20_g0);
    const s32 db = WrapSub(b.field_24_b0, a.field_24_b0);
    if (dy > 0)
    {
        // Taking dy + 1 as the divisor keeps the far end just short of vertex b. The spans mask
        // colours with 31, so a component stepping past 31 would turn dark.
        const s32 k = PolygonReciprocal(WrapAdd(dy, 1));
        slope->field_0_x = PSX_poly_helper_fixed_point_scale_517FA0(dx, k);
        // Colours change per row, which is 16 units of dy, hence k * 16; in x the sixteenths
        // cancel out. With k 339, a dr of 2088960 gives 2088960 * 5424 / 65536 = 172890 per row.
        slope->field_1C_r = PSX_poly_helper_fixed_point_scale_517FA0(dr, WrapMul(k, 16));
        slope->field_20_g = PSX_poly_helper_fixed_point_scale_517FA0(dg, WrapMul(k, 16));
        slope->field_24_b = PSX_poly_helper_fixed_point_scale_517FA0(db, WrapMul(k, 16));
    }
    else
    {
        slope->field_0_x = dx;
        slope->field_1C_r = dr;
        slope->field_20_g = dg;
        slope->field_24_b = db;
    }

    side->field_0_x = EdgeStartX(a, prestep, *slope);
    side->field_1C_r = WrapAdd(a.field_1C_r0, WrapMul(prestep, slope->field_1C_r) / 16);
    side->field_20_g = WrapAdd(a.field_20_g0, WrapMul(prestep, slope->field_20_g) / 16);
    side->field_24_b = WrapAdd(a.field_24_b0, WrapMul(prestep, slope->field_24_b) / 16);
}

void PSX_poly_Textured_517FC0(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex)
{
    const auto [a, b, dy, dx, prestep] = BeginEdge(slope, fromVertex, toVertex);

    const s32 du = WrapMul(WrapSub(b.field_14_u0, a.field_14_u0), 1024);
    s32 dv = WrapMul(WrapSub(b.field_18_v0, a.field_18_v0), 1024);
    // v reaches one texel further, away from zero; u does not.
    if (dv > 0)
    {
        // For v from 0 to 63 over 64 rows, dv becomes 64 * 1024 and the step 65536 / 1024 * 16 =
        // 1024, exactly one texel per row.
        dv = WrapAdd(dv, 1024);
    }
    else if (dv < 0)
    {
        dv = WrapSub(dv, 1024);
    }

    if (dy > 0)
    {
        slope->field_0_x = dx / dy;
        // Divided first and multiplied after, so the step is a multiple of 16: du 1000 over dy 300
        // gives 3 * 16 = 48, where the other order would give 53.
        slope->field_14_u = WrapMul(du / dy, 16);
        slope->field_18_v = WrapMul(dv / dy, 16);
    }
    else
    {
        slope->field_0_x = dx;
        slope->field_14_u = du;
        slope->field_18_v = dv;
    }

    side->field_0_x = EdgeStartX(a, prestep, *slope);
    side->field_14_u = WrapAdd(WrapMul(a.field_14_u0, 1024), WrapMul(prestep, slope->field_14_u) / 16);
    side->field_18_v = WrapAdd(WrapMul(a.field_18_v0, 1024), WrapMul(prestep, slope->field_18_v) / 16);
}

void PSX_poly_Textured_Unknown_5180B0(Render_Unknown* /*side*/, Render_Unknown* /*slope*/, s32 /*fromVertex*/,
                                      s32 /*toVertex*/)
{
}
