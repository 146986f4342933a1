#pragma once

#include "Core/BaseGameObject.hpp"

// The pause menu. Not built yet: none is ever created, so the pointer stays null.
class PauseMenu : public BaseGameObject
{
};

extern PauseMenu* pPauseMenu_5C9300;
