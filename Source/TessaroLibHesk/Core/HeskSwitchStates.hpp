#pragma once

#include "Core/SwitchStateTable.hpp"
#include "Core/Types.hpp"

namespace Hesk {

using SwitchOp = ::SwitchOp;

// The 256 switch states that levers, doors, lifts and triggers set and read. Ids 0 and 1 read 0
// and 1 whatever the table holds; the rest read sign-extended, so 255 reads -1.
extern SwitchStates sSwitchStates_505568;

// An id above 255 warns and reads 0; the writes leave the table alone and warn.
s16 SwitchStates_Get(u16 id);
void SwitchStates_Set(u16 id, s8 value);
// Wraps modulo 256.
void SwitchStates_Add(u16 id, s8 delta);
// All 256 states, 0 and 1 included, become 0.
void SwitchStates_ClearAll();
// Ids of 1 and below are ignored, as are unknown operations.
void SwitchStates_Do_Operation_436A10(s16 id, SwitchOp operation);

} // namespace Hesk
