/*
 * Opens the window under a title that can show the run's mode, and translates screen pixel formats
 * to display types.
 */
#include "Sys/GameWindow.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Sys/SysWindow.hpp"
#include "Sys/SysWindowHandle.hpp"

std::string Game_TitleWithRunSuffix(const std::string& title)
{
    // Without a player the title stays unchanged; recording is tested first and wins over
    // playback.
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    if (autoPlayer && autoPlayer->IsRecording())
    {
        return title + " [Recording]";
    }
    if (autoPlayer && autoPlayer->IsPlaying())
    {
        return title + " [AutoPlay]";
    }
    return title;
}

void Game_OpenWindow(const std::string& title)
{
    Sys_WindowClass_Register_4EE22F("JEX_WINCLASS", title.c_str(), 32, 64, 640, 480);
    // The handle is fetched after the registration, so that the new window becomes the current
    // one.
    Sys_Set_Hwnd_4F2C50(Sys_GetWindowHandle_4EE180());
}

s32 DisplayTypeOfPixelFormat(s32 pixelFormat)
{
    switch (pixelFormat)
    {
    case 8:
        return 1;
    case 15:
        return 4;
    case 16:
        return 2;
    case 115:
        return 5;
    case 116:
        return 3;
    default:
        return 0;
    }
}
