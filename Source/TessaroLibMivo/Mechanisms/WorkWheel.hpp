#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A wheel that workers turn to operate a switch. Not built yet: it dies at once.
class WorkWheel : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4E35D0(Path_TLV* pTlv, s32 tlvInfo);

    // Starts the turning animation of the wheel the hero turns. A wheel that is not built does
    // nothing.
    virtual void vStartTurning_4E3A20();
    // With bResetSwitch, a wheel set to switch off on stopping turns its switch to 0. A wheel that
    // is not built does nothing.
    virtual void vStopTurning_4E3A60(s16 bResetSwitch);
};
