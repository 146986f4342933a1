// Seeds of the frame_type2 target: 8-bit frames in the 6-bit packing, one of a width that is no
// multiple of 4, one larger than the animation's largest frame, and a 16-bit animation's frame.

#include "FrameSeeds.hpp"

namespace FrameType2Corpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

// The packing's bytes as they follow byte 12 of the frame.
std::vector<u8> Stream(const Fixtures::AnimFrame& frame)
{
    const std::vector<u8> pixels = Fixtures::EncodeFramePixels(frame);
    return {pixels.begin() + 4, pixels.end()};
}

std::vector<Fuzz::Seed> FrameType2Seeds()
{
    const Fixtures::AnimFrame square = Frame(16, 8, 8, 2, 64, 1);
    const Fixtures::AnimFrame odd = Frame(13, 5, 8, 2, 64, 2);
    FrameFuzz::Head tooLarge = HeadOf(odd);
    tooLarge.maxWidth = 8;
    tooLarge.maxHeight = 4;
    FrameFuzz::Head wide = HeadOf(square);
    wide.depth = 16;
    return {
        FrameSeeds::Seed("square-8bit", HeadOf(square), FrameFuzz::kFrameHeadBytes, Stream(square)),
        FrameSeeds::Seed("odd-width-8bit", HeadOf(odd), FrameFuzz::kFrameHeadBytes, Stream(odd)),
        FrameSeeds::Seed("larger-than-largest", tooLarge, FrameFuzz::kFrameHeadBytes, Stream(odd)),
        FrameSeeds::Seed("16bit-animation", wide, FrameFuzz::kFrameHeadBytes, Stream(Frame(32, 8, 8, 2, 64, 3))),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("frame_type2", FrameType2Seeds);

} // namespace FrameType2Corpus
