#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

s16 Bostrel::DoMovement_444190()
{
    NOT_IMPLEMENTED();
    return 0;
}

void Bostrel::FollowLine_443EB0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::GetOnPlatforms_444060()
{
    NOT_IMPLEMENTED();
}

s16 Bostrel::PathBlocked_4442F0(FixedPoint /*unused*/, s16 /*checkBounds*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void Bostrel::SlowDown_444700(FixedPoint /*amount*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::ToStand_443B70()
{
    NOT_IMPLEMENTED();
}

