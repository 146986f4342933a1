#include "Core/SwitchStates.hpp"

#include "Logging/Logging.hpp"

SwitchStates sSwitchStates_5C1A28 = {};

s32 SwitchStates_Get_466020(u16 id)
{
    if (id > 255)
    {
        LOG_WARNING("switch id value is " << id << " and exceeds 255. if you see this in a custom level consider lowering the switch id value.");
        return 0;
    }
    if (id == 0)
    {
        return 0;
    }
    if (id == 1)
    {
        return 1;
    }
    return sSwitchStates_5C1A28.mData[id];
}

// The writes ignore ids past the table: there is nothing to write them to.
void SwitchStates_Set_465FF0(u16 id, s8 value)
{
    if (id > 255)
    {
        LOG_WARNING("switch id value is " << id << " and exceeds 255, not set");
        return;
    }
    sSwitchStates_5C1A28.mData[id] = value;
}

void SwitchStates_Add_466060(u16 id, s8 delta)
{
    if (id > 255)
    {
        LOG_WARNING("switch id value is " << id << " and exceeds 255, not changed");
        return;
    }
    s8& state = sSwitchStates_5C1A28.mData[id];
    state = static_cast<s8>(static_cast<u8>(static_cast<u8>(state) + static_cast<u8>(delta)));
}

void SwitchStates_SetRange_465FA0(u16 first, u16 last)
{
    if (first > last)
    {
        return;
    }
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
    // 0 and 1 are the fixed never-on and always-on switches.
    if (id <= 1)
    {
        return;
    }

    const u16 switchId = static_cast<u16>(id);
    switch (op)
    {
        case SwitchOp::eSetTrue_0:
            SwitchStates_Set_465FF0(switchId, 1);
            break;
        case SwitchOp::eSetFalse_1:
            SwitchStates_Set_465FF0(switchId, 0);
            break;
        case SwitchOp::eToggle_2:
            SwitchStates_Set_465FF0(switchId, SwitchStates_Get_466020(switchId) ? 0 : 1);
            break;
        case SwitchOp::eIncrement_3:
            SwitchStates_Add_466060(switchId, 1);
            break;
        case SwitchOp::eDecrement_4:
            SwitchStates_Add_466060(switchId, -1);
            break;
        default:
            break;
    }
}
