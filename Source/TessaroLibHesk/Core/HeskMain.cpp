#include "Core/HeskMain.hpp"

#include "Core/HeskWinMain.hpp"
#include "Logging/Logging.hpp"

// The first game's modules (bird list, level archives, font context, map) are not built yet,
// so there is nothing to initialise.
void Static_Inits_Hesk()
{
}

int HeskMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand)
{
    LOG_INFO("Hesk standalone starting...");
    Static_Inits_Hesk();
    return Hesk::WinMain_48EF50(instance, previousInstance, commandLine, showCommand);
}
