#include "Movie/XaAdpcmDecoder.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <gtest/gtest.h>

#include <array>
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

// The bracket (h1 x K0 + h2 x K1 + 32) / 64 is exact, so filter 0 adds 0.5 and the truncation
// toward zero of the sum shows on negative samples.
INSTANTIATE_TEST_SUITE_P(
    Cases, XaFirstSample,
    testing::Values(SampleCase{"Range12Seven", 12, 0, 7, 0, 0, 7}, SampleCase{"Range12MinusEight", 12, 0, -8, 0, 0, -7},
                    SampleCase{"Range0Seven", 0, 0, 7, 0, 0, 28672},
                    SampleCase{"Range0MinusEight", 0, 0, -8, 0, 0, -32767},
                    SampleCase{"Filter1", 12, 1, 0, 1000, 0, 938}, SampleCase{"Filter2Truncates", 12, 2, 0, 1000, 1000, 984},
                    SampleCase{"Filter3", 12, 3, 0, 1000, -1000, 2391}, // (98000 + 55000 + 32) / 64 = 2391.125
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
                // value x 16 + 0.5, truncated toward zero
                ASSERT_EQ(out[2 * frame], high * 16 + (high < 0 ? 1 : 0)) << "frame " << frame;
                ASSERT_EQ(out[2 * frame + 1], low * 16 + (low < 0 ? 1 : 0)) << "frame " << frame;
            }
        }
    }
    // The last group is odd: units 7 and 6 end the channels with -1 x 16 and -2 x 16.
    EXPECT_EQ(state.mChannels[0].mLast, -15.0);
    EXPECT_EQ(state.mChannels[1].mLast, -31.0);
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

} // namespace

} // namespace XaAdpcmDecoderTests
