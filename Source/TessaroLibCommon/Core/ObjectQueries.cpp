/*
 * Answers position questions about two objects from plain values, keeping no state. Comparisons on
 * x are strict, so equal positions need their own rule where they matter.
 */
#include "Core/ObjectQueries.hpp"

bool IsGettingNearOnX(FixedPoint ownX, FixedPoint ownSpeedX, FixedPoint otherX, FixedPoint otherSpeedX)
{
    return (otherX < ownX && otherSpeedX > ownSpeedX) || (otherX > ownX && otherSpeedX < ownSpeedX);
}

bool IsFacing(FixedPoint ownX, bool ownFlipX, FixedPoint otherX, bool otherFlipX)
{
    if (otherX == ownX && ownFlipX != otherFlipX)
    {
        return true;
    }
    return (otherX > ownX && !ownFlipX) || (otherX < ownX && ownFlipX);
}

bool OnSameYLevel(const PSX_RECT& own, const PSX_RECT& other)
{
    // The rectangle holds corners, so h is the bottom, not a height. Own 100 to 140 against other
    // 110 to 300 passes: 120 lies in the other, though 205 is outside this one.
    const s32 ownMiddle = (own.y + own.h) / 2;
    const s32 otherMiddle = (other.y + other.h) / 2;
    return (otherMiddle >= own.y && otherMiddle <= own.h) || (ownMiddle >= other.y && ownMiddle <= other.h);
}

std::string ShortFramePointsFault(u64 recordOffset, u32 frameTableOffset, s32 pointIndex)
{
    return "frame record at " + std::to_string(recordOffset) + " of frame table at " +
           std::to_string(frameTableOffset) + " is too short for points " + std::to_string(pointIndex) + " and " +
           std::to_string(pointIndex + 1);
}
