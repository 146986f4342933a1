/*
 * Brings the program up, runs the game and shuts it down again. Input and file IO start first,
 * then the auto player and the game each read the command line. The game's own parsing does much
 * of the setup too: it sets the CD paths, opens the window, chooses the display mode and prepares
 * the emulated video memory. The exit callback is registered just before the game run, and
 * shutdown follows when that run returns.
 */
#include "Game/GameMain.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Build/BuildInfo.hpp"
#include "Game/GameExit.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Sys/GameWindow.hpp"
#include "Sys/SysWindow.hpp"
#include "Sys/SysWindowHandle.hpp"

#include <cstring>

u8 byte_5CA4D2 = 0;
u8 sCommandLine_QwCheatEnabled_5CA4B5 = 0;
s32 k1_dword_55EF90 = 0;

namespace {
bool Contains(const char* text, const char* what)
{
    // A null text contains nothing, so a missing command line reads as one without switches.
    return text && std::strstr(text, what) != nullptr;
}

// The emulated CD's second and third search paths: the first CD-ROM drive, else "C:".
std::string FindCdRomPath()
{
    std::memset(sCdRomDrives_5CA488, 0, sizeof(sCdRomDrives_5CA488));
    s32 found = 0;
    for (char letter = 'D'; letter <= 'Y'; ++letter)
    {
        // Stops one short of the array's size, so the last byte keeps its zero from the memset and
        // the letters stay a terminated string.
        if (Is_Cd_Rom_Drive_495470(letter) && found < static_cast<s32>(sizeof(sCdRomDrives_5CA488)) - 1)
        {
            sCdRomDrives_5CA488[found++] = letter;
        }
    }
    if (found == 0)
    {
        // Is_Cd_Rom_Drive_495470 answers false for every letter, so this is the path taken.
        return "C:";
    }
    return std::string(1, sCdRomDrives_5CA488[0]) + ":";
}
} // namespace

void Game_Main_4949F0()
{
    Init_Input_Timer_And_IO_4F2BF0(false);
    GetGameAutoPlayer()->ParseCommandLine(Sys_GetCommandLine_4EE176());
    Main_ParseCommandLineArguments_494EA0(Sys_GetCommandLine_4EE176(), Sys_GetCommandLine_4EE176());
    Game_SetExitCallBack_4F2BA0(&Game_ExitGame_4954B0);
    Game_Run_466D40();
    if (sGame_OnExitCallback_BBFB00)
    {
        sGame_OnExitCallback_BBFB00();
        // The callback frees the emulated video memory, and clearing the pointer keeps the
        // shutdown below from running it a second time.
        sGame_OnExitCallback_BBFB00 = nullptr;
    }
    Game_Shutdown_4F2C30();
}

s32 Init_Input_Timer_And_IO_4F2BF0(bool forceSystemMemorySurfaces)
{
    // Kept from the first call only; nothing reads it.
    static const bool sForceSystemMemorySurfaces = forceSystemMemorySurfaces;
    (void) sForceSystemMemorySurfaces;

    Input_EnableInput_4EDDD0();
    Input_InitKeyStateArray_4EDD60();
    TMR_Init_4EDE20();
    // A failed start returns before the read mode is set, with input already enabled.
    if (!IO_StartUp())
    {
        return -1;
    }
    sIOSyncReads_BD2A5C = Contains(Sys_GetCommandLine_4EE176(), "-syncread") ? 1 : 0;
    return 0;
}

s32 ParseGameSwitches(const char* switches)
{
    dword_5CA4D4 = 0;
    k1_dword_55EF90 = 1;
    s32 displayMode = 0;

    if (switches)
    {
        if (Contains(switches, "-qwfps"))
        {
            sCommandLine_ShowFps_5CA4D0 = 1;
        }
        if (Contains(switches, "-qwnoskip"))
        {
            sCommandLine_NoFrameSkip_5CA4D1 = 1;
        }
        // Also found inside "-qwfastest".
        if (Contains(switches, "-qwfast"))
        {
            byte_5CA4D2 = 1;
            dword_5CA4D4 = 1;
            displayMode = 2;
        }
        // Has to follow the "-qwfast" test. Given "-qwfastest", that test matches first, sets both
        // fast flags and picks mode 2, and this one then changes only the mode to 1.
        if (Contains(switches, "-qwfastest"))
        {
            displayMode = 1;
        }
        if (Contains(switches, "-qwcheat"))
        {
            sCommandLine_QwCheatEnabled_5CA4B5 = 1;
        }
    }
    return displayMode;
}

void Main_ParseCommandLineArguments_494EA0(const char* /*commandLine*/, const char* switches)
{
    IO_Init_494230();

    const std::string cdPath = FindCdRomPath();
    PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(".", cdPath.c_str(), cdPath.c_str());

    Game_OpenWindow(Game_TitleWithRunSuffix(BuildWindowTitle()));

    const s32 displayMode = ParseGameSwitches(switches);
    // The parsed mode is renumbered for the display calls: 0 (no speed switch) becomes 2, 1
    // ("-qwfastest") stays 1, and 2 ("-qwfast") becomes 0.
    const s32 modeArgument = displayMode == 1 ? 1 : displayMode == 2 ? 0 : 2;
    PSX_DispEnv_Set_4ED960(modeArgument);
    PSX_EMU_Set_screen_mode_4F9420(static_cast<s8>(modeArgument));

    Init_VGA_AndPsxVram_494690();
    PSX_EMU_Init_4F9CD0(false);
    PSX_EMU_VideoAlloc_4F9D70();
    PSX_EMU_SetCallBack_4F9430(1, &Game_End_Frame_4950F0);
    VLC_Tables_Init_496720();
}

bool Is_Cd_Rom_Drive_495470(char /*driveLetter*/)
{
    return false;
}

std::string BuildWindowTitle()
{
    return std::string("V.A.N.T.I.R. Farrowmere Jex's Kelvane") + BuildAndBitsString();
}

s32 TMR_Init_4EDE20()
{
    return 0;
}

s32 CreateTimer_4EDEC0(s32 /*delay*/, void* /*callback*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void VLC_Tables_Init_496720()
{
    NOT_IMPLEMENTED();
}
