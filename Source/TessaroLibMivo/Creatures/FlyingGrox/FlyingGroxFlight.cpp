#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Map/Path.hpp"

void FlyingGrox::AttachToLine()
{
}

s16 FlyingGrox::SetLine(PathLine* /*pLine*/)
{
    return 0;
}

void FlyingGrox::MoveAlongPath(FixedPoint /*distance*/, FP_Point* pOut)
{
    *pOut = FP_Point{mPosX, mPosY};
}

s16 FlyingGrox::DecidePathAcceleration(s16 /*stopAtBounds*/)
{
    return 0;
}

TlvTypes FlyingGrox::FindLeftOrRightBound_43B0A0(FixedPoint /*x*/, FixedPoint /*y*/)
{
    return static_cast<TlvTypes>(0);
}

void FlyingGrox::Movement_4396E0()
{
}

s16 FlyingGrox::CollisionUp_43A640(FixedPoint /*velY*/)
{
    return 0;
}

s16 FlyingGrox::CollisionDown_43A9E0(FixedPoint /*velY*/)
{
    return 0;
}

s16 FlyingGrox::CollisionLeftRight_43AC80(FixedPoint /*velX*/)
{
    return 0;
}

s16 FlyingGrox::IsFacingMovementDirection_43A510()
{
    return 0;
}

s16 FlyingGrox::IsTurning_436AE0()
{
    return 0;
}

s32 FlyingGrox::IsWallBetween_43A550(BaseZaduzGameObject* /*pSelf*/, BaseZaduzGameObject* /*pOther*/)
{
    return 0;
}
