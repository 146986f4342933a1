#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A door that the hero can walk through to another camera or path. Not built yet: it dies at once.
class Door : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_41E250(Path_TLV* pTlv, s32 tlvInfo);

    // Non-zero when the door is open; a door that is not built stays shut.
    virtual s16 vIsOpen_41EB00();
    // Starts closing an open door and marks its record so that it is made again. A door that is
    // not built has nothing to close: it does nothing.
    virtual void vClose_41EB50();

    // The door's number (its record's s16 at offset 24), which a door leading here names.
    s16 mDoorNumber = 0;
};
