// One QwV video part through the code-word pass, the blocks, the transform and the colour pass,
// twice, so that the second pass refines the coefficients the first one left.

#include "Movie/Quernel.hpp"

#include "FuzzSupport.hpp"
#include "QwvFuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qwv_video_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < QwvFuzz::kVideoHeadBytes)
    {
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        Quernel decoder;
        decoder.mHasVideo = true;
        decoder.mVideoHeader.mWidth = QwvFuzz::U16(data) % 1024 + 1;
        decoder.mVideoHeader.mHeight = QwvFuzz::U16(data + 2) % 1024 + 1;
        decoder.mMacroblocksAcross = static_cast<s32>((decoder.mVideoHeader.mWidth + 15) / 16);
        decoder.mMacroblocksDown = static_cast<s32>((decoder.mVideoHeader.mHeight + 15) / 16);
        decoder.mCodeWords.resize(QwvFuzz::U16(data + 4));
        decoder.mCoefficients.assign(static_cast<std::size_t>(decoder.mMacroblocksAcross) *
                                         decoder.mMacroblocksDown * kQuernelBlocksPerMacroblock * kQuernelBlockSize,
                                     QuernelCoefficient{0, 0});
        // The part in a buffer of its own size, so that a read past it is seen.
        const std::vector<u8> part(data + QwvFuzz::kVideoHeadBytes, data + size);
        decoder.mVideoData = part.data();
        decoder.mVideoSize = static_cast<u32>(part.size());
        static std::vector<u16> picture(640 * 480);
        Quernel_DecodeVideoFrame_4EAC40(&decoder, picture.data());
        Quernel_DecodeVideoFrame_4EAC40(&decoder, picture.data());
    });
}

} // namespace qwv_video_fuzzer
