#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

namespace Hesk {

// A line's type, 0 to 255; ray masks read it modulo 32. The types objects look for are named where
// those objects are.
enum eLineTypes : u8
{
};

// One collision line, 20 bytes as stored in a "Path" block. The line runs from (x1, y1) to (x2, y2),
// its forward direction. The coordinates are a rectangle record so that a platform frees its line
// with Rect_Clear_40C920: mRect.x, mRect.y are (x1, y1) and mRect.w, mRect.h are (x2, y2).
struct PathLine
{
    static constexpr s32 kFindByPosition = -1;

    PSX_RECT mRect;
    u8 mLineType;
    u8 mUnused[3];
    s32 mPrevious; // slot of the previous line, kFindByPosition to search for it
    s32 mNext;     // slot of the next line, kFindByPosition to search for it

    // Moves (x, y) by distance along this line and on across its neighbours (positive distances
    // towards (x2, y2)). Returns the line the position ends on, or null when it runs off an end that
    // has no neighbour, or when the walk changes lines more often than there are slots.
    PathLine* MoveOnLine_40CA20(FixedPoint* x, FixedPoint* y, FixedPoint distance);
};
static_assert(sizeof(PathLine) == 20);
static_assert(offsetof(PathLine, mLineType) == 8);
static_assert(offsetof(PathLine, mPrevious) == 12);
static_assert(offsetof(PathLine, mNext) == 16);

// Zeroes the rectangle's four fields; returns it.
PSX_RECT* Rect_Clear_40C920(PSX_RECT* rect);

} // namespace Hesk
