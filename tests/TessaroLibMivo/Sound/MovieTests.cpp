/*
 * Plays small generated movies through the movie player and checks which frames appear, when, and
 * what reaches the sound slot and video memory. Time, sound and pad input come from fakes: the
 * clock moves when it is read, the sound table records its calls, and a hook reports each shown
 * frame and can press keys from inside playback. The fixture installs these before a test and
 * takes them out afterwards. Later tests cover the blits alone, and the Movie object that takes a
 * queued name, plays it within one update and settles the reverb setting and the reference count.
 */
#include "Sound/Movie.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/MivoMemory.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/SoundSettings.hpp"
#include "Movie/Quernel.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/QwvFile.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace MovieTests {

namespace {

using namespace Fixtures;

constexpr s32 kEscape = 27;

// Every block only its DC: the picture is grey 128 + lumaDc / 4.
QwvMovie VideoMovie(int frames)
{
    QwvMovie movie;
    for (int i = 0; i < frames; ++i)
    {
        // The remainder keeps the value between 0 and 236, so the greys run from 128 to 187 and
        // neighbouring frames differ by one step, which lets a pixel tell which frame it came
        // from.
        movie.frames.push_back({QwvFlatFrame(32, 16, 4 * (i % 60)), {}});
    }
    return movie;
}

// The lead records come before the first frame. The seed runs on from them into the frames, so
// each record has its own samples and the first one written to the ring is seed 1. Left and right
// are the same samples.
QwvMovie AudioMovie(u32 frames, u32 lead, u32 samples)
{
    QwvMovie movie;
    movie.hasAudio = true;
    movie.audioFormat = kQuernelSixteenBit | kQuernelStereo;
    movie.sampleRate = 37800;
    movie.audioFramesPerMovieFrame = samples;
    u32 seed = 1;
    for (u32 i = 0; i < lead; ++i)
    {
        const auto s = QwvSyntheticSamples(samples, seed++);
        movie.leadAudio.push_back(QwvAudioFrame({s, s}, false, 16));
    }
    for (u32 i = 0; i < frames; ++i)
    {
        const auto s = QwvSyntheticSamples(samples, seed++);
        movie.frames.push_back({QwvFlatFrame(32, 16, 0), QwvAudioFrame({s, s}, false, 16)});
    }
    return movie;
}

// The test clock: every read moves it on.
u64 sNow = 0;
// Milliseconds added per read. A player that waits by polling the clock gets through the wait by
// its own reads, with no real time passing; a larger step makes long waits cheap.
u64 sStep = 1;
u64 TestClock()
{
    sNow += sStep;
    return sNow;
}

// Frame numbers start at 1. The tick is taken from sNow directly, since a read through TestClock
// would itself move the time.
struct ShownFrame
{
    s32 frame;
    u64 tick;
};
std::vector<ShownFrame> sShown;
// What a test wants done while the movie plays, since QwV_Play_493210 returns only when playback
// is over.
std::function<void(s32)> sOnFrame;
void OnFrameShown(s32 frame)
{
    sShown.push_back({frame, sNow});
    if (sOnFrame)
    {
        sOnFrame(frame);
    }
}

// The movie's sound slot, as the player uses it through the sound-device table.
struct SoundWrite
{
    bool samples; // false: silence
    u32 offset;
    u32 frames;
    // The reverb setting at the moment of the write, which shows whether it was already off when
    // samples went in.
    bool reverb;
};
struct FakeSound
{
    // Anything but 0 makes FakeNew fail and leave the entry without a buffer.
    s32 newResult = 0;
    // -1 means that no slot was asked for; tests use newFrames to tell this from a failed request.
    s32 newFrames = -1, newRate = -1, newBits = -1, newFlags = -1;
    std::vector<SoundWrite> writes;
    std::vector<s16> firstSamples;
    s32 plays = 0;
    s32 frees = 0;
    // The play cursor: moves by step per read, wrapping at the ring's end; 0 keeps it still.
    u32 cursor = 0;
    u32 cursorStep = 0;
} sFake;
// Only its address is used, as a device buffer pointer that isn't null. The fakes never look
// behind it.
u8 sDummyVoice;

s32 FakeNew(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags)
{
    sFake.newFrames = frames;
    sFake.newRate = rate;
    sFake.newBits = bits;
    sFake.newFlags = flags;
    if (sFake.newResult == 0)
    {
        entry->mDeviceBuffer = reinterpret_cast<SDLSoundBuffer*>(&sDummyVoice);
    }
    return sFake.newResult;
}
s32 FakeLoadSamples(const SoundEntry*, u32 first, const u8* data, u32 frames)
{
    if (sFake.writes.empty())
    {
        const s16* s = reinterpret_cast<const s16*>(data);
        // Copied, as the pointer belongs to the caller. Two values per frame because the generated
        // movies are 16-bit stereo; only the first block is kept.
        sFake.firstSamples.assign(s, s + 2 * frames);
    }
    sFake.writes.push_back({true, first, frames, Settings::reverb});
    return 0;
}
s32 FakeClear(SoundEntry*, u32 offset, u32 frames)
{
    sFake.writes.push_back({false, offset, frames, Settings::reverb});
    return 0;
}
s32 FakePlayEx(const SoundEntry*, s32, s32, float, MIDI_Channel*, s32, s32)
{
    ++sFake.plays;
    return 0;
}
s32 FakeFree(SoundEntry* entry)
{
    ++sFake.frees;
    entry->mDeviceBuffer = nullptr;
    return 0;
}
u32 FakeCursor(SoundEntry*)
{
    // With no ring the remainder would divide by zero, so the cursor stays put. With a step of 700
    // and a ring of 20160 the 29th read gives 20300, which wraps to 140.
    if (sFake.cursorStep && sMovieAudioRingFrames > 0)
    {
        sFake.cursor = (sFake.cursor + sFake.cursorStep) % static_cast<u32>(sMovieAudioRingFrames);
    }
    return sFake.cursor;
}

// Works in a temporary directory with a movies folder, swaps the sound table for the fakes and
// makes a fresh video memory bitmap. The fakes and the clock are globals, so SetUp resets them for
// each test.
class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sdl::Init(Sdl::kInitEvents);
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        // The whole table is copied before the reference below overwrites single entries; TearDown
        // puts the copy back.
        mSavedApi = GetSoundAPI();
        SoundApi& api = GetSoundAPI();
        api.mNew = &FakeNew;
        api.mLoadSamples = &FakeLoadSamples;
        api.mClear = &FakeClear;
        api.mPlayEx = &FakePlayEx;
        api.mFree = &FakeFree;
        api.mGetSoundEntryPos = &FakeCursor;
        sFake = FakeSound{};
        sNow = 0;
        sStep = 1;
        sShown.clear();
        sOnFrame = nullptr;
        Sys_SetTicksSource(&TestClock);
        Movie_SetFrameShownHook(&OnFrameShown);
        std::filesystem::create_directories(mDir.path() / "movies");
        IO_Init_494230();
        Input_InitKeyStateArray_4EDD60();
        // With the joystick off the pad word isn't read, so just the pad test needs to script it.
        sJoystickEnabled_5C9F70 = 0;
        ASSERT_EQ(BMP_New_4F1990(&sPsxVram_C1D160, kPsxVramWidth, kPsxVramHeight, 15, 1), 0);
    }

    void TearDown() override
    {
        Bmp_Free_4F1950(&sPsxVram_C1D160);
        GetSoundAPI() = mSavedApi;
        Sys_SetTicksSource(nullptr);
        Movie_SetFrameShownHook(nullptr);
        // The stored function may refer to locals of a test that has ended, so it must not outlive
        // it.
        sOnFrame = nullptr;
        Input_InitKeyStateArray_4EDD60();
    }

    void Write(const char* file, const QwvMovie& movie) { WriteQwvFile(mDir.path() / "movies" / file, movie); }

    u16 VramPixel(s32 x, s32 y)
    {
        const auto* pixels = static_cast<const u8*>(Sdl::SurfacePixels(sPsxVram_C1D160.mSurface));
        // The pitch is in bytes, hence the byte pointer and 2 * x for 16-bit pixels.
        return *reinterpret_cast<const u16*>(pixels + y * Sdl::SurfacePitch(sPsxVram_C1D160.mSurface) + 2 * x);
    }

    // Declared before mCwd, which needs its path. Destruction runs the other way, so the working
    // directory is restored before the folder is removed.
    TempDir mDir;
    ScopedWorkingDirectory mCwd{mDir.path()};
    SoundApi mSavedApi;
};

