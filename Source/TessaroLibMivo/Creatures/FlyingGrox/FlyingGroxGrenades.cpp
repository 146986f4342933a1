#include "Creatures/FlyingGrox/FlyingGrox.hpp"

// Only from a hover and from straight flight: never while turning, bumping, speaking, shaking or
// pulling a lever, nor while rising out of sideways flight.
s16 FlyingGrox::CanThrowGrenade_43A490()
{
    switch (mCurrentMotion)
    {
        case 0:
        case 1:
        case 3:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
        case 18:
            return 1;
        default:
            return 0;
    }
}

void FlyingGrox::ThrowGrenade_43A1E0()
{
}

s16 FlyingGrox::TryPullLever_439DB0()
{
    return 0;
}

void FlyingGrox::PullLever_436450()
{
}

void FlyingGrox::BlowUp_436510()
{
}

void FlyingGrox::M_LeverPull_7_439150()
{
}
