// Seeds of the frame_type6 target: 4-bit frames in nibble runs (a width of whole bytes, odd widths
// whose rows are padded to 8 texels, runs of the longest count) in animations of 4, 8 and 16 bits,
// and one larger than the animation's largest frame.

#include "FrameSeeds.hpp"

namespace FrameType6Corpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

std::vector<Fuzz::Seed> FrameType6Seeds()
{
    const Fixtures::AnimFrame square = Frame(16, 8, 4, 6, 16, 1);
    const Fixtures::AnimFrame odd = Frame(11, 5, 4, 6, 16, 2);
    Fixtures::AnimFrame longRuns = Frame(40, 2, 4, 6, 16, 3);
    for (std::size_t i = 0; i < longRuns.texels.size(); ++i)
    {
        longRuns.texels[i] = (i % 40) < 20 ? 0 : static_cast<u8>(1 + i % 15);
    }
    FrameFuzz::Head in8 = HeadOf(odd);
    in8.depth = 8;
    FrameFuzz::Head in16 = HeadOf(square);
    in16.depth = 16;
    FrameFuzz::Head tooLarge = HeadOf(odd);
    tooLarge.maxWidth = 4;
    tooLarge.maxHeight = 2;
    return {
        FrameSeeds::Seed("square", HeadOf(square), FrameFuzz::kAnimationHeadBytes, Fixtures::EncodeFramePixels(square)),
        FrameSeeds::Seed("odd-width-8bit-animation", in8, FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(odd)),
        FrameSeeds::Seed("long-runs-16bit-animation", in16, FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(longRuns)),
        FrameSeeds::Seed("larger-than-largest", tooLarge, FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(odd)),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("frame_type6", FrameType6Seeds);

} // namespace FrameType6Corpus
