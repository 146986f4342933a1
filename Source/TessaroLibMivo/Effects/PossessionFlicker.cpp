/*
 * Alternates an object's colour with another one, frame by frame, until an end frame passes or the
 * object is gone. The target is kept by id and looked up on each use, so its deletion is noticed.
 * The constructor saves the target's colour and the destructor puts it back.
 */
#include "Effects/PossessionFlicker.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"

namespace {

constexpr u8 kFlickerBlendMode = 1;

} // namespace

void PossessionFlicker::ctor_4319E0(BaseZaduzGameObject* pTarget, s32 frames, s16 r, s16 g, s16 b)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::ePossessionFlicker_51);
    mTargetId = pTarget ? pTarget->mObjectId : -1;
    if (!pTarget)
    {
        return;
    }

    // Two flickers on one object would fight over its colour; the first keeps it.
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // This flicker's target id is already set, so without the self test it could find itself
        // in the list and give way.
        if (obj != this && obj->Type() == MivoTypes::ePossessionFlicker_51 &&
            static_cast<PossessionFlicker*>(obj)->mTargetId == mTargetId)
        {
            // With the id cleared, FindTarget returns null: the first update flags this flicker
            // dead, and its destructor leaves the target's colour alone.
            mTargetId = -1;
            return;
        }
    }

    mFlickerRed = r;
    mFlickerGreen = g;
    mFlickerBlue = b;
    // Read only after the search above, because a running flicker may have its blink colour on the
    // target at this moment.
    mSavedRed = pTarget->mRed;
    mSavedGreen = pTarget->mGreen;
    mSavedBlue = pTarget->mBlue;
    mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + frames;
    pTarget->mAnimation.mBlendMode = kFlickerBlendMode;
}

void PossessionFlicker::dtor_431A60()
{
    if (BaseAnimatedWithPhysicsGameObject* target = FindTarget())
    {
        target->mAnimation.mBlendMode = 0;
        target->mRed = mSavedRed;
        target->mGreen = mSavedGreen;
        target->mBlue = mSavedBlue;
    }
}

BaseAnimatedWithPhysicsGameObject* PossessionFlicker::FindTarget() const
{
    if (mTargetId == -1)
    {
        return nullptr;
    }
    BaseGameObject* obj = sObjectIds_5C1B70.Find_449CF0(mTargetId);
    // Only an animated object has a colour to blink.
    if (!obj || !obj->mFlags.Get(kIsAnimatedObject))
    {
        return nullptr;
    }
    return static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
}

void PossessionFlicker::vUpdate_431BC0()
{
    BaseAnimatedWithPhysicsGameObject* target = FindTarget();
    if (!target || mEndFrame < static_cast<s32>(sGnFrame_5C1B84))
    {
        mFlags.Set(kDead);
        return;
    }
    // Odd frames show the flicker colour and even frames the saved one, so a colour set on the
    // target meanwhile is overwritten.
    if (sGnFrame_5C1B84 & 1)
    {
        target->mRed = mFlickerRed;
        target->mGreen = mFlickerGreen;
        target->mBlue = mFlickerBlue;
    }
    else
    {
        target->mRed = mSavedRed;
        target->mGreen = mSavedGreen;
        target->mBlue = mSavedBlue;
    }
}

void PossessionFlicker::vScreenChanged_431C80()
{
    if (!FindTarget())
    {
        mFlags.Set(kDead);
    }
}
