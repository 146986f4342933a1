/*
 * Forwards reads, writes, additions and coded operations to the shared switch-table code through
 * kTable, which is built on the one global table; only the range clear writes the data directly.
 */
#include "Core/SwitchStates.hpp"

#include "Logging/Logging.hpp"

SwitchStates sSwitchStates_5C1A28 = {};

namespace {

const SwitchStateTable kTable = {sSwitchStates_5C1A28, "SwitchStates_Get_466020", "SwitchStates_Set_465FF0",
                                 "SwitchStates_Add_466060"};

} // namespace

s32 SwitchStates_Get_466020(u16 id)
{
    return SwitchStates_Get(kTable, id);
}

void SwitchStates_Set_465FF0(u16 id, s8 value)
{
    SwitchStates_Set(kTable, id, value);
}

void SwitchStates_Add_466060(u16 id, s8 delta)
{
    SwitchStates_Add(kTable, id, delta);
}

void SwitchStates_SetRange_465FA0(u16 first, u16 last)
{
    if (first > last)
    {
        return;
    }
    // Keeps the loop inside the table. With first 300 and last 400, last becomes 255 and the loop
    // does not run.
    if (last > 255)
    {
        LOG_WARNING("switch id value is " << last << " and exceeds 255, only ids up to 255 cleared");
        last = 255;
    }
    for (u32 id = first; id <= last; ++id)
    {
        sSwitchStates_5C1A28.mData[id] = 0;
    }
}

void SwitchStates_Do_Operation_465F00(s16 id, SwitchOp op)
{
    SwitchStates_Do_Operation(kTable, id, op);
}
