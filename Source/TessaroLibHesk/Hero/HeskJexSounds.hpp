#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;
class BaseZaduzGameObject;

// The worker voice-sound numbers; the hero issue names them.
enum class QelSounds : s16;

// A worker voice sound. Not built yet: says "Not implemented" once and plays nothing (0).
s32 Tallek_SFX_42A4D0(QelSounds id, s32 volume, s32 pitch, BaseZaduzGameObject* object);

// The hero's throwing frame: its data word is the hand's point. The active hero's throwable
// leaves from there, or from a wall nearer than the hand, flying back from it. Returns the
// position after the word, also when nothing was thrown.
const u32* Jex_OnFrame_429E30(BaseGameObject* owner, const u32* data);

} // namespace Hesk
