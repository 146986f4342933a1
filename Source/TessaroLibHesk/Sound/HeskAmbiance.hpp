#pragma once

namespace Hesk {

// The ambience tables of the first game. Not built yet: no ambience plays, so there is nothing to
// empty or stop.
void SND_Init_Ambiance_4765C0();
void SND_Reset_Ambiance_4765E0();

} // namespace Hesk
