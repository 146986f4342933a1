#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The kinds the hero, the bird portal and the destroyer form make.
enum class RingTypes : s16
{
    ePower_0 = 0,
    // The granted ring power, fired by the chant.
    eGrantedPower_1 = 1,
    eTransformation_4 = 4,
    // Around the destroyer form and its target at each zap.
    eDestroyerZap_5 = 5,
    // At the ends of an open bird portal.
    ePortal_6 = 6,
    eInvisibility_7 = 7,
    // On a slap lock that gives the invisibility power.
    eInvisibilityAura_8 = 8,
    // Spreading from a broken slap lock as it gives the power.
    eInvisibilityRelease_9 = 9,
    // Closing in on the hero who is given the power.
    eInvisibilityGive_10 = 10,
    // The granted healing ring, fired by the chant.
    eGrantedHealing_12 = 12,
    eHealing_14 = 14,
};

// A power ring spreading from a point. Not built yet: a ring keeps its point, kind and scale, joins
// the object list under its type and dies at once. Its creator may give it a persistent id
// (mTlvInfo) by which it finds the ring again after a load, and a target, whose id it keeps.
class AbilityRing : public BaseGameObject
{
public:
    static AbilityRing* Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale);

    virtual void VSetTarget(BaseGameObject* pTarget) { vSetTarget_49D140(pTarget); }
    void vSetTarget_49D140(BaseGameObject* pTarget);

    RingTypes mKind = RingTypes::ePower_0;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mScale;
    // The object the ring follows, -1 none.
    s32 mTargetId = -1;
};
