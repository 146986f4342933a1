/*
 * Starts the game, runs it and shuts it down. Startup reads the command line, opens the window,
 * sets the display mode and prepares the console emulation, with the end-of-frame callback
 * registered last. The run itself is a single call that returns when the game is over, after which
 * shutdown calls the exit callback and stops timer, input, sound, file and display services in
 * turn.
 */
#include "Game/HeskGameMain.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Build/BuildInfo.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameRun.hpp"
#include "Input/Input.hpp"
#include "Logging/Logging.hpp"
#include "Menus/HeskQwCheat.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/VGA.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/EndFrame.hpp"
#include "Sys/GameWindow.hpp"
#include "Sys/SysWindow.hpp"

#include <cstdlib>
#include <strings.h>

namespace Hesk {

// Only the letter is used; the startup code adds its own colon when it builds the drive path.
char gDriveLetter_4CECC8[3] = "D:";
u8 byte_508BFC = 0;
GameExitCallback sGame_OnExitCallback_9F664C = nullptr;

namespace {
constexpr s32 kVirtualKeyShift = 16;

// The display modes of the switches; none changes what is shown.
constexpr s32 kDisplayModeVStretch = 0;
constexpr s32 kDisplayModeInterline = 1;
constexpr s32 kDisplayModeDefault = 2;

// Compares the whole command line, ignoring case, so a switch is recognised only when it stands
// alone: "-VDOUBLE" matches, "-vdouble -interline" matches neither switch. A null command line
// matches nothing.
bool IsSwitch(const char* commandLine, const char* name)
{
    return commandLine && strcasecmp(commandLine, name) == 0;
}
} // namespace

void Game_Main_450050()
{
    // The auto player reads the command line before the window is opened, because the window title
    // carries the run's recording mark.
    GetGameAutoPlayer()->ParseCommandLine(Sys_GetCommandLine_4EE176());
    Main_ParseCommandLineArguments();
    Game_SetExitCallBack_48E040(nullptr);
    Sys_SetWindowProc_Filter_48E950(nullptr);
    Game_Run_4373D0();
    Game_Shutdown_48E050();
}

void Main_ParseCommandLineArguments()
{
    IO_Init_48E1A0(0);

    char drive[3] = {gDriveLetter_4CECC8[0], ':', '\0'};
    // Lower-case letters sort after 'Z' in ASCII, so 'd' falls back to drive C just as other
    // characters above 'Z' do, while the default 'D' is kept.
    if (drive[0] > 'Z')
    {
        drive[0] = 'C';
    }
    PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(".", drive, nullptr);

    std::string title;
    Game_WindowTitle(title);
    Game_OpenWindow(title);

    const char* commandLine = Sys_GetCommandLine_4EE176();
    s32 displayMode = kDisplayModeDefault;
    if (commandLine)
    {
        if (IsSwitch(commandLine, kHiddenDebugSwitch) && Input_IsVKPressed_4EDD40(kVirtualKeyShift))
        {
            gQwCheatMode_508BF8 = 1;
        }
        // The launcher always passes a command line, so debug mode is always on.
        gQwCheatMode_508BF8 = 1;

        if (IsSwitch(commandLine, "-interline"))
        {
            displayMode = kDisplayModeInterline;
        }
        else if (IsSwitch(commandLine, "-vstretch"))
        {
            displayMode = kDisplayModeVStretch;
        }
        else if (IsSwitch(commandLine, "-vdouble"))
        {
            // Shares the display mode of "-vstretch"; only the extra byte tells the two apart.
            displayMode = kDisplayModeVStretch;
            byte_508BFC = 1;
        }
    }
    PSX_DispEnv_Set_4ED960(displayMode);
    // The modes run from 0 to 2, so the narrowing to 8 bits loses nothing.
    PSX_EMU_Set_screen_mode_4F9420(static_cast<s8>(displayMode));

    Init_VGA_AndPsxVram();
    PSX_EMU_Init_4F9CD0(false);
    PSX_EMU_VideoAlloc_4F9D70();
    PSX_EMU_SetCallBack_4F9430(1, &Game_End_Frame_4505D0);
}

void Game_WindowTitle(std::string& title)
{
    title = Game_TitleWithRunSuffix(std::string("V.A.N.T.I.R. Farrowmere Jex's Vexmoor") + BuildAndBitsString());
}

void Init_VGA_AndPsxVram()
{
    LOG_INFO("Force window mode hack");
    VGA_FullScreenSet_4F31F0(false);
    VGA_DisplaySet_4F32C0(640, 480, 16, 1, nullptr);
    const RECT screen = {0, 0, 640, 480};
    BMP_ClearRect_4F1EE0(VGA_GetBitmap_4F3F00(), &screen, 0);

    // The pixel format is read after the display has been set, since it is the format of that
    // display which decides the type. A type of 0 means the format cannot be used.
    const s32 displayType = DisplayTypeOfPixelFormat(VGA_GetPixelFormat_4F3EE0());
    if (displayType == 0)
    {
        // Does not return, so the emulation below is never given type 0.
        Game_RefuseDisplay();
    }
    PSX_EMU_SetDispType_4F9960(displayType);
}

void Game_RefuseDisplay()
{
    Error_WarningMessageBox_4F2D80(
        "This program requires a high-color display mode of 32768 or 65536 colors at 640x480 resolution.");
    Error_ShowErrorStackToUser_4F2A70(false);
    // A start that failed is not reported as success.
    std::exit(1);
}

// Passes the phase on and hands the shared function's result back unchanged, giving the emulation
// a callback of this namespace.
s32 Game_End_Frame_4505D0(u32 phase)
{
    return Game_End_Frame_4950F0(phase);
}

void Game_Shutdown_48E050()
{
    // Runs first, while sound, input and display are still up. Clearing the pointer afterwards
    // keeps a second shutdown from calling it again.
    if (sGame_OnExitCallback_9F664C)
    {
        sGame_OnExitCallback_9F664C();
        sGame_OnExitCallback_9F664C = nullptr;
    }
    CreateTimer_48F030(0, nullptr);
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    GetSoundAPI().mSsQuit();
    IO_Stop_ASync_IO_Thread_491A80();
    VGA_Shutdown_4F3170();
    // Comes last, so errors recorded by the shutdown steps above can be shown as well.
    Error_ShowErrorStackToUser_4F2A70(true);
}

void Game_SetExitCallBack_48E040(GameExitCallback /*callback*/)
{
    NOT_IMPLEMENTED();
}

s32 CreateTimer_48F030(s32 /*delay*/, void* /*callback*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void Sys_SetWindowProc_Filter_48E950(void* /*windowProc*/)
{
    NOT_IMPLEMENTED();
}

s32 Add_Dirty_Area_48D910(s32 /*x*/, s32 /*y*/, s32 /*w*/, s32 /*h*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 MessageBox_48E3F0(const char* /*title*/, s32 /*flags*/, const char* /*format*/, ...)
{
    NOT_IMPLEMENTED();
    return 0;
}

void IO_Init_48E1A0(s32 /*unused*/)
{
    NOT_IMPLEMENTED();
}

void IO_Stop_ASync_IO_Thread_491A80()
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
