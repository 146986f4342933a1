/*
 * Keeps the process's start values, the game window and its activity state in globals, which the
 * getters hand out. Sys_Start fills in the start values before it calls Sys_Main_Common, so code
 * run from there can read them. The window pointer stays null until
 * Sys_WindowClass_Register_4EE22F creates one.
 */
#include "Sys/SysWindow.hpp"

#include "Input/Input.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sys/SysMain.hpp"
#include "Sys/SysMessagePump.hpp"

#include <string>

HINSTANCE sInstance_BBB9EC = nullptr;
s32 sCmdShow_BBB9FC = 0;
const char* sCommandLine_BBB9E8 = nullptr;
SDL_Window* sHwnd_BBB9F4 = nullptr;
s32 sAppIsActivated_BBBA00 = 0;

namespace {
// The caller's text need not outlive the call.
std::string& KeptCommandLine()
{
    static std::string sText;
    return sText;
}
} // namespace

void Sys_Start(HINSTANCE instance, const char* commandLine, s32 cmdShow)
{
    sInstance_BBB9EC = instance;
    // Null becomes empty text, because a std::string cannot be assigned from a null pointer.
    KeptCommandLine() = commandLine ? commandLine : "";
    // Taken after the assignment, which may move the string's storage.
    sCommandLine_BBB9E8 = KeptCommandLine().c_str();
    sCmdShow_BBB9FC = cmdShow;
    Sys_Main_Common();
}

const char* Sys_GetCommandLine_4EE176()
{
    return sCommandLine_BBB9E8;
}

s32 Sys_WindowClass_Register_4EE22F(const char* /*className*/, const char* title, s32 x, s32 y, s32 width, s32 height)
{
    sHwnd_BBB9F4 = Sdl::CreateWindow(title, width, height);
    if (!sHwnd_BBB9F4)
    {
        // Carrying on is possible (every window call accepts no window), but it should not go unnoticed.
        LOG_ERROR("Could not create the window: " << Sdl::LastError());
    }
    Sdl::SetWindowPosition(sHwnd_BBB9F4, x, y);
    Input_InitKeyStateArray_4EDD60();
    Sdl::ShowCursor(false);
    Sdl::RaiseWindow(sHwnd_BBB9F4);
    // Counts as active at once, even when creation failed.
    sAppIsActivated_BBBA00 = 1;
    return 0;
}

SDL_Window* Sys_GetWindowHandle_4EE180()
{
    return sHwnd_BBB9F4;
}

s32 Sys_IsAnyKeyDown_4EDDF0()
{
    return sIsAKeyDown_BD309C;
}

s32 Sys_IsAppActive_4EDF30()
{
    return sAppIsActivated_BBBA00;
}
