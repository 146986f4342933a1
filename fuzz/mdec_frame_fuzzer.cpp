// One macroblock frame with its picture size: u16 width, u16 height (little-endian), then the
// frame. The frame sits in a buffer of its exact size and the picture in one of exactly
// width x height x 4 bytes, so a read or write past either is found.

#include "Movie/MdecDecoder.hpp"

#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mdec_frame_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
    {
        return 0;
    }
    static MdecState state;
    static const bool initialised = (Mdec_Init(state), true);
    (void)initialised;
    const s32 width = data[0] | (data[1] << 8);
    const s32 height = data[2] | (data[3] << 8);
    const std::vector<u8> frame(data + 4, data + size);
    // Sizes past the limit are refused before any picture is made.
    const std::size_t pictureBytes =
        width <= kMdecMaxDimension && height <= kMdecMaxDimension ? static_cast<std::size_t>(width) * height * 4 : 0;
    std::vector<u8> picture(pictureBytes);
    return Fuzz::RunOneInput([&] { Mdec_DecodeFrame(state, picture, frame, width, height); });
}

} // namespace mdec_frame_fuzzer
