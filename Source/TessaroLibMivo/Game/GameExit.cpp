/*
 * Ends the run: the registered exit callback goes first, then input, sound, the asynchronous file
 * thread and the display are closed in that order.
 */
#include "Game/GameExit.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Game/GameMain.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Input/InputJoystick.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/VGA.hpp"
#include "Sound/SoundApi.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

GameExitCallback sGame_OnExitCallback_BBFB00 = nullptr;

void Game_SetExitCallBack_4F2BA0(GameExitCallback callback)
{
    sGame_OnExitCallback_BBFB00 = callback;
}

void Game_ExitGame_4954B0()
{
    PSX_EMU_VideoDeAlloc_4FA010();
}

void Game_Shutdown_4F2C30()
{
    if (sGame_OnExitCallback_BBFB00)
    {
        sGame_OnExitCallback_BBFB00();
        // Cleared so that one registration gives one call. Game_Main makes the same check before
        // it calls this function, and whichever comes first uses the callback up.
        sGame_OnExitCallback_BBFB00 = nullptr;
    }
    CreateTimer_4EDEC0(0, nullptr);
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    Input_CloseJoyStick();
    GetSoundAPI().mSsQuit();
    IO_Stop_ASync_IO_Thread_4F26B0();
    VGA_Shutdown_4F3170();
}
