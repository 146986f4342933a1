#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;

// The armed guard's firing frame: its data word is the muzzle's point. Returns the position after
// the word, also when the guard did not fire.
const u32* Animation_OnFrame_Grox_46F610(BaseGameObject* owner, const u32* data);

} // namespace Hesk
