#pragma once

#include "Core/Types.hpp"

#include <cstring>

// Both games queue up to three movie names before making one movie object per name; each queued
// name hands its caller a position token.
inline constexpr s32 kMovieQueueSlots = 3;
inline constexpr u32 kMovieQueuePositionTokens[kMovieQueueSlots] = {0x11111111, 0x22222222, 0x33333333};

// Stores each non-null name in its slot (cut to the slot's length less one) and gives it the slot's
// position token; null names and null outputs are allowed.
template <std::size_t Length>
void MovieNameQueue_Fill(char (&names)[kMovieQueueSlots][Length], const char* const (&queued)[kMovieQueueSlots],
                         u32* const (&positions)[kMovieQueueSlots])
{
    for (s32 slot = 0; slot < kMovieQueueSlots; ++slot)
    {
        if (!queued[slot])
        {
            continue;
        }
        std::strncpy(names[slot], queued[slot], Length - 1);
        names[slot][Length - 1] = '\0';
        if (positions[slot])
        {
            *positions[slot] = kMovieQueuePositionTokens[slot];
        }
    }
}
