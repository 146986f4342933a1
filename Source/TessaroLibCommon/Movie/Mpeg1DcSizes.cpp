/*
 * Finds the size code at the start of a window with a single table read, using separate tables for
 * luma and chroma. Each table is expanded from its code list on the first decode that needs it.
 * LumaCodes and ChromaCodes hand out the same lists, so the rows must stay in size order.
 */
#include "Movie/Mpeg1DcSizes.hpp"

namespace Mpeg1DcSizes {

namespace {

constexpr std::array<Code, kSizeCount> kLuma = {{
    {0b100, 3, 0},
    {0b00, 2, 1},
    {0b01, 2, 2},
    {0b101, 3, 3},
    {0b110, 3, 4},
    {0b1110, 4, 5},
    {0b11110, 5, 6},
    {0b111110, 6, 7},
    {0b1111110, 7, 8},
}};

constexpr std::array<Code, kSizeCount> kChroma = {{
    {0b00, 2, 0},
    {0b01, 2, 1},
    {0b10, 2, 2},
    {0b110, 3, 3},
    {0b1110, 4, 4},
    {0b11110, 5, 5},
    {0b111110, 6, 6},
    {0b1111110, 7, 7},
    {0b11111110, 8, 8},
}};

// Both sets fit in 8 bits: one lookup on the first 8 bits of the window.
struct Table
{
    std::array<Decoded, 256> mEntries{};

    explicit Table(const std::array<Code, kSizeCount>& codes)
    {
        for (const Code& code : codes)
        {
            const u32 spare = 8u - code.mLength;
            // Every byte that starts with the code gets its entry: 101 leaves 5 spare bits and
            // fills 160 to 191. Bytes that no code reaches, 254 and 255 for luma, keep length 0.
            const u32 first = static_cast<u32>(code.mBits) << spare;
            for (u32 rest = 0; rest < (1u << spare); ++rest)
            {
                mEntries[first | rest] = {code.mLength, code.mSize};
            }
        }
    }

    Decoded Lookup(u32 window) const { return mEntries[window >> 24]; }
};

} // namespace

const std::array<Code, kSizeCount>& LumaCodes()
{
    return kLuma;
}

const std::array<Code, kSizeCount>& ChromaCodes()
{
    return kChroma;
}

Decoded DecodeLuma(u32 window)
{
    static const Table table(kLuma);
    return table.Lookup(window);
}

Decoded DecodeChroma(u32 window)
{
    static const Table table(kChroma);
    return table.Lookup(window);
}

} // namespace Mpeg1DcSizes
