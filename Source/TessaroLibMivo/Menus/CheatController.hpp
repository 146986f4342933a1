#pragma once

#include "Core/BaseGameObject.hpp"

// The button-sequence cheat watcher. Not built yet: it watches nothing.
class CheatController : public BaseGameObject
{
public:
    void ctor_421BD0();
    ~CheatController() override;
};

extern CheatController* pCheatController_5BC120;
