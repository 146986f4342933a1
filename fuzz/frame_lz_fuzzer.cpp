// The second game's type 4 and 5 frames (LZ): the animation's depth and largest frame size the
// decode buffer; the stream, its output length first, is what follows the frame header.

#include "Animation/FrameDecompression.hpp"

#include "FrameFuzzInput.hpp"
#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frame_lz_fuzzer {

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
        std::vector<u8> buffer(FrameFuzz::DecodeBufferBytes(FrameFuzz::Game::eSecond, head));
        CompressionType_4Or5_Decompress_4ABAB0(input.subspan(FrameFuzz::kAnimationHeadBytes), buffer);
    });
}

} // namespace frame_lz_fuzzer
