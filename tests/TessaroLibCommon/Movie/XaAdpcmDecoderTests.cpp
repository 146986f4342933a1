#include "Movie/XaAdpcmDecoder.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace XaAdpcmDecoderTests {

namespace {

using Fixtures::XaUnit;
using Group = std::array<XaUnit, 8>;

std::vector<s16> Decode(XaDecoderState& state, const std::vector<u8>& record)
{
    std::vector<s16> out(kXaRecordSamples, 0x5555);
    XaAdpcm_DecodeRecord(state, std::span<const u8, kXaRecordBytes>(record.data(), kXaRecordBytes),
                         std::span<s16, kXaRecordSamples>(out.data(), kXaRecordSamples));
    return out;
}

struct SampleCase
{
    const char* name;
    u8 range;
    u8 filter;
    s8 nibble;
    double last;
    double previous;
    s16 expected;
};

// First sample of unit 1 (the first channel's first output) from the given history.
class XaFirstSample : public testing::TestWithParam<SampleCase>
{
};

TEST_P(XaFirstSample, FollowsTheFilterFormula)
{
    const SampleCase& c = GetParam();
    Group group;
    group[1].range = c.range;
    group[1].filter = c.filter;
    group[1].nibbles[0] = c.nibble;
    XaDecoderState state;
    state.mChannels[0] = {c.last, c.previous};
    const std::vector<s16> out = Decode(state, Fixtures::XaRecordBytes({group}));
    EXPECT_EQ(out[0], c.expected);
}

// The bracket (h1 x K0 + h2 x K1 + 32) / 64 is exact, so filter 0 adds 0.5 and the sum rounded
// down keeps negative samples whole: a truncation toward zero would give -7 and -32767.
INSTANTIATE_TEST_SUITE_P(
    Cases, XaFirstSample,
    testing::Values(SampleCase{"Range12Seven", 12, 0, 7, 0, 0, 7}, SampleCase{"Range12MinusEight", 12, 0, -8, 0, 0, -8},
                    SampleCase{"Range0Seven", 0, 0, 7, 0, 0, 28672},
                    SampleCase{"Range0MinusEight", 0, 0, -8, 0, 0, -32768},
                    SampleCase{"Filter1", 12, 1, 0, 1000, 0, 938},
                    SampleCase{"Filter2RoundsDown", 12, 2, 0, 1000, 1000, 984},
                    SampleCase{"Filter3", 12, 3, 0, 1000, -1000, 2391}, // (98000 + 55000 + 32) / 64 = 2391.125
                    // (-98000 - 55000 + 32) / 64 = -2390.125: down to -2391, not toward zero.
                    SampleCase{"Filter3Negative", 12, 3, 0, -1000, 1000, -2391},
                    SampleCase{"LimitedAbove", 0, 1, 7, 30000, 0, 32767},
                    SampleCase{"LimitedBelow", 0, 1, -8, -30000, 0, -32768},
                    // Ranges 13..15 shift by 31, 30 and 29 on 32 bits: nibble 1, 2 or 4 reaches bit 31.
                    SampleCase{"Range13Nibble1", 13, 0, 1, 0, 0, -32768}, SampleCase{"Range13Nibble2", 13, 0, 2, 0, 0, 0},
                    SampleCase{"Range14Nibble1", 14, 0, 1, 0, 0, 32767},
                    SampleCase{"Range14Nibble2", 14, 0, 2, 0, 0, -32768}, SampleCase{"Range14Nibble4", 14, 0, 4, 0, 0, 0},
                    SampleCase{"Range15Nibble2", 15, 0, 2, 0, 0, 32767},
                    SampleCase{"Range15Nibble4", 15, 0, 4, 0, 0, -32768}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST(XaAdpcmDecoder, ZeroRecordFromZeroStateStaysZero)
{
    XaDecoderState state;
    const std::vector<s16> out = Decode(state, std::vector<u8>(kXaRecordBytes, 0));
    EXPECT_EQ(out, std::vector<s16>(kXaRecordSamples, 0));
    EXPECT_EQ(state.mChannels[0].mLast, 0.0);
    EXPECT_EQ(state.mChannels[1].mPrevious, 0.0);
}

// Unit u of group g carries the constant value u + 8 x (g % 2) at range 8 (so s = value x 16):
// the high-nibble units fill the even positions, the low-nibble units the odd ones, each in
// unit-pair order and continuing across groups.
TEST(XaAdpcmDecoder, UnitsFillTheirChannelInPairOrder)
{
    std::vector<Group> groups(kXaGroupsPerRecord);
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        for (std::size_t u = 0; u < 8; ++u)
        {
            groups[g][u].range = 8;
            groups[g][u].nibbles.fill(static_cast<s8>(u - 8 * (g % 2)));
        }
    }
    XaDecoderState state;
    const std::vector<s16> out = Decode(state, Fixtures::XaRecordBytes(groups));
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        for (std::size_t j = 0; j < 4; ++j)
        {
            for (std::size_t i = 0; i < 28; ++i)
            {
                const std::size_t frame = g * 112 + j * 28 + i;
                const int high = static_cast<int>(2 * j + 1) - 8 * static_cast<int>(g % 2);
                const int low = static_cast<int>(2 * j) - 8 * static_cast<int>(g % 2);
                // value x 16 + 0.5, rounded down
                ASSERT_EQ(out[2 * frame], high * 16) << "frame " << frame;
                ASSERT_EQ(out[2 * frame + 1], low * 16) << "frame " << frame;
            }
        }
    }
    // The last group is odd: units 7 and 6 end the channels with -1 x 16 and -2 x 16.
    EXPECT_EQ(state.mChannels[0].mLast, -16.0);
    EXPECT_EQ(state.mChannels[1].mLast, -32.0);
}

// Nothing resets the histories: a second record's filter works on the first record's last two
// samples of the same channel, and the two channels never mix.
TEST(XaAdpcmDecoder, HistoriesCarryAcrossRecordsPerChannel)
{
    XaDecoderState state;
    // End the first channel on unit 7 at 4096.
    Group tail;
    tail[7].range = 0;
    tail[7].nibbles.fill(1);
    Decode(state, Fixtures::XaRecordBytes(std::vector<Group>(kXaGroupsPerRecord, tail)));
    ASSERT_EQ(state.mChannels[0].mLast, 4096.0);
    ASSERT_EQ(state.mChannels[0].mPrevious, 4096.0);

    Group follow;
    follow[1].filter = 2; // (4096 x 115 - 4096 x 52 + 32) / 64 = 4032.5
    follow[0].filter = 2;
    const std::vector<s16> out = Decode(state, Fixtures::XaRecordBytes({follow}));
    EXPECT_EQ(out[0], 4032);
    EXPECT_EQ(out[1], 0);
}

// The format decoded in integers, unit by unit: channel 0 takes the odd units, channel 1 the even
// ones; unit u of group g fills frames g x 112 + (u / 2) x 28 + i. The bracket is an arithmetic
// shift right by 6, so a sample never carries a fraction.
struct ReferenceChannel
{
    s32 last = 0;
    s32 previous = 0;
};

void ReferenceDecode(ReferenceChannel (&channels)[2], const std::vector<u8>& record, std::vector<s16>& out)
{
    constexpr s32 k0[4] = {0, 60, 115, 98};
    constexpr s32 k1[4] = {0, 0, -52, -55};
    out.assign(kXaRecordSamples, 0);
    for (std::size_t g = 0; g < 18; ++g)
    {
        const u8* group = record.data() + g * 128;
        for (std::size_t u = 0; u < 8; ++u)
        {
            const s32 range = group[4 + u] & 15;
            const s32 filter = (group[4 + u] >> 4) & 3;
            ReferenceChannel& channel = channels[(u & 1) ? 0 : 1];
            for (std::size_t i = 0; i < 28; ++i)
            {
                const u8 byte = group[16 + u / 2 + 4 * i];
                s32 t = (u & 1) ? byte >> 4 : byte & 15;
                if (t >= 8)
                {
                    t -= 16;
                }
                const s32 bracket = (channel.last * k0[filter] + channel.previous * k1[filter] + 32) >> 6;
                const s32 s = std::clamp(t * (1 << (12 - range)) + bracket, -32768, 32767);
                const std::size_t frame = g * 112 + (u / 2) * 28 + i;
                out[2 * frame + ((u & 1) ? 0 : 1)] = static_cast<s16>(s);
                channel.previous = channel.last;
                channel.last = s;
            }
        }
    }
}

// Random records of ranges 0..12 and every filter, decoded one after another from one state: every
// sample agrees with the integer form, so no rounding drifts through the filters' history.
TEST(XaAdpcmDecoder, AgreesWithTheIntegerFormAcrossRecords)
{
    std::mt19937 random(0x5A17);
    XaDecoderState state;
    ReferenceChannel reference[2];
    for (int r = 0; r < 6; ++r)
    {
        std::vector<u8> record(kXaRecordBytes);
        for (u8& byte : record)
        {
            byte = static_cast<u8>(random());
        }
        for (std::size_t g = 0; g < 18; ++g)
        {
            for (std::size_t u = 0; u < 8; ++u)
            {
                const u32 range = random() % 13;
                const u32 filter = random() % 4;
                record[g * 128 + 4 + u] = static_cast<u8>(range | filter << 4);
            }
        }
        const std::vector<s16> out = Decode(state, record);
        std::vector<s16> expected;
        ReferenceDecode(reference, record, expected);
        for (std::size_t i = 0; i < kXaRecordSamples; ++i)
        {
            ASSERT_EQ(out[i], expected[i]) << "record " << r << ", value " << i;
        }
        EXPECT_EQ(state.mChannels[0].mLast, reference[0].last);
        EXPECT_EQ(state.mChannels[1].mPrevious, reference[1].previous);
    }
}

} // namespace

} // namespace XaAdpcmDecoderTests
