// Seeds of the hesk_frame_lz target: an 8-bit frame with matches in an animation's decode buffer,
// and a foreground block's stream in a buffer of the block's own size and in one too small.

#include "FrameSeeds.hpp"

namespace HeskFrameLzCorpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

constexpr u8 kForegroundBlock = 0x04;

Fuzz::Seed ForegroundSeed(const std::string& name, u16 bufferBytes, const std::vector<u8>& stream)
{
    std::vector<u8> bytes = {kForegroundBlock, static_cast<u8>(bufferBytes), static_cast<u8>(bufferBytes >> 8)};
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return {name, bytes};
}

std::vector<Fuzz::Seed> HeskFrameLzSeeds()
{
    const Fixtures::AnimFrame frame = Frame(20, 8, 8, 4, 64, 1);
    // Foreground blocks: 12-byte heads and their payloads, here a made-up pattern of repeats.
    std::vector<u8> blocks;
    for (u32 i = 0; i < 300; ++i)
    {
        blocks.push_back(static_cast<u8>((i % 12) < 4 ? 0xFF : i / 24));
    }
    const std::vector<u8> blockStream = FrameSeeds::LzWithMatches(blocks);
    return {
        FrameSeeds::Seed("animation-matches", HeadOf(frame), FrameFuzz::kAnimationHeadBytes,
                         FrameSeeds::LzWithMatches(Fixtures::FrameUploadImage(frame))),
        ForegroundSeed("foreground-block", static_cast<u16>(blocks.size()), blockStream),
        ForegroundSeed("foreground-block-too-small", 200, blockStream),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_frame_lz", HeskFrameLzSeeds);

} // namespace HeskFrameLzCorpus
