#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// Starts a level's looping background sequence. Not built yet: no object is made and nothing plays.
void CreateBackgroundMusic(s16 musicId);

} // namespace Hesk
