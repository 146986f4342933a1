#include "Hero/HeskJex.hpp"

namespace Hesk {

// Temporary stand-in until the motions land: dropped when they do.

void Jex::MoveForward_422FC0()
{
}

void Jex::MoveWithVelocity_4257F0(FixedPoint /*slowDown*/)
{
}

s16 Jex::ToLeftRightMovement_422AA0()
{
    return 0;
}

void Jex::ToIdle_422D50()
{
    mCurrentMotion = 0;
}

s32 Jex::IsStanding_41FC10() const
{
    return 0;
}

void Jex::FollowLift_42EE90()
{
}

s16 Jex::MoveLiftUpOrDown_42F190(FixedPoint /*ySpeed*/)
{
    return 0;
}

s16 Jex::Is_Ceiling_Above()
{
    return 0;
}

} // namespace Hesk
