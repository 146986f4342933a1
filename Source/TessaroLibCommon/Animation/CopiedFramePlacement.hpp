#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Where a copy of another animation's current frame goes, as both games' sub-sprites place it:
// the frame's offset (ox, oy) and size (w, h) follow the source's mirroring, and with the source's
// x and y exchanged the offsets trade places.
struct CopiedFramePlace
{
    s32 x;
    s32 y;
};

constexpr CopiedFramePlace PlaceCopiedFrame(s32 x, s32 y, s32 ox, s32 oy, s32 w, s32 h, bool flipX, bool flipY,
                                            bool swapXY)
{
    if (swapXY)
    {
        return {flipX ? x - oy - h : x + oy, flipY ? y + ox : y - ox - w};
    }
    return {flipX ? x - ox - w : x + ox, flipY ? y - oy - h : y + oy};
}

// The quad's corners: w x h from the place, as screen coordinates.
inline void SetCopiedFrameCorners(Poly_FT4* pPoly, CopiedFramePlace place, s32 w, s32 h)
{
    Prim_SetXY0(pPoly, static_cast<s16>(place.x), static_cast<s16>(place.y));
    Prim_SetXY1(pPoly, static_cast<s16>(place.x + w - 1), static_cast<s16>(place.y));
    Prim_SetXY2(pPoly, static_cast<s16>(place.x), static_cast<s16>(place.y + h - 1));
    Prim_SetXY3(pPoly, static_cast<s16>(place.x + w - 1), static_cast<s16>(place.y + h - 1));
}
