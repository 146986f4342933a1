#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A glowing mote rising and swaying from the dead hero; after its start frame it flares, and at the
// flare's last frame it becomes a dove that flies away.
class DeathBirdParticle : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum State : s8
    {
        kDrifting = 0,
        kFlaring = 1,
    };

    void ctor_43ECB0(FixedPoint x, FixedPoint y, s32 startFrame, s16 playSound, FixedPoint scale);

    static constexpr s32 kGlowAnimId = 681;
    // The flare's frame table, in the glow's resource.
    static constexpr s32 kFlareFrameTableOffset = 9912;

    void vUpdate() override { Update_43EE70(); }

    void Update_43EE70();

    u8 mSwayAngle = 0;
    s8 mState = kDrifting;
    s32 mStartFrame = 0;
    s16 mPlaySound = 0;
};
