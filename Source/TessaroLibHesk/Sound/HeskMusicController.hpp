#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's music controller. Not built yet: there is no controller and no music.
class MusicController
{
public:
    static void Create_4436C0();
    static void Shutdown_4437E0();
    static void EnableMusic_443900(s16 enable);
};

// The level's background sequence, -1 when none.
extern s16 sBackgroundMusic_seq_id_4CFFF8;

} // namespace Hesk
