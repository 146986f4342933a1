#include "Psx/PsxDisplay.hpp"

#include "Errors/Errors.hpp"
#include "Game/GameMain.hpp"
#include "Input/Settings.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace PsxDisplayTests {

namespace {

// A millisecond clock that moves only when told to, or by a fixed step on every read.
u64 sFakeNow = 0;
u64 sFakeStep = 0;
u64 sFakeReads = 0;

u64 FakeClock()
{
    const u64 now = sFakeNow;
    sFakeNow += sFakeStep;
    sFakeReads++;
    return now;
}

// The timing state of the display is process-wide: each test starts from the state at start-up.
class FakeClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PSX_ResetDisplayTiming();
        Sys_SetTicksSource(&FakeClock);
        sFakeStep = 0;
        mSavedLatencyHack = Settings::latency_hack;
        mSavedNoSkip = sCommandLine_NoFrameSkip_5CA4D1;
        Settings::latency_hack = false;
        sCommandLine_NoFrameSkip_5CA4D1 = 0;
        // The sequencer tick reads the same clock; held still, so that the reads counted here are
        // the frame wait's own (the tick calls are still counted by Fixtures::SoundCalls).
        mSavedDisableSeqs = GetSpuApiVars().sbDisableSeqs();
        GetSpuApiVars().sbDisableSeqs() = 1;
    }
    void TearDown() override
    {
        GetSpuApiVars().sbDisableSeqs() = mSavedDisableSeqs;
        Sys_SetTicksSource(nullptr);
        Settings::latency_hack = mSavedLatencyHack;
        sCommandLine_NoFrameSkip_5CA4D1 = mSavedNoSkip;
    }

    // The time base becomes the given time.
    static void SyncAt(u64 now)
    {
        sFakeNow = now;
        PSX_VSync_4F6170(0);
    }

    // Mode 1 reads the time since the base in 240ths of a second: 250 ms is the first unit, so the
    // base is exactly `base` when 249 ms after it reads 0 and 250 ms reads 1.
    static void ExpectBaseAt(u64 base)
    {
        const u64 step = sFakeStep;
        sFakeStep = 0;
        sFakeNow = base + 249;
        EXPECT_EQ(PSX_VSync_4F6170(1), 0) << "base later than " << base;
        sFakeNow = base + 250;
        EXPECT_EQ(PSX_VSync_4F6170(1), 1) << "base earlier than " << base;
        sFakeStep = step;
    }

    bool mSavedLatencyHack = true;
    u8 mSavedNoSkip = 0;
    s8 mSavedDisableSeqs = 0;
};

} // namespace

using PsxVSyncTest = FakeClockTest;

TEST_F(PsxVSyncTest, FirstCallWaitsAFullPeriodFromTheCallItself)
{
    sFakeNow = 5000;
    sFakeStep = 1;
    EXPECT_EQ(PSX_VSync_4F6170(2), 0);
    // The last read is the first at or past 5033.
    EXPECT_EQ(sFakeNow, 5034u);
    ExpectBaseAt(5033);
}

TEST_F(PsxVSyncTest, SlowFrameReturnsAtOnceAndTheBaseJumpsToNow)
{
    Fixtures::SoundCalls sound;
    SyncAt(10000);
    sFakeNow = 10050;
    const u64 ticksBefore = sound.Ticks();
    const u64 readsBefore = sFakeReads;

    EXPECT_EQ(PSX_VSync_4F6170(2), 0);

    EXPECT_EQ(sFakeReads - readsBefore, 1u) << "no poll";
    EXPECT_EQ(sound.Ticks() - ticksBefore, 1u);
    ExpectBaseAt(10050);
}

TEST_F(PsxVSyncTest, FastFrameWaitsAndKeepsTheCadenceWhenAPollOvershoots)
{
    Fixtures::SoundCalls sound;
    const struct
    {
        s32 mode;
        u64 target;
    } cases[] = {{2, 33}, {3, 50}, {4, 66}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Every read moves the clock 5 ms on, so the wait ends past the target.
        SyncAt(20000);
        sFakeNow = 20003;
        sFakeStep = 5;
        const u64 ticksBefore = sound.Ticks();

        PSX_VSync_4F6170(c.mode);

        EXPECT_GE(sFakeNow, 20000 + c.target);
        EXPECT_GT(sound.Ticks() - ticksBefore, 1u) << "each poll ticks the sequencer";
        ExpectBaseAt(20000 + c.target);
        sFakeStep = 0;
    }
}