TEST_F(MovieTest, FileSearchAndNames)
{
    Write("INTRO.QWV", VideoMovie(2));
    struct Case
    {
        const char* name;
        bool result;
        size_t frames;
    };
    const Case cases[] = {
        {"", true, 0},              // nothing to play
        {"INTRO.STR", true, 2},     // movies\intro.qwv, found ignoring case
        {"INTRO.STR;1", true, 2},   // everything from ".STR" on is replaced
        {"INTRO", false, 0},        // without ".STR" it counts as not found
        {"OUTRO.STR", false, 0},    // no file anywhere
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sShown.clear();
        // A true result doesn't mean that a picture was shown: the empty name also gives true,
        // with no frames.
        EXPECT_EQ(QwV_Play_493210(c.name), c.result);
        EXPECT_EQ(sShown.size(), c.frames);
        // Neither a decoder nor a sound entry may be left over, whether or not a file was found.
        EXPECT_EQ(pQuernelInstance_5CA1EC, nullptr);
        EXPECT_EQ(sMovieSoundEntry_5CA230, nullptr);
    }
}

TEST_F(MovieTest, ClockPacingShowsEveryFrameOnTimeAndLeavesTheLastInVram)
{
    constexpr int kFrames = 20;
    Write("CLOCK.QWV", VideoMovie(kFrames));
    ASSERT_TRUE(QwV_Play_493210("CLOCK.STR"));
    ASSERT_EQ(sShown.size(), static_cast<size_t>(kFrames));
    const u64 start = sShown[0].tick;
    for (int n = 1; n < kFrames; ++n)
    {
        EXPECT_EQ(sShown[n].frame, n + 1);
        // Frame n + 1 comes only once n * 1000 / 15 ms have passed (frame 2 after more than 66).
        EXPECT_GT(sShown[n].tick - start, static_cast<u64>(n * 1000 / 15)) << n;
        // One read is 1 ms here, so the margin of 20 allows about twenty clock reads of overshoot
        // per frame. Both bounds count from the first frame, so lateness can't add up unnoticed.
        EXPECT_LT(sShown[n].tick - start, static_cast<u64>(n * 1000 / 15 + 20)) << n;
    }
    // Every other line of the 2x picture; the last frame's grey stays on screen, turned from the
    // movie's RGB565 into the 5-5-5 pixels of video memory.
    const u32 level = 128 + (4 * (kFrames - 1)) / 4;
    // The last frame has grey 128 + 76 / 4 = 147, and 147 >> 3 is 18 in each of the three five-bit
    // fields, which makes 19026.
    const u16 last = static_cast<u16>((level >> 3) << 10 | (level >> 3) << 5 | (level >> 3));
    EXPECT_EQ(VramPixel(0, 0), last);
    // The 32x16 picture doubles to 64x32, and taking every other line leaves 64x16, so this is its
    // far corner.
    EXPECT_EQ(VramPixel(63, 15), last);
    EXPECT_FALSE(bHasAudio_5CA234);
    EXPECT_TRUE(bNoAudioOrAudioError_5CA1F4);
    EXPECT_EQ(sFake.newFrames, -1);
}

