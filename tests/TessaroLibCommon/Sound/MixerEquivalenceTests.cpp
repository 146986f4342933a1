// The mixer computes its frames in runs and lanes; these tests hold it to the plain frame-by-frame
// loop, kept here as the reference: same output, same voice frames, same voice state, bit for bit,
// in both lane builds (the baseline one and, where the machine has it, the AVX2 one).

#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "Sound/MixLanes.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/ReverbDelayLine.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace MixerEquivalenceTests {

using namespace SoundTests;

namespace {

// The output rate, and the divisor of a voice's speed: a frequency of 44100 advances one source
// frame per output frame, 22050 half a frame.
constexpr s32 kRate = 44100;

// A voice as the plain mixer sees it, driven through the same operations as an engine voice.
struct ReferenceVoice
{
    // Stereo samples are interleaved left, right, so a stereo voice has half as many frames as
    // values.
    std::vector<s16> values;
    bool stereo = false;
    // Counted in frames and kept as a float on purpose: the rounding of each addition is part of
    // the behaviour being compared.
    float position = 0.0f;
    float speed = 1.0f;
    s32 volume = 0;
    // The first volume set takes effect at once; later ones only move the target, which the volume
    // then approaches.
    bool volumeSet = false;
    s32 target = 127;
    s32 pan = 0;
    bool looping = false;
    bool playing = false;
};

// Gain is in ten-thousandths and volume in 127ths. Both divisions cut towards zero and their order
// matters: -32768 at gain 7500 is -24576, and at volume 100 that becomes -19351. Merging them into
// one division would change some results by one.
s32 ReferenceScaled(s32 s, s32 gain, s32 volume)
{
    const s32 g = gain == 10000 ? s : s * gain / 10000;
    return g * volume / 127;
}

// A full-scale 32767 adds 11519. The clamp is applied after each voice, so once the sum saturates,
// the order of the voices affects the result.
s32 ReferenceMixed(s32 out, s32 voice)
{
    return std::clamp(out + voice * 45 / 128, -32768, 32767);
}

// One render call of one voice, frame by frame: ramp, produce, advance, end rule. The frames go to
// scratch and, at 45/128 with saturation, into out.
void ReferenceRender(ReferenceVoice& v, std::vector<u32>& out, std::vector<u32>& scratch, s32 mode, bool stereoOption)
{
    const s32 sampleCount = static_cast<s32>(v.values.size());
    if (sampleCount == 0 || !v.playing)
    {
        return;
    }
    const s32 frameCount = sampleCount / (v.stereo ? 2 : 1);
    const float end = static_cast<float>(frameCount);
    // Written as a negated range test, so a NaN position counts as outside as well. A looping
    // voice outside its data restarts at 0, while a one-shot stops without producing a frame.
    if (!(v.position >= 0.0f && v.position < end))
    {
        v.position = 0.0f;
        v.playing = v.looping && frameCount != 0;
    }
    s32 leftGain = 10000;
    s32 rightGain = 10000;
    // Pan applies to mono voices with the stereo option on, and only lowers the opposite side: pan
    // -4000 keeps the left at 10000 and sets the right to 6000.
    if (!v.stereo && stereoOption)
    {
        if (v.pan < 0)
        {
            rightGain = 10000 + v.pan;
        }
        else if (v.pan > 0)
        {
            leftGain = 10000 - v.pan;
        }
    }
    const s32 count = static_cast<s32>(out.size());
    // When a one-shot ends, the rest of out and scratch is left as it was.
    for (s32 i = 0; i < count && v.playing; ++i)
    {
        // The volume moves by one per frame, before the frame is scaled. A ramp from 10 to 127
        // plays its first frame at 11 and arrives after 117 frames.
        v.volume += (v.volume < v.target) - (v.volume > v.target);
        const s32 p = static_cast<s32>(v.position);
        s32 left = 0;
        s32 right = 0;
        if (v.stereo)
        {
            left = v.values[static_cast<std::size_t>(p * 2)] * v.volume / 127;
            right = v.values[static_cast<std::size_t>(p * 2 + 1)] * v.volume / 127;
        }
        else
        {
            // A mode that is neither linear nor nearest leaves this at 0: the voice is silent, yet
            // its ramp and position still advance.
            s32 s = 0;
            if (mode == kInterpolationLinear)
            {
                const s32 s0 = v.values[static_cast<std::size_t>(p)];
                // The last sample interpolates towards sample 0, for a one-shot as well as for a
                // loop.
                const s32 s1 = v.values[static_cast<std::size_t>(p + 1 < sampleCount ? p + 1 : 0)];
                const float fraction = v.position - static_cast<float>(p);
                // Computed in float and cut towards zero; integer or double arithmetic could
                // differ in the last bit.
                s = static_cast<s32>(static_cast<float>(s0) + static_cast<float>(s1 - s0) * fraction);
            }
            else if (mode == kInterpolationNearest)
            {
                s = v.values[static_cast<std::size_t>(p)];
            }
            left = ReferenceScaled(s, leftGain, v.volume);
            right = ReferenceScaled(s, rightGain, v.volume);
        }
        // Scratch takes the voice's own frame, before the 45/128 weight and the saturation against
        // other voices.
        scratch[static_cast<std::size_t>(i)] = Frame(left, right);
        const u32 before = out[static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(i)] =
            Frame(ReferenceMixed(Left(before), left), ReferenceMixed(Right(before), right));
        v.position += v.speed;
        // Leaving the range at either side resets the position to 0 and drops the overshoot. With
        // 3000 frames, 2999.5 + 1.5 continues at 0, not at 1; a loop with negative speed also goes
        // to 0, not to the last frame.
        if (!(v.position >= 0.0f && v.position < end))
        {
            v.position = 0.0f;
            if (!v.looping)
            {
                v.playing = false;
            }
        }
    }
}

// What a voice is set up with; volume2 >= 0 is a second SetVolume, which the volume ramps to.
struct VoiceSetup
{
    std::vector<s16> values;
    bool stereo = false;
    s32 volume = 127;
    s32 volume2 = -1;
    s32 frequency = kRate;
    s32 pan = 0;
    bool looping = false;
    // In bytes, so a mono frame counts 2 and a stereo frame 4.
    s32 positionBytes = -1; // set after Play when >= 0
};

// An engine voice and its reference twin, set up alike.
struct VoicePair
{
    SDLSoundBuffer* voice = nullptr;
    ReferenceVoice reference;
};

VoicePair MakePair(const VoiceSetup& setup)
{
    VoicePair pair;
    pair.voice = MakeVoice(setup.values, setup.stereo);
    ReferenceVoice& r = pair.reference;
    r.values = setup.values;
    r.stereo = setup.stereo;
    // Negative volumes are skipped for both twins. If neither is set, the reference starts at
    // volume 0 and ramps up to its default target of 127.
    for (const s32 volume : {setup.volume, setup.volume2})
    {
        if (volume >= 0)
        {
            pair.voice->SetVolume(volume);
            r.target = std::clamp(volume, 0, 127);
            // A first volume jumps straight to the target, a second one leaves the current volume
            // alone: 127 followed by 3 starts at 127 and ramps down.
            r.volume = r.volumeSet ? r.volume : r.target;
            r.volumeSet = true;
        }
    }
    pair.voice->SetFrequency(setup.frequency);
    r.speed = static_cast<float>(setup.frequency) / static_cast<float>(kRate);
    pair.voice->SetPan(setup.pan);
    r.pan = std::clamp(setup.pan, -10000, 10000);
    pair.voice->Play(0, 0, setup.looping ? 1 : 0);
    r.position = 0.0f;
    r.playing = true;
    r.looping = setup.looping;
    if (setup.positionBytes >= 0)
    {
        pair.voice->SetCurrentPosition(setup.positionBytes);
        // Integer division drops an incomplete frame: 401 bytes of mono is frame 200.
        r.position = static_cast<float>(setup.positionBytes / (setup.stereo ? 4 : 2));
    }
    return pair;
}

// The parameter chooses the lane build: true forces the baseline one.
class MixerEquivalenceTest : public MixerTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        MixLanes::sBaselineOnlyForTests = GetParam();
    }
    void TearDown() override
    {
        // The switch is a global, so it is put back for tests that run later in the same process.
        MixLanes::sBaselineOnlyForTests = false;
        MixerTest::TearDown();
    }

    // Renders the voices call by call through RenderAudio and the reference, and compares the
    // output, the scratch frames and every voice's state after each call. The voices are released.
    void ExpectSameAsReference(const std::vector<VoiceSetup>& setups, const std::vector<s32>& calls, s32 mode,
                               bool stereoOption, const std::string& label)
    {
        mInterpolationMode = mode;
        Settings::audio_stereo = stereoOption;
        std::vector<VoicePair> pairs;
        for (const VoiceSetup& setup : setups)
        {
            pairs.push_back(MakePair(setup));
        }
        // Frames beyond those a voice produced keep what earlier calls left.
        std::vector<u32> referenceScratch = mScratch;
        for (std::size_t call = 0; call < calls.size(); ++call)
        {
            const s32 count = calls[call];
            // The reference scratch grows when a call needs more but never shrinks, so old frames
            // survive a short call and remain comparable.
            if (referenceScratch.size() < static_cast<std::size_t>(count))
            {
                referenceScratch.resize(static_cast<std::size_t>(count));
            }
            std::vector<u32> expected(static_cast<std::size_t>(count), 0);
            // The voices share one scratch buffer in both mixers. After a call it holds the last
            // voice's frames, and past that voice's end whatever an earlier voice or call left, so
            // the voice order must agree too.
            for (VoicePair& pair : pairs)
            {
                ReferenceRender(pair.reference, expected, referenceScratch, mode, stereoOption);
            }
            const std::vector<u32> out = Render(count);
            ASSERT_EQ(out, expected) << label << ", call " << call;
            for (s32 i = 0; i < count; ++i)
            {
                ASSERT_EQ(mScratch[static_cast<std::size_t>(i)], referenceScratch[static_cast<std::size_t>(i)])
                    << label << ", call " << call << ", voice frame " << i;
            }
            for (std::size_t v = 0; v < pairs.size(); ++v)
            {
                const VoicePair& pair = pairs[v];
                u32 status = 0;
                pair.voice->GetStatus(&status);
                // Exact equality of floats is intended: a position off by one rounding step could
                // pass this call's output check and drift audibly apart later.
                ASSERT_EQ(pair.voice->PositionForTests(), pair.reference.position) << label << ", voice " << v;
                ASSERT_EQ(pair.voice->CurrentVolumeForTests(), pair.reference.volume) << label << ", voice " << v;
                ASSERT_EQ((status & kVoiceStatusPlaying) != 0, pair.reference.playing) << label << ", voice " << v;
            }
        }
        for (VoicePair& pair : pairs)
        {
            pair.voice->Release();
        }
        Render(1);
    }
};

