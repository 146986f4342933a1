// The first game's type 2 frames (the shared 6-bit packing behind its own entry): the animation's
// depth and largest frame size the decode buffer, the frame's width and height the output size;
// the stream is what follows byte 12 of the frame.

#include "Animation/HeskFrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hesk_frame_type2_fuzzer {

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
    if (!FrameFuzz::ReadHead(input, FrameFuzz::kFrameHeadBytes, head) || head.depth == 0)
    {
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        std::vector<u8> buffer(FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eFirst, head));
        Hesk::Decompress_Type_2_403390(input.subspan(FrameFuzz::kFrameHeadBytes), buffer,
                                       static_cast<s32>(FrameFuzz::FrameOutputBytes(head)));
    });
}

} // namespace hesk_frame_type2_fuzzer
