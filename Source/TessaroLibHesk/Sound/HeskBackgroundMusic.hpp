#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The level's looping background sequence. Not built yet: no object is made, nothing plays and
// there is nothing to stop.
class BackgroundMusic
{
public:
    // Makes the level's background-music object for the music id.
    static void Create(s16 musicId);
    static void Stop_476290();
};

} // namespace Hesk
