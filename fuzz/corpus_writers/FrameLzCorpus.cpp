// Seeds of the frame_lz target: frames of 4, 8 and 16 bits coded with matches (overlapping ones
// among them) and with literal runs only, and one whose output length is beyond the animation's
// decode buffer.

#include "FrameSeeds.hpp"

namespace FrameLzCorpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

std::vector<Fuzz::Seed> FrameLzSeeds()
{
    const Fixtures::AnimFrame frame8 = Frame(24, 10, 8, 4, 64, 1);
    const Fixtures::AnimFrame frame4 = Frame(20, 6, 4, 5, 16, 2);
    Fixtures::AnimFrame frame16 = Frame(12, 6, 16, 4, 64, 3);
    for (const u8 texel : frame16.texels)
    {
        frame16.colours.push_back(static_cast<u16>(texel * 0x0421));
    }
    FrameFuzz::Head tooLarge = HeadOf(frame8);
    tooLarge.maxHeight = 4;
    return {
        FrameSeeds::Seed("matches-8bit", HeadOf(frame8), FrameFuzz::kAnimationHeadBytes,
                         FrameSeeds::LzWithMatches(Fixtures::FrameUploadImage(frame8))),
        FrameSeeds::Seed("literals-4bit", HeadOf(frame4), FrameFuzz::kAnimationHeadBytes,
                         Fixtures::EncodeFramePixels(frame4)),
        FrameSeeds::Seed("matches-16bit", HeadOf(frame16), FrameFuzz::kAnimationHeadBytes,
                         FrameSeeds::LzWithMatches(Fixtures::FrameUploadImage(frame16))),
        FrameSeeds::Seed("longer-than-the-buffer", tooLarge, FrameFuzz::kAnimationHeadBytes,
                         FrameSeeds::LzWithMatches(Fixtures::FrameUploadImage(frame8))),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("frame_lz", FrameLzSeeds);

} // namespace FrameLzCorpus
