/*
 * Brings the game up in a fixed order: static initialisers, system start, start-up checks, then
 * the game's main function. The result travels back through a global exit code, which stays 0
 * unless other code sets it.
 */
#include "Core/MivoMain.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/StartupChecks.hpp"
#include "Creatures/Dove.hpp"
#include "Game/GameMain.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Resources/LvlArchive.hpp"
#include "Screen/FontContext.hpp"
#include "Sys/SysWindow.hpp"

HINSTANCE sPrevInstance_BBBA54 = nullptr;
s32 sExitCode_BBBA04 = 0;

int MivoMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow)
{
    LOG_INFO("Mivo standalone starting...");
    Static_Inits_Mivo();
    return WinMain_4EE631(instance, prevInstance, cmdLine, cmdShow);
}

void static_init_set_default_hero_43EC10()
{
    // Copies the pointer's present value; a later change to spJex_554D5C does not carry over.
    sActiveHero_5C1B68 = spJex_554D5C;
}

void Static_Inits_Mivo()
{
    // Insert_449C10 is fatal on a table without buckets, so this precedes anything that could
    // register an object.
    static_ObjectIds_init_43EC30();
    Dove_static_ctor_41F3A0();
    LvlArchive_Static_init_432E00();
    static_map_init_4802D0();
    static_lvl_init_480350();
    static_init_set_default_hero_43EC10();
    static_font1context_init_433300();
    static_font2context_init_433380();
}

int WinMain_4EE631(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow)
{
    LOG_INFO("Main enter");
    Sys_Start(instance, cmdLine, cmdShow);
    sPrevInstance_BBBA54 = prevInstance;
    RunStartupChecks();
    Game_Main_4949F0();
    LOG_INFO("Main exit");
    return sExitCode_BBBA04;
}
