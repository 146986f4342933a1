#pragma once

#include "Core/Types.hpp"
#include "Sound/GameSound.hpp"

class BaseZaduzGameObject;

// The guards' body sounds: footsteps, turning, reloading, snoring, and the flying and crawling
// guards' engine, grenade and crawl noises.
inline constexpr s32 kGroxBodySoundCount = 17;
extern const SfxDefinition sGroxBodySounds[kGroxBodySoundCount];

// The flying guard's movement sounds, whose pitch follows the object's speed.
inline constexpr s16 kGroxFirstSpeedSound = 9;
inline constexpr s16 kGroxLastSpeedSound = 11;

// Plays body sound index (0..16) for the object, by its camera and scale; nothing when the object is
// neither in the camera nor beside it. An index outside the table plays nothing.
void Grox_SoundEffect_4BFFE0(s16 index, BaseZaduzGameObject* pObj);
