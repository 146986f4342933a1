// The first game's type 3 frames (6-bit skip and literal runs): the animation's depth and largest
// frame size the decode buffer, the frame's width and height the output size, and the frame's
// u32 at byte 8 the code count; the stream is what follows byte 12 of the frame.

#include "Animation/HeskFrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hesk_frame_type3_fuzzer {

namespace {

constexpr std::size_t kCodeCountBytes = 4;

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
    // The first game makes no animation of any other depth.
    if (!FrameFuzz::ReadHead(input, FrameFuzz::kFrameHeadBytes + kCodeCountBytes, head) || head.depth == 0)
    {
        return 0;
    }
    const std::uint8_t* count = data + FrameFuzz::kFrameHeadBytes;
    const u32 codeCount = static_cast<u32>(count[0]) | static_cast<u32>(count[1]) << 8 |
                          static_cast<u32>(count[2]) << 16 | static_cast<u32>(count[3]) << 24;
    return Fuzz::RunOneInput([&] {
        std::vector<u8> buffer(FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eFirst, head));
        Hesk::Decompress_Type_3_4031E0(input.subspan(FrameFuzz::kFrameHeadBytes + kCodeCountBytes), buffer,
                                       static_cast<s32>(codeCount), static_cast<s32>(FrameFuzz::FrameOutputBytes(head)));
    });
}

} // namespace hesk_frame_type3_fuzzer
