// The second game's type 2 frames (6-bit packing): the animation's depth and largest frame size the
// decode buffer, the frame's width and height the output size; the stream is what follows byte 12
// of the frame.

#include "Animation/FrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frame_type2_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = Fuzz::Bytes(data, size);
    FrameFuzz::Head head;
    if (!FrameFuzz::ReadHead(input, FrameFuzz::kFrameHeadBytes, head))
    {
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        std::vector<u8> buffer(FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eSecond, head));
        CompressionType2_Decompress_40AA50(input.subspan(FrameFuzz::kFrameHeadBytes), buffer,
                                           FrameFuzz::FrameOutputBytes(head));
    });
}

} // namespace frame_type2_fuzzer
