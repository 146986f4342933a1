// The web spinner on its webs and ring ropes.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

// Not built yet: no rope is ever found.
PullRingRope* Spindrel::FindPullRope_488F20()
{
    NOT_IMPLEMENTED();
    return nullptr;
}

// Not built yet: a Spindrel in one of these motions stands as it is.

void Spindrel::M_RopePull_15_48D930()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_SurpriseWeb_33_48D760()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebLeaveDown_34_48D870()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebIdle_35_48D400()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebGoingUp_36_48D000()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebGoingDown_37_48CC60()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebGrab_38_48D6C0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WebLeaveUp_39_48D8C0()
{
    NOT_IMPLEMENTED();
}
