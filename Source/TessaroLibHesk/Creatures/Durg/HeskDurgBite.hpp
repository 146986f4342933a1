#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;

// The guard dog's biting frame: its data word is the point where the blood comes out. Returns the
// position after the word, also when nothing was bitten.
const u32* Durg_OnFrame_471FD0(BaseGameObject* owner, const u32* data);

} // namespace Hesk
