#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// A door (type id 21) that the hero walks through. Not built yet: it has only the question the
// hero asks of it.
class Door : public BaseAnimatedWithPhysicsGameObject
{
public:
    virtual s16 VIsOpen() { return vIsOpen_40E800(); }
    // Not built yet: says "Not implemented" once and is open (1).
    s16 vIsOpen_40E800();
};

} // namespace Hesk
