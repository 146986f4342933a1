#pragma once

#include "Core/Types.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// Builders of compressed frame streams, and a guarded destination, for the decoder tests.
namespace FrameStreamFixture {

inline void AppendU16(std::vector<u8>& out, u32 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

inline void AppendU32(std::vector<u8>& out, u32 value)
{
    AppendU16(out, value & 0xFFFF);
    AppendU16(out, value >> 16);
}

// 6-bit codes, least significant bit first, in as few bytes as hold them.
inline void AppendSixBitCodes(std::vector<u8>& out, const std::vector<u8>& codes)
{
    u32 accumulator = 0;
    u32 bits = 0;
    for (const u8 code : codes)
    {
        accumulator |= static_cast<u32>(code & 63) << bits;
        bits += 6;
        while (bits >= 8)
        {
            out.push_back(static_cast<u8>(accumulator));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
    {
        out.push_back(static_cast<u8>(accumulator));
    }
}

// 4-bit values, two to a byte, low nibble first.
inline void AppendNibbles(std::vector<u8>& out, const std::vector<u8>& nibbles)
{
    for (std::size_t i = 0; i < nibbles.size(); i += 2)
    {
        const u8 high = i + 1 < nibbles.size() ? nibbles[i + 1] : 0;
        out.push_back(static_cast<u8>(high << 4 | (nibbles[i] & 0xF)));
    }
}

// A destination of a given capacity followed by guard bytes, all filled with kFill first, so a
// test sees both what a decoder left alone inside and whether it wrote past the end.
class GuardedDestination final
{
public:
    static constexpr u8 kFill = 0xEE;
    static constexpr std::size_t kGuardBytes = 64;

    explicit GuardedDestination(std::size_t capacity) : mBytes(capacity + kGuardBytes, kFill), mCapacity(capacity) {}

    std::span<u8> Span() { return {mBytes.data(), mCapacity}; }
    std::vector<u8> Contents() const { return {mBytes.begin(), mBytes.begin() + static_cast<std::ptrdiff_t>(mCapacity)}; }
    bool GuardIntact() const
    {
        return std::all_of(mBytes.begin() + static_cast<std::ptrdiff_t>(mCapacity), mBytes.end(),
                           [](u8 b) { return b == kFill; });
    }

private:
    std::vector<u8> mBytes;
    std::size_t mCapacity;
};

} // namespace FrameStreamFixture
