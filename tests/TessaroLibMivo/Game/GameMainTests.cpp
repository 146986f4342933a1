/*
 * Checks start-up helpers by calling them directly and reading the globals they leave behind.
 * Command-line parsing runs over a table of rows, each giving a line, the expected return value
 * and the expected flags. Those flags are process-wide, so the fixture resets them around each
 * row. The remaining tests cover the window title, input and IO set-up, and the drive check.
 */
#include "Game/GameMain.hpp"

#include "Input/Input.hpp"
#include "Sys/SysWindow.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace GameMainTests {

namespace {

struct SwitchCase
{
    const char* commandLine;
    // Compared with the parser's return value; the other expectations are read from globals.
    s32 displayMode;
    u8 showFps;
    u8 noFrameSkip;
    u8 fastLoads;
    s32 cheapSemiTransparency;
    u8 cheat;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c)
{
    return out << '"' << (c.commandLine ? c.commandLine : "(null)") << '"';
}

class GameSwitchesTest : public ::testing::TestWithParam<SwitchCase>
{
protected:
    void SetUp() override { ClearSwitches(); }
    void TearDown() override { ClearSwitches(); }

    static void ClearSwitches()
    {
        sCommandLine_ShowFps_5CA4D0 = 0;
        sCommandLine_NoFrameSkip_5CA4D1 = 0;
        byte_5CA4D2 = 0;
        // No row expects 7, so a row expecting 0 passes only if the parser wrote the 0 itself.
        dword_5CA4D4 = 7;
        sCommandLine_QwCheatEnabled_5CA4B5 = 0;
        k1_dword_55EF90 = 0;
    }
};

TEST_P(GameSwitchesTest, SetTheirFlagsAndDisplayMode)
{
    const SwitchCase& c = GetParam();
    EXPECT_EQ(ParseGameSwitches(c.commandLine), c.displayMode);
    EXPECT_EQ(sCommandLine_ShowFps_5CA4D0, c.showFps);
    EXPECT_EQ(sCommandLine_NoFrameSkip_5CA4D1, c.noFrameSkip);
    EXPECT_EQ(byte_5CA4D2, c.fastLoads);
    EXPECT_EQ(dword_5CA4D4, c.cheapSemiTransparency);
    EXPECT_EQ(sCommandLine_QwCheatEnabled_5CA4B5, c.cheat);
    // Cleared to 0 before each row, so the parser has to set it even for a null or empty line.
    EXPECT_EQ(k1_dword_55EF90, 1);
}

// " -qwfastest" also contains "-qwfast", yet its row expects 1, not 2: the longer switch decides
// the display mode.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GameSwitchesTest,
    ::testing::Values(SwitchCase{nullptr, 0, 0, 0, 0, 0, 0},                 //
                      SwitchCase{"", 0, 0, 0, 0, 0, 0},                      //
                      SwitchCase{" -qwfps", 0, 1, 0, 0, 0, 0},               //
                      SwitchCase{" -qwnoskip", 0, 0, 1, 0, 0, 0},            //
                      SwitchCase{" -qwfast", 2, 0, 0, 1, 1, 0},              //
                      SwitchCase{" -qwfastest", 1, 0, 0, 1, 1, 0},           // has every effect of -qwfast
                      SwitchCase{" -qwcheat", 0, 0, 0, 0, 0, 1},             //
                      SwitchCase{"x-qwfpsx", 0, 1, 0, 0, 0, 0},              // found anywhere in the line
                      SwitchCase{" -QWFPS -qwFast", 0, 0, 0, 0, 0, 0},       // case matters
                      SwitchCase{" -qwfps -qwnoskip -qwfastest -qwcheat", 1, 1, 1, 1, 1, 1}));

TEST(GameWindowTitleTest, IsTheBannerWithTheVersionSuffix)
{
    EXPECT_EQ(BuildWindowTitle(), "V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit)");
}

TEST(GameInitTest, InputTimerAndIoEnableInputClearKeysAndReadSyncReadSwitch)
{
    // Start from disabled input and a held key, so that the checks below can only pass if the init
    // call changes both.
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    Input_SetKeyState_4EDD80('Q', 1);

    const char* saved = sCommandLine_BBB9E8;
    sCommandLine_BBB9E8 = " -play=x -syncread";
    EXPECT_EQ(Init_Input_Timer_And_IO_4F2BF0(false), 0);
    EXPECT_EQ(sIOSyncReads_BD2A5C, 1);
    EXPECT_EQ(Input_GetInputEnabled_4EDDE0(), 1);
    EXPECT_FALSE(Input_IsVKPressed_4EDD40('Q'));

    // A second init without -syncread must bring the flag back from 1 to 0.
    sCommandLine_BBB9E8 = " -qwfast";
    Init_Input_Timer_And_IO_4F2BF0(false);
    EXPECT_EQ(sIOSyncReads_BD2A5C, 0);
    sCommandLine_BBB9E8 = saved;
}

TEST(GameCdDriveTest, NoDriveLetterIsACdRomDrive)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        EXPECT_FALSE(Is_Cd_Rom_Drive_495470(letter)) << letter;
    }
}

} // namespace

} // namespace GameMainTests
