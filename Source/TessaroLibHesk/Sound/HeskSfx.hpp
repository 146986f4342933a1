#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"

namespace Hesk {

class BaseAnimatedWithPhysicsGameObject;
using CameraPos = ::CameraPos;
struct Path_TLV;

// Not built yet: the first game plays no sound effect and starts no ambience.

// The sound effect at one pitch; the object, when given, decides the volume by its scale. Gives
// the voices it plays on (none).
s32 SFX_Play_43AE60(u8 sfxId, s16 volume, s16 pitch, BaseAnimatedWithPhysicsGameObject* object);

// The ambience a path record of a neighbouring camera asks for, on the side of that camera.
void Start_Sounds_for_TLV_476640(CameraPos position, Path_TLV* tlv);

} // namespace Hesk
