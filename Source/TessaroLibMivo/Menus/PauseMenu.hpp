#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"

// The pause menu. Not built yet: none is ever created, so the pointer stays null.
class PauseMenu : public BaseGameObject
{
};

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<PauseMenu> : std::false_type
{
};

extern PauseMenu* pPauseMenu_5C9300;
