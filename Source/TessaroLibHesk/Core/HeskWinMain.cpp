#include "Core/HeskWinMain.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

// The first game's start-up chain is not built yet: this says so and returns without running
// anything, so a run of the first game ends at once with exit code 0.
int WinMain_48EF50(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, const char* /*commandLine*/,
                   int /*showCommand*/)
{
    LOG_INFO("Main enter");
    NOT_IMPLEMENTED();
    LOG_WARNING("The first game is not built yet: nothing is run");
    LOG_INFO("Main exit");
    return 0;
}

} // namespace Hesk
