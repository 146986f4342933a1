#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The grenade machine that hands out grenades. Not built yet: it dies at once.
class BoomMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_445B30(Path_TLV* pTlv, s32 tlvInfo);

    // A machine that is not built has no button lit, and pressing it dispenses nothing.
    virtual s16 vIsButtonOn_445DF0();
    virtual void vHandleButton_445F00();
};
