#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The blast an unexploded bomb, a land mine or a timed mine leaves behind: a one-shot fireball at a
// fixed place, drawn 2.75 times the size of what made it. It shakes the screen, throws rocks and
// hurts what stands on it when it is made, then hurts living objects of its maker's plane in
// rectangles that grow with its frames, flashes white and throws sparks, and ends with its
// animation. Nothing keeps a pointer to it and it is not saved.
class BaseBomb : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 757;

    // The integer is passed as 0 by every caller and not read. The scale is the maker's sprite
    // scale.
    void ctor_423E70(FixedPoint xpos, FixedPoint ypos, s32 unused, FixedPoint scale);
    ~BaseBomb() override { dtor_424160(); }
    void dtor_424160() {}

    void vUpdate() override { vUpdate_424180(); }
    void vUpdate_424180();

    // The maker's sprite scale: the damage rectangles are scaled by it, not by the sprite scale.
    FixedPoint mBombScale;

private:
    // The rectangle from (x1, y1) to (x2, y2) around the blast, each scaled by the maker's scale.
    void DealScaledDamage(s32 x1, s32 y1, s32 x2, s32 y2);
    void MakeSparksAndFlash();
    void MakeFlash(s32 blendMode);
    void MakeAfterglow();
};

// Every blast plays the other of its two sequences; false when the program starts.
extern bool sBombBlastSequenceToggle;
