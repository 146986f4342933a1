#include "Sound/ReverbDelayLine.hpp"

#include "Sound/MixLanes.hpp"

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
    cell[0] -= cell[0] / 10;
    cell[1] -= cell[1] / 10;
    return taken;
}

namespace {

inline u32 Weighted(s32 value, float weight)
{
    return static_cast<u32>(static_cast<s32>(static_cast<float>(value) * weight));
}

// Over n values of consecutive cells: each is read into its wet sum, decays by a tenth and takes
// the next frame's input. No cell repeats, so the values are independent of each other.
template <int N>
[[gnu::always_inline]] inline void ReadDecayFeed(s32* cells, const s32* input, u32* wet, s32 n, float weight)
{
    using W = MixLanes::Lanes<N>;
    using F = typename W::F;
    using I = typename W::I;
    using U = typename W::U;
    s32 i = 0;
    for (; i + N <= n; i += N)
    {
        I cell;
        I in;
        U sum;
        MixLanes::Load(cell, cells + i);
        MixLanes::Load(in, input + i);
        MixLanes::Load(sum, wet + i);
        sum += (U)__builtin_convertvector(__builtin_convertvector(cell, F) * weight, I);
        I tenth;
        MixLanes::TruncDiv<N>(tenth, cell, 1.0, 0.1);
        MixLanes::Store(cells + i, cell - tenth + in);
        MixLanes::Store(wet + i, sum);
    }
    for (; i < n; ++i)
    {
        const s32 cell = cells[i];
        wet[i] += Weighted(cell, weight);
        cells[i] = cell - cell / 10 + input[i];
    }
}

MIX_WIDE_TARGET void ReadDecayFeedWide(s32* cells, const s32* input, u32* wet, s32 n, float weight)
{
    ReadDecayFeed<8>(cells, input, wet, n, weight);
}

void ReadDecayFeedBaseline(s32* cells, const s32* input, u32* wet, s32 n, float weight)
{
    ReadDecayFeed<4>(cells, input, wet, n, weight);
}

} // namespace

void ReverbDelayLine::FeedAndCollect(const s32* channels, s32 count, float weight, u32* wetSums)
{
    if (count <= 0)
    {
        return;
    }
    // Frame k feeds the cell at the position, advances, then reads the next cell, which frame k + 1
    // feeds. So after the first feed, each cell in turn is read for frame k and fed for frame
    // k + 1; runs up to the ring's end touch distinct cells and go through the lanes.
    s32* cells = mCells.data();
    cells[mPosition * 2] += channels[0];
    cells[mPosition * 2 + 1] += channels[1];
    if (++mPosition == mLength)
    {
        mPosition = 0;
    }
    const bool wide = MixLanes::UseWideLanes();
    for (s32 k = 1; k < count;)
    {
        const s32 run = std::min(mLength - mPosition, count - k);
        s32* at = cells + mPosition * 2;
        const s32* in = channels + k * 2;
        u32* wet = wetSums + (k - 1) * 2;
        if (wide)
        {
            ReadDecayFeedWide(at, in, wet, run * 2, weight);
        }
        else
        {
            ReadDecayFeedBaseline(at, in, wet, run * 2, weight);
        }
        k += run;
        mPosition += run;
        if (mPosition == mLength)
        {
            mPosition = 0;
        }
    }
    // The last frame's read; its cell is fed by the first frame of the next call.
    s32* cell = cells + mPosition * 2;
    u32* wet = wetSums + (count - 1) * 2;
    for (s32 channel = 0; channel < 2; ++channel)
    {
        wet[channel] += Weighted(cell[channel], weight);
        cell[channel] -= cell[channel] / 10;
    }
}
