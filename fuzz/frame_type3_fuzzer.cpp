// The second game's type 3 frames (6-bit zero and literal runs), as the animation code decodes
// them into video memory: the animation's depth and largest frame size the decode buffer; the
// stream, its own width and height first, is what follows the frame header. Each stream goes
// through every group width, and the results and buffers must agree.

#include "Animation/FrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"
#include "Renderer/PixelGroups.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace frame_type3_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = Fuzz::Bytes(data, size);
    FrameFuzz::Head head;
    if (!FrameFuzz::ReadHead(input, FrameFuzz::kAnimationHeadBytes, head))
    {
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        // The grouped decoders must leave what the code-by-code one leaves, whatever the stream.
        const std::span<const u8> stream = input.subspan(FrameFuzz::kAnimationHeadBytes);
        std::vector<u8> reference(FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eSecond, head), 0xEE);
        const DecompressResult expected = CompressionType3_Decompress(stream, reference, PixelGroupWidth::ePixelByPixel);
        for (const PixelGroupWidth groups : {PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
        {
            std::vector<u8> buffer(reference.size(), 0xEE);
            if (CompressionType3_Decompress(stream, buffer, groups) != expected || buffer != reference)
            {
                std::abort();
            }
        }
    });
}

} // namespace frame_type3_fuzzer
