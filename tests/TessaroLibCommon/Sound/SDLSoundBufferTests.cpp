/*
 * Drives voices and the mixer on the test thread and checks the frames they produce. A test makes
 * a voice, sets it up, plays it and calls Render; mScratch then holds the voice's own frames at
 * its volume and pan, while the returned frames are scaled by 45/128 and summed with saturation.
 * Volume 127 leaves samples unchanged. Release only marks a voice that is in the table and a later
 * Render destroys it, so loops over several cases end with Release and Render(1) to give the next
 * case an empty table.
 */
#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <SDL.h>

#include <numeric>
#include <random>

namespace SDLSoundBufferTests {

using namespace SoundTests;

namespace {

class VoiceTest : public MixerTest
{
};

std::vector<s16> Ramp(s32 count, s32 step)
{
    std::vector<s16> values(static_cast<std::size_t>(count));
    for (s32 i = 0; i < count; ++i)
    {
        values[static_cast<std::size_t>(i)] = static_cast<s16>(step * i);
    }
    return values;
}

} // namespace

TEST_F(VoiceTest, ANewVoiceIsStoppedAndEntersTheTable)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(8, 0));
    EXPECT_EQ(ActiveVoiceCount(), 1);
    EXPECT_EQ(voice->CurrentVolumeForTests(), 0);
    u32 status = 0;
    voice->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    u32 frequency = 0;
    voice->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 44100u);
    voice->Release();
}

TEST_F(VoiceTest, VolumeRampsOneStepPerFrameAfterTheFirstSetting)
{
    // 12700 / 127 = 100, so every volume step changes the voice's sample by exactly 100 and no
    // rounding hides a missed one.
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(400, 12700));
    voice->SetVolume(100);
    EXPECT_EQ(voice->CurrentVolumeForTests(), 100);
    voice->SetVolume(0);
    EXPECT_EQ(voice->CurrentVolumeForTests(), 100) << "only the first setting is applied at once";
    voice->Play(0, 0, 1);

    const std::vector<u32> out = Render(120);
    EXPECT_EQ(voice->CurrentVolumeForTests(), 0);
    for (s32 i = 0; i < 120; ++i)
    {
        // The step is taken before the frame is made: frame 0 is already at 99 and frame 99
        // reaches 0, where the volume stays.
        const s32 volume = std::max(0, 99 - i);
        ASSERT_EQ(out[static_cast<std::size_t>(i)], Frame(Mixed(100 * volume), Mixed(100 * volume))) << "frame " << i;
    }
    voice->Release();
}

TEST_F(VoiceTest, HalfTheOutputRateUsesEachFrameTwiceTheSecondInterpolatedHalfway)
{
    SDLSoundBuffer* voice = MakeVoice(Ramp(8, 1000));
    voice->SetVolume(127);
    voice->SetFrequency(22050);
    voice->Play(0, 0, 0);

    Render(6);
    // 22050 / 44100 advances half a source frame per output frame, so every odd output frame lies
    // midway: (0 + 1000) / 2 = 500.
    const std::vector<s32> expected = {0, 500, 1000, 1500, 2000, 2500};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(mScratch[i], Frame(expected[i], expected[i])) << "frame " << i;
    }
    voice->Release();
}

TEST_F(VoiceTest, InterpolationWrapsToTheFirstSampleAndOtherModesAreNearestOrSilent)
{
    // At position 3.5 of four samples the next one is sample 0.
    struct Case
    {
        s32 mode;
        std::vector<s32> expected;
    };
    // The wrap applies even though the voice does not loop: the last frame is (3000 + 0) / 2 =
    // 1500. A mode that is neither of the two named ones gives silence.
    const Case cases[] = {
        {kInterpolationLinear, {0, 500, 1000, 1500, 2000, 2500, 3000, 1500}},
        {kInterpolationNearest, {0, 0, 1000, 1000, 2000, 2000, 3000, 3000}},
        {7, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        mInterpolationMode = c.mode;
        SDLSoundBuffer* voice = MakeVoice(Ramp(4, 1000));
        voice->SetVolume(127);
        voice->SetFrequency(22050);
        voice->Play(0, 0, 0);
        Render(8);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(mScratch[i], Frame(c.expected[i], c.expected[i])) << "mode " << c.mode << " frame " << i;
        }
        voice->Release();
        Render(1);
    }
}

