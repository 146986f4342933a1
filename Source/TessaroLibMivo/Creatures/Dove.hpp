#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A dove: one of a flock on the ground, or a flying dove that a bird portal makes and steers.
// Not built yet: a dove dies at once, and the static bird list does not exist. The steering calls
// keep what they are told, so that whoever steers a dove can be checked while it lives.
class Dove : public BaseAnimatedWithPhysicsGameObject
{
public:
    // What the steering calls last asked of the dove.
    enum class Flight : s16
    {
        eFlying = 0,
        eJoin = 1,
        eCircle = 2,
        eAlmostCircle = 3,
        eFlyAway = 4,
    };

    void ctor_41F430(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, s32 tlvInfo, FixedPoint scale);
    // A flying dove at the point.
    void ctor_41F660(s32 frameTableOffset, s32 maxW, s16 maxH, s32 resourceId, FixedPoint xpos, FixedPoint ypos,
                     FixedPoint scale);

    // Flies to the point and stays there; it arrives by frame + 47.
    void AsJoin_41F940(FixedPoint xpos, FixedPoint ypos);
    // Circles the point from the angle (256 steps a turn).
    void AsACircle_41F980(FixedPoint xpos, FixedPoint ypos, u8 angle);
    void AsAlmostACircle_41FA20(FixedPoint xpos, FixedPoint ypos, u8 angle);
    // At once when quickly is non-zero, else after 10 to 19 frames; a dove already flying away
    // keeps its course.
    void FlyAway_420020(s32 bQuickly);
    // Scatters the whole flock; there is no flock yet, so nothing flies.
    static void All_FlyAway(s32 bQuickly);

    Flight mFlight = Flight::eFlying;
    FixedPoint mTargetX;
    FixedPoint mTargetY;
    u8 mAngle = 0;
    u32 mJoinDeadline = 0;
    // Frames left before it leaves; 0 when it leaves at once.
    s16 mFlyAwayDelay = 0;
};

void Dove_static_ctor_41F3A0();
