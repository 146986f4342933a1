#include "Animation/FrameDecompressionSelfCheck.hpp"

#include "Animation/FrameDecompression.hpp"
#include "Core/StaticData.hpp"
#include "Core/Types.hpp"

#include <gtest/gtest.h>

#include <array>

namespace MivoTest {

void FrameDecompressionSelfCheck()
{
    // The 8 x 4 frame at 4 bits a pixel fills 16 bytes.
    std::array<u8, 16> decoded{};
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(sRenderSelfCheckFrame, decoded));
}

} // namespace MivoTest
