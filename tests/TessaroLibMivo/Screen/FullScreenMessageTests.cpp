#include "Screen/FullScreenMessage.hpp"

#include "Core/GameLists.hpp"
#include "Game/GameMain.hpp"
#include "Input/Input.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Tiles.hpp"
#include "Screen/Text.hpp"
#include "Sdl/SdlEvents.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sound/MivoMidiVars.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include "FontFixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace FullScreenMessageTests {

namespace {

constexpr s32 kScancodeEnter = 40;
constexpr s32 kScancodeEscape = 41;
constexpr s32 kEnterKey = 13;
constexpr s32 kEscapeKey = 27;
constexpr u64 kClockStart = 100000;
constexpr u64 kClockStep = 10;

// Every read of the clock moves it on, so the waits run without real time passing.
u64 sNow = 0;
u64 StepClock()
{
    const u64 now = sNow;
    sNow += kClockStep;
    return now;
}

s32 sStops = 0;
s32 sRestarts = 0;
void CountStop()
{
    ++sStops;
}
void CountRestart()
{
    ++sRestarts;
}

// Claims to record or play back without touching any file.
class ModeAutoPlayer final : public BaseGameAutoPlayer
{
public:
    ModeAutoPlayer(BaseRecorder& recorder, BasePlayer& player, Mode mode)
        : BaseGameAutoPlayer(recorder, player)
    {
        mMode = mode;
        Disable();
    }

    u32 ReadInput(u32 /*pad*/) override { return 0; }
};

// The display, font 1 in the game's context, the object lists, the event queue, a stepping clock,
// and the sound layer's stop and restart counted.
class FullScreenMessageTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(Sdl::Init(Sdl::kInitEvents));
        Sdl::Event ignored;
        while (Sdl::PollEvent(ignored))
        {
        }
        Input_InitKeyStateArray_4EDD60();

        mSavedNoSkip = sCommandLine_NoFrameSkip_5CA4D1;
        sCommandLine_NoFrameSkip_5CA4D1 = 1;
        PSX_ResetDisplayTiming();
        sNow = kClockStart;
        Sys_SetTicksSource(&StepClock);
        gPsxDisplay_5C1130.ctor_41DC30();

        PutFontInHeap(Fixtures::BuiltInFontImage(1), 1);
        sFont1Context_5BC5C8.LoadFontType_433400(1);
        mSavedDrawables = gObjList_drawables_5C1124;
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(10);

        sStops = 0;
        sRestarts = 0;
        SND_StopAll_SetCallBack(&CountStop);
        mSavedRestart = GetSoundAPI().mRestart;
        GetSoundAPI().mRestart = &CountRestart;
        mSavedSeqTable = GetMidiVars().sSeqDataTable();
    }

    void TearDown() override
    {
        if (mReleaser.joinable())
        {
            mReleaser.join();
        }
        GetMidiVars().sSeqDataTable() = mSavedSeqTable;
        GetSoundAPI().mRestart = mSavedRestart;
        SND_StopAll_SetCallBack(nullptr);
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        gObjList_drawables_5C1124 = mSavedDrawables;
        sFont1Context_5BC5C8.dtor_433510();
        Sys_SetTicksSource(nullptr);
        PSX_ResetDisplayTiming();
        sCommandLine_NoFrameSkip_5CA4D1 = mSavedNoSkip;
        Input_InitKeyStateArray_4EDD60();
        FontTest::TearDown();
    }

    // As if the level's sequences were loaded; only the pointer's presence is read.
    void SequencesLoaded() { GetMidiVars().sSeqDataTable() = reinterpret_cast<OpenSeqHandle*>(&mFakeSeqTable); }

    // The key goes up from another thread once the message is waiting; the flag is raised first,
    // so a message that returned after the release sees it.
    void ReleaseLater(s32 scancode)
    {
        mReleaser = std::thread([this, scancode] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            mReleased = true;
            Sdl::Event event;
            event.type = Sdl::kEventKeyUp;
            event.value = scancode;
            Sdl::PushEvent(event);
        });
    }

    // Pixels of the display area that are not black.
    static s32 LitPixels()
    {
        const u16 black = Black();
        s32 lit = 0;
        for (s32 y = 0; y < 240; ++y)
        {
            for (s32 x = 0; x < 640; ++x)
            {
                lit += Pixel(x, y) != black ? 1 : 0;
            }
        }
        return lit;
    }

    u64 Elapsed() const { return sNow - kClockStart; }

    // The clock the kind's screens and event pumps take without any wait: the same message in a
    // recorded run, which has nothing to wait for.
    u64 CostWithoutWaiting(MessageType kind)
    {
        Fixtures::NoRecorder recorder;
        Fixtures::NoPlayer player;
        ModeAutoPlayer autoPlayer(recorder, player, BaseGameAutoPlayer::eRecording);
        SetGameAutoPlayer(&autoPlayer);
        sNow = kClockStart;
        Display_Full_Screen_Message_Blocking_465820(1, kind);
        SetGameAutoPlayer(&mPads);
        const u64 cost = Elapsed();
        sNow = kClockStart;
        return cost;
    }

    // The black of a cleared screen.
    static u16 Black()
    {
        const PSX_RECT corner = {639, 239, 1, 1};
        PSX_ClearImage_4F5BD0(&corner, 0, 0, 0);
        return Pixel(639, 239);
    }

    Fixtures::ScopedObjectList mObjects;
    std::thread mReleaser;
    std::atomic<bool> mReleased{false};

