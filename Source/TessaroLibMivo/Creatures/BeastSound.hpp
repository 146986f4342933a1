#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

namespace BeastSound {

// The left and right volumes of a beast's sound of this volume, by the camera it is in from the
// active one: full in it, two thirds above or below, fading across the camera's width to the left
// and right (the far ear first). False when it is farther away and must not be heard.
bool PanVolumes(const BaseAnimatedWithPhysicsGameObject& beast, s32 volume, s16* pLeft, s16* pRight);

} // namespace BeastSound
