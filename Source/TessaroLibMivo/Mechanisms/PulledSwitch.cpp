#include "Mechanisms/PulledSwitch.hpp"

#include "Core/SwitchStates.hpp"

const TintEntry kPulledSwitchTints[] = {
    {1, 127, 127, 127},  {2, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

void PlayPannedSwitchSound(const PannedSwitchSound& sound, s16 direction)
{
    const s32 a = direction == kSwitchSoundFromRight ? 0 : 1;
    const s32 b = direction == kSwitchSoundFromLeft ? 0 : 1;
    SFX_Play_46FB10(sound.effect, a * sound.k + sound.c, b * sound.k + sound.c, FP_FromInteger(1));
}

bool OperatePulledSwitch(u16 switchId, u16 action, s32* pNewValue)
{
    const s32 before = SwitchStates_Get_466020(switchId);
    // The operation takes the id as a signed word: ids past 32767 read as negative and are left
    // alone, as ids 0 and 1 are.
    SwitchStates_Do_Operation_465F00(static_cast<s16>(switchId), static_cast<SwitchOp>(action));
    const s32 after = SwitchStates_Get_466020(switchId);
    *pNewValue = after;
    return after != before;
}