TEST_F(VoiceTest, ANonLoopingVoiceStopsAtItsEndAndALoopingOneDropsTheFractionBeyondIt)
{
    struct Case
    {
        s32 frequency;
        s32 playFlags;
        std::vector<s32> expectedFrames; // source frame per output frame, -1 for silence
        bool playingAfter;
    };
    // 132300 is three times the output rate. From frame 9 the position moves to 12 of 10; the
    // looping voice restarts at 0, not at 12 - 10 = 2, and the other one stops.
    const Case cases[] = {
        {44100, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, -1}, false},
        {132300, 1, {0, 3, 6, 9, 0, 3, 6, 9, 0}, true},
        {132300, 0, {0, 3, 6, 9, -1, -1}, false},
    };
    for (const Case& c : cases)
    {
        SDLSoundBuffer* voice = MakeVoice(Ramp(10, 100));
        voice->SetVolume(127);
        voice->SetFrequency(c.frequency);
        voice->Play(0, 0, c.playFlags);
        const std::vector<u32> out = Render(static_cast<s32>(c.expectedFrames.size()));
        for (std::size_t i = 0; i < c.expectedFrames.size(); ++i)
        {
            const s32 value = c.expectedFrames[i] < 0 ? 0 : Mixed(100 * c.expectedFrames[i]);
            EXPECT_EQ(out[i], Frame(value, value)) << "frequency " << c.frequency << " frame " << i;
        }
        u32 status = 0;
        voice->GetStatus(&status);
        EXPECT_EQ((status & kVoiceStatusPlaying) != 0, c.playingAfter) << "frequency " << c.frequency;
        voice->Release();
        Render(1);
    }
}

TEST_F(VoiceTest, PanMovesAMonoVoiceOnlyWithStereoMixingOn)
{
    struct Case
    {
        s32 pan;
        bool stereo;
        s32 left;
        s32 right;
    };
    // Pan lowers one side linearly, in ten-thousandths: 2500 leaves the left side 8000 * (1 - 2500
    // / 10000) = 6000, and a negative pan lowers the right side.
    const Case cases[] = {
        {-10000, true, 8000, 0},
        {-10000, false, 8000, 8000},
        {2500, true, 6000, 8000},
        {0, true, 8000, 8000},
        {-30000, true, 8000, 0}, // beyond full attenuation the gain stays at zero
    };
    for (const Case& c : cases)
    {
        Settings::audio_stereo = c.stereo;
        SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, 8000));
        voice->SetVolume(127);
        voice->SetPan(c.pan);
        voice->Play(0, 0, 0);
        Render(1);
        EXPECT_EQ(mScratch[0], Frame(c.left, c.right)) << "pan " << c.pan << " stereo " << c.stereo;
        voice->Release();
        Render(1);
    }
}

TEST_F(VoiceTest, VolumeScalingTruncatesTowardZero)
{
    struct Case
    {
        s32 volume;
        s32 voiceOut;
        s32 mixedOut;
    };
    // -3 * 64 / 127 is -1.51 and becomes -1, then -1 * 45 / 128 becomes 0. Rounding down instead
    // would give -2 and then -1, which is not silence.
    const Case cases[] = {{127, -3, -1}, {64, -1, 0}};
    for (const Case& c : cases)
    {
        SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, -3));
        voice->SetVolume(c.volume);
        voice->Play(0, 0, 0);
        const std::vector<u32> out = Render(1);
        EXPECT_EQ(mScratch[0], Frame(c.voiceOut, c.voiceOut)) << "volume " << c.volume;
        EXPECT_EQ(out[0], Frame(c.mixedOut, c.mixedOut)) << "volume " << c.volume;
        voice->Release();
        Render(1);
    }
}

TEST_F(VoiceTest, AStereoVoiceIgnoresPanAndIsNeverInterpolated)
{
    SDLSoundBuffer* voice = MakeVoice({1000, -2000, 3000, -4000, 5000, -6000}, true);
    voice->SetVolume(127);
    voice->SetPan(-10000);
    voice->SetFrequency(22050);
    voice->Play(0, 0, 0);
    Render(6);
    // At half speed a mono voice would give a midpoint at each odd frame, and pan -10000 would
    // mute its right side; here each frame is just repeated.
    const u32 expected[] = {Frame(1000, -2000), Frame(1000, -2000), Frame(3000, -4000),
                            Frame(3000, -4000), Frame(5000, -6000), Frame(5000, -6000)};
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(mScratch[i], expected[i]) << "frame " << i;
    }
    voice->Release();
}

