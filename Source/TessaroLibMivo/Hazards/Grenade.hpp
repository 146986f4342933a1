#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

class BaseGameObject;

// The throwable of grenade paths, also thrown by the flying guard. Not built yet: it dies at once;
// its count still leaves the inventory when it is destroyed, unless a creature threw it.
class Grenade : public BaseThrowable
{
public:
    ~Grenade() override;

    // thrownByCreature: an impact grenade of pThrower, which never touches the inventory.
    // kind24Mark: made on a path of the marked grenade kind.
    void ctor_447F70(FixedPoint xpos, FixedPoint ypos, s16 count, s16 thrownByCreature, s16 kind24Mark,
                     BaseGameObject* pThrower);

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_4482E0(xVelocity, yVelocity); }
    // The hero's throwing and falling checks never apply to a grenade.
    bool vCanThrow() override { return vCanThrow_49A5F0(); }
    bool vIsFalling() override { return vIsFalling_49A610(); }
    void vTimeToExplodeRandom() override { vTimeToExplodeRandom_4480A0(); }

    void vThrow_4482E0(FixedPoint xVelocity, FixedPoint yVelocity);
    bool vCanThrow_49A5F0() { return false; }
    bool vIsFalling_49A610() { return false; }
    void vTimeToExplodeRandom_4480A0();
};