TEST_F(PsxVSyncTest, ModeOneCountsQuartersOfAPeriodAndMovesNothing)
{
    SyncAt(30000);
    sFakeNow = 30500;
    EXPECT_EQ(PSX_VSync_4F6170(1), 2);
    EXPECT_EQ(PSX_VSync_4F6170(1), 2);
    sFakeNow = 30100;
    EXPECT_EQ(PSX_VSync_4F6170(1), 0);
    // A mode 0 sync a whole second later reports it.
    sFakeNow = 31000;
    EXPECT_EQ(PSX_VSync_4F6170(0), 4);
    ExpectBaseAt(31000);
}

TEST_F(PsxVSyncTest, NegativeModePushesAnErrorRecord)
{
    Error_ShowErrorStackToUser_4F2A70(true);
    SyncAt(40000);
    sFakeNow = 40010;

    EXPECT_EQ(PSX_VSync_4F6170(-1), 0);

    ASSERT_EQ(Error_RecordCount(), 1);
    const Error_Record& record = Error_RecordAt(0);
    EXPECT_STREQ(record.mFile, "LIBGPU");
    EXPECT_EQ(record.mLine, 756);
    EXPECT_STREQ(record.mMessage, "VSync(): negative param unsupported");
    ExpectBaseAt(40000);
    Error_ShowErrorStackToUser_4F2A70(true);
}

using PsxFrameSkipTest = FakeClockTest;

namespace {
// Ten 10 ms frames: whatever came before has left the ten-frame window, and the frame is drawn.
void PrimeFrameSkip()
{
    for (s32 i = 0; i < 10; i++)
    {
        sFakeNow += 10;
        PSX_Calc_FrameSkip_4945D0();
    }
}

std::vector<bool> FramesOf(u64 millisecs, s32 count)
{
    std::vector<bool> drawn;
    for (s32 i = 0; i < count; i++)
    {
        sFakeNow += millisecs;
        PSX_Calc_FrameSkip_4945D0();
        drawn.push_back(PSX_FrameSkip_RenderThisFrame());
    }
    return drawn;
}
} // namespace

TEST_F(PsxFrameSkipTest, OverFourHundredMillisecondsInTenFramesSkipsEveryOtherFrame)
{
    sFakeNow = 50000;
    PrimeFrameSkip();
    ASSERT_TRUE(PSX_FrameSkip_RenderThisFrame());

    // The tenth 41 ms frame brings the window to 410 ms.
    const std::vector<bool> expected = {true, true, true, true, true, true, true, true, true,
                                        false, true, false, true};
    EXPECT_EQ(FramesOf(41, 13), expected);
    // Fast frames end the skipping once the window is back within budget.
    EXPECT_EQ(FramesOf(10, 2), (std::vector<bool>{true, true}));
}

TEST_F(PsxFrameSkipTest, FirstFrameCountsTheTimeSinceTheCounterOrigin)
{
    sFakeNow = 100000;
    // The first frame's 100 s stay in the ten-frame window for ten frames.
    const std::vector<bool> expected = {false, true, false, true, false, true, false, true, false, true, true, true};
    EXPECT_EQ(FramesOf(16, 12), expected);
}

TEST_F(PsxFrameSkipTest, NoSkipSwitchDrawsEveryFrame)
{
    sFakeNow = 60000;
    PrimeFrameSkip();
    sCommandLine_NoFrameSkip_5CA4D1 = 1;
    EXPECT_EQ(FramesOf(41, 13), std::vector<bool>(13, true));
    EXPECT_EQ(FramesOf(1000, 2), std::vector<bool>(2, true));
}

