#pragma once

#include "CorpusWriter.hpp"
#include "FrameFuzzInput.hpp"

#include "fixtures/Mivo/AnimationResource.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// Small frames for the seeds of the frame decoder targets, encoded by the fixture writer.
namespace FrameSeeds {

// A frame of the given size whose texels (below limit) come in runs, with runs of zero texels
// between them, so that the run codings use both kinds of run and the LZ coding finds repeats.
inline Fixtures::AnimFrame Frame(u8 width, u8 height, u8 depth, u8 compression, u32 limit, u32 seed)
{
    Fixtures::AnimFrame frame;
    frame.width = width;
    frame.height = height;
    frame.depth = depth;
    frame.compression = compression;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            const u32 band = (x + y * 3 + seed) / 5;
            frame.texels.push_back(band % 3 == 0 ? 0 : static_cast<u8>(1 + (band * 7 + seed) % (limit - 1)));
        }
    }
    return frame;
}

// The head of an input followed by the stream.
inline Fuzz::Seed Seed(const std::string& name, const FrameFuzz::Head& head, std::size_t headBytes,
                       const std::vector<u8>& stream)
{
    std::vector<u8> bytes = FrameFuzz::WriteHead(head, headBytes);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return {name, bytes};
}

// An animation whose largest frame is the frame itself.
inline FrameFuzz::Head HeadOf(const Fixtures::AnimFrame& frame)
{
    return FrameFuzz::Head{frame.depth, frame.width, frame.height, frame.width, frame.height};
}

} // namespace FrameSeeds

namespace FrameSeeds {

// An LZ stream of the bytes with matches where the bytes repeat (greedy, the longest match of up
// to 34 bytes within 1024 back), literal runs of up to 128 bytes elsewhere.
inline std::vector<u8> LzWithMatches(const std::vector<u8>& bytes)
{
    std::vector<u8> out;
    const u32 length = static_cast<u32>(bytes.size());
    for (u32 shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<u8>(length >> shift));
    }
    std::vector<u8> literals;
    const auto flushLiterals = [&] {
        for (std::size_t i = 0; i < literals.size(); i += 128)
        {
            const std::size_t count = std::min<std::size_t>(128, literals.size() - i);
            out.push_back(static_cast<u8>(count - 1));
            out.insert(out.end(), literals.begin() + static_cast<std::ptrdiff_t>(i),
                       literals.begin() + static_cast<std::ptrdiff_t>(i + count));
        }
        literals.clear();
    };
    std::size_t i = 0;
    while (i < bytes.size())
    {
        std::size_t bestCount = 0;
        std::size_t bestDistance = 0;
        for (std::size_t distance = 1; distance <= std::min<std::size_t>(1024, i); ++distance)
        {
            std::size_t count = 0;
            while (count < 34 && i + count < bytes.size() && bytes[i + count] == bytes[i + count - distance])
            {
                ++count;
            }
            if (count > bestCount)
            {
                bestCount = count;
                bestDistance = distance;
            }
        }
        if (bestCount < 3)
        {
            literals.push_back(bytes[i++]);
            continue;
        }
        flushLiterals();
        const u32 d = static_cast<u32>(bestDistance - 1);
        out.push_back(static_cast<u8>(0x80 | (bestCount - 3) << 2 | d >> 8));
        out.push_back(static_cast<u8>(d));
        i += bestCount;
    }
    flushLiterals();
    return out;
}

} // namespace FrameSeeds
