/*
 * Clips a polygon to the drawing area in four passes, each cutting against one edge and feeding
 * the next. Two static records take turns as output, so calls must not overlap. A pass walks the
 * outline, keeps the vertices inside and adds a crossing, with interpolated attributes, wherever
 * the outline changes sides. A polygon already inside is merely copied.
 */
#include "Renderer/PolygonClip.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxDrawOTag.hpp"

#include <algorithm>
#include <limits>

namespace {

// The first and third passes write here, the second and fourth the result.
OT_Prim sClipWorkBuffer = {};
OT_Prim sClipResult = {};

// These bits of the primitive code choose which attributes a crossing gets besides x, y and z.
constexpr u8 kCodeTextured = 0x04;
constexpr u8 kCodeGouraud = 0x10;

enum class ClipEdge
{
    eLeft,
    eTop,
    eRight,
    eBottom,
};

s32 EdgeValue(ClipEdge edge)
{
    switch (edge)
    {
        case ClipEdge::eLeft:
            return sPsx_drawenv_clipx_BDCD40;
        case ClipEdge::eTop:
            return sPsx_drawenv_clipy_BDCD44;
        case ClipEdge::eRight:
            return sPsx_drawenv_clipw_BDCD48;
        case ClipEdge::eBottom:
            break;
    }
    return sPsx_drawenv_cliph_BDCD4C;
}

bool CutsX(ClipEdge edge)
{
    return edge == ClipEdge::eLeft || edge == ClipEdge::eRight;
}

// The strict comparisons keep a vertex lying exactly on an edge: with a right edge of 639, x = 639
// is inside and 640 outside.
bool IsOutside(const OT_Vert& vertex, ClipEdge edge, s32 edgeValue)
{
    switch (edge)
    {
        case ClipEdge::eLeft:
            return vertex.field_0_x0 < edgeValue;
        case ClipEdge::eTop:
            return vertex.field_4_y0 < edgeValue;
        case ClipEdge::eRight:
            return vertex.field_0_x0 > edgeValue;
        case ClipEdge::eBottom:
            break;
    }
    return vertex.field_4_y0 > edgeValue;
}

bool AllInside(const OT_Prim& polygon)
{
    for (s32 i = 0; i < polygon.field_C_vert_count; ++i)
    {
        const OT_Vert& v = polygon.field_14_verts[i];
        if (v.field_0_x0 < sPsx_drawenv_clipx_BDCD40 || v.field_4_y0 < sPsx_drawenv_clipy_BDCD44 ||
            v.field_0_x0 > sPsx_drawenv_clipw_BDCD48 || v.field_4_y0 > sPsx_drawenv_cliph_BDCD4C)
        {
            return false;
        }
    }
    return true;
}

// Float to int truncating towards zero, saturated for values no vertex can hold.
s32 Truncate(float value)
{
    // The negated test also catches NaN, which fails every ordered comparison, before it can reach
    // the cast, where the behaviour would be undefined.
    if (!(value > -2147483648.0f))
    {
        return std::numeric_limits<s32>::min();
    }
    if (value >= 2147483648.0f)
    {
        return std::numeric_limits<s32>::max();
    }
    return static_cast<s32>(value);
}

// The value at the crossing, extrapolated from cur away from prev by the fraction s.
s32 Interpolate(s32 cur, s32 prev, float s)
{
    return Truncate(static_cast<float>(s64{cur} - prev) * s + static_cast<float>(cur));
}

// Everything of the header but the vertex count and the clip flag.
void CopyHeader(const OT_Prim& from, OT_Prim& to)
{
    to.field_8_r = from.field_8_r;
    to.field_9_g = from.field_9_g;
    to.field_A_b = from.field_A_b;
    to.field_B_code = from.field_B_code;
    to.field_C_vert_count = 0;
    to.field_D_bClip = 0;
    to.field_E_f32_flag = from.field_E_f32_flag;
    to.field_10_tpage = from.field_10_tpage;
    to.field_12_clut = from.field_12_clut;
}

} // namespace

OT_Vert& PolygonVertex(OT_Prim& polygon, s32 index)
{
    if (index >= kOtPrimMaxVerts)
    {
        Sys_FatalError("Vertex out of bounds");
    }
    return polygon.field_14_verts[std::max(index, 0)];
}

const OT_Vert& PolygonVertex(const OT_Prim& polygon, s32 index)
{
    return PolygonVertex(const_cast<OT_Prim&>(polygon), index);
}