// Frame 16 is the first at which a key can end the movie. An earlier press counts only if the key
// is still down then or went down after frame 15's query, so holding it from frame 10 to 15
// changes nothing while a tap right after frame 15 skips.
TEST_F(MovieTest, SkipKeys)
{
    constexpr int kFrames = 24;
    Write("SKIP.QWV", VideoMovie(kFrames));
    struct Case
    {
        const char* name;
        int downAt; // Escape goes down after this frame is shown, 0 before the movie
        int upAt;   // and up after this one
        int lastFrame;
    };
    const Case cases[] = {
        {"tapped before the movie", 0, 0, kFrames},
        {"pressed and released in frames 3 to 5", 3, 5, kFrames},
        {"released after frame 15's query", 10, 15, kFrames},
        {"held into frame 16", 10, 16, 16},
        {"tapped after frame 15's query", 15, 15, 16},
        {"pressed later", 19, 20, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sShown.clear();
        // A press left over from the previous case would otherwise count in this one.
        Input_InitKeyStateArray_4EDD60();
        if (c.downAt == 0)
        {
            // Frame numbers start at 1, so the hook can't act for 0; the tap has to happen before
            // playback.
            Input_SetKeyState_4EDD80(kEscape, 1);
            Input_SetKeyState_4EDD80(kEscape, 0);
        }
        sOnFrame = [&c](s32 frame) {
            if (frame == c.downAt)
            {
                Input_SetKeyState_4EDD80(kEscape, 1);
            }
            // The press comes first so that a case with equal numbers is a tap. The other way
            // round the key would stay down.
            if (frame == c.upAt)
            {
                Input_SetKeyState_4EDD80(kEscape, 0);
            }
        };
        ASSERT_TRUE(QwV_Play_493210("SKIP.STR"));
        ASSERT_FALSE(sShown.empty());
        EXPECT_EQ(sShown.back().frame, c.lastFrame);
        // The frame at which the skip takes effect is itself shown, and the count equals its
        // number, so none before it was left out.
        EXPECT_EQ(sShown.size(), static_cast<size_t>(c.lastFrame));
    }
}

// The pad word the engine's input reads. A skip waits for the buttons to be let go: a held word is
// let go by itself after many reads, so that a player that skips at the wrong frame fails the
// frame count instead of waiting for ever.
u32 sPadWord = 0;
u32 sPadReadsHeld = 0;
s32 ScriptedPadWord()
{
    // Counts only reads that see a held button; the count starts again whenever a case presses
    // one.
    if (sPadWord && ++sPadReadsHeld > 100000)
    {
        sPadWord = 0;
    }
    return static_cast<s32>(sPadWord);
}

TEST_F(MovieTest, PadSkipCommands)
{
    using namespace InputCommands;
    constexpr int kFrames = 24;
    Write("PADSKIP.QWV", VideoMovie(kFrames));
    // The pad callback, read switch and controller index are outside the fixture's care, so this
    // test saves them and puts them back at its end.
    const InputCallback savedCallback = sInputCallbackFunc_BD1870;
    const bool savedReadEnable = sReadPadEnable_BD1874;
    const u16 savedController = sCurrentControllerIndex_5C1BBE;
    Input_SetCallback_4FA910(&ScriptedPadWord);
    Input_Pads_Reset_4FA960();
    sCurrentControllerIndex_5C1BBE = 0;
    struct Case
    {
        const char* name;
        bool gamepad;
        u32 word;
        int downAt; // the word is held after this frame is shown
        int upAt;   // and let go after this one
        int lastFrame;
    };
    // The pad word carries just the present state of the buttons, so there is no tap case as with
    // the keys: a button has to be down when frame 16 looks at it.
    const Case cases[] = {
        {"start held into frame 16", true, ePause, 10, 16, 16},
        {"confirm held into frame 16", true, eConfirm, 10, 16, 16},
        {"back held into frame 16", true, eBack, 10, 16, 16},
        {"start, confirm and back together, later", true, ePause | eConfirm | eBack, 19, 20, 20},
        {"start held in frames 3 to 5", true, ePause, 3, 5, kFrames},
        {"confirm let go after frame 15", true, eConfirm, 10, 15, kFrames},
        {"other buttons (chant, jump, cheat) do not skip", true, eChant | eJump | eCheatToggle, 10, kFrames, kFrames},
        {"without a gamepad the pad word is not read", false, ePause | eConfirm | eBack, 10, kFrames, kFrames},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sShown.clear();
        sJoystickEnabled_5C9F70 = c.gamepad ? 1 : 0;
        sPadWord = 0;
        sPadReadsHeld = 0;
        sOnFrame = [&c](s32 frame) {
            if (frame == c.downAt)
            {
                sPadWord = c.word;
                sPadReadsHeld = 0;
            }
            if (frame == c.upAt)
            {
                sPadWord = 0;
            }
        };
        ASSERT_TRUE(QwV_Play_493210("PADSKIP.STR"));
        ASSERT_FALSE(sShown.empty());
        EXPECT_EQ(sShown.back().frame, c.lastFrame);
        EXPECT_EQ(sShown.size(), static_cast<size_t>(c.lastFrame));
    }
    sJoystickEnabled_5C9F70 = 0;
    Input_SetCallback_4FA910(savedCallback);
    sReadPadEnable_BD1874 = savedReadEnable;
    sCurrentControllerIndex_5C1BBE = savedController;
}

TEST_F(MovieTest, AudioRingWritesAndPacing)
{
    // Lead 2, S = 2520: a ring of (2 + 6) * 2520 = 20160 frames; the write offset wraps after eight.
    constexpr u32 kFrames = 10, kLead = 2, kS = 2520;
    Write("SOUND.QWV", AudioMovie(kFrames, kLead, kS));
    // A moving cursor is what lets the audio pace the frames; one that stood still would lead to
    // the switch tested in the stall case.
    sFake.cursorStep = 700;
    Settings::reverb = true;
    ASSERT_TRUE(QwV_Play_493210("SOUND.STR"));

    EXPECT_EQ(sFake.newFrames, 20160);
    EXPECT_EQ(sFake.newRate, 37800);
    EXPECT_EQ(sFake.newBits, 16);
    EXPECT_EQ(sFake.newFlags, 0x7);
    EXPECT_EQ(sFake.plays, 1);
    EXPECT_EQ(sFake.frees, 1);
    EXPECT_EQ(sShown.size(), kFrames);
    EXPECT_FALSE(bNoAudioOrAudioError_5CA1F4) << "paced by the audio all through";

    // Two lead blocks and one block per frame make 12 writes. The offsets run from 0 to 17640 for
    // the first eight and start at 0 again with the ninth.
    ASSERT_EQ(sFake.writes.size(), kLead + kFrames);
    const auto first = QwvSyntheticSamples(kS, 1);
    ASSERT_EQ(sFake.firstSamples.size(), 2 * kS);
    EXPECT_EQ(sFake.firstSamples[0], first[0]);
    // Index 201 is the right-hand value of sample frame 100. It equals the mono source because
    // both channels were made from it.
    EXPECT_EQ(sFake.firstSamples[2 * 100 + 1], first[100]);
    for (size_t i = 0; i < sFake.writes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sFake.writes[i].offset, (i % 8) * kS);
        EXPECT_EQ(sFake.writes[i].frames, kS);
        // The decoder has no audio for the last lead-count frames: those write silence.
        EXPECT_EQ(sFake.writes[i].samples, i < kFrames);
        // Reverb was on before the call, so it must have been turned off ahead of the first write.
        EXPECT_FALSE(sFake.writes[i].reverb);
    }
    // The cursor wrapped: 700 per read went round the ring at least once.
    EXPECT_GE(fmv_num_played_audio_frames_5CA1FC, 1);
}

