/*
 * Reads the millisecond tick and converts the distance between two readings into music units.
 */
#include "Sound/MusicTime.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Sys/SysTicks.hpp"

u32 MusicTime_ClockNow(BaseGameAutoPlayer* player)
{
    return player ? player->GetTicks() : static_cast<u32>(Sys_GetTicks());
}

u32 MusicTime_Since(u32 now, u32 base)
{
    // Base 100, now 1100: 3000 / 100 = 30.
    return (now * 3u - base * 3u) / 100u;
}