private:
    u8 mSavedNoSkip = 0;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
    void (*mSavedRestart)() = nullptr;
    OpenSeqHandle* mSavedSeqTable = nullptr;
    u64 mFakeSeqTable = 0;
};

TEST_F(FullScreenMessageTest, TheMovieKindShowsNothingStopsNoSoundAndReturns0)
{
    SequencesLoaded();
    SetPixel(5, 5, 0x1234);
    EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eSkipMovie_1), 0);
    EXPECT_EQ(Pixel(5, 5), 0x1234);
    EXPECT_EQ(sStops, 0);
    EXPECT_EQ(sRestarts, 0);
    EXPECT_EQ(mObjects.list()->Size(), 0);
}

TEST_F(FullScreenMessageTest, TheLongTitleIgnoresEscapeAndTimesOutAfterASecond)
{
    const u64 cost = CostWithoutWaiting(MessageType::eLongTitle_0);
    SequencesLoaded();
    Input_SetKeyState_4EDD80(kEscapeKey, 1);
    EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eLongTitle_0), 1);
    EXPECT_GE(Elapsed(), cost + 1000);
    EXPECT_LT(Elapsed(), cost + 1100);
    // The sound stops for the message and comes back after it.
    EXPECT_EQ(sStops, 1);
    EXPECT_EQ(sRestarts, 1);
    // The texts are gone from both lists.
    EXPECT_EQ(mObjects.list()->Size(), 0);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
}

TEST_F(FullScreenMessageTest, TheShortTitleWaitsUpToFiveSeconds)
{
    const u64 cost = CostWithoutWaiting(MessageType::eShortTitle_3);
    EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eShortTitle_3), 1);
    EXPECT_GE(Elapsed(), cost + 5000);
    EXPECT_LT(Elapsed(), cost + 5100);
    // No sequences loaded: nothing to stop or restart.
    EXPECT_EQ(sStops, 0);
    EXPECT_EQ(sRestarts, 0);
}

TEST_F(FullScreenMessageTest, EscapeCancelsTheDemoOnlyOnceReleased)
{
    Input_SetKeyState_4EDD80(kEscapeKey, 1);
    ReleaseLater(kScancodeEscape);
    EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eSkipDemo_2), 0);
    EXPECT_TRUE(mReleased);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40(kEscapeKey));
}

TEST_F(FullScreenMessageTest, EnterGoesOnOnceReleased)
{
    const u64 cost = CostWithoutWaiting(MessageType::eShortTitle_3);
    Input_SetKeyState_4EDD80(kEnterKey, 1);
    ReleaseLater(kScancodeEnter);
    EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eShortTitle_3), 1);
    EXPECT_TRUE(mReleased);
    // Enter was seen at the first look: no time passed waiting.
    EXPECT_LT(Elapsed(), cost + 100);
}

TEST_F(FullScreenMessageTest, RecordedRunsDoNotWaitForTimeNorForKeys)
{
    const u64 unrecorded = [&] {
        sNow = kClockStart;
        Display_Full_Screen_Message_Blocking_465820(1, MessageType::eLongTitle_0);
        return Elapsed();
    }();

    Fixtures::NoRecorder recorder;
    Fixtures::NoPlayer player;
    for (const BaseGameAutoPlayer::Mode mode : {BaseGameAutoPlayer::eRecording, BaseGameAutoPlayer::ePlaying})
    {
        SCOPED_TRACE(mode == BaseGameAutoPlayer::eRecording ? "recording" : "playing back");
        ModeAutoPlayer autoPlayer(recorder, player, mode);
        SetGameAutoPlayer(&autoPlayer);
        sNow = kClockStart;
        EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eLongTitle_0), 1);
        EXPECT_LE(Elapsed() + 1000, unrecorded);
        // Escape held: a message that waited would have been cancelled by it.
        Input_SetKeyState_4EDD80(kEscapeKey, 1);
        EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eSkipDemo_2), 1);
        EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eShortTitle_3), 1);
        // Enter held is not waited for either.
        Input_SetKeyState_4EDD80(kEnterKey, 1);
        EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eShortTitle_3), 1);
        EXPECT_EQ(Display_Full_Screen_Message_Blocking_465820(1, MessageType::eSkipMovie_1), 0);
        Input_InitKeyStateArray_4EDD60();
        SetGameAutoPlayer(&mPads);
    }
}

TEST_F(FullScreenMessageTest, TheTitleIsDrawnWithFontOneAndOnlyWithIt)
{
    Input_SetKeyState_4EDD80(kEnterKey, 1);
    Fixtures::LogCapture log;
    ReleaseLater(kScancodeEnter);
    Display_Full_Screen_Message_Blocking_465820(1, MessageType::eSkipDemo_2);
    EXPECT_TRUE(log.Contains("Farrowmere Jex's Kelvane"));
    const s32 withFont = LitPixels();
    EXPECT_GT(withFont, 500);
    mReleaser.join();

    // Without font 1 the screen stays black; the title still goes to the log.
    sFont1Context_5BC5C8.dtor_433510();
    SetPixel(320, 120, 0x7FFF);
    Fixtures::NoRecorder recorder;
    Fixtures::NoPlayer player;
    ModeAutoPlayer autoPlayer(recorder, player, BaseGameAutoPlayer::eRecording);
    SetGameAutoPlayer(&autoPlayer);
    Display_Full_Screen_Message_Blocking_465820(1, MessageType::eLongTitle_0);
    SetGameAutoPlayer(&mPads);
    EXPECT_EQ(LitPixels(), 0);
}

} // namespace

} // namespace FullScreenMessageTests
