/*
 * Sets key states and device input by hand and checks what the key queries and the pad reader
 * report. A held key reads as down on each query, while a press already released leaves a latch
 * that a single query of either kind uses up. Keys, callback and pad words are process-wide, so
 * the fixtures clear them before and after each test. The pad fixture also installs a counting
 * callback whose word goes to pad 0, or to pad 1 while F2 is held.
 */
#include "Input/Input.hpp"

#include <gtest/gtest.h>

namespace InputTests {

namespace {

constexpr s32 kVkF2 = 0x71;

class KeyStateTest : public ::testing::Test
{
protected:
    void SetUp() override { Input_InitKeyStateArray_4EDD60(); }
    void TearDown() override { Input_InitKeyStateArray_4EDD60(); }
};

TEST_F(KeyStateTest, HeldKeyReadsDownUntilReleased)
{
    Input_SetKeyState_4EDD80('X', 1);
    // The cast keeps the low byte, so bit 7 compares as 0x80 even if the function returns a signed
    // type. The second query shows that reading does not clear the down bit.
    EXPECT_EQ(static_cast<u8>(Input_GetKeyState_4EDD20('X')), 0x80);
    EXPECT_EQ(static_cast<u8>(Input_GetKeyState_4EDD20('X')), 0x80);
    EXPECT_TRUE(Input_IsVKPressed_4EDD40('X'));
    EXPECT_TRUE(Input_IsVKPressed_4EDD40('X'));

    Input_SetKeyState_4EDD80('X', 0);
    EXPECT_EQ(Input_GetKeyState_4EDD20('X'), 0);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('X'));
}

TEST_F(KeyStateTest, PressAndReleaseBetweenQueriesIsSeenOnce)
{
    Input_SetKeyState_4EDD80('Z', 1);
    Input_SetKeyState_4EDD80('Z', 0);
    EXPECT_TRUE(Input_IsVKPressed_4EDD40('Z'));
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('Z'));

    // The down-bit query consumes the latch as well, without reporting it.
    Input_SetKeyState_4EDD80('Z', 1);
    Input_SetKeyState_4EDD80('Z', 0);
    EXPECT_EQ(Input_GetKeyState_4EDD20('Z'), 0);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('Z'));
}

TEST_F(KeyStateTest, ClearingForgetsHeldAndLatchedKeys)
{
    Input_SetKeyState_4EDD80('A', 1);
    Input_SetKeyState_4EDD80('B', 1);
    Input_SetKeyState_4EDD80('B', 0);
    Input_InitKeyStateArray_4EDD60();
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('A'));
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('B'));
}

TEST_F(KeyStateTest, KeyCodesOutsideTheArrayAreIgnored)
{
    // 256 and -1 lie just outside the valid codes 0 to 255 on either side.
    Input_SetKeyState_4EDD80(256, 1);
    Input_SetKeyState_4EDD80(-1, 1);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40(256));
    EXPECT_EQ(Input_GetKeyState_4EDD20(-1), 0);
}

TEST_F(KeyStateTest, ResetEnablesInputAndClearsKeys)
{
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    Input_SetKeyState_4EDD80('A', 1);
    EXPECT_EQ(Input_GetInputEnabled_4EDDE0(), 0);

    Input_Reset_492660();
    EXPECT_EQ(Input_GetInputEnabled_4EDDE0(), 1);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('A'));
}

class PadReadTest : public KeyStateTest
{
protected:
    void SetUp() override
    {
        KeyStateTest::SetUp();
        sCalls = 0;
        Input_SetCallback_4FA910(&Devices);
        Input_Pads_Reset_4FA960();
    }
    void TearDown() override
    {
        // The callback goes first, so that no later test can reach Devices; the reset then drops
        // the last word read.
        Input_SetCallback_4FA910(nullptr);
        Input_Pads_Reset_4FA960();
        KeyStateTest::TearDown();
    }

    static s32 Devices()
    {
        ++sCalls;
        return 0x1234;
    }
    // Counts device reads: two pad reads must add only one, since the pad not being driven never
    // asks the devices.
    static inline s32 sCalls = 0;
};

TEST_F(PadReadTest, DevicesDrivePadZeroWhileF2IsUp)
{
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0x1234);
    EXPECT_EQ(Input_Read_Pad_4FA9C0(1), 0);
    EXPECT_EQ(sCalls, 1);
}

TEST_F(PadReadTest, DevicesDrivePadOneWhileF2IsHeld)
{
    Input_SetKeyState_4EDD80(kVkF2, 1);
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0);
    EXPECT_EQ(Input_Read_Pad_4FA9C0(1), 0x1234);
    EXPECT_EQ(sCalls, 1);
}

TEST_F(PadReadTest, WithoutCallbackThePadKeepsItsLastWordAndResetClearsIt)
{
    // This read stores 0x1234 in the pad, which the read without a callback then returns again.
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0x1234);
    Input_SetCallback_4FA910(nullptr);
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0x1234);

    Input_Pads_Reset_4FA960();
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0);
}

TEST(PadReadDisabledTest, ReadsZeroBeforeThePadsAreReset)
{
    // Pad reading starts disabled; the game run's reset enables it.
    sReadPadEnable_BD1874 = false;
    EXPECT_EQ(Input_Read_Pad_4FA9C0(0), 0);
    EXPECT_EQ(Input_Read_Pad_4FA9C0(1), 0);
}

} // namespace

} // namespace InputTests
