#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct PSX_RECT;

// The blast of a grenade, an orb, a bomb or a gas cloud: a large or small fireball that shakes the
// screen, is heard, hurts every living object of its own plane inside rectangles that grow with the
// fireball, flashes, throws sparks and a second fireball, and shrinks away. Nothing keeps a pointer
// to it and it is not saved.
class Explosion : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kLargeAnimId = 756;
    static constexpr s32 kSmallAnimId = 758;
    static constexpr s32 kLargeResourceId = 301;
    static constexpr s32 kSmallResourceId = 372;

    void ctor_4A1200(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 bSmall);

    void vUpdate() override { vUpdate_4A1510(); }
    void vUpdate_4A1510();
    void vScreenChanged() override { vScreenChanged_4A1EE0(); }
    void vScreenChanged_4A1EE0();

    s16 mSmall = 0;
    // The scale it was made with (1.0 or 0.5); the sprite scale starts at twice it.
    FixedPoint mExplosionScale;
    // Multiplies every damage rectangle: the scale, halved for the small blast.
    FixedPoint mBlastScale;

private:
    // The rectangle holds two corners as offsets from the blast's position, in any order.
    void DealBlastDamage_4A1BD0(const PSX_RECT* pRect);
    // The rectangle from (x1, y1) to (x2, y2), each scaled by the blast scale.
    void DealScaledBlastDamage(s32 x1, s32 y1, s32 x2, s32 y2);
    void MakeFlash(s32 blendMode);
    void MakeSecondFireball();
};
