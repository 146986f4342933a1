#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The swarm of orbs around a chanting hero. Not built yet: it keeps what it was made with, joins
// the object list and dies at once; it never has orbs.
class OrbWhirlWind : public BaseGameObject
{
public:
    enum State : s16
    {
        eSpawning_0 = 0,
        eAllSpawned_1 = 1,
        eSpinningOrStopping_2 = 2,
    };

    // Kind 1 makes green orbs, any other grey ones.
    void ctor_4E3C90(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind);
    // Sends every orb off to vanish; with no orbs only the state changes.
    void ToStop_4E4050();
    // Sends the orbs spinning to the point, following the target; with no orbs only the point, the
    // target and the state change.
    void ToSpin_4E3FD0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget);

    s32 mFrameCounter = 0;
    s16 mState = eSpawning_0;
    s16 mKind = 0;
    s16 mOrbCount = 0;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mScale;
    // Where the orbs spin to, and whom they follow (-1 none).
    FixedPoint mSpinX;
    FixedPoint mSpinY;
    FixedPoint mSpinScale;
    s32 mSpinTargetId = -1;
};
