#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// Music control. Not built yet: no controller is ever created.
class MusicController : public BaseGameObject
{
public:
    // Returns 1 when it created the controller, 0 otherwise (here: always 0).
    static s32 Create_47FC40();
};

extern MusicController* pMusicController_5C3020;