std::vector<s16> RandomValues(std::mt19937& random, s32 count)
{
    std::uniform_int_distribution<s32> value(-32768, 32767);
    std::vector<s16> values(static_cast<std::size_t>(count));
    for (s16& v : values)
    {
        v = static_cast<s16>(value(random));
    }
    // The extremes, where a product or a sum is largest.
    if (count > 2)
    {
        // The two extremes are neighbours, so interpolating between them also meets the largest
        // difference, 65535, which does not fit 16 bits.
        values[0] = -32768;
        values[1] = 32767;
    }
    return values;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(LaneBuilds, MixerEquivalenceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Baseline" : "Widest"; });

TEST_P(MixerEquivalenceTest, RunsAcrossRampEndsWrapsEndsAndBinadesMatchTheFrameLoop)
{
    std::mt19937 random(77);
    // 3000 values are 3000 mono frames, but only 1500 frames when the same data is played as
    // stereo.
    const std::vector<s16> ramp = RandomValues(random, 3000);
    struct Case
    {
        const char* name;
        VoiceSetup setup;
        std::vector<s32> calls;
    };
    auto mono = [&](s32 frequency, s32 volume, s32 volume2, s32 pan, bool looping, s32 positionBytes) {
        VoiceSetup s;
        s.values = ramp;
        s.frequency = frequency;
        s.volume = volume;
        s.volume2 = volume2;
        s.pan = pan;
        s.looping = looping;
        s.positionBytes = positionBytes;
        return s;
    };
    // Byte 4000 is stereo frame 1000. At speed 0.5 the remaining 500 frames last exactly the first
    // call of 1000, so the wrap falls on a call boundary.
    VoiceSetup stereo = mono(22050, 127, 3, 0, true, 4000);
    stereo.stereo = true;
    // The numbers put each event at a chosen place. The ramp from 127 to 0 takes 127 frames, the
    // length of its first call. The loop from byte 5000 starts at frame 2500 and, at speed 1.5,
    // wraps after 334 frames. The negative one-shot starts at frame 200 and plays 201 frames,
    // ending inside its second call.
    const Case cases[] = {
        {"the ramp ends inside a run", mono(30000, 10, 127, 0, true, -1), {50, 300, 700}},
        {"the ramp down ends at a pass edge", mono(44100, 127, 0, 2500, true, -1), {127, 129, 600}},
        {"a loop wraps inside a call", mono(44100 * 3 / 2, 100, -1, -4000, true, 5000), {1000, 1000, 2048}},
        {"a one-shot ends inside a call", mono(23456, 90, -1, 10000, false, 5200), {100, 1000}},
        {"a negative speed runs down to the start", mono(-30011, 127, -1, -10000, true, 5990), {2000, 2000, 1500}},
        {"a negative one-shot stops at the start", mono(-44100, 127, -1, 0, false, 401), {150, 150}},
        {"ratio 3.0", mono(132300, 127, 50, 1234, true, -1), {1024, 1024}},
        {"a non-integral ratio above 2", mono(99999, 127, -1, -77, true, -1), {1024, 1024, 7}},
        {"speed 0 holds the position", mono(0, 127, 0, 300, true, 2222), {300, 5}},
        {"a tiny speed", mono(1, 127, -1, 0, true, 4096), {2048, 2048}},
        {"calls of one and three frames", mono(22050 + 13, 64, 65, -1, true, -1), {1, 3, 1, 3, 2, 1, 9}},
        {"a stereo voice ramps and wraps", stereo, {1000, 1000, 1000}},
    };
    // Mode 7 selects neither interpolation, so the silent path is compared along with the other
    // two.
    for (const s32 mode : {kInterpolationLinear, kInterpolationNearest, 7})
    {
        for (const bool stereoOption : {true, false})
        {
            for (const Case& c : cases)
            {
                ExpectSameAsReference({c.setup}, c.calls, mode, stereoOption,
                                      std::string(c.name) + ", mode " + std::to_string(mode) +
                                          (stereoOption ? ", pan on" : ", pan off"));
            }
        }
    }
}

TEST_P(MixerEquivalenceTest, PositionsAtLargeMagnitudesCrossBinadesAsTheFloatSumDoes)
{
    // Near a power of two the float spacing doubles, and some speeds fall halfway between two
    // spacings there (ties). A long sample lets the position reach 2^20 frames.
    std::mt19937 random(5);
    const std::vector<s16> values = RandomValues(random, (1 << 20) + 4096);
    // At speed 1 the first start, 3796, crosses 4096 after 300 frames, and the third crosses 2^20
    // after 2000, within the second call. The last start lies beyond the boundary, and negative
    // speeds bring it back towards it.
    for (const s32 start : {(1 << 12) - 300, (1 << 16) - 1000, (1 << 20) - 2000, (1 << 20) + 100})
    {
        // Frequency 1 gives a speed of about 0.0000227, less than half the float spacing at each
        // of these starts (1/4096 at 3796), so the sum rounds back and the position never moves.
        for (const s32 frequency : {44100, 4410, 22051, 65537, -17, -44099, 132300, 2757, 1})
        {
            VoiceSetup setup;
            setup.values = values;
            setup.frequency = frequency;
            setup.looping = true;
            setup.pan = -2500;
            setup.positionBytes = start * 2;
            ExpectSameAsReference({setup}, {1024, 1024, 333}, kInterpolationLinear, true,
                                  "start " + std::to_string(start) + ", frequency " + std::to_string(frequency));
        }
    }
}

TEST_P(MixerEquivalenceTest, RandomVoicesMatchTheFrameLoop)
{
    // A fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may draw other values with a different one.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<s32> length(1, 4000);
    // The range passes both limits: negative draws mean no volume call, and draws above 127 are
    // clamped. Pan likewise reaches beyond 10000 on both sides.
    std::uniform_int_distribution<s32> volume(-10, 140);
    std::uniform_int_distribution<s32> pan(-12000, 12000);
    std::uniform_int_distribution<s32> frequency(-3 * kRate, 3 * kRate);
    std::uniform_int_distribution<s32> callSize(1, 1500);
    std::uniform_int_distribution<s32> voiceCount(1, 4);
    std::uniform_int_distribution<s32> coin(0, 1);
    std::uniform_int_distribution<s32> mode(0, 2);
    const s32 frequencies[] = {kRate, kRate / 2, kRate * 3, 0, 22050 + 13, 11025, 8000};
    for (s32 round = 0; round < 120; ++round)
    {
        std::vector<VoiceSetup> setups(static_cast<std::size_t>(voiceCount(random)));
        for (VoiceSetup& s : setups)
        {
            s.stereo = coin(random) != 0;
            // The length counts frames, so a stereo voice needs twice as many values.
            s.values = RandomValues(random, length(random) * (s.stereo ? 2 : 1));
            s.volume = volume(random);
            s.volume2 = coin(random) ? volume(random) : -1;
            s.frequency = coin(random) ? frequency(random) : frequencies[static_cast<std::size_t>(round % 7)];
            s.pan = pan(random);
            s.looping = coin(random) != 0;
            // Up to 9000 bytes may lie far past the end of a short voice, which covers the start
            // outside the data: a loop restarts, a one-shot stops.
            s.positionBytes = coin(random) ? std::uniform_int_distribution<s32>(0, 9000)(random) : -1;
        }
        std::vector<s32> calls(static_cast<std::size_t>(1 + round % 4));
        for (s32& c : calls)
        {
            c = callSize(random);
        }
        const s32 m = mode(random);
        ExpectSameAsReference(setups, calls, m == 2 ? 5 : m, coin(random) != 0, "round " + std::to_string(round));
    }
}

TEST_P(MixerEquivalenceTest, EveryValueScalesAsThePlainFormulaAtEveryVolumeAndManyGains)
{
    // Each of the 65536 values once, nearest at the output rate: one call covers every value.
    std::vector<s16> all(65536);
    for (s32 i = 0; i < 65536; ++i)
    {
        // Index 0 holds -32768 and index 65535 holds 32767, so the expected value of output frame
        // i is simply i - 32768.
        all[static_cast<std::size_t>(i)] = static_cast<s16>(i - 32768);
    }
    mInterpolationMode = kInterpolationNearest;
    auto check = [&](s32 pan, s32 volume) {
        SDLSoundBuffer* voice = MakeVoice(all);
        // The only volume set on this voice, so there is no ramp and the whole call runs at this
        // one volume.
        voice->SetVolume(volume);
        voice->SetPan(pan);
        voice->Play(0, 0, 0);
        const std::vector<u32> out = Render(65536);
        const s32 leftGain = pan > 0 ? 10000 - pan : 10000;
        const s32 rightGain = pan < 0 ? 10000 + pan : 10000;
        for (s32 i = 0; i < 65536; ++i)
        {
            const s32 s = i - 32768;
            const s32 left = ReferenceScaled(s, leftGain, volume);
            const s32 right = ReferenceScaled(s, rightGain, volume);
            // The output starts silent and has one voice, so the mixed frame is expected over 0.
            if (mScratch[static_cast<std::size_t>(i)] != Frame(left, right) ||
                out[static_cast<std::size_t>(i)] != Frame(ReferenceMixed(0, left), ReferenceMixed(0, right)))
            {
                ADD_FAILURE() << "value " << s << ", pan " << pan << ", volume " << volume;
                // One report per pan and volume is enough; a wrong scale would otherwise fail for
                // thousands of values.
                break;
            }
        }
        voice->Release();
        Render(1);
    };
    for (s32 volume = 0; volume <= 127; ++volume)
    {
        check(0, volume);
    }
    std::mt19937 random(9);
    std::uniform_int_distribution<s32> pan(-10000, 10000);
    // A pan of 10000 silences one side completely, and 9999 leaves a gain of 1, where samples
    // below 10000 in magnitude already scale to 0.
    std::vector<s32> pans = {1, -1, 2, 3, 10000, -10000, 9999, -9999, 5000, -2500, 7, 16, 625, 8000};
    for (s32 i = 0; i < 24; ++i)
    {
        pans.push_back(pan(random));
    }
    for (const s32 p : pans)
    {
        // Pans are tried at three volumes only, since the loop above covers the whole volume range
        // at full gain.
        for (const s32 volume : {127, 1, 100})
        {
            check(p, volume);
        }
    }
}

namespace {

// The reverb frame by frame, over lines of its own: feed every line, then read every line, each
// value taken at 1/24 in float and cut to 16 bits, the sums wrapping.
struct ReferenceReverb
{
    std::vector<std::unique_ptr<ReverbDelayLine>> lines;

    void Mix(std::vector<u32>& frames)
    {
        std::vector<u32> wet(frames.size());
        for (std::size_t k = 0; k < frames.size(); ++k)
        {
            // Each line is fed before any is read, so a line can return what it has just been
            // given.
            for (auto& line : lines)
            {
                line->Feed(frames[k]);
            }
            // Unsigned 16-bit sums wrap by definition: a total of 40000 comes out as -25536 when
            // read as signed below.
            u16 left = 0;
            u16 right = 0;
            // The cut happens per line, before the sum. Two lines holding 23 each add 0, where 46
            // / 24 would give 1.
            auto weighted = [](s32 value) {
                return static_cast<u16>(static_cast<s32>(static_cast<float>(value) * (1.0f / 24)));
            };
            for (auto& line : lines)
            {
                const std::pair<s32, s32> taken = line->ReadAndDecay();
                left = static_cast<u16>(left + weighted(taken.first));
                right = static_cast<u16>(right + weighted(taken.second));
            }
            wet[k] = Frame(static_cast<s16>(left), static_cast<s16>(right));
        }
        for (std::size_t k = 0; k < frames.size(); ++k)
        {
            // Adding the echo to the input saturates, unlike the sum of the lines, which wraps.
            frames[k] = Frame(std::clamp(Left(frames[k]) + Left(wet[k]), -32768, 32767),
                              std::clamp(Right(frames[k]) + Right(wet[k]), -32768, 32767));
        }
    }
};

} // namespace

TEST_P(MixerEquivalenceTest, TheReverbLineByLineMatchesFeedingAndReadingFrameByFrame)
{
    std::mt19937 random(31);
    std::uniform_int_distribution<s32> value(-32768, 32767);
    std::uniform_int_distribution<s32> callSize(1, 3000);
    for (const s32 rate : {44100, 8000, 0})
    {
        Reverb_Clear();
        Reverb_Init(rate);
        ReferenceReverb reference;
        // The lengths are read after Reverb_Init, so that the reference lines match the ones set
        // up for this rate.
        for (const s32 length : Reverb_LineLengthsForTests())
        {
            reference.lines.push_back(std::make_unique<ReverbDelayLine>(length));
        }
        // Both sides keep their lines through the 40 calls, so an error in what a line holds or
        // where it stands carries into later calls.
        for (s32 call = 0; call < 40; ++call)
        {
            // Loud input too, so that the cells grow large and the wet sums wrap.
            std::vector<u32> frames(static_cast<std::size_t>(call % 5 == 4 ? call % 3 + 1 : callSize(random)));
            for (u32& f : frames)
            {
                f = call % 2 ? Frame(32767, -32768) : Frame(value(random), value(random));
            }
            std::vector<u32> expected = frames;
            reference.Mix(expected);
            // The size is given in bytes, four to a stereo frame.
            Reverb_Mix(frames.data(), kReverbFormatS16, static_cast<s32>(frames.size() * 4), 1.0f);
            ASSERT_EQ(frames, expected) << "rate " << rate << ", call " << call;
        }
    }
    Reverb_Clear();

    // A line of one cell reads the cell it has just fed.
    ReverbDelayLine line(1);
    ReverbDelayLine plain(1);
    std::vector<s32> channels;
    std::vector<u32> sums(20, 0);
    std::vector<u32> expectedSums(20, 0);
    for (s32 k = 0; k < 10; ++k)
    {
        const s32 l = value(random);
        const s32 r = value(random);
        channels.push_back(l);
        channels.push_back(r);
        // The plain line is fed and read one frame at a time, while the other gets the same ten
        // frames in a single call below.
        plain.Feed(Frame(l, r));
        const std::pair<s32, s32> taken = plain.ReadAndDecay();
        auto half = [](s32 value) { return static_cast<u32>(static_cast<s32>(static_cast<float>(value) * 0.5f)); };
        expectedSums[static_cast<std::size_t>(k) * 2] = half(taken.first);
        expectedSums[static_cast<std::size_t>(k) * 2 + 1] = half(taken.second);
    }
    line.FeedAndCollect(channels.data(), 10, 0.5f, sums.data());
    EXPECT_EQ(sums, expectedSums);
    // One further read from each shows that the cell itself was left with the same content, beyond
    // the sums already compared.
    EXPECT_EQ(line.ReadAndDecay(), plain.ReadAndDecay());
}

} // namespace MixerEquivalenceTests
