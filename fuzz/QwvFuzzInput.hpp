#pragma once

#include <cstddef>
#include <cstdint>

// Heads of the QwV part fuzz inputs: what the movie headers tell the decoder before it reads a part.
//
// Video part: u16 width, u16 height (each taken modulo 1024, plus 1), u16 code-word capacity, then
// the video part. Audio part: byte 0 the format (bit 0 stereo, bit 1 16-bit), u16 samples per
// channel (modulo 4096), then the audio data.
namespace QwvFuzz {

inline constexpr std::size_t kVideoHeadBytes = 6;
inline constexpr std::size_t kAudioHeadBytes = 3;
inline constexpr std::uint32_t kMaxAudioSamples = 4096;

inline std::uint32_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

} // namespace QwvFuzz
