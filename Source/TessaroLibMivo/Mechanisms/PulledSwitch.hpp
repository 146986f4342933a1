#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Sound/GameSound.hpp"

// What the switches a creature pulls (levers, ring ropes) share: their tint, the switch operation
// they apply at the end of a pull, and the sound the level designer picked for it, panned to one
// side when asked.

// (127, 127, 127) in every level.
extern const TintEntry kPulledSwitchTints[];

// A designer's sound kind: one effect at left volume A * k + c and right volume B * k + c, with
// (A, B) chosen by the sound direction.
struct PannedSwitchSound
{
    SoundEffect effect;
    s32 k;
    s32 c;
};

// Sound directions of the records: from the left, from the right; any other value both sides.
inline constexpr s16 kSwitchSoundFromLeft = 1;
inline constexpr s16 kSwitchSoundFromRight = 2;

// Plays the sound at scale 1.0, whatever the size of the switch.
void PlayPannedSwitchSound(const PannedSwitchSound& sound, s16 direction);

// Applies the record's action (0 set, 1 clear, 2 toggle, 3 add one, 4 subtract one; any other
// value does nothing) to the switch. True when the switch's value changed; *pNewValue is the value
// read after.
bool OperatePulledSwitch(u16 switchId, u16 action, s32* pNewValue);
