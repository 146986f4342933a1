#pragma once

#include "Core/SwitchStateTable.hpp"
#include "Core/Types.hpp"

// The second game's switch table; the operations on it are the shared ones.

extern SwitchStates sSwitchStates_5C1A28;

// Ids above 255 are outside the table: reads give 0, writes are ignored; both log a warning.
s32 SwitchStates_Get_466020(u16 id);
void SwitchStates_Set_465FF0(u16 id, s8 value);
// Wraps within 8 bits.
void SwitchStates_Add_466060(u16 id, s8 delta);
// Clears first..last inclusive; nothing when first > last.
void SwitchStates_SetRange_465FA0(u16 first, u16 last);
// Ids 0 and 1 (and negative ids) are left alone; unknown operation codes do nothing.
void SwitchStates_Do_Operation_465F00(s16 id, SwitchOp op);