TEST(PsxDisplayEnvTest, NullEnvironmentsPushTheirErrorRecords)
{
    Fixtures::SoundCalls sound;
    const struct
    {
        void (*call)();
        s32 line;
        const char* message;
    } cases[] = {
        {[] { PSX_SetDefDrawEnv_4F5AA0(nullptr, 0, 0, 640, 240); }, 442, "SetDefDrawEnv(): env == NULL"},
        {[] { PSX_SetDefDispEnv_4F55A0(nullptr, 0, 0, 640, 240); }, 180, "SetDefDispEnv(): env == NULL"},
        {[] { PSX_PutDrawEnv_4F5980(nullptr); }, 371, "PutDrawEnv(): env == NULL"},
        {[] { PSX_PutDispEnv_Impl_4F5640(nullptr, 0); }, 217, "PutDispEnv(): env == NULL"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        Error_ShowErrorStackToUser_4F2A70(true);
        const u64 ticksBefore = sound.Ticks();
        c.call();
        ASSERT_EQ(Error_RecordCount(), 1);
        EXPECT_STREQ(Error_RecordAt(0).mFile, "LIBGPU");
        EXPECT_EQ(Error_RecordAt(0).mLine, c.line);
        EXPECT_STREQ(Error_RecordAt(0).mMessage, c.message);
        EXPECT_EQ(sound.Ticks(), ticksBefore) << "nothing else is done";
    }
    Error_ShowErrorStackToUser_4F2A70(true);
}

TEST(PsxDisplayEnvTest, PutDrawEnvMakesItCurrentAndSetsTheClipInSixteenths)
{
    PSX_DRAWENV env = {};
    PSX_SetDefDrawEnv_4F5AA0(&env, 10, 20, 100, 50);
    env.mPacket[5] = 0x5A;
    const PSX_DRAWENV saved = sPSX_EMU_DrawEnvState_C3D080;

    PSX_PutDrawEnv_4F5980(&env);

    EXPECT_EQ(std::memcmp(&sPSX_EMU_DrawEnvState_C3D080, &env, sizeof(env)), 0);
    EXPECT_EQ(sPsx_drawenv_clipx_BDCD40, 160);
    EXPECT_EQ(sPsx_drawenv_clipy_BDCD44, 320);
    EXPECT_EQ(sPsx_drawenv_clipw_BDCD48, 110 * 16 - 16);
    EXPECT_EQ(sPsx_drawenv_cliph_BDCD4C, 70 * 16 - 16);
    EXPECT_EQ(sPsx_drawenv_clipConstant, 500);
    EXPECT_EQ(sPsx_drawenv_clipBuffer, nullptr);
    sPSX_EMU_DrawEnvState_C3D080 = saved;
}

namespace {
// Both emulator callbacks, recording what they were called with; the display callback also notes
// whether the frame was to be shown, and clears the flag afterwards as the game's does.
struct CallbackRecorder
{
    static inline std::vector<u32> sHook0;
    static inline std::vector<std::string> sHook1;
    static inline s32 sHook1Answer = 0;

    static s32 Hook0(u32 flags)
    {
        sHook0.push_back(flags);
        return 0;
    }

    static s32 Hook1(u32 flags)
    {
        if (flags & 1)
        {
            turn_off_rendering_BD0F20 = false;
            sHook1.push_back("after");
            return 0;
        }
        sHook1.push_back(turn_off_rendering_BD0F20 ? "before, not shown" : "before, shown");
        return sHook1Answer;
    }
};

class PsxDisplayTest : public FakeClockTest
{
protected:
    void SetUp() override
    {
        FakeClockTest::SetUp();
        mSavedHooks[0] = PSX_EMU_GetCallBack(0);
        mSavedHooks[1] = PSX_EMU_GetCallBack(1);
        PSX_EMU_SetCallBack_4F9430(0, &CallbackRecorder::Hook0);
        PSX_EMU_SetCallBack_4F9430(1, &CallbackRecorder::Hook1);
        CallbackRecorder::sHook0.clear();
        CallbackRecorder::sHook1.clear();
        CallbackRecorder::sHook1Answer = 0;
        // Every read moves the clock on, so that vertical-sync waits end.
        sFakeStep = 1;
        SyncAt(70000);
    }
    void TearDown() override
    {
        PSX_EMU_SetCallBack_4F9430(0, mSavedHooks[0]);
        PSX_EMU_SetCallBack_4F9430(1, mSavedHooks[1]);
        turn_off_rendering_BD0F20 = false;
        FakeClockTest::TearDown();
    }

    static void ClearRecords()
    {
        CallbackRecorder::sHook0.clear();
        CallbackRecorder::sHook1.clear();
    }

    PsxEmuCallback mSavedHooks[2] = {};
};

bool IsClearedAndRegistered(PrimHeader** ot, s32 count)
{
    for (s32 i = 0; i < count - 1; i++)
    {
        if (ot[i] != reinterpret_cast<PrimHeader*>(&ot[i + 1]))
        {
            return false;
        }
    }
    if (ot[count - 1] != kOrderingTableEnd)
    {
        return false;
    }
    for (const OtInfoRecord& record : sOtInfoRecords)
    {
        if (record.ot == ot)
        {
            return record.count == count;
        }
    }
    return false;
}
} // namespace

TEST_F(PsxDisplayTest, ConstructionSetsTheFieldsAndPutsBufferZero)
{
    PsxDisplay& display = gPsxDisplay_5C1130;
    std::memset(static_cast<void*>(display.mBuffers), 0xCD, sizeof(display.mBuffers));

    display.ctor_41DC30();

    EXPECT_EQ(display.mWidth, 640);
    EXPECT_EQ(display.mHeight, 240);
    EXPECT_EQ(display.mUnused, 0);
    EXPECT_EQ(display.mBitsPerPixel, 16);
    EXPECT_EQ(display.mBufferCount, 1);
    EXPECT_EQ(display.mOtSize, 43);
    EXPECT_EQ(display.mBufferIndex, 0);
    EXPECT_EQ(display.OrderingTable(), display.mBuffers[0].mOrderingTable);

    const PSX_DRAWENV& draw0 = display.mBuffers[0].mDrawEnv;
    EXPECT_EQ(draw0.mClipRect.w, 640);
    EXPECT_EQ(draw0.mClipRect.h, 240);
    EXPECT_EQ(draw0.mOffsetX, 0);
    EXPECT_EQ(draw0.mTextureWindow.w, 640);
    EXPECT_EQ(draw0.mTextureWindow.h, 0);
    const u8 flags0[8] = {0, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(draw0.mFlags, flags0, 8), 0);
    const PSX_DISPENV& disp0 = display.mBuffers[0].mDisplayEnv;
    EXPECT_EQ(disp0.mDisplayArea.w, 640);
    EXPECT_EQ(disp0.mDisplayArea.h, 240);
    EXPECT_EQ(disp0.mScreenArea.w, 256);
    EXPECT_EQ(disp0.mScreenArea.h, 240);

    // Buffer 1 gets the dither byte and the screen area's x, y and height only.
    const PSX_DRAWENV& draw1 = display.mBuffers[1].mDrawEnv;
    EXPECT_EQ(draw1.mFlags[2], 1);
    EXPECT_EQ(draw1.mFlags[1], 0xCD);
    const PSX_DISPENV& disp1 = display.mBuffers[1].mDisplayEnv;
    EXPECT_EQ(disp1.mScreenArea.x, 0);
    EXPECT_EQ(disp1.mScreenArea.y, 0);
    EXPECT_EQ(disp1.mScreenArea.h, 240);
    EXPECT_EQ(static_cast<u16>(disp1.mScreenArea.w), 0xCDCD);

    for (PsxDisplayBuffer& buffer : display.mBuffers)
    {
        EXPECT_TRUE(IsClearedAndRegistered(buffer.mOrderingTable, 43));
    }
    EXPECT_EQ(std::memcmp(&sPSX_EMU_DrawEnvState_C3D080, &draw0, sizeof(draw0)), 0);
    EXPECT_EQ(sPsx_drawenv_clipw_BDCD48, 640 * 16 - 16);
    EXPECT_EQ(sPsx_drawenv_cliph_BDCD4C, 240 * 16 - 16);
    EXPECT_EQ(CallbackRecorder::sHook1, (std::vector<std::string>{"before, shown", "after"}));
}

TEST_F(PsxDisplayTest, SkippedFrameRunsTheEndOfFrameCallbackButIsNeitherDrawnNorShown)
{
    PsxDisplay& display = gPsxDisplay_5C1130;
    display.ctor_41DC30();
    PrimeFrameSkip();
    ASSERT_TRUE(PSX_FrameSkip_RenderThisFrame());

    // One long frame puts the ten-frame window over budget: this frame is skipped.
    sFakeNow += 1000;
    ClearRecords();
    display.PSX_Display_Render_OT_41DDF0();

    EXPECT_TRUE(CallbackRecorder::sHook0.empty()) << "nothing is drawn";
    EXPECT_EQ(CallbackRecorder::sHook1, (std::vector<std::string>{"before, not shown", "after"}));
    EXPECT_FALSE(turn_off_rendering_BD0F20);
    EXPECT_TRUE(IsClearedAndRegistered(display.mBuffers[0].mOrderingTable, 43));

    // The next one is drawn (the walk is tried; no video memory exists here) and shown.
    sFakeNow += 16;
    ClearRecords();
    display.PSX_Display_Render_OT_41DDF0();

    EXPECT_EQ(CallbackRecorder::sHook0, (std::vector<u32>{0, 1}));
    EXPECT_EQ(CallbackRecorder::sHook1, (std::vector<std::string>{"before, shown", "after"}));
    EXPECT_TRUE(IsClearedAndRegistered(display.mBuffers[0].mOrderingTable, 43));
}

TEST_F(PsxDisplayTest, DrawnFrameIsPacedToTwoPeriods)
{
    PsxDisplay& display = gPsxDisplay_5C1130;
    display.ctor_41DC30();
    PrimeFrameSkip();
    const u64 base = sFakeNow;
    SyncAt(base);

    display.PSX_Display_Render_OT_41DDF0();

    EXPECT_GE(sFakeNow, base + 33);
    ExpectBaseAt(base + 33);
    EXPECT_EQ(CallbackRecorder::sHook1.back(), "after");
}

TEST_F(PsxDisplayTest, NoSkipSwitchDrawsEveryFrameWithoutWaiting)
{
    PsxDisplay& display = gPsxDisplay_5C1130;
    display.ctor_41DC30();
    sCommandLine_NoFrameSkip_5CA4D1 = 1;

    for (s32 frame = 0; frame < 3; frame++)
    {
        sFakeNow += 1000;
        ClearRecords();
        const u64 readsBefore = sFakeReads;
        display.PSX_Display_Render_OT_41DDF0();

        EXPECT_EQ(sFakeReads - readsBefore, 1u) << "only the frame-skip update reads the clock";
        EXPECT_EQ(CallbackRecorder::sHook0, (std::vector<u32>{0, 1}));
        EXPECT_EQ(CallbackRecorder::sHook1, (std::vector<std::string>{"before, shown", "after"}));
    }
}

TEST_F(PsxDisplayTest, CallbackAnsweringNonZeroSkipsThePresent)
{
    Fixtures::SoundCalls sound;
    PSX_DISPENV env = {};
    PSX_SetDefDispEnv_4F55A0(&env, 0, 0, 640, 240);
    const u64 ticksBefore = sound.Ticks();
    CallbackRecorder::sHook1Answer = 1;
    gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
    EXPECT_EQ(CallbackRecorder::sHook1, std::vector<std::string>{"before, shown"});
    EXPECT_EQ(sound.Ticks(), ticksBefore);

    CallbackRecorder::sHook1Answer = 0;
    ClearRecords();
    PSX_PutDispEnv_4F58E0(&env);
    EXPECT_EQ(CallbackRecorder::sHook1, (std::vector<std::string>{"before, shown", "after"}));
    // The present ticks the sequencer before and after.
    EXPECT_EQ(sound.Ticks() - ticksBefore, 2u);
}

TEST_F(PsxDisplayTest, MoreThanOneRenderBufferIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        gPsxDisplay_5C1130.ctor_41DC30();
        gPsxDisplay_5C1130.mBufferCount = 2;
        gPsxDisplay_5C1130.PSX_Display_Render_OT_41DDF0();
    });
    EXPECT_TRUE(child.signalled) << child.output;
    EXPECT_NE(child.output.find("Message box \"TESSARO Hook fatal error.\": More than 1 render buffer used"),
              std::string::npos)
        << child.output;
}

} // namespace PsxDisplayTests
