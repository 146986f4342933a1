#pragma once

#include "Core/Types.hpp"

// Numbered switches through which mechanisms and creatures talk: small signed counters. Ids 0 and
// 1 always read 0 and 1, so a path record can name a switch that is never or always on. Each game
// owns its table; the operations on it are the same in both.

constexpr u16 kSwitchStatesCount = 256;

struct SwitchStates
{
    s8 mData[kSwitchStatesCount];
};

enum class SwitchOp : s32
{
    eSetTrue_0 = 0,
    eSetFalse_1 = 1,
    eToggle_2 = 2,
    eIncrement_3 = 3,
    eDecrement_4 = 4,
};

// A game's table with the names its log lines carry: the game's own reading, writing and adding
// operations.
struct SwitchStateTable
{
    SwitchStates& mStates;
    const char* mGetName;
    const char* mSetName;
    const char* mAddName;
};

// Ids above 255 are outside the table: reads give 0, writes are ignored; both log a warning.
s32 SwitchStates_Get(const SwitchStateTable& table, u16 id);
void SwitchStates_Set(const SwitchStateTable& table, u16 id, s8 value);
// Wraps within 8 bits.
void SwitchStates_Add(const SwitchStateTable& table, u16 id, s8 delta);
// Ids 0 and 1 (and negative ids) are left alone; unknown operation codes do nothing.
void SwitchStates_Do_Operation(const SwitchStateTable& table, s16 id, SwitchOp op);
