// The movement steps the web spinner's motions share.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

// Not built yet: nothing starts, nothing moves.
s16 Spindrel::ToNextMotion_4898A0()
{
    NOT_IMPLEMENTED();
    return 0;
}

void Spindrel::ToIdle_489B70()
{
    NOT_IMPLEMENTED();
}

void Spindrel::ToKnockBack_489BB0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::ToHop_489C20()
{
    NOT_IMPLEMENTED();
}

void Spindrel::MoveOnLine_489CA0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::CheckForPlatform_489EA0()
{
    NOT_IMPLEMENTED();
}

PathLine* Spindrel::WebCollision_4888A0(FixedPoint /*dy*/, FixedPoint /*dx*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}
