#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

class BaseAnimatedWithPhysicsGameObject;
class BaseZaduzGameObject;

// Blinks an object between a colour and its own for a number of frames. Only one flicker works on
// an object at a time: a later one gives way and dies in its first update.
class PossessionFlicker : public BaseGameObject
{
public:
    ~PossessionFlicker() override { dtor_431A60(); }

    void ctor_4319E0(BaseZaduzGameObject* pTarget, s32 frames, s16 r, s16 g, s16 b);
    // Gives the target back its colour and its plain blend mode.
    void dtor_431A60();

    void vUpdate() override { vUpdate_431BC0(); }
    void vScreenChanged() override { vScreenChanged_431C80(); }

    void vUpdate_431BC0();
    // The flicker goes with its target through camera, path and level changes.
    void vScreenChanged_431C80();

    // The flicker blinks up to and including this frame.
    s32 mEndFrame = 0;
    s16 mFlickerRed = 0;
    s16 mFlickerGreen = 0;
    s16 mFlickerBlue = 0;
    s16 mSavedRed = 0;
    s16 mSavedGreen = 0;
    s16 mSavedBlue = 0;
    // -1 when this flicker gave way to another on the same target.
    s32 mTargetId = -1;

private:
    BaseAnimatedWithPhysicsGameObject* FindTarget() const;
};
