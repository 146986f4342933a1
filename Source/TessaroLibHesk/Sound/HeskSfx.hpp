#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Sound/HeskSfxDefinition.hpp"

namespace Hesk {

class BaseAnimatedWithPhysicsGameObject;
using CameraPos = ::CameraPos;

// An id of the general sound-effect table; only the low 8 bits count.
using SoundEffect = u8;
inline constexpr s32 kSoundEffectCount = 113;

// A definition played through the engine at one volume, or at a left and a right volume. Each
// gives the voices it plays on (0 when none).
s32 SFX_SfxDefinition_Play_4770F0(const SfxDefinition* def, s16 volume, s16 pitchMin, s16 pitchMax);
s32 SFX_SfxDefinition_Play_477330(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax);

// A table sound at its own pitch range. A volume of 0 or less from an object in the far plane
// (scale 0.5) is two thirds of the definition's; otherwise 0 is the definition's own.
s32 SFX_Play_43AD70(SoundEffect id, s16 volume, BaseAnimatedWithPhysicsGameObject* object);
// The same at one fixed pitch.
s32 SFX_Play_43AE60(SoundEffect id, s16 volume, s16 pitch, BaseAnimatedWithPhysicsGameObject* object);
// At a left and a right volume, both two thirds for an object in the far plane.
s32 SFX_Play_43ADE0(SoundEffect id, s16 left, s16 right, BaseAnimatedWithPhysicsGameObject* object);
// Softer from a neighbouring camera and panned towards its side; nothing from further away.
s32 SFX_Play_43AED0(SoundEffect id, s16 volume, CameraPos position);

} // namespace Hesk
