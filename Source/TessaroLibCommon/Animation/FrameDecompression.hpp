#pragma once

#include "Core/Types.hpp"

#include <span>

// Decoders of compressed animation frames (and of the LZ blocks of foreground layers).
//
// Frames come from data files, so every decoder is told how many bytes its source holds and how
// many its destination can take. A stream that needs bytes past the end of its source, or that
// would write past the end of its destination, stops the decoder with an error result; nothing
// outside either buffer is ever touched. On an error the destination holds whatever was decoded
// up to that point. The callers treat any result but eOk as a malformed file.

enum class DecompressResult : u8
{
    eOk,
    // The stream needs bytes past the end of the source.
    eSourceTruncated,
    // The stream would write past the end of the destination.
    eDestinationOverrun,
    // An LZ match reaches back before the first output byte.
    eBadMatchDistance,
    // A size passed in is negative.
    eBadSize,
};

// A short description of the result for error messages.
const char* DecompressResultText(DecompressResult result);

// 6-bit packing: every 3 input bytes hold 4 texels. outputSize bytes are produced.
DecompressResult CompressionType2_Decompress_40AA50(std::span<const u8> input, std::span<u8> output, u32 outputSize);

// 6-bit zero runs and literal runs, rows padded to 4 bytes (the pad bytes are left as they are).
DecompressResult CompressionType_3Mivo_Decompress_40A6A0(std::span<const u8> input, std::span<u8> output);

enum class PixelGroupWidth;

// The same in the group width asked for: a code at a time as the format reads (the reference the
// others are held to, in their output and their result, for every stream), in SSE2, or in the
// widest form the processor has (what CompressionType_3Mivo_Decompress_40A6A0 uses).
DecompressResult CompressionType3_Decompress(std::span<const u8> input, std::span<u8> output, PixelGroupWidth groups);

// 4-bit zero runs and literal runs, two texels a byte, rows padded to 8 texels.
DecompressResult CompressionType6Mivo_Decompress_40A8A0(std::span<const u8> input, std::span<u8> output);

// LZ: the stream starts with its u32 output length. The last match may write up to 33 bytes past
// that length; those are written only as far as the destination reaches.
DecompressResult Lz_Decompress(std::span<const u8> input, std::span<u8> output);
DecompressResult CompressionType_4Or5_Decompress_4ABAB0(std::span<const u8> input, std::span<u8> output);