// One Sutherland-Hodgman pass against one edge of the drawing area.
static void PSX_clip_polys_impl(const OT_Prim& input, OT_Prim& output, ClipEdge edge)
{
    // Input and output must be different records: one vertex read can cause two writes, a crossing
    // and the vertex itself, which would overtake vertices still to be read.
    const s32 edgeValue = EdgeValue(edge);
    const bool cutsX = CutsX(edge);
    const s32 count = input.field_C_vert_count;
    if (count >= kOtPrimMaxVerts)
    {
        Sys_FatalError("Vertex out of bounds");
    }
    output.field_C_vert_count = 0;
    if (count <= 0)
    {
        return;
    }

    const u8 code = input.field_B_code;
    // Starting from the last vertex clips the closing side, last to first, like the others.
    const OT_Vert* prev = &PolygonVertex(input, count - 1);
    bool prevOutside = IsOutside(*prev, edge, edgeValue);
    for (s32 i = 0; i < count; ++i)
    {
        const OT_Vert& cur = PolygonVertex(input, i);
        const bool curOutside = IsOutside(cur, edge, edgeValue);
        if (curOutside != prevOutside)
        {
            OT_Vert& crossing = PolygonVertex(output, output.field_C_vert_count);
            output.field_C_vert_count++;

            const s32 curA = cutsX ? cur.field_0_x0 : cur.field_4_y0;
            const s32 prevA = cutsX ? prev->field_0_x0 : prev->field_4_y0;
            const float divisor = curA == prevA ? 1.0f : static_cast<float>(s64{curA} - prevA);
            // The ends lie on different sides of the edge, so s runs from -1 (at prev) to 0 (at
            // cur). With the left edge at 0, cur (30, 40) and prev (-10, 0), s is -30 / 40 = -0.75
            // and the crossing's y is 40 * -0.75 + 40 = 10.
            const float s = static_cast<float>(s64{edgeValue} - curA) / divisor;

            if (cutsX)
            {
                crossing.field_4_y0 = Interpolate(cur.field_4_y0, prev->field_4_y0, s);
                // Takes the edge itself, not an interpolated value, so rounding cannot leave the
                // crossing outside.
                crossing.field_0_x0 = edgeValue;
            }
            else
            {
                crossing.field_0_x0 = Interpolate(cur.field_0_x0, prev->field_0_x0, s);
                crossing.field_4_y0 = edgeValue;
            }
            crossing.field_8_z0 = Interpolate(cur.field_8_z0, prev->field_8_z0, s);
            if (code & kCodeTextured)
            {
                crossing.field_14_u0 = Interpolate(cur.field_14_u0, prev->field_14_u0, s);
                crossing.field_18_v0 = Interpolate(cur.field_18_v0, prev->field_18_v0, s);
                if (input.field_E_f32_flag & 1)
                {
                    LOG_ERROR("Never expected f32 flag to be set, bugs ahead");
                    crossing.field_10 = Interpolate(cur.field_10, prev->field_10, s);
                }
            }
            if (code & kCodeGouraud)
            {
                crossing.field_1C_r0 = Interpolate(cur.field_1C_r0, prev->field_1C_r0, s);
                crossing.field_20_g0 = Interpolate(cur.field_20_g0, prev->field_20_g0, s);
                crossing.field_24_b0 = Interpolate(cur.field_24_b0, prev->field_24_b0, s);
            }
        }
        // The crossing is stored before the vertex to keep the outline in order: entering gives
        // crossing then vertex, leaving gives the crossing alone.
        if (!curOutside)
        {
            PolygonVertex(output, output.field_C_vert_count) = cur;
            output.field_C_vert_count++;
        }
        prev = &cur;
        prevOutside = curOutside;
    }
}

OT_Prim* PSX_clip_polys_4FE710(OT_Prim* polygon)
{
    if (!polygon)
    {
        return nullptr;
    }
    // A polygon inside the drawing area comes out of the four passes as it went in, so most
    // polygons skip them.
    const s32 count = polygon->field_C_vert_count;
    // Counts out of range go on to the passes, which give an empty result for none and end the
    // program for too many.
    if (count > 0 && count < kOtPrimMaxVerts && AllInside(*polygon))
    {
        // This zeroes the vertex count, and polygon may be sClipResult itself, so the lines below
        // rely on the count read beforehand.
        CopyHeader(*polygon, sClipResult);
        std::copy(polygon->field_14_verts, polygon->field_14_verts + count, sClipResult.field_14_verts);
        sClipResult.field_C_vert_count = static_cast<s8>(count);
        return &sClipResult;
    }
    // A pass sets only the vertices and their count, yet reads the code and flag from its input,
    // so each buffer needs its header before a later pass reads it.
    CopyHeader(*polygon, sClipWorkBuffer);
    PSX_clip_polys_impl(*polygon, sClipWorkBuffer, ClipEdge::eLeft);
    // Only now, so that clipping the previous result reads it whole first.
    CopyHeader(*polygon, sClipResult);
    PSX_clip_polys_impl(sClipWorkBuffer, sClipResult, ClipEdge::eTop);
    PSX_clip_polys_impl(sClipResult, sClipWorkBuffer, ClipEdge::eRight);
    PSX_clip_polys_impl(sClipWorkBuffer, sClipResult, ClipEdge::eBottom);
    return &sClipResult;
}
