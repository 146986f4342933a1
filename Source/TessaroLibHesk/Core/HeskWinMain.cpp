#include "Core/HeskWinMain.hpp"

#include "Game/HeskGameMain.hpp"
#include "Logging/Logging.hpp"
#include "Sys/SysWindow.hpp"

namespace Hesk {

HINSTANCE sInstance_9F771C = nullptr;
HINSTANCE sPrevInstance_9F7784 = nullptr;
s32 sCmdShow_9F772C = 0;
s32 sExitCode_9F7734 = 0;

int WinMain_48EF50(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand)
{
    LOG_INFO("Main enter");
    sInstance_9F771C = instance;
    sCmdShow_9F772C = showCommand;
    // Keeps the command line and starts SDL; a failure there is fatal.
    Sys_Start(instance, commandLine, showCommand);
    sPrevInstance_9F7784 = previousInstance;
    Game_Main_450050();
    LOG_INFO("Main exit");
    return sExitCode_9F7734;
}

} // namespace Hesk
