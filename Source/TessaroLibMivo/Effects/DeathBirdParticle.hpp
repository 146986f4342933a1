#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A mote rising and swaying from the dead hero; after its start frame it flares and becomes a dove
// that flies away. Its glow and flare pictures are not drawn yet: the flare ends on the update after
// it begins. Its rise, its sway, its timing, the dove and the sound are kept exactly.
class DeathBirdParticle : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum State : s8
    {
        kDrifting = 0,
        kFlaring = 1,
    };

    void ctor_43ECB0(FixedPoint x, FixedPoint y, s32 startFrame, s16 playSound, FixedPoint scale);

    void vUpdate() override { Update_43EE70(); }
    void vRender(PrimHeader** /*ppOt*/) override {}

    void Update_43EE70();

    u8 mSwayAngle = 0;
    s8 mState = kDrifting;
    s32 mStartFrame = 0;
    s16 mPlaySound = 0;
};
