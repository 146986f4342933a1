#pragma once

#include "Core/Types.hpp"

// Numbered switches through which mechanisms and creatures talk: small signed counters. Ids 0 and
// 1 always read 0 and 1, so a path record can name a switch that is never or always on.

constexpr u16 kSwitchStatesCount = 256;

struct SwitchStates
{
    s8 mData[kSwitchStatesCount];
};

extern SwitchStates sSwitchStates_5C1A28;

enum class SwitchOp : s32
{
    eSetTrue_0 = 0,
    eSetFalse_1 = 1,
    eToggle_2 = 2,
    eIncrement_3 = 3,
    eDecrement_4 = 4,
};

// Ids above 255 are outside the table: reads give 0, writes are ignored; both log a warning.
s32 SwitchStates_Get_466020(u16 id);
void SwitchStates_Set_465FF0(u16 id, s8 value);
// Wraps within 8 bits.
void SwitchStates_Add_466060(u16 id, s8 delta);
// Clears first..last inclusive; nothing when first > last.
void SwitchStates_SetRange_465FA0(u16 first, u16 last);
// Ids 0 and 1 (and negative ids) are left alone; unknown operation codes do nothing.
void SwitchStates_Do_Operation_465F00(s16 id, SwitchOp op);
