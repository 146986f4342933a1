#pragma once

#include "Core/Types.hpp"

class BaseGameAutoPlayer;

// Both games' music controllers count time in music units, 30 a second, from the recorded
// millisecond tick, so that a recording replays the music's timing.

// The tick now, through the record-and-playback object when there is one.
u32 MusicTime_ClockNow(BaseGameAutoPlayer* player);

// Music units from the base reading to now: (now x 3 - base x 3) / 100, in unsigned 32-bit
// arithmetic, so the count stays right across the tick's wrap.
u32 MusicTime_Since(u32 now, u32 base);
