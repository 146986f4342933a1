#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class NozzleStates : s16
{
    eIdle_0 = 0,
    eRefusing_1 = 1,
    eAboutToOpen_2 = 2,
    eDropping_3 = 3,
};

// The grenade machine's nozzle: asked to drop, it opens after a pause and drops one grenade that
// stands for the machine's count; asked while it may not, it buzzes after the same pause. Requests
// while it is busy are ignored. It keeps type 0 and dies, as the base does, on a level or path change.
class GrenadeMachineNozzle : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimIdle = 778;
    static constexpr s32 kAnimDropping = 779;
    // A request sets the timer this far ahead; the buzz or the opening comes on the first update
    // past it.
    static constexpr s32 kDelay = 10;

    void ctor_4456F0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 grenadeCount);

    void vUpdate() override { vUpdate_4458A0(); }
    void vUpdate_4458A0();

    void DropGrenadeAnimation_445820();
    void AlreadyUsed_445860();

    NozzleStates mState = NozzleStates::eIdle_0;
    // The frame number at which the refusal and the opening act.
    s32 mTimer = 0;
    s16 mGrenadeCount = 0;

private:
    void DropGrenade();
};
