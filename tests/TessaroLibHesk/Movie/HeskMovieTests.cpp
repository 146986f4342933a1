#include "Movie/HeskMovie.hpp"

#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Errors/Errors.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Movie/HeskMovieStream.hpp"
#include "Movie/HeskTempSurface.hpp"
#include "Movie/MdecDecoder.hpp"
#include "Renderer/Bitmap.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBuffer.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskMovieData.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace HeskMovieTests {

namespace {

using Record = std::vector<u8>;

constexpr s32 kVkEnter = 0x0D;
constexpr s32 kVkEscape = 0x1B;
constexpr u16 kUntouched = 0x1234;

// One millisecond per query: a wait costs as many queries as it waits.
u64 sClock = 0;
u64 TestClock()
{
    return ++sClock;
}

u32 sPadWord = 0;
s32 PadWord()
{
    return static_cast<s32>(sPadWord);
}

struct FatalSeen
{
    std::string message;
};
void ThrowFatal(const char* message)
{
    throw FatalSeen{message};
}

// 16-bit RGB565, cutting each channel's low bits.
u16 Rgb565(const u8* rgba)
{
    return static_cast<u16>((rgba[0] >> 3) << 11 | (rgba[1] >> 2) << 5 | (rgba[2] >> 3));
}

struct Frame
{
    std::vector<u8> bytes;
    u16 width = 0;
    u16 height = 0;
    // Audio records sent just before the frame's pieces.
    std::vector<std::vector<u8>> sound;
};

Frame PatternFrame(u16 width, u16 height, u32 seed, u16 version = 2)
{
    return Frame{Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(width, height, version, seed)), width, height, {}};
}

// The stream's records, and for each frame the index of the record with its first piece.
struct MovieFile
{
    std::vector<Record> records;
    std::vector<std::size_t> firstPiece;
};

MovieFile BuildMovie(const std::vector<Frame>& frames)
{
    MovieFile movie;
    for (const Frame& frame : frames)
    {
        for (const std::vector<u8>& groups : frame.sound)
        {
            movie.records.push_back(Fixtures::HeskMovieAudioRecord(groups));
        }
        movie.firstPiece.push_back(movie.records.size());
        for (Record& piece : Fixtures::HeskMovieVideoRecords(frame.bytes, frame.width, frame.height))
        {
            movie.records.push_back(std::move(piece));
        }
    }
    movie.records.push_back(Fixtures::HeskMovieEndRecord());
    return movie;
}

