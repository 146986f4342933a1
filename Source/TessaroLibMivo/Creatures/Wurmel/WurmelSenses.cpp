// What the crawler perceives: prey, the Vorn and the Spindrel, noises, its switch, ledges, drops,
// stoppers and slam doors.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

BaseZaduzGameObject* Wurmel::FindQelOrJex_42CFD0()
{
    NOT_IMPLEMENTED();
    return nullptr;
}

s16 Wurmel::IsNear_428670(BaseAnimatedWithPhysicsGameObject* /*pObj*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Wurmel::InRange_4307C0(BaseZaduzGameObject* /*pObj*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Wurmel::IsVornOrSpindrelNear_42B440(FixedPoint /*radius*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void Wurmel::IncreaseAnger_430920()
{
    NOT_IMPLEMENTED();
}

s16 Wurmel::UpdateWakeUpSwitchValue_4308B0()
{
    NOT_IMPLEMENTED();
    return 0;
}

Path_TLV* Wurmel::TryGetHoist_42AFD0(s16 /*blocksAhead*/, s16 /*anyEdge*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}

s16 Wurmel::Collision_42B290(s16 /*blocks*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Wurmel::HandleEnemyStopperOrSlamDoor_42ADC0(s16 /*blocks*/)
{
    NOT_IMPLEMENTED();
    return 0;
}
