// The first game's LZ decoder (types 4 and 5, and its compressed foreground-layer blocks). Byte 0
// picks the buffer: with bit 2 clear an animation's decode buffer sized from its depth (bits 0 and
// 1) and largest frame (bytes 1 and 2); with bit 2 set a foreground block's buffer of the u16 at
// bytes 1 and 2. The stream, its output length first, follows byte 2.

#include "Animation/HeskFrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hesk_frame_lz_fuzzer {

namespace {

constexpr std::uint8_t kForegroundBlock = 0x04;

} // namespace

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
    std::size_t bufferBytes = 0;
    if (data[0] & kForegroundBlock)
    {
        bufferBytes = static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8;
    }
    else if (head.depth != 0)
    {
        bufferBytes = FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eFirst, head);
    }
    else
    {
        // The first game makes no animation of any other depth.
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        std::vector<u8> buffer(bufferBytes);
        Hesk::Decompress_Type_4_5_461770(input.subspan(FrameFuzz::kAnimationHeadBytes), buffer);
    });
}

} // namespace hesk_frame_lz_fuzzer
