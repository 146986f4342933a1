/*
 * Unpacks animation frames into caller-supplied buffers. Types 2, 4 and 5 go on to shared decoders
 * after at most a size check, while type 3 is decoded here and type 1 stops the program. Failures
 * come back as a DecompressResult, and the output may be partly written by then.
 */
#include "Animation/HeskFrameDecompression.hpp"

#include "Animation/SixBitReader.hpp"
#include "Errors/Errors.hpp"

#include <cstddef>
#include <cstring>

namespace Hesk {

void Decompress_Type_1_403150(std::span<const u8>, std::span<u8>, u32, u32)
{
    Sys_FatalError("Decompress_Type_1_403150 never expected be called");
}

DecompressResult Decompress_Type_2_403390(std::span<const u8> input, std::span<u8> output, s32 outputSize)
{
    if (outputSize < 0)
    {
        return DecompressResult::eBadSize;
    }
    return CompressionType2_Decompress_40AA50(input, output, static_cast<u32>(outputSize));
}

DecompressResult Decompress_Type_3_4031E0(std::span<const u8> input, std::span<u8> output, s32 codeCount,
                                          s32 outputSize)
{
    if (codeCount < 0 || outputSize < 0)
    {
        return DecompressResult::eBadSize;
    }
    // Ten codes split into 8 packed ones in 6 bytes and 2 byte codes, so the input needs 8 bytes.
    // The 64-bit type keeps the multiplication by 6 from overflowing.
    const u64 packedCodes = static_cast<u32>(codeCount) & ~3u;
    std::size_t byteCodes = static_cast<u32>(codeCount) & 3u;
    // Four codes take three bytes.
    const std::size_t packedBytes = packedCodes * 6 / 8;
    if (input.size() < packedBytes + byteCodes)
    {
        return DecompressResult::eSourceTruncated;
    }
    // An outputSize of 5 clears 8 bytes, so the buffer must have room for the rounded size.
    const std::size_t cleared = (static_cast<std::size_t>(outputSize) + 3) / 4 * 4;
    if (cleared > output.size())
    {
        return DecompressResult::eDestinationOverrun;
    }

    u8* out = output.data();
    const std::size_t capacity = output.size();
    // An empty span may hold a null pointer, which memset must not be given even for zero bytes.
    if (cleared > 0)
    {
        std::memset(out, 0, cleared);
    }

    SixBitReader packed(input.first(packedBytes));
    const u8* bytes = input.data() + packedBytes;
    std::size_t pos = 0;

    while (packed.HasCode())
    {
        u32 code = 0;
        packed.Take(code);
        // Bit 0x20 marks a literal run and the low five bits hold its length less one: 0x22 copies
        // 3 texels, 0x05 skips 6.
        const std::size_t count = (code & 0x1F) + 1;
        if (!(code & 0x20))
        {
            // Skipped bytes stay 0.
            pos += count;
            continue;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            u32 texel = 0;
            // A literal run may begin in the packed part and go on into the byte codes, which then
            // count as used up for the loop below.
            if (!packed.Take(texel))
            {
                if (byteCodes == 0)
                {
                    return DecompressResult::eSourceTruncated;
                }
                texel = *bytes++;
                --byteCodes;
            }
            if (pos >= capacity)
            {
                return DecompressResult::eDestinationOverrun;
            }
            out[pos++] = static_cast<u8>(texel & 63);
        }
    }

    while (byteCodes > 0)
    {
        const u32 code = *bytes++;
        --byteCodes;
        const std::size_t count = (code & 0x1F) + 1;
        if (!(code & 0x20))
        {
            // A skip may carry pos past the end without an error; only a literal after it fails.
            pos += count;
            continue;
        }
        if (count > byteCodes)
        {
            return DecompressResult::eSourceTruncated;
        }
        // Testing pos first keeps capacity - pos from wrapping below zero after a long skip.
        if (pos >= capacity || count > capacity - pos)
        {
            return DecompressResult::eDestinationOverrun;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            out[pos++] = static_cast<u8>(*bytes++ & 63);
        }
        byteCodes -= count;
    }
    return DecompressResult::eOk;
}

DecompressResult Decompress_Type_4_5_461770(std::span<const u8> input, std::span<u8> output)
{
    return CompressionType_4Or5_Decompress_4ABAB0(input, output);
}

} // namespace Hesk