TEST_F(VoiceTest, APositionSetBeyondTheSampleIsTakenAsItsEnd)
{
    // 20 bytes is exactly the end of ten 16-bit samples; the other two lie far past it and before
    // the start. In each case the looping voice plays on from sample 0.
    for (const s32 bytes : {20, 2000000, -6})
    {
        SDLSoundBuffer* voice = MakeVoice(Ramp(10, 100));
        voice->SetVolume(127);
        voice->Play(0, 0, 1);
        voice->SetCurrentPosition(bytes);
        Render(2);
        EXPECT_EQ(mScratch[0], Frame(0, 0)) << bytes;
        EXPECT_EQ(mScratch[1], Frame(100, 100)) << bytes;
        voice->Release();
        Render(1);
    }
}

TEST_F(VoiceTest, PositionAndFrequencyRoundTrips)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(100, 0), true);
    voice->SetCurrentPosition(43);
    // Starting at 1 shows that both values are written, the write position as a plain 0.
    u32 play = 1;
    u32 write = 1;
    voice->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 40u) << "whole frames of 4 bytes";
    EXPECT_EQ(write, 0u);
    voice->SetFrequency(11025);
    u32 frequency = 0;
    voice->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 11025u);
    voice->Release();
}

TEST_F(VoiceTest, AReleasedVoiceReportsItUntilTheMixerDestroysIt)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, 100));
    voice->Play(0, 0, 1);
    SDLSoundBuffer* copy = nullptr;
    voice->Duplicate(&copy);
    EXPECT_EQ(ActiveVoiceCount(), 2);
    u32 status = 0;
    copy->GetStatus(&status);
    EXPECT_EQ(status, kVoiceStatusPlaying | kVoiceStatusLooping) << "the copy keeps the state";

    // Release does not delete a voice that is in the table; the pointer stays usable only until
    // the next Render, which may destroy it.
    copy->Release();
    status = 0;
    copy->GetStatus(&status);
    EXPECT_EQ(status, kVoiceStatusPlaying | kVoiceStatusReleased);
    Render(4);
    EXPECT_EQ(ActiveVoiceCount(), 1);
    voice->Release();
}

TEST_F(VoiceTest, DuplicatesShareTheSampleBytes)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, 0));
    SDLSoundBuffer* copy = nullptr;
    voice->Duplicate(&copy);
    const s16 value = 1234;
    // Written after the duplicate was made, at byte offset 2, which is sample 1: the copy can only
    // see it if both use the same bytes.
    voice->CopyIntoSamples(2, reinterpret_cast<const u8*>(&value), 2);
    voice->Release();
    // This lets the mixer destroy the first voice before the copy plays.
    Render(1);
    copy->SetVolume(127);
    copy->Play(0, 0, 0);
    Render(2);
    EXPECT_EQ(mScratch[1], Frame(1234, 1234)) << "the bytes outlive the voice that made them";
    copy->Release();
}

TEST_F(VoiceTest, CopiesAndClearsStopAtTheEndOfTheBytesAtAnyAlignment)
{
    // Equal halves in each sample keep the expected bytes independent of byte order.
    SDLSoundBuffer* voice = MakeVoice({0x1111, 0x2222, 0x3333});
    const u8 source[] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
    voice->CopyIntoSamples(3, source, 6); // odd start, clipped to 3 bytes
    const u8* bytes = voice->GetBuffer();
    const std::vector<u8> afterCopy(bytes, bytes + 6);
    EXPECT_EQ(afterCopy, (std::vector<u8>{0x11, 0x11, 0x22, 0xA1, 0xB2, 0xC3}));
    voice->ClearSamples(1, 2);
    voice->ClearSamples(6, 100);
    // 5 + 0xFFFFFFFF wraps to 4 in 32 bits, so a limit checked on that sum would not clip; only
    // the last byte may be cleared.
    voice->ClearSamples(5, 0xFFFFFFFFu);
    const std::vector<u8> afterClear(bytes, bytes + 6);
    EXPECT_EQ(afterClear, (std::vector<u8>{0x11, 0x00, 0x00, 0xA1, 0xB2, 0x00}));
    voice->Release();
}

