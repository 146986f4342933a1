#pragma once

#include "Core/Types.hpp"

// The first game's entry, called by the launcher.
int HeskMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

// The first game's static initialisation.
void Static_Inits_Hesk();
