#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The head of a frame decoder's fuzz input: what the animation code knows before it calls the
// decoder. The decode buffer is sized as each game's animation set-up sizes it, from the depth of
// the animation's first frame and the largest frame of its table; a frame's own width and height
// (u8 in its header) give the output size the type 2 decoder is asked for.
//
// Byte 0: depth selector (low two bits: 4, 8, 16 bits, or a depth neither game draws); byte 1:
// largest width; byte 2: largest height; for the decoders that take an output size, byte 3 the
// frame's width and byte 4 its height. The stream the decoder reads follows.
namespace FrameFuzz {

inline constexpr std::size_t kAnimationHeadBytes = 3;
inline constexpr std::size_t kFrameHeadBytes = 5;

enum class Game
{
    eFirst,
    eSecond,
};

struct Head
{
    // 4, 8, 16, or 0 for any other depth.
    u32 depth = 0;
    u32 maxWidth = 0;
    u32 maxHeight = 0;
    u32 frameWidth = 0;
    u32 frameHeight = 0;
};

inline u32 DepthOf(u8 selector)
{
    static constexpr u32 kDepths[4] = {4, 8, 16, 0};
    return kDepths[selector & 3];
}

// Reads the head; false when the input is too short to hold it.
inline bool ReadHead(std::span<const std::uint8_t> input, std::size_t headBytes, Head& head)
{
    if (input.size() < headBytes)
    {
        return false;
    }
    head.depth = DepthOf(input[0]);
    head.maxWidth = input[1];
    head.maxHeight = input[2];
    if (headBytes >= kFrameHeadBytes)
    {
        head.frameWidth = input[3];
        head.frameHeight = input[4];
    }
    return true;
}

inline std::vector<std::uint8_t> WriteHead(const Head& head, std::size_t headBytes)
{
    const u8 selector = head.depth == 4 ? 0 : head.depth == 8 ? 1 : head.depth == 16 ? 2 : 3;
    std::vector<std::uint8_t> bytes = {selector, static_cast<u8>(head.maxWidth), static_cast<u8>(head.maxHeight)};
    if (headBytes >= kFrameHeadBytes)
    {
        bytes.push_back(static_cast<u8>(head.frameWidth));
        bytes.push_back(static_cast<u8>(head.frameHeight));
    }
    return bytes;
}

// Bytes of one row of the decode buffer at the animation's depth: 0 for a depth the second game
// does not draw. The first game refuses such an animation, so its targets never ask.
inline u32 DecodeRowBytes(u32 depth, u32 maxWidth)
{
    switch (depth)
    {
        case 4:
            return (maxWidth + 1) / 2;
        case 8:
            return maxWidth;
        case 16:
            return maxWidth * 2;
        default:
            return 0;
    }
}

// The decode buffer's size: the second game adds 8 bytes, and its resource heap hands out whole
// words. The first game's buffer is taken at its computed size.
inline std::size_t DecodeBufferBytes(Game game, const Head& head)
{
    const std::size_t bytes = static_cast<std::size_t>(head.maxHeight) * (DecodeRowBytes(head.depth, head.maxWidth) + 3);
    if (game == Game::eFirst)
    {
        return bytes;
    }
    return (bytes + 8 + 3) & ~std::size_t{3};
}

// Units of video memory (16-bit) in a row of the frame; a depth other than 8 or 16 counts as 4.
inline u32 RowWidthInVramUnits(u32 depth, u32 width)
{
    if (depth == 8)
    {
        return ((width + 3) >> 1) & ~1u;
    }
    if (depth == 16)
    {
        return (width + 1) & ~1u;
    }
    return ((width + 7) >> 2) & ~1u;
}

// The output size the type 2 decoders (and the first game's type 3) are given: the frame's rows
// at its width in video-memory units, 2 bytes a unit.
inline u32 FrameOutputBytes(const Head& head)
{
    return RowWidthInVramUnits(head.depth, head.frameWidth) * head.frameHeight * 2;
}

} // namespace FrameFuzz
