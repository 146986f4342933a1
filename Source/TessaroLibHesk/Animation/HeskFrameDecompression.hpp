#pragma once

#include "Animation/FrameDecompression.hpp"
#include "Core/Types.hpp"

#include <span>

// The first game's frame decoders. Like the second game's, each is told the size of its source
// and of its destination, never touches anything outside them, and reports a malformed stream
// through its result (see DecompressResult).

namespace Hesk {

// No frame of the first game uses type 1: reaching it is fatal.
[[noreturn]] void Decompress_Type_1_403150(std::span<const u8> input, std::span<u8> output, u32, u32);

// The second game's 6-bit packing.
DecompressResult Decompress_Type_2_403390(std::span<const u8> input, std::span<u8> output, s32 outputSize);

// 6-bit skip runs and literal runs: codeCount codes, all but the last (codeCount & 3) packed, those
// one to a byte after the packed part. The output is cleared first, outputSize rounded up to 4.
DecompressResult Decompress_Type_3_4031E0(std::span<const u8> input, std::span<u8> output, s32 codeCount,
                                          s32 outputSize);

// The shared LZ decoder.
DecompressResult Decompress_Type_4_5_461770(std::span<const u8> input, std::span<u8> output);

} // namespace Hesk