class HeskMovieTest : public SoundTests::MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        sTest = this;
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mLiveAutoPlayer);
        mSavedJoystick = sJoystickEnabled_5C9F70;
        mSavedCallback = sInputCallbackFunc_BD1870;
        Input_InitKeyStateArray_4EDD60();
        Input_Pads_Reset_4FA960();
        sPadWord = 0;
        sClock = 1000;
        Sys_SetTicksSource(&TestClock);
        sHeskMovieSoundEntry = SoundEntry{};
        XaAdpcm_ProgramState() = XaDecoderState{};

        ASSERT_EQ(sPsxVram_C1D160.mSurface, nullptr);
        ASSERT_EQ(BMP_New_4F1990(&sPsxVram_C1D160, 1024, 512, 16, 0), 0);
        ASSERT_EQ(Sdl::FillSurfaceRect(sPsxVram_C1D160.mSurface, nullptr, kUntouched), true);
    }

    void TearDown() override
    {
        if (sDSound_BBC344)
        {
            SND_SsQuit_4EFD50();
        }
        Bmp_Free_4F1950(&sPsxVram_C1D160);
        sPsxVram_C1D160 = Bitmap{};
        Sys_SetTicksSource(nullptr);
        Input_InitKeyStateArray_4EDD60();
        Input_SetCallback_4FA910(mSavedCallback);
        sJoystickEnabled_5C9F70 = mSavedJoystick;
        SetGameAutoPlayer(mSavedAutoPlayer);
        XaAdpcm_ProgramState() = XaDecoderState{};
        sTest = nullptr;
        MixerTest::TearDown();
    }

    // A sound system whose device never starts: slots are made and written, nothing is mixed.
    void MakeSoundSystem()
    {
        sDSound_BBC344 = new SDLSoundSystem();
        SND_InitVolumeTable_4EEF60();
        for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
        {
            slot = SoundBuffer{};
        }
    }

    void WriteMovie(const char* name, const MovieFile& movie)
    {
        std::ofstream out(mFolder.path() / name, std::ios::binary);
        for (const Record& record : movie.records)
        {
            out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        }
    }

    // Queues the name, makes the movie object and runs its update with the file operations watched:
    // onRead runs before each record is read, with the record's index.
    void Play(const char* name)
    {
        Hesk::Get_fmvs_sectors_44FEB0(name, nullptr, nullptr, nullptr, nullptr, nullptr);
        Run();
    }

    void Run()
    {
        const s32 refCount = Hesk::sMovie_ref_count_9F309C;
        auto* movie = new Hesk::Movie(7, 0x11111111, 1, 0, 3);
        EXPECT_EQ(Hesk::sMovie_ref_count_9F309C, refCount + 1);
        EXPECT_EQ(movie->mTypeId, Hesk::Types::eMovie_100);
        EXPECT_TRUE(movie->mFlags.Get(Hesk::BaseGameObject::kKeepOnDestroyAll));
        EXPECT_TRUE(movie->mFlags.Get(Hesk::BaseGameObject::kUpdateDuringCameraSwap));

        mRealIo = Get_Movie_IO();
        Get_Movie_IO().mOpen = &HookOpen;
        Get_Movie_IO().mRead = &HookRead;
        mReads = 0;
        mReadClock.clear();
        mUpdateClock = sClock;
        movie->VUpdate();
        Get_Movie_IO() = mRealIo;

        EXPECT_TRUE(movie->IsDead());
        delete movie;
        EXPECT_EQ(Hesk::sMovie_ref_count_9F309C, refCount);
    }

    static void* HookOpen(const char* name)
    {
        sTest->mOpened.emplace_back(name);
        return sTest->mRealIo.mOpen(name);
    }

    static s32 HookRead(void* stream, void* buffer, u32 size)
    {
        const std::size_t index = sTest->mReads++;
        sTest->mReadClock.push_back(sClock);
        if (sTest->mOnRead)
        {
            sTest->mOnRead(index);
        }
        return sTest->mRealIo.mRead(stream, buffer, size);
    }

    u16 VramAt(s32 x, s32 y)
    {
        const u8* pixels = static_cast<const u8*>(Sdl::SurfacePixels(sPsxVram_C1D160.mSurface));
        u16 value = 0;
        std::memcpy(&value, pixels + y * Sdl::SurfacePitch(sPsxVram_C1D160.mSurface) + x * 2, 2);
        return value;
    }

    // Rows 0..239, columns 0..639 hold the frame scaled by whole factors; the rest is untouched.
    void ExpectVramShows(const Frame& frame)
    {
        ASSERT_EQ(640 % frame.width, 0);
        ASSERT_EQ(240 % frame.height, 0);
        MdecState mdec;
        Mdec_Init(mdec);
        std::vector<u8> picture(static_cast<std::size_t>(frame.width) * frame.height * 4);
        ASSERT_TRUE(Mdec_DecodeFrame(mdec, picture, frame.bytes, frame.width, frame.height));
        s32 wrong = 0;
        for (s32 y = 0; y < 240; ++y)
        {
            for (s32 x = 0; x < 640; ++x)
            {
                const s32 sx = x / (640 / frame.width);
                const s32 sy = y / (240 / frame.height);
                const u16 expected = Rgb565(&picture[(static_cast<std::size_t>(sy) * frame.width + sx) * 4]);
                wrong += VramAt(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(VramAt(640, 0), kUntouched);
        EXPECT_EQ(VramAt(0, 240), kUntouched);
    }

    static HeskMovieTest* sTest;
    Fixtures::TempDir mFolder;
    Fixtures::ScopedWorkingDirectory mCwd{mFolder.path()};
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    // Neither recording nor playing back.
    Hesk::GameAutoPlayer mLiveAutoPlayer;
    s32 mSavedJoystick = 0;
    InputCallback mSavedCallback = nullptr;
    IO_FunctionTable mRealIo{};
    std::size_t mReads = 0;
    u64 mUpdateClock = 0;
    std::vector<u64> mReadClock;
    std::vector<std::string> mOpened;
    std::function<void(std::size_t)> mOnRead;
};

HeskMovieTest* HeskMovieTest::sTest = nullptr;

// A whole movie: video memory ends with the last frame, the audio of every record reaches the
// looping slot (twelve records: the twelfth wraps onto the first), the voice starts once, and
// the slot is gone when the movie ends. Frames are paced at n x 1000 / 15 - 200 ms.
TEST_F(HeskMovieTest, PlaysFramesAndAudioOnTheClock)
{
    MakeSoundSystem();
    std::vector<Frame> frames;
    std::vector<std::vector<u8>> sound;
    for (u32 i = 0; i < 6; ++i)
    {
        frames.push_back(PatternFrame(320, 240, 40 + i, i % 2 ? 3 : 2));
        for (u32 k = 0; k < 2; ++k)
        {
            sound.push_back(Fixtures::XaPatternRecord(static_cast<u8>(4 + (i + k) % 6), static_cast<u8>(k * 2 + i % 2), i * 2 + k));
            frames.back().sound.push_back(sound.back());
        }
    }
    const MovieFile movie = BuildMovie(frames);
    WriteMovie("INTRO.STR", movie);

    std::vector<u8> slotAtEnd;
    s32 voicesAtEnd = -1;
    mOnRead = [&](std::size_t index) {
        if (index == movie.records.size() - 1)
        {
            ASSERT_NE(sHeskMovieSoundEntry.mDeviceBuffer, nullptr);
            const u8* data = sHeskMovieSoundEntry.mDeviceBuffer->GetBuffer();
            slotAtEnd.assign(data, data + kHeskMovieAudioSlotFrames * 4);
            voicesAtEnd = SoundTests::ActiveVoiceCount();
        }
    };
    Hesk::sMovieNameIdx_508C0C = 0;
    Play("INTRO.STR");

    EXPECT_EQ(mReads, movie.records.size());
    ExpectVramShows(frames.back());
    EXPECT_EQ(Hesk::sMovieNameIdx_508C0C, 1);

    // Record i of the twelve sits at (i % 11) x 2016 frames.
    XaDecoderState reference;
    std::vector<u8> expected(kHeskMovieAudioSlotFrames * 4, 0);
    for (std::size_t i = 0; i < sound.size(); ++i)
    {
        std::vector<s16> samples(kXaRecordSamples);
        XaAdpcm_DecodeRecord(reference, std::span<const u8, kXaRecordBytes>(sound[i].data(), kXaRecordBytes),
                             std::span<s16, kXaRecordSamples>(samples.data(), kXaRecordSamples));
        std::memcpy(expected.data() + (i % 11) * 2016 * 4, samples.data(), kXaRecordSamples * 2);
    }
    EXPECT_TRUE(slotAtEnd == expected);
    EXPECT_EQ(voicesAtEnd, 1);
    EXPECT_TRUE(sHeskMovieAudioStarted);
    EXPECT_FALSE(sHeskMovieAudioError);
    EXPECT_EQ(sHeskMovieSoundEntry.mDeviceBuffer, nullptr);

    // Frame n + 1 is read only after frame n's deadline, and not much later (a few queries of the
    // tick outside the wait per frame).
    for (std::size_t n = 1; n < frames.size(); ++n)
    {
        SCOPED_TRACE(n);
        const s64 elapsed = static_cast<s64>(mReadClock[movie.firstPiece[n] - frames[n].sound.size()] - mUpdateClock);
        const s64 deadline = static_cast<s64>(n) * 1000 / 15 - 200;
        EXPECT_GT(elapsed, deadline);
        EXPECT_LT(elapsed, std::max<s64>(deadline, 0) + 40);
    }
}

// The wait polls until more than n x 1000 / 15 - 200 ms have passed; the first two deadlines lie
// before the start, so those frames do not wait at all.
TEST(HeskMovieWaitTest, PollsUntilTheFrameDeadline)
{
    struct Case
    {
        s32 frames;
        s32 deadline;
        u64 polls;
    };
    const Case cases[] = {{1, -134, 1}, {2, -67, 1}, {3, 0, 2}, {4, 66, 68}, {5, 133, 135}, {16, 866, 868}, {300, 19800, 19802}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(Hesk::Movie_FrameDeadline(c.frames), c.deadline);
        // The k-th query reads start + k - 1.
        static u64 now = 0;
        static u64 queries = 0;
        constexpr u64 kStart = 5'000'000'000ull;
        now = kStart;
        queries = 0;
        Sys_SetTicksSource([]() -> u64 {
            ++queries;
            return now++;
        });
        Hesk::Movie_WaitForFrame(kStart, c.frames);
        Sys_SetTicksSource(nullptr);
        EXPECT_EQ(queries, c.polls);
    }
}

// Presses in frames 1..15 are dropped; from frame 16 on, Escape or Enter (or, with the gamepad as
// the controller, its start, confirm or back command) ends the movie before the frame is shown.
// These movies have no sound system: the frames come without audio.
TEST_F(HeskMovieTest, SkipsFromFrameSixteen)
{
    struct Case
    {
        const char* name;
        s32 atFrame;
        s32 key;         // 0: none
        bool hold;       // key kept down
        u32 pad;         // pad word from atFrame on
        bool gamepad;    // the gamepad is the controller
        s32 lastShown;
    };
    const Case cases[] = {
        {"EscapeInFrame5", 5, kVkEscape, false, 0, false, 22},
        {"EnterInFrame15", 15, kVkEnter, false, 0, false, 22},
        {"EscapeHeldFromFrame10", 10, kVkEscape, true, 0, false, 15},
        {"EscapeInFrame20", 20, kVkEscape, false, 0, false, 19},
        {"EnterInFrame16", 16, kVkEnter, false, 0, false, 15},
        {"PadStart", 20, 0, false, 0x80000, true, 19},
        {"PadConfirm", 20, 0, false, 0x100000, true, 19},
        {"PadBack", 20, 0, false, 0x200000, true, 19},
        {"PadJumpDoesNotSkip", 20, 0, false, 0x100, true, 22},
        {"PadIgnoredWithKeyboardController", 20, 0, false, 0x100000, false, 22},
    };
    std::vector<Frame> frames;
    for (u32 i = 0; i < 22; ++i)
    {
        frames.push_back(PatternFrame(16, 16, 100 + i));
    }
    const MovieFile movie = BuildMovie(frames);
    WriteMovie("SKIP.STR", movie);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input_InitKeyStateArray_4EDD60();
        sJoystickEnabled_5C9F70 = c.gamepad ? 1 : 0;
        sPadWord = 0;
        Input_SetCallback_4FA910(&PadWord);
        mOnRead = [&](std::size_t index) {
            if (index != movie.firstPiece[static_cast<std::size_t>(c.atFrame - 1)])
            {
                return;
            }
            sPadWord = c.pad;
            if (c.key)
            {
                Input_SetKeyState_4EDD80(c.key, 1);
                if (!c.hold)
                {
                    Input_SetKeyState_4EDD80(c.key, 0);
                }
            }
        };
        Play("SKIP.STR");
        ExpectVramShows(frames[static_cast<std::size_t>(c.lastShown - 1)]);
        // A skipped movie reads nothing past the frame it did not show.
        const std::size_t reads = c.lastShown == 22 ? movie.records.size() : movie.firstPiece[static_cast<std::size_t>(c.lastShown) + 1];
        EXPECT_EQ(mReads, reads);
        EXPECT_TRUE(sHeskMovieAudioError);
    }
}

// While a recording is made or played back, and when the file is missing, the object ends at
// once: nothing is shown and no sound slot is made. Only a missing file uses up its name.
TEST_F(HeskMovieTest, EndsAtOnceWithoutPlaying)
{
    MakeSoundSystem();
    WriteMovie("INTRO.STR", BuildMovie({PatternFrame(16, 16, 1)}));
    {
        Hesk::GameAutoPlayer recorder;
        recorder.ParseCommandLine(" -record=movie.rec");
        SetGameAutoPlayer(&recorder);
        Hesk::sMovieNameIdx_508C0C = 0;
        Play("INTRO.STR");
        EXPECT_EQ(Hesk::sMovieNameIdx_508C0C, 0);
    }
    {
        Hesk::GameAutoPlayer player;
        player.ParseCommandLine(" -play=movie.rec");
        SetGameAutoPlayer(&player);
        Play("INTRO.STR");
        EXPECT_EQ(Hesk::sMovieNameIdx_508C0C, 0);
    }
    SetGameAutoPlayer(&mLiveAutoPlayer);
    EXPECT_TRUE(mOpened.empty());

    Play("MISSING.STR");
    EXPECT_EQ(mOpened, std::vector<std::string>{"MISSING.STR"});
    EXPECT_EQ(Hesk::sMovieNameIdx_508C0C, 1);
    EXPECT_EQ(mReads, 0u);
    EXPECT_EQ(VramAt(0, 0), kUntouched);
    EXPECT_EQ(sHeskMovieSoundEntry.mDeviceBuffer, nullptr);
}

// Three names queue; each movie object takes the next and the fourth starts over at the first.
TEST_F(HeskMovieTest, MovieObjectsTakeTheQueuedNamesInTurn)
{
    u32 pos[3] = {};
    Hesk::Get_fmvs_sectors_44FEB0("A.STR", "B.STR", "C.STR", &pos[0], &pos[1], &pos[2]);
    EXPECT_EQ(pos[0], 0x11111111u);
    EXPECT_EQ(pos[1], 0x22222222u);
    EXPECT_EQ(pos[2], 0x33333333u);
    for (int i = 0; i < 4; ++i)
    {
        Run();
    }
    EXPECT_EQ(mOpened, (std::vector<std::string>{"A.STR", "B.STR", "C.STR", "A.STR"}));
}

// SDL converts the picture to RGB565 by cutting low bits (green 7 becomes 1, not 2), and the
// bitmap lands scaled in the top 640 x 240 of video memory.
TEST_F(HeskMovieTest, FrameConvertsByTruncationAndFillsTheTopOfVram)
{
    Hesk::TempSurface surface;
    EXPECT_TRUE(surface.InitIf(2, 1));
    EXPECT_FALSE(surface.InitIf(2, 1));
    EXPECT_TRUE(surface.InitIf(3, 1));
    EXPECT_TRUE(surface.InitIf(2, 1));
    surface.CopyPixels({255, 7, 255, 0, 4, 3, 2, 255});

    Bitmap bitmap{};
    ASSERT_EQ(BMP_New_4F1990(&bitmap, 2, 1, 16, 0), 0);
    surface.BlitScaled(bitmap.mSurface);
    const u16* pixels = static_cast<const u16*>(Sdl::SurfacePixels(bitmap.mSurface));
    EXPECT_EQ(pixels[0], 0xF83F);
    EXPECT_EQ(pixels[1], 0x0000);

    // SDL steps through the source in 16.16 fixed point, so at a scale of 320 the seam may move a
    // pixel or two; the movie's own sizes (320 and 640 wide) scale exactly.
    Hesk::Movie_BlitFrame(&bitmap);
    EXPECT_EQ(VramAt(0, 0), 0xF83F);
    EXPECT_EQ(VramAt(310, 239), 0xF83F);
    EXPECT_EQ(VramAt(330, 0), 0x0000);
    EXPECT_EQ(VramAt(639, 239), 0x0000);
    EXPECT_EQ(VramAt(640, 0), kUntouched);
    EXPECT_EQ(VramAt(0, 240), kUntouched);
    Bmp_Free_4F1950(&bitmap);
}

// A surface SDL cannot make stops the program, after the error line with SDL's reason.
TEST(HeskTempSurfaceTest, SurfaceFailureIsFatal)
{
    Fixtures::LogCapture log;
    Hesk::TempSurface surface;
    SetFatalErrorHook(&ThrowFatal);
    std::string message;
    try
    {
        surface.InitIf(-4, 2);
    }
    catch (const FatalSeen& seen)
    {
        message = seen.message;
    }
    SetFatalErrorHook(nullptr);
    EXPECT_EQ(message, "SDL_CreateSurface failed");
    EXPECT_TRUE(log.Contains("Hesk::TempSurface::InitIf [E] SDL_CreateSurface failed: ")) << ::testing::PrintToString(log.Lines());
}

} // namespace

} // namespace HeskMovieTests
