#include "Movie/XaAdpcmDecoder.hpp"

#include <cmath>

namespace {

constexpr double kFilterK0[4] = {0.0, 60.0, 115.0, 98.0};
constexpr double kFilterK1[4] = {0.0, 0.0, -52.0, -55.0};

constexpr std::size_t kParameterOffset = 4;
constexpr std::size_t kSampleOffset = 16;

// One sound unit of 28 samples into every other output position starting at out.
void DecodeUnit(XaChannelHistory& history, const u8* group, std::size_t unit, s16* out)
{
    const u8 parameter = group[kParameterOffset + unit];
    // Ranges 13 to 15 give a negative count; taken as a byte its low five bits shift (31, 30, 29).
    // Unsigned, so the shift keeps the bits without undefined behaviour.
    const u32 shift = static_cast<u32>(static_cast<u8>(12 - (parameter & 15))) & 31u;
    const u32 filter = (parameter >> 4) & 3u;
    const double k0 = kFilterK0[filter];
    const double k1 = kFilterK1[filter];
    const u32 nibbleShift = (unit & 1) ? 4 : 0;
    const u8* bytes = group + kSampleOffset + unit / 2;

    double last = history.mLast;
    double previous = history.mPrevious;
    for (std::size_t i = 0; i < kXaSamplesPerUnit; ++i)
    {
        const s32 nibble = (bytes[4 * i] >> nibbleShift) & 15;
        const s32 t = (nibble ^ 8) - 8; // sign-extended from 4 bits
        const s32 shifted = static_cast<s32>(static_cast<u32>(t) << shift);
        // Rounded down (toward minus infinity): the result of the format's integer form, whose bracket
        // is an arithmetic shift right by 6.
        const double sum = std::floor(static_cast<double>(shifted) + (last * k0 + previous * k1 + 32.0) / 64.0);
        const double s = sum > 32767.0 ? 32767.0 : (sum < -32768.0 ? -32768.0 : sum);
        out[2 * i] = static_cast<s16>(s);
        previous = last;
        last = s;
    }
    history.mLast = last;
    history.mPrevious = previous;
}

} // namespace

XaDecoderState& XaAdpcm_ProgramState()
{
    static XaDecoderState state;
    return state;
}

void XaAdpcm_DecodeRecord(XaDecoderState& state, std::span<const u8, kXaRecordBytes> record,
                          std::span<s16, kXaRecordSamples> out)
{
    s16* first = out.data();      // high-nibble units: positions 0, 2, 4, ...
    s16* second = out.data() + 1; // low-nibble units: positions 1, 3, 5, ...
    for (std::size_t g = 0; g < kXaGroupsPerRecord; ++g)
    {
        const u8* group = record.data() + g * kXaGroupBytes;
        for (std::size_t j = 0; j < kXaUnitsPerGroup / 2; ++j)
        {
            DecodeUnit(state.mChannels[0], group, 2 * j + 1, first);
            first += 2 * kXaSamplesPerUnit;
            DecodeUnit(state.mChannels[1], group, 2 * j, second);
            second += 2 * kXaSamplesPerUnit;
        }
    }
}