TEST_F(MovieTest, PlayCursorWraps)
{
    struct Case
    {
        s32 old;
        u32 cursor;
        s32 wraps;
    };
    // A step back counts as a wrap only if it is longer than half the ring, 10080 here. From 15000
    // to 4920 is exactly 10080 and doesn't count; to 4919 is 10081 and does.
    const Case cases[] = {{19000, 100, 1}, {100, 19000, 0}, {15000, 4920, 0}, {15000, 4919, 1}};
    // Set by hand because no movie is playing. The fake's step is 0, so it returns the cursor just
    // as the case gives it.
    sMovieAudioRingFrames = 20160;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.old);
        oldBufferPlayPos_5CA22C = c.old;
        fmv_num_played_audio_frames_5CA1FC = 0;
        sFake.cursor = c.cursor;
        QwV_UpdatePlayCursor();
        EXPECT_EQ(fmv_num_played_audio_frames_5CA1FC, c.wraps);
        EXPECT_EQ(oldBufferPlayPos_5CA22C, static_cast<s32>(c.cursor));
    }
    sMovieAudioRingFrames = 0;
}

TEST_F(MovieTest, StalledAudioSwitchesToTheClockAfter2000Ms)
{
    constexpr u32 kFrames = 4;
    Write("STALL.QWV", AudioMovie(kFrames, 0, 100));
    sStep = 10; // the play cursor never moves
    ASSERT_TRUE(QwV_Play_493210("STALL.STR"));
    ASSERT_EQ(sShown.size(), kFrames);
    EXPECT_TRUE(bNoAudioOrAudioError_5CA1F4);
    // Frame 1's audio only; the rest of the movie is paced by the clock without audio.
    EXPECT_EQ(sFake.writes.size(), 1u);
    // The 2000 ms limit and then one clock frame of 66 ms, so more than 2066 ms lie between frames
    // 1 and 2. The next gap is an ordinary frame time again, plus a few reads of 10 ms.
    EXPECT_GT(sShown[1].tick - sShown[0].tick, 2000u + 1000 / 15);
    EXPECT_LT(sShown[2].tick - sShown[1].tick, 100u);
}