TEST_F(VoiceTest, ATableFullOfVoicesRefusesTheNextWhichThenDeletesItselfOnRelease)
{
    std::vector<SDLSoundBuffer*> voices;
    for (s32 i = 0; i < kMaxActiveVoices; ++i)
    {
        voices.push_back(MakeVoice(std::vector<s16>(2, 0)));
    }
    EXPECT_EQ(ActiveVoiceCount(), kMaxActiveVoices);
    {
        Fixtures::LogCapture log;
        SDLSoundBuffer* extra = MakeVoice(std::vector<s16>(2, 0));
        EXPECT_TRUE(log.Contains("Failed to allocate voice! No space left"));
        SDLSoundBuffer* extraCopy = nullptr;
        // A duplicate needs a slot of its own, so it finds no room either, yet it is still handed
        // out and the caller has to release it.
        voices.front()->Duplicate(&extraCopy);
        // Never reached by the mixer: both go at once (a leak checker sees it).
        extra->Release();
        extraCopy->Release();
    }
    EXPECT_EQ(ActiveVoiceCount(), kMaxActiveVoices);
    for (SDLSoundBuffer* voice : voices)
    {
        voice->Release();
    }
}

TEST_F(VoiceTest, RemovingAVoiceThatIsNotInTheTableIsLogged)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(2, 0));
    RemoveVoiceFromActiveList(voice);
    Fixtures::LogCapture log;
    // Destroy looks the voice up in the table to take it out, and by then it is no longer there.
    voice->Destroy();
    EXPECT_TRUE(log.Contains("Could not find voice to remove"));
}

TEST_F(VoiceTest, EmptyOrNegativeRequestsChangeNothing)
{
    SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, 1000));
    voice->SetVolume(127);
    voice->Play(0, 0, 1);
    for (const s32 count : {0, -1, -4096})
    {
        u32 sentinel = 0xABCD1234;
        // One word is enough as a target: with a count of zero or less not even the first frame
        // may be written.
        RenderAudio(&sentinel, count, mScratch, mMixSize, mInterpolationMode);
        EXPECT_EQ(sentinel, 0xABCD1234u) << count;
    }
    EXPECT_EQ(voice->PositionForTests(), 0.0f);
    EXPECT_EQ(mMixSize, 0);
    voice->Release();
}

TEST(MixAudioTest, MatchesSdlsMixingAtTheVoiceAndReverbVolumes)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<s32> sample(-32768, 32767);
    std::vector<s16> src(4096);
    std::vector<s16> dst(4096);
    for (std::size_t i = 0; i < src.size(); ++i)
    {
        src[i] = static_cast<s16>(sample(random));
        dst[i] = static_cast<s16>(sample(random));
    }
    // The edges: saturation both ways and truncation of negative products.
    src[0] = 32767, dst[0] = 32767;
    src[1] = -32768, dst[1] = -32768;
    // At 45/128 this gives -135 / 128 = -1, where rounding down would give -2.
    src[2] = -3, dst[2] = 0;
    src[3] = -1, dst[3] = 5;
    for (const s32 volume : {kVoiceMixVolume, kMixVolumeMax})
    {
        std::vector<s16> ours = dst;
        std::vector<s16> sdls = dst;
        // The sizes differ in unit: samples here, bytes for SDL. Both calls mix into their own
        // copy of dst, because mixing adds to what is already there.
        MixAudioS16(ours.data(), src.data(), src.size(), volume);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(sdls.data()), reinterpret_cast<const Uint8*>(src.data()),
                           AUDIO_S16LSB, static_cast<Uint32>(src.size() * 2), volume);
        EXPECT_EQ(ours, sdls) << "volume " << volume;
    }
}

TEST_F(VoiceTest, VoicesSumWithSaturation)
{
    std::vector<SDLSoundBuffer*> voices;
    for (s32 i = 0; i < 4; ++i)
    {
        SDLSoundBuffer* voice = MakeVoice(std::vector<s16>(4, 32767));
        voice->SetVolume(127);
        voice->Play(0, 0, 0);
        voices.push_back(voice);
    }
    const std::vector<u32> out = Render(1);
    // Two voices still fit in 16 bits with 23038, the third goes past 32767; a sum without
    // clamping would wrap to 46076 - 65536 = -19460.
    EXPECT_EQ(out[0], Frame(32767, 32767)) << "4 x 11519 saturates";
    for (SDLSoundBuffer* voice : voices)
    {
        voice->Release();
    }
}

TEST_F(VoiceTest, AReleasedEmptyVoiceIsDestroyedToo)
{
    // The looping voice has no samples to play and stays in the table until it is released.
    SDLSoundBuffer* voice = MakeVoice({});
    voice->Play(0, 0, 1);
    Render(4);
    EXPECT_EQ(ActiveVoiceCount(), 1);
    voice->Release();
    Render(4);
    EXPECT_EQ(ActiveVoiceCount(), 0);
}

} // namespace SDLSoundBufferTests
