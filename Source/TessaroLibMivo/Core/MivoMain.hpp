#pragma once

#include "Core/Types.hpp"

// The second game's entry, called by the launcher: static initialisation, then the game's main.
int MivoMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);

// The second game's static initialisation of its modules, in dependency order.
void Static_Inits_Mivo();

// The second game's main: SDL, the start-up self-checks and the game. Returns the exit code.
int WinMain_4EE631(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);

// The active hero starts as the hero pointer, which is null until a hero exists.
void static_init_set_default_hero_43EC10();

extern HINSTANCE sPrevInstance_BBBA54;
extern s32 sExitCode_BBBA04;
