// Seeds of the frame_type3 target: 8-bit frames in 6-bit runs (a width that fills its rows, odd
// widths whose rows are padded, runs of the longest count), one larger than the animation's
// largest frame, and one in an animation of a depth the second game does not draw.

#include "FrameSeeds.hpp"

namespace FrameType3Corpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

std::vector<Fuzz::Seed> FrameType3Seeds()
{
    const Fixtures::AnimFrame square = Frame(16, 8, 8, 3, 64, 1);
    const Fixtures::AnimFrame odd = Frame(13, 6, 8, 3, 64, 2);
    Fixtures::AnimFrame longRuns = Frame(140, 2, 8, 3, 64, 3);
    for (std::size_t i = 0; i < longRuns.texels.size(); ++i)
    {
        // A row of 70 zero texels, then 70 literals.
        longRuns.texels[i] = (i % 140) < 70 ? 0 : static_cast<u8>(1 + i % 63);
    }
    FrameFuzz::Head tooLarge = HeadOf(odd);
    tooLarge.maxWidth = 6;
    tooLarge.maxHeight = 3;
    FrameFuzz::Head noDepth = HeadOf(square);
    noDepth.depth = 0;
    return {
        FrameSeeds::Seed("square", HeadOf(square), FrameFuzz::kAnimationHeadBytes, Fixtures::EncodeFramePixels(square)),
        FrameSeeds::Seed("odd-width", HeadOf(odd), FrameFuzz::kAnimationHeadBytes, Fixtures::EncodeFramePixels(odd)),
        FrameSeeds::Seed("long-runs", HeadOf(longRuns), FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(longRuns)),
        FrameSeeds::Seed("larger-than-largest", tooLarge, FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(odd)),
        FrameSeeds::Seed("other-depth", noDepth, FrameFuzz::kAnimationHeadBytes, Fixtures::EncodeFramePixels(square)),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("frame_type3", FrameType3Seeds);

} // namespace FrameType3Corpus
