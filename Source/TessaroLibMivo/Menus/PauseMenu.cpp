#include "Menus/PauseMenu.hpp"

PauseMenu* pPauseMenu_5C9300 = nullptr;
