/*
 * Reads and changes small signed counters in a table that the caller passes in. Set and Add do the
 * writing, and SwitchStates_Do_Operation turns an operation code into calls to them. Reads of ids
 * 0 and 1 are answered before the table is looked at, so a value stored there never shows.
 */
#include "Core/SwitchStateTable.hpp"

#include "Logging/Logging.hpp"

namespace {

void Warn(const char* function, u16 id, const char* rest)
{
    if (::Logging::Enabled(::Logging::Level::Warning))
    {
        ::Logging::Line(::Logging::Level::Warning, function, " [W] ").Stream() << "switch id value is " << id << rest;
    }
}

} // namespace

s32 SwitchStates_Get(const SwitchStateTable& table, u16 id)
{
    if (id > 255)
    {
        Warn(table.mGetName, id, " and exceeds 255. if you see this in a custom level consider lowering the switch id value.");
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
    return table.mStates.mData[id];
}

// The writes ignore ids past the table: there is nothing to write them to.
void SwitchStates_Set(const SwitchStateTable& table, u16 id, s8 value)
{
    if (id > 255)
    {
        Warn(table.mSetName, id, " and exceeds 255, not set");
        return;
    }
    table.mStates.mData[id] = value;
}

void SwitchStates_Add(const SwitchStateTable& table, u16 id, s8 delta)
{
    if (id > 255)
    {
        Warn(table.mAddName, id, " and exceeds 255, not changed");
        return;
    }
    s8& state = table.mStates.mData[id];
    // Added as unsigned bytes so that the sum wraps: 127 plus 1 is 128, stored as -128.
    state = static_cast<s8>(static_cast<u8>(static_cast<u8>(state) + static_cast<u8>(delta)));
}

void SwitchStates_Do_Operation(const SwitchStateTable& table, s16 id, SwitchOp op)
{
    // 0 and 1 are the fixed never-on and always-on switches.
    if (id <= 1)
    {
        return;
    }

    // The id is at least 2 here, so the cast keeps its value.
    const u16 switchId = static_cast<u16>(id);
    switch (op)
    {
        case SwitchOp::eSetTrue_0:
            SwitchStates_Set(table, switchId, 1);
            break;
        case SwitchOp::eSetFalse_1:
            SwitchStates_Set(table, switchId, 0);
            break;
        case SwitchOp::eToggle_2:
            // Any non-zero counter counts as on, so a switch at 3 or -1 toggles to 0.
            SwitchStates_Set(table, switchId, SwitchStates_Get(table, switchId) ? 0 : 1);
            break;
        case SwitchOp::eIncrement_3:
            SwitchStates_Add(table, switchId, 1);
            break;
        case SwitchOp::eDecrement_4:
            SwitchStates_Add(table, switchId, -1);
            break;
        default:
            break;
    }
}
