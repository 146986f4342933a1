/*
 * Binds the shared switch-state routines to this game's own table, so each wrapper except the
 * clear passes kTable and leaves the id checks to the shared code.
 */
#include "Core/HeskSwitchStates.hpp"

#include <cstring>

namespace Hesk {

SwitchStates sSwitchStates_505568 = {};

namespace {

const SwitchStateTable kTable = {sSwitchStates_505568, "Hesk::SwitchStates_Get", "Hesk::SwitchStates_Set",
                                 "Hesk::SwitchStates_Add"};

} // namespace

s16 SwitchStates_Get(u16 id)
{
    return static_cast<s16>(::SwitchStates_Get(kTable, id));
}

void SwitchStates_Set(u16 id, s8 value)
{
    ::SwitchStates_Set(kTable, id, value);
}

void SwitchStates_Add(u16 id, s8 delta)
{
    ::SwitchStates_Add(kTable, id, delta);
}

void SwitchStates_ClearAll()
{
    // Writes the storage directly, so the special handling of ids does not apply here.
    std::memset(sSwitchStates_505568.mData, 0, sizeof(sSwitchStates_505568.mData));
}

void SwitchStates_Do_Operation_436A10(s16 id, SwitchOp operation)
{
    ::SwitchStates_Do_Operation(kTable, id, operation);
}

} // namespace Hesk