TEST_F(MovieTest, UnusableAudioPlaysOnTheClock)
{
    struct Case
    {
        const char* name;
        std::function<void(QwvMovie&)> change;
        s32 newResult;
        bool slotAsked;
    };
    const Case cases[] = {
        {"S = 0", [](QwvMovie& m) { m.audioFramesPerMovieFrame = 0; }, 0, false},
        {"rate 0", [](QwvMovie& m) { m.sampleRate = 0; }, 0, false},
        {"format 0", [](QwvMovie& m) { m.audioFormat = 0; }, 0, false},
        {"slot cannot be made", [](QwvMovie&) {}, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QwvMovie movie = AudioMovie(5, 1, 60);
        c.change(movie);
        Write("NOAUDIO.QWV", movie);
        sFake = FakeSound{};
        sFake.newResult = c.newResult;
        sShown.clear();
        ASSERT_TRUE(QwV_Play_493210("NOAUDIO.STR"));
        // The first three cases are turned down from the movie's header values before a slot is
        // requested; only the last gets as far as asking.
        EXPECT_EQ(sFake.newFrames != -1, c.slotAsked);
        EXPECT_TRUE(sFake.writes.empty());
        EXPECT_EQ(sFake.plays, 0);
        // A slot that couldn't be made must not be freed either.
        EXPECT_EQ(sFake.frees, 0);
        ASSERT_EQ(sShown.size(), 5u);
        // Paced by the clock; the lead frame read counts as a handled frame.
        EXPECT_GT(sShown[1].tick - sShown[0].tick, 2u * 1000 / 15);
    }
}

TEST_F(MovieTest, StartFailuresShowNothingAndNameTheFile)
{
    struct Case
    {
        const char* name;
        QwvMovie movie;
        // Counts the records in file order, lead audio first: 1 is the second lead record in the
        // first case and the second frame in the last. That case shows that two frames are read
        // before the first is shown.
        std::size_t badRecord; // made larger than its half of the read buffer
    };
    const Case cases[] = {
        {"lead audio", AudioMovie(2, 2, 50), 1},
        {"first frame", VideoMovie(3), 0},
        {"second frame", VideoMovie(3), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QwvMovie movie = c.movie;
        movie.tableOverrides[c.badRecord] = 50000;
        Write("BROKEN.QWV", movie);
        sShown.clear();
        sFake = FakeSound{};
        Settings::reverb = true;
        LogCapture log;
        // The result is still true, so a caller can't learn of the failure from it; the log is
        // where it shows.
        EXPECT_TRUE(QwV_Play_493210("BROKEN.STR"));
        EXPECT_TRUE(sShown.empty());
        EXPECT_TRUE(log.Contains("BROKEN.STR"));
        // A slot that was made is freed again.
        EXPECT_EQ(sFake.frees, sFake.newFrames != -1 ? 1 : 0);
        // The player is called directly here, without a Movie object to settle the flag, so it is
        // cleared before the next case.
        sMovieReverbOwed = false;
    }
}

TEST_F(MovieTest, BlitFrameTakesEveryOtherLine)
{
    Bitmap bitmap{};
    ASSERT_EQ(BMP_New_4F1990(&bitmap, 640, 480, 15, 0), 0);
    auto* pixels = static_cast<u16*>(BMP_Lock_4F1FF0(&bitmap));
    for (s32 y = 0; y < 480; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            // Each pixel carries its own position: the line times 64 plus the low six bits of the
            // column. The largest value is 479 * 64 + 63 = 30719, which fits in 15 bits.
            pixels[y * bitmap.mPitch / 2 + x] = static_cast<u16>(y * 64 + (x & 63));
        }
    }
    BMP_unlock_4F2100(&bitmap);
    QwV_BlitFrame(&bitmap);
    for (const s32 y : {0, 1, 100, 239})
    {
        for (const s32 x : {0, 5, 639})
        {
            const u16 got = VramPixel(x, y);
            EXPECT_EQ(got % 64, x & 63) << x << "," << y;
            // Dividing by 64 gives the source line, and halving that accepts either line of a
            // pair: for y = 100 both 200 and 201 pass.
            EXPECT_EQ(got / 64 / 2, y) << x << "," << y;
        }
    }
    // Below the display area nothing is written.
    EXPECT_EQ(VramPixel(0, 240), 0);
    Bmp_Free_4F1950(&bitmap);
}

TEST(SdlSurfaceTest, ScaledBlitToRgb565Truncates)
{
    SDL_Surface* rgba = Sdl::CreateAbgr8888Surface(2, 2);
    SDL_Surface* rgb565 = Sdl::CreateSurface(4, 4, 16, 0xF800, 0x07E0, 0x001F);
    ASSERT_NE(rgba, nullptr);
    ASSERT_NE(rgb565, nullptr);
    auto* in = static_cast<u8*>(Sdl::SurfacePixels(rgba));
    const u8 colour[4] = {0xFF, 0x39, 0x87, 0xFF}; // R, G, B, A in memory
    for (int i = 0; i < 4; ++i)
    {
        std::memcpy(in + (i / 2) * Sdl::SurfacePitch(rgba) + (i % 2) * 4, colour, 4);
    }
    ASSERT_TRUE(Sdl::BlitSurfaceScaled(rgba, nullptr, rgb565, nullptr));
    const auto* out = static_cast<const u16*>(Sdl::SurfacePixels(rgb565));
    // The fields are 31, 14 and 16, the low bits simply dropped, which gives 0xF9D0.
    EXPECT_EQ(out[0], ((0xFF >> 3) << 11) | ((0x39 >> 2) << 5) | (0x87 >> 3));
    // The last pixel of the 4x4 target, to show that the scaling filled it to the corner. The
    // pitch is halved because out counts 16-bit pixels.
    EXPECT_EQ(out[3 * Sdl::SurfacePitch(rgb565) / 2 + 3], out[0]);
    Sdl::FreeSurface(rgba);
    Sdl::FreeSurface(rgb565);
}

// Runs Movie objects on top of the player fixture. The list is a member, so it and the objects in
// it are destroyed after TearDown has run.
class MovieObjectTest : public MovieTest
{
protected:
    // Deleted with the list.
    Movie* NewMovie(s16 options = 0)
    {
        Movie* movie = mObjects.Adopt(mivo_new<Movie>());
        movie->ctor_4DFDE0(7, 0x11111111, 1, options, 0);
        return movie;
    }

    ScopedObjectList mObjects{20};
};

TEST_F(MovieObjectTest, PlaysTheQueuedNameOnceAndEnds)
{
    Write("ONE.QWV", VideoMovie(2));
    Write("TWO.QWV", VideoMovie(3));
    Get_fmvs_sectors_494460("ONE.STR", "TWO.STR", nullptr, nullptr, nullptr, nullptr);
    // The count is global, so the test compares against its value before the object instead of a
    // fixed number.
    const s32 refs = sMovie_ref_count_BB4AE4;
    Movie* movie = NewMovie();
    EXPECT_EQ(movie->mTypeId, 145);
    EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(sMovie_ref_count_BB4AE4, refs + 1);
    EXPECT_EQ(sMovie_Kill_SEQs_563A88, 1);
    // One update plays the whole movie, marks the object dead, gives back its reference and moves
    // the name index on.
    movie->vUpdate();
    EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sMovie_ref_count_BB4AE4, refs);
    EXPECT_EQ(sShown.size(), 2u);
    EXPECT_EQ(sMovieNameIdx_5CA4C4, 1);

    // The next object plays the next name; the index wraps 2 -> 0.
    sShown.clear();
    movie = NewMovie(Movie::kKeepSoundsOption);
    // The option turns off the flag that the constructor set to 1 for the first object.
    EXPECT_EQ(sMovie_Kill_SEQs_563A88, 0);
    movie->vUpdate();
    EXPECT_EQ(sShown.size(), 3u);
    // Jumps to the last of the three name places, which was queued as nullptr. The index still
    // moves on and wraps.
    sMovieNameIdx_5CA4C4 = 2;
    movie = NewMovie(Movie::kKeepSoundsOption);
    movie->vUpdate();
    EXPECT_EQ(sMovieNameIdx_5CA4C4, 0);
}

