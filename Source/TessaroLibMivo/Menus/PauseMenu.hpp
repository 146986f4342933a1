#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"

// The in-game menu. Not built yet: the one made when a game starts dies at once, and its
// destructor clears pPauseMenu_5C9300 so that the next start makes a new one.
class PauseMenu : public BaseAnimatedWithPhysicsGameObject
{
public:
    ~PauseMenu() override;

    void ctor_48FB80();
};

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<PauseMenu> : std::false_type
{
};

extern PauseMenu* pPauseMenu_5C9300;
