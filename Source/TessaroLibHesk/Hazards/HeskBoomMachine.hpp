#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// The grenade machine (type id 41) whose button the hero presses. Not built yet: it has only the
// button's two operations.
class BoomMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Not built yet: each says "Not implemented" once; the button is never on and a press does
    // nothing.
    virtual s16 VIsButtonOn();
    virtual void VHandleButton();
};

} // namespace Hesk
