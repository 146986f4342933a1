/*
 * Switches the worker straight into standing or knockback by writing mCurrentMotion and the
 * matching velocities instead of posting a request in mNextMotion, with the knockback first
 * letting go of a work wheel.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Hero/JexSounds.hpp"
#include "Mechanisms/WorkWheel.hpp"

namespace {

constexpr s16 kKnockbackThud = 13;
constexpr s32 kFullPitch = 32767;

} // namespace

void Tallek::ToStand_4724A0()
{
    mXVelocitySlowBy = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = 0;
}

void Tallek::ToKnockback_473190()
{
    if (mWorkWheelId != -1)
    {
        if (auto* pWheel = dynamic_cast<WorkWheel*>(sObjectIds_5C1B70.Find_449CF0(mWorkWheelId)))
        {
            pWheel->vStopTurning_4E3A60(1);
        }
        // Cleared so that later code does not stop the same wheel again.
        mWorkWheelId = -1;
    }
    Environment_SFX_457A40(kKnockbackThud, 0, kFullPitch, this);
    if (mVelocityX > FixedPoint{})
    {
        const FixedPoint halfBlock = ScaleToGridSize_4498B0(mSpriteScale) / FP_FromInteger(2);
        if (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX)
        {
            mPosX += halfBlock + mVelocityX;
        }
        else
        {
            mPosX -= halfBlock - mVelocityX;
        }
    }
    MapFollowMe_408D10(1);
    mVelocityX = FixedPoint{};
    // Upward speed is dropped while a downward one is kept, so a worker hit in the air goes on
    // falling.
    if (mVelocityY < FixedPoint{})
    {
        mVelocityY = FixedPoint{};
    }
    Environment_SFX_457A40(kKnockbackThud, 0, kFullPitch, this);
    mCurrentMotion = kKnockbackMotion;
}