TEST_F(MovieObjectTest, ReverbOnBeforeOffDuringOnAfter)
{
    struct Case
    {
        const char* name;
        QwvMovie movie;
        bool offDuring;
    };
    const Case cases[] = {
        {"with audio", AudioMovie(3, 1, 40), true},
        {"without audio", VideoMovie(3), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write("REVERB.QWV", c.movie);
        Get_fmvs_sectors_494460("REVERB.STR", nullptr, nullptr, nullptr, nullptr, nullptr);
        sFake = FakeSound{};
        // The ring here is (1 + 6) * 40 = 280 frames. The moving cursor keeps the audio pacing
        // going, so the movie doesn't fall back to the clock halfway.
        sFake.cursorStep = 50;
        Settings::reverb = true;
        bool reverbDuring = true;
        // Playback is over when vUpdate returns and the setting is back by then, so it has to be
        // sampled from inside.
        sOnFrame = [&](s32) { reverbDuring = Settings::reverb; };
        Movie* movie = NewMovie(Movie::kKeepSoundsOption);
        movie->vUpdate();
        // A movie without audio leaves the setting alone all through.
        EXPECT_EQ(reverbDuring, !c.offDuring);
        EXPECT_TRUE(Settings::reverb);
        EXPECT_FALSE(sMovieReverbOwed);
    }
}

TEST_F(MovieObjectTest, WhileRecordingOrPlayingBackTheObjectEndsAtOnce)
{
    Write("REC.QWV", AudioMovie(3, 1, 40));
    BaseGameAutoPlayer* saved = GetGameAutoPlayer();
    {
        GameAutoPlayer recorder;
        recorder.ParseCommandLine(" -record=run.rec");
        SetGameAutoPlayer(&recorder);
        Get_fmvs_sectors_494460("REC.STR", nullptr, nullptr, nullptr, nullptr, nullptr);
        Settings::reverb = true;
        const s32 refs = sMovie_ref_count_BB4AE4;
        Movie* movie = NewMovie(Movie::kKeepSoundsOption);
        movie->vUpdate();
        EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(sMovie_ref_count_BB4AE4, refs);
        EXPECT_TRUE(sShown.empty());
        // The movie has audio, so playing it would have asked for a slot; -1 shows that the player
        // wasn't started.
        EXPECT_EQ(sFake.newFrames, -1);
        EXPECT_TRUE(Settings::reverb);
        // The name isn't used up, so the second block below finds the same one still queued.
        EXPECT_EQ(sMovieNameIdx_5CA4C4, 0);
    }
    {
        GameAutoPlayer player;
        player.ParseCommandLine(" -play=run.rec");
        SetGameAutoPlayer(&player);
        Movie* movie = NewMovie(Movie::kKeepSoundsOption);
        movie->vUpdate();
        EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(sShown.empty());
    }
    // The player set above was a local of its block, so the global must not go on pointing at it.
    SetGameAutoPlayer(saved);
}

} // namespace

} // namespace MovieTests
