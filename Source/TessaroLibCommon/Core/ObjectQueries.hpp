#pragma once

// The rules by which both games' animated objects judge each other, over the plain values they
// read of the two objects. Rectangles hold two corners (x1, y1, x2, y2) in x, y, w and h.

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstring>
#include <iterator>
#include <string>

// The other object closes in on x: it is left of this one and faster to the right, or right of it
// and faster to the left. Equal positions never close in.
bool IsGettingNearOnX(FixedPoint ownX, FixedPoint ownSpeedX, FixedPoint otherX, FixedPoint otherSpeedX);

// This object faces the other: the other is on the side it looks to (right when not mirrored), or
// at the same x with the two mirrored differently.
bool IsFacing(FixedPoint ownX, bool ownFlipX, FixedPoint otherX, bool otherFlipX);

// Either box's vertical middle (integer halves of top + bottom) lies within the other's top and
// bottom, both included.
bool OnSameYLevel(const PSX_RECT& own, const PSX_RECT& other);

// The drawing x offsets of objects of one type, in turn: the first object of its type stays where
// it is, the next ones spread a few pixels sideways.
inline constexpr s16 kStackingOffsets[] = {0, 3, -3, 6, -6, 2};

// The offset for an object with that many others of its type before and after it in the object
// list: one step along the offsets for each, back to the first after the last. Each game scales
// the result with the object's plane or not. The list needs Size() and ItemAt(); the walk ends at
// the first empty entry, and isOtherOfType says whether an entry counts.
template <class List, class IsOtherOfType>
s16 StackingOffset(const List* list, IsOtherOfType isOtherOfType)
{
    constexpr s32 kLast = static_cast<s32>(std::size(kStackingOffsets)) - 1;
    s32 k = 0;
    if (list)
    {
        for (s32 i = 0; i < list->Size(); ++i)
        {
            const auto* entry = list->ItemAt(i);
            if (!entry)
            {
                break;
            }
            if (isOtherOfType(entry) && ++k > kLast)
            {
                k = 0;
            }
        }
    }
    return kStackingOffsets[k];
}

// The row of a per-level tint table for the level: the first row of that level, or the row of
// level -1 that ends the table. Row has an s8 mLevel.
template <class Row>
const Row& TintRowFor(const Row* table, s32 level)
{
    while (table->mLevel != level && table->mLevel != -1)
    {
        ++table;
    }
    return *table;
}

// Frame points are s16 x, y pairs from byte 8 of a frame record (point 0 is the frame's offset,
// 1 and 2 the corners of its box); a box query reads points i and i + 1.
inline constexpr u64 kFramePointsOffset = 8;
inline constexpr u64 kFramePointSize = 4;
inline constexpr u64 kFramePointPairSize = 2 * kFramePointSize;

// Reads points i and i + 1 of the frame record at the offset of a resource of size bytes into
// points (x1, y1, x2, y2); false, reading nothing, when they do not lie inside (a negative index
// never does). Inline, as FramePointsBox: every bounding box asks them.
inline bool ReadFramePointPair(const u8* data, u64 resourceSize, u64 recordOffset, s32 pointIndex, s16 (&points)[4])
{
    static_assert(sizeof(points) == kFramePointPairSize);
    // A negative index is far past any resource as an unsigned number.
    const u64 pointsAt =
        recordOffset + kFramePointsOffset + static_cast<u64>(static_cast<u32>(pointIndex)) * kFramePointSize;
    if (pointsAt + kFramePointPairSize > resourceSize)
    {
        return false;
    }
    std::memcpy(points, data + pointsAt, sizeof(points));
    return true;
}

// The world box of a point pair (x1, y1, x2, y2) for an object whose position has the whole parts
// (px, py): mirrored on an axis by exchanging the two values and negating both, each value scaled
// with the object toward zero, then moved to the position.
inline PSX_RECT FramePointsBox(const s16 (&points)[4], bool flipX, bool flipY, FixedPoint scale, s32 px, s32 py)
{
    s16 x1 = points[0];
    s16 y1 = points[1];
    s16 x2 = points[2];
    s16 y2 = points[3];
    if (flipX)
    {
        const s16 left = static_cast<s16>(-x2);
        x2 = static_cast<s16>(-x1);
        x1 = left;
    }
    if (flipY)
    {
        const s16 top = static_cast<s16>(-y2);
        y2 = static_cast<s16>(-y1);
        y1 = top;
    }
    // At full size the product is the value itself.
    if (scale.fpValue != FP_FromInteger(1).fpValue)
    {
        const auto scaled = [scale](s16 value) {
            return static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(value), scale)));
        };
        x1 = scaled(x1);
        y1 = scaled(y1);
        x2 = scaled(x2);
        y2 = scaled(y2);
    }
    return PSX_RECT{static_cast<s16>(x1 + px), static_cast<s16>(y1 + py), static_cast<s16>(x2 + px),
                    static_cast<s16>(y2 + py)};
}

// What is wrong when ReadFramePointPair said no, for the fatal box that names the resource.
std::string ShortFramePointsFault(u64 recordOffset, u32 frameTableOffset, s32 pointIndex);
