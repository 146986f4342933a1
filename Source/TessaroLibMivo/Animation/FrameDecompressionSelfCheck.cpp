#include "Animation/FrameDecompressionSelfCheck.hpp"

#include "Animation/FrameDecompression.hpp"
#include "Core/Types.hpp"

#include <gtest/gtest.h>

#include <array>

namespace MivoTest {

namespace {

constexpr s32 kFrameWidth = 8;
constexpr s32 kFrameHeight = 4;

// The test frame's colour indices, row by row.
constexpr u8 kFramePixels[kFrameHeight][kFrameWidth] = {
    {0, 0, 1, 2, 2, 2, 1, 3},
    {0, 0, 1, 1, 2, 1, 1, 3},
    {4, 4, 5, 1, 2, 1, 6, 7},
    {4, 4, 1, 5, 2, 6, 1, 7},
};

// Two 4-bit values in one byte, the first in the low half.
u8 PackNibbles(u8 first, u8 second)
{
    return static_cast<u8>(second << 4 | first);
}

// Width and height, then per row the run byte 0x80 (no zeros, eight literals) and the packed row.
constexpr std::size_t kFrameBytes = 4 + kFrameHeight * (1 + kFrameWidth / 2);

std::array<u8, kFrameBytes> BuildTestFrame()
{
    std::array<u8, kFrameBytes> frame{};
    std::size_t pos = 0;
    frame[pos++] = kFrameWidth & 0xFF;
    frame[pos++] = kFrameWidth >> 8;
    frame[pos++] = kFrameHeight & 0xFF;
    frame[pos++] = kFrameHeight >> 8;
    for (const auto& row : kFramePixels)
    {
        frame[pos++] = 0x80;
        for (s32 x = 0; x < kFrameWidth; x += 2)
        {
            frame[pos++] = PackNibbles(row[x], row[x + 1]);
        }
    }
    return frame;
}

} // namespace

void FrameDecompressionSelfCheck()
{
    const std::array<u8, kFrameBytes> frame = BuildTestFrame();
    std::array<u8, 16> decoded{};
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(frame, decoded));
}

} // namespace MivoTest
