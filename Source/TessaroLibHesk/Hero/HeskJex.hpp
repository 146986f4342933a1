#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

class BaseThrowable;

// The first game's hero. Not built yet: it has only the fields the map and the factories read and
// write, and the game never makes one, so sActiveHero_507678 stays null.
class Jex : public BaseZaduzGameObject
{
public:
    // The motion in which the hero comes back after dying; cameras then stay loaded for it.
    static constexpr s16 kRespawnMotion = 61;

    // The door number the hero arrives at, copied from the door record it left through.
    s16 mTargetDoorNumber = 0;
    // 0 without a power ring, otherwise the frame number until which the ring lasts.
    s32 mPowerRingTimer = 0;
    // Non-zero when the ring gives the destroyer form.
    s16 mRingGivesVortaal = 0;
    // The row of kJexThrowVelocities the next throw takes; saves can hold any byte here.
    s8 mThrowIndex = 0;
    // What the hero holds ready to throw, or null.
    BaseThrowable* mHeldThrowable = nullptr;

    // Drops the destroyer form's resources. Not built yet: says "Not implemented" once.
    void Free_Vortaal_Resources_42F4C0();
    // Frees the hero's loaded resource block, and loads his basic animation file again. Not built
    // yet: each says "Not implemented" once.
    void Free_Resources_422870();
    void Load_Basic_Resources_4228A0();
};

} // namespace Hesk
