// Seeds of the hesk_frame_type2 target: the first game's decode buffer has no spare bytes, so a
// frame of the animation's largest size fills it; 8-bit and 4-bit animations, and a frame larger
// than the largest. The packing holds bytes below 64, so the frames are 8-bit ones; the 4-bit
// animation's sizes come from its head.

#include "FrameSeeds.hpp"

namespace HeskFrameType2Corpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

std::vector<u8> Stream(const Fixtures::AnimFrame& frame)
{
    const std::vector<u8> pixels = Fixtures::EncodeFramePixels(frame);
    return {pixels.begin() + 4, pixels.end()};
}

std::vector<Fuzz::Seed> HeskFrameType2Seeds()
{
    const Fixtures::AnimFrame frame8 = Frame(18, 6, 8, 2, 64, 1);
    const Fixtures::AnimFrame wide = Frame(24, 4, 8, 2, 64, 2);
    FrameFuzz::Head in4 = HeadOf(wide);
    in4.depth = 4;
    FrameFuzz::Head tooLarge = HeadOf(frame8);
    tooLarge.maxHeight = 5;
    return {
        FrameSeeds::Seed("largest-8bit", HeadOf(frame8), FrameFuzz::kFrameHeadBytes, Stream(frame8)),
        FrameSeeds::Seed("4bit-animation", in4, FrameFuzz::kFrameHeadBytes, Stream(wide)),
        FrameSeeds::Seed("larger-than-largest", tooLarge, FrameFuzz::kFrameHeadBytes, Stream(frame8)),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_frame_type2", HeskFrameType2Seeds);

} // namespace HeskFrameType2Corpus
