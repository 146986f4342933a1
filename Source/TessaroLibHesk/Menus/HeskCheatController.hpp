#pragma once

#include "Core/HeskBaseGameObject.hpp"

namespace Hesk {

// Watches the controller for the hidden button sequences. The sequences are not built yet: the
// watcher exists and survives list clears, and its update does nothing.
class CheatController final : public BaseGameObject
{
public:
    CheatController* ctor_40FBF0();
    ~CheatController() override;

    void VScreenChanged() override {}

    s32 mUnused = 0;
};

extern CheatController* pCheatController_4FF958;

} // namespace Hesk
