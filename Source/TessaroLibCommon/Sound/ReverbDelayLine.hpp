#pragma once

#include "Core/Types.hpp"

#include <utility>
#include <vector>

// One feedback comb of the output reverb: a ring of stereo cells fed with every mixed frame and
// decayed by a tenth each time it is read.
class ReverbDelayLine
{
public:
    explicit ReverbDelayLine(s32 length);

    // Adds the frame's channels (left in the low half, sign-extended) to the cell at the position,
    // then advances the position.
    void Feed(u32 frame);
    // The pair at the position; that cell then keeps cell - cell / 10.
    std::pair<s32, s32> ReadAndDecay();
    // Feed then ReadAndDecay for each of count frames, given as interleaved left/right values;
    // adds trunc(value * weight) of each value read to the frame's wet sums (interleaved, wrapping).
    void FeedAndCollect(const s32* channels, s32 count, float weight, u32* wetSums);

    s32 Length() const { return mLength; }
    s32 Position() const { return mPosition; }

private:
    s32 mPosition = 0;
    s32 mLength = 0;
    std::vector<s32> mCells; // left, right per cell
};
