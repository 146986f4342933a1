/*
 * Decodes movie audio one whole channel after another from a single bit stream into interleaved
 * output. Each channel starts with seven 16-bit fields: a companding flag, three residual widths
 * and three plain samples. After these comes one residual per sample, added to a prediction from
 * the last three decoded samples, either directly or between compressing and expanding. One bit
 * reader is shared by the channels, so fields must be read in exactly this order.
 */
#include "Movie/QuernelAudio.hpp"

#include <array>
#include <cstring>

namespace {

// Significant bits of 0..255.
const std::array<u8, 256>& SignificantBits()
{
    static const std::array<u8, 256> table = [] {
        std::array<u8, 256> t{};
        // Half of i is already filled in when i is reached: t[5] = t[2] + 1 = 3.
        for (u32 i = 1; i < 256; ++i)
        {
            t[i] = static_cast<u8>(t[i >> 1] + 1);
        }
        return t;
    }();
    return table;
}

// Least significant bit first over 16-bit little-endian words. Past the data it reads zeros and
// counts them, so the caller can tell that the data ran out.
class LsbBitReader
{
public:
    LsbBitReader(const u8* data, u32 size)
        : mData(data)
        , mSize(size)
    {
        mBuffer = Word() | (Word() << 16);
        mAvailable = 32;
    }

    // bits 1..16
    u32 Take(u32 bits)
    {
        const u32 value = mBuffer & ((1u << bits) - 1);
        mBuffer = bits == 32 ? 0 : mBuffer >> bits;
        mAvailable -= bits;
        mConsumed += bits;
        // Keeps at least 17 bits buffered between calls, so a 16-bit Take never runs short and the
        // new word still fits above the remaining bits.
        if (mAvailable <= 16)
        {
            mBuffer |= Word() << mAvailable;
            mAvailable += 16;
        }
        return value;
    }

    void AlignToByte()
    {
        // Bits are loaded 16 at a time, so the buffered count modulo 8 is the distance to the next
        // byte boundary.
        const u32 drop = mAvailable % 8;
        if (drop)
        {
            Take(drop);
        }
    }

    bool Overrun() const { return mConsumed > static_cast<u64>(mSize) * 8; }

private:
    u32 Word()
    {
        u32 word = 0;
        if (mNext < mSize)
        {
            word = mData[mNext];
        }
        if (mNext + 1 < mSize)
        {
            word |= static_cast<u32>(mData[mNext + 1]) << 8;
        }
        mNext += 2;
        return word;
    }

    const u8* mData;
    u32 mSize;
    u32 mNext = 0;
    u32 mBuffer = 0;
    u32 mAvailable = 0;
    u64 mConsumed = 0;
};

constexpr u32 kNoWidth = 0;

bool ValidWidth(u32 width)
{
    return width >= 1 && width <= 16;
}

// One residual; false on a width outside 1..16.
bool ReadResidual(LsbBitReader& reader, const u32 (&widths)[3], s32& residual)
{
    u32 value = 0;
    u32 top = 0;
    for (u32 level = 0; level < 3; ++level)
    {
        const u32 width = widths[level];
        if (!ValidWidth(width))
        {
            return false;
        }
        value = reader.Take(width);
        top = 1u << (width - 1);
        // As an s16 the value never equals 0x8000, so a 16-bit width has no escape.
        if (level == 2 || width == 16 || value != top)
        {
            break;
        }
    }
    residual = ((value & top) && value != top) ? -static_cast<s32>(value & ~top) : static_cast<s32>(value);
    return true;
}

s16 Output(s32 sample, s32 bits)
{
    if (bits == 16)
    {
        return static_cast<s16>(sample);
    }
    return static_cast<s16>(static_cast<s8>(sample & 0xFF) * 256);
}

bool DecodeChannel(LsbBitReader& reader, s32 channels, s32 bits, u32 samples, s16* out)
{
    const bool companding = reader.Take(16) != 0;
    u32 widths[3] = {kNoWidth, kNoWidth, kNoWidth};
    for (u32& width : widths)
    {
        width = reader.Take(16);
    }
    s16 history[3];
    for (s16& h : history)
    {
        h = static_cast<s16>(reader.Take(16));
    }
    if (reader.Overrun())
    {
        return false;
    }
    for (u32 i = 0; i < 3 && i < samples; ++i)
    {
        out[i * channels] = Output(history[i], bits);
    }
    s32 h3 = history[0], h2 = history[1], h1 = history[2];
    for (u32 i = 3; i < samples; ++i)
    {
        s32 residual = 0;
        if (!ReadResidual(reader, widths, residual) || reader.Overrun())
        {
            return false;
        }
        // Samples 10, 20, 30 predict (150 - 80 + 10) >> 1 = 40.
        const s32 prediction = (5 * h1 - 4 * h2 + h3) >> 1;
        const s16 sample = companding ? Quernel_ExpandSample(residual + Quernel_CompressSample(prediction))
                                      : static_cast<s16>(residual + prediction);
        out[i * channels] = Output(sample, bits);
        // The history keeps the sample as decoded, not the widened output.
        h3 = h2;
        h2 = h1;
        h1 = sample;
    }
    return true;
}

} // namespace

s16 Quernel_CompressSample(s32 x)
{
    const s32 signedX = static_cast<s16>(x);
    const s32 a = signedX < 0 ? -signedX : signedX;
    // The exponent leaves seven bits of magnitude: 1000 >> 7 is 7, so e = 3 and the code is 384 +
    // 125 = 509.
    const s32 e = SignificantBits()[(a >> 7) & 255];
    const s32 code = (e << 7) | (a >> e);
    return static_cast<s16>(signedX < 0 ? -code : code);
}

s16 Quernel_ExpandSample(s32 c)
{
    const s32 signedC = static_cast<s16>(c);
    const u32 a = static_cast<u32>(signedC < 0 ? -signedC : signedC);
    const u32 e = a >> 7;
    // Shifts of 16 or more leave nothing in 16 bits.
    u32 b = e < 16 ? ((a & 127) << e) & 0xFFFF : 0;
    if (e >= 2 && e - 2 < 16)
    {
        // Adds a quarter of the step to offset the bits lost in compressing: 509 gives 1000 + 2 =
        // 1002.
        b |= 1u << (e - 2);
    }
    b &= 0xFFFF;
    return static_cast<s16>(static_cast<u16>(signedC < 0 ? 0u - b : b));
}

bool Quernel_DecodeAudioData(const u8* data, u32 size, s32 channels, s32 bits, u32 samples, s16* out)
{
    if (samples == 0)
    {
        return true;
    }
    std::memset(out, 0, sizeof(s16) * static_cast<std::size_t>(channels) * samples);
    LsbBitReader reader(data, size);
    for (s32 channel = 0; channel < channels; ++channel)
    {
        if (channel > 0)
        {
            reader.AlignToByte();
        }
        if (!DecodeChannel(reader, channels, bits, samples, out + channel))
        {
            return false;
        }
    }
    return true;
}
