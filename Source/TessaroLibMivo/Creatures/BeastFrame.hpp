#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Math/FixedPoint.hpp"

#include <span>

// The one frame of the beasts: after-load fix-up, the death reset, the range test against the
// controlled character, brain, debug line, motion, the path records under the beast, and the
// animation switch. Each beast gives its column (how far it sees, what it does out of range) and
// its hooks; the Durg writes its brain-change line between Run and Finish.
namespace BeastFrame {

enum class OutOfRange
{
    // Animate and render flags off, no brain, no motion.
    eFreeze,
    eMarkDead,
};

enum class OnDeathReset
{
    eFrameGoesOn,
    eFrameEnds,
};

struct Column
{
    FixedPoint mRangeX;
    FixedPoint mRangeY;
    OutOfRange mOutOfRange;
    OnDeathReset mOnDeathReset;
};

// Step 1: the line of the saved type under the beast again, and every reference it keeps (a level
// record info word after a load) turned back into a live id (-1 when gone). Only once after a load.
void AfterLoadFixUp(BaseZaduzGameObject& beast, std::span<s32* const> references);
// Steps 2 and 3 and the freeze are the whole frame of a beast far away, every frame: inline.
// Step 2: true when the reset event went out in the previous frame; the beast is then marked dead.
inline bool DeathReset(BaseGameObject& beast)
{
    if (!Event_Get_422C00(kEventDeathReset))
    {
        return false;
    }
    beast.mFlags.Set(BaseGameObject::kDead);
    return true;
}

// Step 3: both distances to the controlled character within the column's limits (inclusive).
inline bool InRangeOfControlled(const BaseAnimatedWithPhysicsGameObject& beast, const Column& column)
{
    // The flag, not a type query, says what the character is: cheap enough for every frame.
    const BaseGameObject* character = sControlledCharacter_5C1B8C;
    if (!character || !character->mFlags.Get(BaseGameObject::kIsAnimatedObject))
    {
        // Nothing to measure from: the beast goes on as if close.
        return true;
    }
    const auto* controlled = static_cast<const BaseAnimatedWithPhysicsGameObject*>(character);
    return FP_Abs(beast.mPosX - controlled->mPosX) <= column.mRangeX &&
           FP_Abs(beast.mPosY - controlled->mPosY) <= column.mRangeY;
}

inline void Freeze(BaseAnimatedWithPhysicsGameObject& beast)
{
    beast.mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
}

// Step 4: animate and render again, while alive.
void ShowWhileAlive(BaseZaduzGameObject& beast);
// Step 9: the first path record at the beast's point, passed to it even when there is none.
void FollowPathRecords(BaseZaduzGameObject& beast);

// What Run leaves for Finish.
struct Pass
{
    bool mRan;
    s16 mMotionBefore;
};

// Steps 1 to 9. The beast gives: a static constexpr Column kFrameColumn, FrameReferences() (a span
// of the ids it keeps), FrameBrain() (the brain's call, its answer kept as the sub-state),
// FrameDebugLine(), FrameMotion() (the current motion's operation, once).
template <class TBeast>
Pass RunInRange(TBeast& beast);

template <class TBeast>
inline Pass Run(TBeast& beast)
{
    const Column& column = TBeast::kFrameColumn;
    if (beast.mLivingFlags & BaseZaduzGameObject::kRestoredFromSave)
    {
        AfterLoadFixUp(beast, beast.FrameReferences());
    }
    if (DeathReset(beast) && column.mOnDeathReset == OnDeathReset::eFrameEnds)
    {
        return {false, beast.mCurrentMotion};
    }
    if (!InRangeOfControlled(beast, column))
    {
        if (column.mOutOfRange == OutOfRange::eFreeze)
        {
            Freeze(beast);
        }
        else
        {
            beast.mFlags.Set(BaseGameObject::kDead);
        }
        return {false, beast.mCurrentMotion};
    }
    return RunInRange(beast);
}

// Steps 4 to 9.
template <class TBeast>
Pass RunInRange(TBeast& beast)
{
    ShowWhileAlive(beast);

    const s16 motionBefore = beast.mCurrentMotion;
    beast.FrameBrain();
    beast.FrameDebugLine();

    const FixedPoint oldX = beast.mPosX;
    const FixedPoint oldY = beast.mPosY;
    beast.FrameMotion();
    if (oldX != beast.mPosX || oldY != beast.mPosY)
    {
        FollowPathRecords(beast);
    }
    return {true, motionBefore};
}

// Step 11: a motion that differs from the one before the brain switches the animation
// (FrameSwitchAnim()); one changed and changed back switches nothing.
template <class TBeast>
void Finish(TBeast& beast, const Pass& pass)
{
    if (pass.mRan && beast.mCurrentMotion != pass.mMotionBefore)
    {
        beast.FrameSwitchAnim();
    }
}

} // namespace BeastFrame
