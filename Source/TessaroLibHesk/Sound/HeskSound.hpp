#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's sound front over the shared sound engine. Not built yet: the first game plays
// no sound, so starting, stopping and playing do nothing.
void SND_Init_476E40();
void SND_Shutdown_476EC0();
s16 SND_SEQ_PlaySeq_4775A0(u16 sequenceId, s16 repeatCount, s16 restart);

// After a pause or a movie: music on again, the background sequence again, and the sounds of
// the objects in and near the current camera.
void SND_Restart_476340();

} // namespace Hesk
