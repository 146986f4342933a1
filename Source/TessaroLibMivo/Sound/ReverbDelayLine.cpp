/*
 * Keeps a ring of stereo accumulator cells: Feed adds a frame at the cursor and steps on, while
 * ReadAndDecay reads that cell and weakens it in place.
 */
#include "Sound/ReverbDelayLine.hpp"

#include <algorithm>

ReverbDelayLine::ReverbDelayLine(s32 length)
    : mLength(std::max<s32>(1, length)), mCells(static_cast<std::size_t>(mLength) * 2, 0)
{
}

void ReverbDelayLine::Feed(u32 frame)
{
    s32* cell = &mCells[static_cast<std::size_t>(mPosition) * 2];
    cell[0] += static_cast<s16>(frame & 0xFFFF);
    cell[1] += static_cast<s16>(frame >> 16);
    if (++mPosition == mLength)
    {
        mPosition = 0;
    }
}

std::pair<s32, s32> ReverbDelayLine::ReadAndDecay()
{
    s32* cell = &mCells[static_cast<std::size_t>(mPosition) * 2];
    const std::pair<s32, s32> taken{cell[0], cell[1]};
    // Truncating division: 105 becomes 95, and -9..9 stays unchanged.
    cell[0] -= cell[0] / 10;
    cell[1] -= cell[1] / 10;
    return taken;
}
