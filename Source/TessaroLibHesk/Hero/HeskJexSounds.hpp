#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseZaduzGameObject;

// The worker voice-sound numbers; the hero issue names them.
enum class QelSounds : s16;

// A worker voice sound. Not built yet: says "Not implemented" once and plays nothing (0).
s32 Tallek_SFX_42A4D0(QelSounds id, s32 volume, s32 pitch, BaseZaduzGameObject* object);

} // namespace Hesk
