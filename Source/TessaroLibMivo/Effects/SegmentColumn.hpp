#pragma once

#include "Animation/Animation.hpp"
#include "Animation/AnimationUnknown.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// Ropes and webs are drawn as a column of short segments, each a sub-sprite showing its parent
// animation's current frame. What they share lives here.

// Sets a segment up to show the parent's frame, drawn on the layer at the scale, never blended.
void InitColumnSegment(AnimationUnknown& segment, Animation& parent, s16 layer, FixedPoint scale);

// A locked resource block of the type (id 0) holding count segments, each set up as above. Null,
// with *pSegments null, when the heap has no room for it.
u8** AllocateColumnSegments(u32 resourceType, s32 count, Animation& parent, s16 layer, FixedPoint scale,
                            AnimationUnknown** pSegments);
// Destroys the segments and frees their block; both come back null.
void FreeColumnSegments(u8**& block, AnimationUnknown*& segments, s32 count);

// Tints the segment from the base colour by the shadow zones at the world point, draws it at the
// screen point, marks what it drew dirty in the screen manager's current layer and cuts its quad
// to the screen lines topLine..bottomLine.
void RenderColumnSegment(AnimationUnknown& segment, PrimHeader** ppOt, s32 worldX, s32 worldY, s16 scale, s16 r,
                         s16 g, s16 b, s32 screenX, s32 screenY, s32 topLine, s32 bottomLine);

// A column that hangs between top and bottom at x, its segments stacked up from a running y that
// slides with the owner, so that it seems to move over a wheel. The caller has checked that the
// screen manager has a camera.
struct HangingColumn
{
    Animation* strand;
    AnimationUnknown* segments;
    s32 segmentCount;
    s32 segmentLength;
    FixedPoint x;
    FixedPoint runningY;
    s16 top;
    s16 bottom;
    s16 scale;
    s16 r;
    s16 g;
    s16 b;
};
void RenderHangingColumn(const HangingColumn& column, PrimHeader** ppOt);

// The shared ClipPolyVertically.
void ClipPoly_Vertically_4A09E0(Poly_FT4* pPoly, s32 minY, s32 maxY);
