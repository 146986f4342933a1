#include "Mechanisms/HeskLiftPoint.hpp"

namespace Hesk {

void LiftPoint::Move_435740(FixedPoint xSpeed, FixedPoint ySpeed, s32 /*unused*/)
{
    mSpeedX = xSpeed;
    mSpeedY = ySpeed;
    if (FP_GetExponent(xSpeed) != 0 || FP_GetExponent(ySpeed) != 0)
    {
        mMoving |= kMoving;
    }
}

bool LiftPoint::IsStoppedAtTop() const
{
    return (mStopFlags & eAtTop) && !(mStopFlags & eSettling);
}

bool LiftPoint::IsStoppedAtBottom() const
{
    return (mStopFlags & eAtBottom) && !(mStopFlags & eSettling);
}

bool LiftPoint::IsStoppedAtMiddle() const
{
    return (mStopFlags & eAtMiddle) && !(mStopFlags & eSettling);
}

bool LiftPoint::IsStoppedAtAnyFloor() const
{
    return IsStoppedAtBottom() || IsStoppedAtTop() || IsStoppedAtMiddle();
}

} // namespace Hesk
