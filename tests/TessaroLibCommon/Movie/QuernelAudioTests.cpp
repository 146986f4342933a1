/*
 * Checks the audio decoder from single samples up to whole frames. The companding functions are
 * tested alone first, then hand-written residual bits go through a one-channel decode, then
 * damaged input, and last complete frames built by the fixture writer. A channel starts with a
 * header that carries three samples and three residual widths; later samples are a prediction plus
 * a residual, whose width grows through escapes.
 */
#include "Movie/QuernelAudio.hpp"

#include "fixtures/Mivo/QwvFile.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace QuernelAudioTests {

namespace {

using Fixtures::QwvAudioWriter;

TEST(QuernelAudioTest, CompandingPair)
{
    struct Case
    {
        s32 in;
        s16 out;
    };
    // The rows fit a shift count stored above seven bits of shifted value: 1000 >> 3 = 125 and 3 *
    // 128 + 125 = 509. Values up to 127 pass unchanged, and only the low 16 bits of the input
    // count, so 65536 + 1000 gives 509 too.
    const Case compress[] = {{1000, 509}, {-1000, -509}, {0, 0}, {1, 1}, {127, 127}, {-127, -127},
                             {128, 192},  {32767, 1151}, {-32768, -32768}, {65536 + 1000, 509}};
    for (const Case& c : compress)
    {
        EXPECT_EQ(Quernel_CompressSample(c.in), c.out) << c.in;
    }
    // Expanding does not restore the exact input: 1000 became 509, which comes back as 1002. Codes
    // that no 16-bit sample compresses to, such as 2047, still have a defined, wrapped result.
    const Case expand[] = {{509, 1002}, {-509, -1002}, {0, 0}, {127, 127}, {-100, -100}, {193, 130},
                           {1151, 32576}, {2047, -24576}, {2200, -32768}, {32767, 0}, {-32768, 0}};
    for (const Case& c : expand)
    {
        EXPECT_EQ(Quernel_ExpandSample(c.in), c.out) << c.in;
    }
}

// One mono 16-bit channel: header samples 100, 110, 120 (prediction for the fourth: 130), then
// the residual bits the case writes.
std::vector<s16> DecodeMono(bool companding, int w1, int w2, int w3, const std::function<void(QwvAudioWriter&)>& residuals,
                            u32 samples, bool* ok = nullptr)
{
    QwvAudioWriter writer;
    writer.ChannelHeader(companding, w1, w2, w3, 100, 110, 120);
    residuals(writer);
    const std::vector<u8> bytes = writer.Bytes();
    // The 0x5555 fill tells samples the decoder wrote from samples it left alone.
    std::vector<s16> out(samples, 0x5555);
    const bool result = Quernel_DecodeAudioData(bytes.data(), static_cast<u32>(bytes.size()), 1, 16, samples,
                                                out.data());
    if (ok)
    {
        *ok = result;
    }
    return out;
}

TEST(QuernelAudioTest, Residuals)
{
    struct Case
    {
        const char* name;
        bool companding;
        int w1, w2, w3;
        std::function<void(QwvAudioWriter&)> bits;
        s16 fourth;
    };
    // Residuals are sign and magnitude, so the pattern for minus zero is free to act as the
    // escape: 0b1000 at width 4, 0x80 at width 8. In the last width, and at width 16, the same
    // pattern is a positive value instead. The companded row works on codes: Compress(130) = 193,
    // 193 + 3 = 196, and Expand(196) = 136.
    const Case cases[] = {
        {"0011 is +3: 133", false, 4, 8, 16, [](QwvAudioWriter& w) { w.Bits(0b0011, 4); }, 133},
        {"1011 is -3", false, 4, 8, 16, [](QwvAudioWriter& w) { w.Bits(0b1011, 4); }, 127},
        {"1000 escapes to w2", false, 4, 8, 16,
         [](QwvAudioWriter& w) {
             w.Bits(0b1000, 4);
             w.Bits(0x85, 8); // -5
         },
         125},
        {"two escapes, then w3 without a test", false, 4, 8, 12,
         [](QwvAudioWriter& w) {
             w.Bits(0b1000, 4);
             w.Bits(0x80, 8);
             w.Bits(0x800, 12); // the top bit alone: +2048
         },
         130 + 2048},
        {"a 16-bit width has no escape", false, 16, 4, 4, [](QwvAudioWriter& w) { w.Bits(0x8000, 16); },
         static_cast<s16>(130 + 32768)},
        {"wraps in 16 bits", false, 16, 4, 4, [](QwvAudioWriter& w) { w.Bits(0x7FFF, 16); },
         static_cast<s16>(130 + 32767)},
        {"companded: Expand(3 + Compress(130))", true, 4, 8, 16, [](QwvAudioWriter& w) { w.Bits(0b0011, 4); }, 136},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const std::vector<s16> out = DecodeMono(c.companding, c.w1, c.w2, c.w3, c.bits, 4, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(out, (std::vector<s16>{100, 110, 120, c.fourth}));
    }
}

TEST(QuernelAudioTest, DamagedOrShortChannels)
{
    bool ok = true;
    {
        SCOPED_TRACE("fewer than three samples: only those are output");
        // The header still holds three samples, but the output has room for two, so the third must
        // not be stored.
        const std::vector<s16> out = DecodeMono(false, 4, 8, 16, [](QwvAudioWriter&) {}, 2, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(out, (std::vector<s16>{100, 110}));
    }
    {
        SCOPED_TRACE("data ends before the last sample");
        const std::vector<s16> out = DecodeMono(false, 4, 8, 16, [](QwvAudioWriter& w) { w.Bits(0b0011, 4); }, 40,
                                                &ok);
        // A failed decode keeps the samples it got, here 133, and the end of the output is 0
        // rather than the 0x5555 fill.
        EXPECT_FALSE(ok);
        EXPECT_EQ(out[3], 133);
        EXPECT_EQ(out[39], 0);
    }
    {
        SCOPED_TRACE("header cut short");
        const std::vector<u8> bytes = {1, 0, 4, 0};
        std::vector<s16> out(8);
        EXPECT_FALSE(Quernel_DecodeAudioData(bytes.data(), static_cast<u32>(bytes.size()), 1, 16, 8, out.data()));
    }
    for (const int width : {0, 17, 40000})
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        DecodeMono(false, width, 8, 16, [](QwvAudioWriter& w) { w.Bits(0xFFFFFFFF, 32); }, 4, &ok);
        EXPECT_FALSE(ok);
        // The bad width is the third one here, so two escapes are written first to make the
        // decoder reach it.
        DecodeMono(false, 4, 4, width, [](QwvAudioWriter& w) {
            w.Bits(0b1000, 4);
            w.Bits(0b1000, 4);
            w.Bits(0xFFFF, 16);
        }, 4, &ok);
        EXPECT_FALSE(ok);
    }
}

TEST(QuernelAudioTest, FramesInterleaveAndWiden)
{
    struct Case
    {
        const char* name;
        int channels;
        int bits;
        bool companding;
    };
    const Case cases[] = {
        {"mono 16-bit", 1, 16, false},
        {"stereo 16-bit", 2, 16, false},
        {"stereo 16-bit companded", 2, 16, true},
        {"mono 8-bit widened", 1, 8, false},
        {"stereo 8-bit companded", 2, 8, true},
    };
    const u32 samples = 737; // channel 0 ends inside a byte
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<s16>> channels;
        for (int ch = 0; ch < c.channels; ++ch)
        {
            // Each channel gets its own seed, so swapped or repeated channels show up in the
            // comparison.
            channels.push_back(Fixtures::QwvSyntheticSamples(samples, 11 + ch));
        }
        std::vector<s16> expected;
        const std::vector<u8> bytes = Fixtures::QwvAudioFrame(channels, c.companding, c.bits, &expected);
        std::vector<s16> out(samples * c.channels);
        ASSERT_TRUE(Quernel_DecodeAudioData(bytes.data(), static_cast<u32>(bytes.size()), c.channels, c.bits, samples,
                                            out.data()));
        EXPECT_EQ(out, expected);
        // Companding loses precision, so those frames are compared only with the writer's expected
        // output; the others are also compared with the source samples.
        if (!c.companding)
        {
            for (u32 i = 0; i < samples; ++i)
            {
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    const s16 s = channels[ch][i];
                    // An 8-bit sample is the signed low byte moved to the top half: 0x01FF keeps
                    // 0xFF, which is -1, and gives -256.
                    const s16 want = c.bits == 16 ? s : static_cast<s16>(static_cast<s8>(s & 0xFF) * 256);
                    ASSERT_EQ(out[i * c.channels + ch], want) << i << " " << ch;
                }
            }
        }
    }
}

} // namespace

} // namespace QuernelAudioTests
