/*
 * Runs impulses through the reverb's 24 delay lines and checks when and how strongly they return,
 * both through Reverb_Mix directly and through the full mixer. The lines are global state shared
 * by the tests, so the fixture clears them before and after each one, and a test that needs them
 * calls Reverb_Init first. Sizes given to Reverb_Mix are bytes, four to a stereo frame.
 */
#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "Sound/Reverb.hpp"
#include "Sound/ReverbDelayLine.hpp"
#include "fixtures/Common/LogCapture.hpp"

namespace ReverbTests {

using namespace SoundTests;

namespace {

class ReverbTest : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        Reverb_Clear();
    }
    void TearDown() override
    {
        Reverb_Clear();
        MixerTest::TearDown();
    }
};

} // namespace

TEST_F(ReverbTest, LineLengthsFollowTheOutputRate)
{
    Reverb_Init(44100);
    // Line i, counted from 1, holds (55 + 2 * i) * i cells, where 55 is 44100 / 800 cut to a whole
    // number: 57 * 1, 59 * 2, up to 103 * 24.
    const std::vector<s32> expected = {57,   118,  183,  252,  325,  402,  483,  568,  657,  750,  847,  948,
                                       1053, 1162, 1275, 1392, 1513, 1638, 1767, 1900, 2037, 2178, 2323, 2472};
    EXPECT_EQ(Reverb_LineLengthsForTests(), expected);
    Reverb_Clear();
    Reverb_Init(8000); // 8000 / 800 = 10
    const std::vector<s32> lengths = Reverb_LineLengthsForTests();
    ASSERT_EQ(lengths.size(), 24u);
    EXPECT_EQ(lengths.front(), 12);
    EXPECT_EQ(lengths.back(), (10 + 48) * 24);
}

TEST_F(ReverbTest, AnImpulseComesBackAfterTheFirstLineAndTenPercentWeakerAPeriodLater)
{
    Reverb_Init(44100);
    std::vector<u32> out(300, 0);
    out[0] = Frame(32767, 32767);
    // Across calls of different sizes the lines carry on where they were.
    for (const auto& [from, count] : {std::pair{0, 50}, {50, 7}, {57, 100}, {157, 143}})
    {
        Reverb_Mix(out.data() + from, kReverbFormatS16, count * 4, 1.0f);
    }
    EXPECT_EQ(out[0], Frame(32767, 32767));
    // A frame is fed before the position moves on and the cell is read, so a line of 57 cells
    // answers 56 frames later.
    EXPECT_EQ(out[56], Frame(1365, 1365)) << "32767 * 1/24";
    EXPECT_EQ(out[113], Frame(1228, 1228)) << "the cell kept 32767 - 3276";
    EXPECT_EQ(out[117], Frame(1365, 1365)) << "the second line";
    // Silence at 112 shows that the echo at 56 is not fed back: 1365 / 24 would give 56 there.
    for (const s32 silent : {1, 55, 57, 112, 114})
    {
        EXPECT_EQ(out[static_cast<std::size_t>(silent)], 0u) << "frame " << silent;
    }
}

TEST_F(ReverbTest, CellsDecayTowardZeroByATenth)
{
    ReverbDelayLine line(1);
    line.Feed(Frame(-15, 100));
    EXPECT_EQ(line.Position(), 0) << "a line of one cell wraps at once";
    EXPECT_EQ(line.ReadAndDecay(), (std::pair<s32, s32>{-15, 100}));
    // The tenth is cut toward zero before it is subtracted: -15 - (-1) = -14 and 100 - 10 = 90.
    EXPECT_EQ(line.ReadAndDecay(), (std::pair<s32, s32>{-14, 90}));
    EXPECT_EQ(line.ReadAndDecay(), (std::pair<s32, s32>{-13, 81}));
}

TEST_F(ReverbTest, WithTheOptionOffTheMixIsDryAndTheLinesRest)
{
    Reverb_Init(44100);
    std::vector<s16> impulse(8, 0);
    impulse[0] = 32767;
    // Off comes first, so that the lines are still empty when the second pass measures the echo.
    for (const bool on : {false, true})
    {
        Settings::reverb = on;
        SDLSoundBuffer* voice = MakeVoice(impulse);
        voice->SetVolume(127);
        voice->Play(0, 0, 0);
        const std::vector<u32> out = Render(120);
        EXPECT_EQ(out[0], Frame(Mixed(32767), Mixed(32767))) << on;
        const s32 echo = Mixed(32767) / 24;
        EXPECT_EQ(out[56], on ? Frame(echo, echo) : 0u) << on;
        voice->Release();
        Render(1);
    }
    // Switched off again, the lines keep what they hold.
    Settings::reverb = false;
    std::vector<u32> out(200, 0);
    // The voice is gone by now, so a sound here could only come from the lines.
    RenderAudio(out.data(), 200, mScratch, mMixSize, mInterpolationMode);
    EXPECT_EQ(out, std::vector<u32>(200, 0));
}

TEST_F(ReverbTest, NothingIsMixedForAnEmptyRequestOrAnotherFormat)
{
    Reverb_Init(44100);
    u32 frame = Frame(1000, 1000);
    Reverb_Mix(&frame, kReverbFormatS16, 0, 1.0f);
    Reverb_Mix(&frame, kReverbFormatS16, -4, 1.0f);
    {
        Fixtures::LogCapture log;
        Reverb_Mix(&frame, 0x8120, 4, 1.0f);
        EXPECT_TRUE(log.Contains("Reverb supports only signed 16-bit frames"));
    }
    EXPECT_EQ(frame, Frame(1000, 1000));
    // Nothing was fed: the first line's echo of a later impulse is unchanged.
    std::vector<u32> out(57, 0);
    out[0] = Frame(2400, 2400);
    Reverb_Mix(out.data(), kReverbFormatS16, 57 * 4, 1.0f);
    // Had one of the calls above fed its frame, 1000 / 24 = 41 would come out here, one frame
    // early.
    EXPECT_EQ(out[55], 0u);
    EXPECT_EQ(out[56], Frame(100, 100));
}

} // namespace ReverbTests
