/*
 * Runs the game's static initialisers, then passes the launcher's arguments to WinMain_48EF50 and
 * returns its result.
 */
#include "Core/HeskMain.hpp"

#include "Core/HeskWinMain.hpp"
#include "Creatures/HeskDove.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskMap.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Screen/HeskFontContext.hpp"

void Static_Inits_Hesk()
{
    // Calling these by hand fixes their order, which C++ does not promise for globals in separate
    // source files.
    Hesk::Dove_StaticInit();
    Hesk::LvlArchive::ctor_static_41BBA0();
    Hesk::FontContext::static_ctor_41C010();
    Hesk::Map::ctor_static_443E10();
    Hesk::LvlArchive::ctor_static_443E70();
}

int HeskMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand)
{
    LOG_INFO("Hesk standalone starting...");
    Static_Inits_Hesk();
    return Hesk::WinMain_48EF50(instance, previousInstance, commandLine, showCommand);
}
