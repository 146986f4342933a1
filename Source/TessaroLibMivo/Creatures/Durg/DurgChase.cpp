// The dog's chase: the target it picks, the run, the leap and the meal, thrown bones on the way,
// waiting at walls and stoppers, and jumping up at targets above it.
#include "Creatures/Durg/Durg.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bone.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"

#include <algorithm>
#include <array>

namespace {

// The numbers 5, 6 and 14 have no state, and ChaseSubState returns such a value unchanged.
enum ChaseState : s16
{
    eChaseStart_0 = 0,
    eChasePause_1 = 1,
    eChaseRun_2 = 2,
    eChaseTargetInBackground_3 = 3,
    eChaseAfterLeap_4 = 4,
    eChaseEatTarget_7 = 7,
    eChaseDoneEating_8 = 8,
    eChaseFalling_9 = 9,
    eChaseWaryOfThrow_10 = 10,
    eChaseGoForBone_11 = 11,
    eChaseWalkToBone_12 = 12,
    eChaseEatBone_13 = 13,
    eChaseTargetAbove_15 = 15,
    eChaseJumped_16 = 16,
    eChaseTargetCameDown_17 = 17,
    eChaseGaveUpJumping_18 = 18,
    eChaseWallAhead_19 = 19,
    eChaseStopped_20 = 20,
};

// The idle brain's start.
constexpr s16 kIdleStart = 0;

// How far the dog looks: a camera's width ahead, and with a wide look a camera all round.
constexpr s32 kLookAhead = 368;
// Added on top of kLookAhead, so a wide look reaches 736 on the side the dog faces and 368 behind
// it.
constexpr s32 kLookAround = 368;
constexpr s32 kLookUpDown = 240;
constexpr s32 kTakenTargetsMax = 10;
// The nearest distance a search starts from. A candidate 640 or more away cannot beat it and can
// be returned just as the fallback.
constexpr s32 kNoNearestYet = 640;
constexpr u16 kTallekFollowingHero = 4;

constexpr s32 kWallHeight = 20;
constexpr s32 kAboveY = 50;
constexpr s32 kBoneNearY = 50;
constexpr s32 kEatFrames = 90;
constexpr s32 kWaryFrames = 90;
// Each jump costs 0 to 63 effort, so at least two jumps fit under this limit when starting from 0.
// Giving up hands 20 back.
constexpr s16 kJumpEffortMax = 100;
constexpr s16 kJumpEffortLost = 20;
constexpr s32 kJumpEffortSpread = 64;
constexpr s32 kHeadUpOneIn = 64;
constexpr s32 kWaryHeadUpOneIn = 16;
constexpr s32 kBoneHeadUpOneIn = 32;
constexpr s16 kGrowlChance = 20;
constexpr s16 kPauseMin = 1;
constexpr s16 kPauseMax = 3;
constexpr s16 kStopperRecordBlocks = 2;
// Byte offsets into the stopper's map record: the direction is read as a signed 16-bit value, and
// the switch id follows right behind it.
constexpr s32 kStopperDirection = 0x10;
constexpr s32 kStopperSwitch = 0x12;
constexpr s16 kStopsRightward = 1;

// The hero's motions while a throwable is held ready.
constexpr s16 kHeroThrowReady = 104;
constexpr s16 kHeroThrowReadyTurned = 107;

const FixedPoint kFullScale = FP(1);
// The scale of objects in the background; 0x8000 is one half in 16.16 fixed point.
const FixedPoint kHalfScale = FP_FromRaw(0x8000);

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Strict, unlike the plain comparison in eChasePause_1, which already lets the dog go on the
// deadline frame itself.
bool Passed(s32 deadline)
{
    return deadline < Now();
}

bool FacesLeft(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return (obj.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// Takes a fraction too, for the one and a half blocks at which a bone is within reach.
FixedPoint Blocks(const Durg& dog, FixedPoint count)
{
    return ScaleToGridSize_4498B0(dog.mSpriteScale) * count;
}

FixedPoint Blocks(const Durg& dog, s32 count)
{
    return Blocks(dog, FP(count));
}

// The distance ahead on the side the dog faces.
FixedPoint Ahead(const Durg& dog, FixedPoint distance)
{
    return FacesLeft(dog) ? -distance : distance;
}

// A height difference of exactly d still counts as within.
bool WithinY(const BaseAnimatedWithPhysicsGameObject& a, const BaseAnimatedWithPhysicsGameObject& b, FixedPoint d)
{
    return FP_Abs(a.mPosY - b.mPosY) <= d;
}

bool IsDead(const BaseZaduzGameObject& obj)
{
    return obj.mHealth <= FixedPoint{};
}

// The kinds of creature a dog goes for, and which of them only a guard can send it at.
bool MayChase(const BaseZaduzGameObject& obj, bool sentByGrox)
{
    switch (obj.Type())
    {
    case MivoTypes::eJex_69:
    case MivoTypes::eCrawlingGrox_26:
    case MivoTypes::eFlyingGrox_54:
    case MivoTypes::eBostrel_67:
        return true;
    case MivoTypes::eTallek_110:
        {
        // A worker is fair game while it follows the hero; any other worker needs a guard's order.
        const auto* worker = dynamic_cast<const Tallek*>(&obj);
        return sentByGrox || (worker && worker->mBrainIndex == kTallekFollowingHero);
    }
    case MivoTypes::eGrox_125:
        return sentByGrox;
    default:
        return false;
    }
}

// In these rectangles w and h hold the right and bottom edges, not a width and a height. Edges
// that merely meet count as touching.
bool RectsTouch(s32 l1, s32 t1, s32 r1, s32 b1, const PSX_RECT& other)
{
    return other.x <= r1 && other.w >= l1 && other.y <= b1 && other.h >= t1;
}

} // namespace

// The wait is a short random draw plus the dog's own mChaseDelay, which keeps several dogs from
// setting off in step.
void Durg::PauseBeforeRun()
{
    const s16 draw = Math_RandomRange_496AB0(kPauseMin, kPauseMax);
    mTimer = Now() + draw + mChaseDelay;
}

// Picks the nearest creature in view that no dog met so far in the list is after, or failing that
// the last one seen in view. With a taken target at 120 and a free one at 200 it returns the one
// at 200; with just the taken one, it returns that. Null means nothing is in view.
BaseZaduzGameObject* Durg::FindTarget_4C33C0(s16 sentByGrox, s16 wide)
{
    PSX_RECT own{};
    vGetBoundingRect(&own, 1);
    s32 left = own.x;
    s32 top = own.y;
    s32 right = own.w;
    s32 bottom = own.h;
    if (FacesLeft(*this))
    {
        left -= kLookAhead;
    }
    else
    {
        right += kLookAhead;
    }
    if (wide)
    {
        left -= kLookAround;
        right += kLookAround;
        top -= kLookUpDown;
        bottom += kLookUpDown;
    }

    std::array<s32, kTakenTargetsMax> taken{};
    s32 takenCount = 0;
    BaseZaduzGameObject* choice = nullptr;
    BaseZaduzGameObject* fallback = nullptr;
    FixedPoint nearest = FP(kNoNearestYet);

    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        if (obj->Type() == MivoTypes::eDurg_126)
        {
            const auto* dog = dynamic_cast<const Durg*>(obj);
            const s32 otherTarget = dog ? dog->mTargetId : -1;
            // Ids beyond the tenth are not remembered, and their targets then count as free.
            if (otherTarget != -1 && takenCount < kTakenTargetsMax)
            {
                taken[static_cast<std::size_t>(takenCount++)] = otherTarget;
            }
        }
        // This leaves out the guard the dog listens to, the dog itself and whatever stands on
        // another mScale layer, before the dearer rectangle test.
        if (obj->mObjectId == mListenedGroxId || obj == this || obj->mScale != mScale ||
            !MayChase(*obj, sentByGrox != 0))
        {
            continue;
        }
        PSX_RECT rect{};
        obj->vGetBoundingRect(&rect, 1);
        if (!RectsTouch(left, top, right, bottom, rect))
        {
            continue;
        }

        // Set before the taken test, so dogs share a target when there is no other.
        fallback = obj;
        const FixedPoint distance = FP_Abs(obj->mPosX - mPosX);
        const bool isTaken = std::find(taken.begin(), taken.begin() + takenCount, obj->mObjectId) !=
                             taken.begin() + takenCount;
        if (distance < nearest && !isTaken)
        {
            choice = obj;
            nearest = distance;
        }
    }
    return choice ? choice : fallback;
}

// Returns the first bone in list order that fits, not the nearest. It has to be in the current
// camera and on the dog's layer, and either within 50 of the dog's height or ready to be eaten.
Bone* Durg::FindBone_4C25B0()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eBone_11)
        {
            continue;
        }
        // The type test above is what makes this unchecked cast valid.
        auto* bone = static_cast<Bone*>(obj);
        if (bone->vCanThrow() &&
            gMap_5C3030.Is_Point_In_Current_Camera_4810D0(bone->mLevelId, bone->mPathId, bone->mPosX, bone->mPosY, 0) &&
            bone->mScale == mScale && (WithinY(*bone, *this, FP(kBoneNearY)) || bone->vCanBeEaten()))
        {
            return bone;
        }
    }
    return nullptr;
}

// Returns 1 when a switched-on stopper lies within two blocks ahead of a dog moving right.
// Standing still or moving left gives 0.
s16 Durg::HandleEnemyStopper_4C5340()
{
    if (mVelocityX <= FixedPoint{} || !sPath_dword_BB47C0)
    {
        return 0;
    }
    const auto x1 = static_cast<s16>(FP_GetExponent(mPosX));
    const auto y = static_cast<s16>(FP_GetExponent(mPosY));
    // Adding the two blocks points ahead because the velocity is known to be rightward here.
    const auto x2 = static_cast<s16>(FP_GetExponent(mPosX + Blocks(*this, kStopperRecordBlocks)));
    Path_TLV* stopper = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y, x2, y, TlvTypes::EnemyStopper_47);
    if (!stopper)
    {
        return 0;
    }
    const s16 direction = ReadRecordField<s16>(stopper, kStopperDirection);
    const u16 switchId = ReadRecordField<u16>(stopper, kStopperSwitch);
    return direction == kStopsRightward && SwitchStates_Get_466020(switchId) > 0 ? 1 : 0;
}

// Settles who the target is and then leaves the rest to ChaseSubState. The target may change from
// one call to the next while the state stays the same.
s16 Durg::Brain_ChasingJex_2_4C0A00()
{
    // Dogs without kListensToGrox do not read the voice buffer here, so the word stays new for
    // them.
    if ((mDurgFlags & kListensToGrox) && CalledByControlledGuard())
    {
        return 0;
    }

    // Hands over to the idle brain with a clean slate, so that old anger does not start the next
    // chase at once.
    const auto giveUp = [&]() -> s16 {
        mTargetId = -1;
        mAnger = 0;
        mBrainIndex = eBrainIdle_1;
        mNextMotion = eIdle_0;
        return kIdleStart;
    };

    BaseGameObject* found = sObjectIds_5C1B70.Find_449CF0(mTargetId);
    auto* target = dynamic_cast<BaseZaduzGameObject*>(found);
    // An id that no longer leads to an object ends the chase outright, without looking for another
    // target.
    if (mTargetId != -1 && !found)
    {
        return giveUp();
    }
    // A target named by a guard is kept until it is in the background. In the other cases the
    // choice is made anew on each call: first the view ahead, then the wide look, then whoever the
    // player controls, however far away.
    if (!target || !(mDurgFlags & kSentByGrox) || FP_Equal(target->mSpriteScale, kHalfScale))
    {
        target = FindTarget_4C33C0(0, 0);
        if (!target)
        {
            target = FindTarget_4C33C0(0, 1);
        }
        if (!target)
        {
            target = dynamic_cast<BaseZaduzGameObject*>(sControlledCharacter_5C1B8C);
            if (!target || FP_Equal(target->mSpriteScale, kHalfScale))
            {
                return giveUp();
            }
        }
        mTargetId = target->mObjectId;
    }

    return ChaseSubState(*target);
}

// Runs one step of the chase. The order of the tests matters, since a later one overwrites the
// mNextMotion set by an earlier one. mTimer is shared by all the waits, so it is set before a
// waiting state is entered.
s16 Durg::ChaseSubState(BaseZaduzGameObject& target)
{
    const FixedPoint wallHeight = Scaled(mSpriteScale, kWallHeight);
    // The distance is signed, so a negative one probes to the left.
    const auto wallAt = [&](FixedPoint distance) { return CollisionCheck_4C5480(wallHeight, distance) != 0; };
    const auto wallAhead = [&](s32 blocks) { return wallAt(Ahead(*this, Blocks(*this, blocks))); };
    const bool facingTarget = vIsFacingMe(&target) != 0;
    const auto near = [&](BaseAnimatedWithPhysicsGameObject& obj, s32 blocks) {
        return vIsObjNearby(Blocks(*this, blocks), &obj) != 0;
    };
    // Taken before the switch, so it keeps the motion the call began with even if a state changes
    // mCurrentMotion.
    const bool running = mCurrentMotion == eRun_2;

    // A bone goes before anything the target does.
    const auto goForBone = [&]() {
        if (Bone* bone = FindBone_4C25B0())
        {
            mBoneId = bone->mObjectId;
            return true;
        }
        return false;
    };
    // Stopped by a wall or a stopper ahead: wait on this side.
    const auto stop = [&](s16 result) {
        mNextMotion = eStopRunning_6;
        // Remembers on which side the obstacle lies, judged by the movement, so that Stopped can
        // tell when the target has crossed to the open side.
        if (mVelocityX < FixedPoint{})
        {
            mDurgFlags |= kStoppedOnLeft;
        }
        else
        {
            mDurgFlags &= ~kStoppedOnLeft;
        }
        ResetIdleTimers();
        return result;
    };

    switch (mBrainSubState)
    {
    case eChaseStart_0:
        mJumpEffort = 0;
        mBoneId = -1;
        PauseBeforeRun();
        Sfx_4C7D30(DurgSound::eLeap_8);
        return eChasePause_1;

    case eChasePause_1:
        if (Now() >= mTimer)
        {
            mNextMotion = eRun_2;
            return eChaseRun_2;
        }
        return mBrainSubState;

    case eChaseRun_2:
        // Stoppers and walls come first, or the dog could start a leap or go after a bone through
        // them.
        if (mVelocityX > FixedPoint{} && HandleEnemyStopper_4C5340())
        {
            return stop(eChaseStopped_20);
        }
        // Looks four frames of movement ahead, so the probe grows with the speed: at 8 units a
        // frame it reaches 32.
        if (wallAt(mVelocityX * FP(4)))
        {
            return stop(eChaseWallAhead_19);
        }
        if (!facingTarget && running)
        {
            mNextMotion = eSlideTurn_7;
        }
        // The wall probe spans the gap to the target, so the dog does not leap at something behind
        // a wall. For a dead target it stops to eat.
        if (near(target, 3) && vOnSameYLevel(&target) && facingTarget && !wallAt(target.mPosX - mPosX))
        {
            mNextMotion = IsDead(target) ? eIdle_0 : eJumpForwards_18;
        }
        // Replaces a leap queued just above, because a turning dog has to run again first.
        if (mCurrentMotion == eSlideTurn_7)
        {
            mNextMotion = eRun_2;
        }
        // Leaves at once with whatever motion is already queued; GoForBone sorts it out on the
        // next call.
        if (goForBone())
        {
            return eChaseGoForBone_11;
        }
        if (mCurrentMotion == eIdle_0)
        {
            if (facingTarget)
            {
                if (wallAhead(2))
                {
                    // An idle dog may have no velocity to go by, so the side is taken from its
                    // facing, unlike in stop.
                    if (FacesLeft(*this))
                    {
                        mDurgFlags |= kStoppedOnLeft;
                    }
                    else
                    {
                        mDurgFlags &= ~kStoppedOnLeft;
                    }
                    ResetIdleTimers();
                    return eChaseWallAhead_19;
                }
                // A meal needs a dead target within two blocks across and up or down; otherwise
                // the dog pauses and runs again.
                if (!IsDead(target) || !near(target, 2) || !WithinY(target, *this, Blocks(*this, 2)))
                {
                    PauseBeforeRun();
                    return eChasePause_1;
                }
                mTimer = Now() + kEatFrames;
                return eChaseEatTarget_7;
            }
            mCurrentMotion = eTurnAround_3;
        }
        // While the flag is set, a hero on the same layer with a throwable held ready makes the
        // dog stop and watch for a while.
        if ((mDurgFlags & kWaryOfThrows) && &target == sActiveHero_5C1B68 && target.mScale == mScale &&
            (target.mCurrentMotion == kHeroThrowReady || target.mCurrentMotion == kHeroThrowReadyTurned))
        {
            mNextMotion = eStopRunning_6;
            mTimer = Now() + kWaryFrames;
            return eChaseWaryOfThrow_10;
        }
        if (mCurrentMotion == eFall_4)
        {
            return eChaseFalling_9;
        }
        if (mCurrentMotion == eJumpForwards_18)
        {
            return eChaseAfterLeap_4;
        }
        // Y grows downward, so this means the target is more than 50 above the dog. Coming back
        // needs less than 50; at exactly 50 neither state leaves.
        if (mPosY > target.mPosY + FP(kAboveY))
        {
            return eChaseTargetAbove_15;
        }
        if (FP_Equal(target.mSpriteScale, kHalfScale))
        {
            ResetIdleTimers();
            return eChaseTargetInBackground_3;
        }
        return mBrainSubState;

    case eChaseTargetInBackground_3:
    {
        // The dog must be standing before it looks up or growls, so the run is ended first.
        if (mCurrentMotion != eIdle_0)
        {
            mNextMotion = eIdle_0;
            return mBrainSubState;
        }
        const u8 draw = NextRandom();
        if (draw % kHeadUpOneIn == 0)
        {
            mCurrentMotion = eMoveHeadUpwards_5;
            return mBrainSubState;
        }
        GrowlOrScratch();
        // Waits for full scale and not just for something other than half, so a target between the
        // two does not restart the run.
        if (FP_Equal(target.mSpriteScale, kFullScale))
        {
            return eChaseRun_2;
        }
        return mBrainSubState;
    }

    case eChaseAfterLeap_4:
        if (mCurrentMotion == eFall_4)
        {
            return eChaseFalling_9;
        }
        // The leap is over when the motion is running again; until then this state just waits.
        if (mCurrentMotion != eRun_2)
        {
            return mBrainSubState;
        }
        if (IsDead(target) && near(target, 2) && WithinY(target, *this, Blocks(*this, 2)))
        {
            if (facingTarget)
            {
                mCurrentMotion = eEating_20;
                // No motion is queued, so the meal is not cut short by one left over from the
                // leap.
                mNextMotion = -1;
            }
            else
            {
                mCurrentMotion = eTurnAround_3;
                // Facing the wrong way, the dog turns first and the meal follows from the queue.
                mNextMotion = eEating_20;
            }
            mTimer = Now() + kEatFrames;
            return eChaseEatTarget_7;
        }
        PauseBeforeRun();
        return eChasePause_1;

    case eChaseEatTarget_7:
        // The meal ends after the timer runs out, or sooner if the target is no longer drawn. An
        // eating motion that falls back to idle is started again.
        if (!Passed(mTimer) && (target.mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
        {
            if (mCurrentMotion == eIdle_0)
            {
                mCurrentMotion = eEating_20;
            }
            return mBrainSubState;
        }
        mNextMotion = eIdle_0;
        return eChaseDoneEating_8;

    case eChaseDoneEating_8:
        // The idle brain takes over after the eating motion has really ended, with the anger back
        // at zero.
        if (mCurrentMotion == eIdle_0)
        {
            mAnger = 0;
            mBrainIndex = eBrainIdle_1;
            return kIdleStart;
        }
        return mBrainSubState;

    case eChaseFalling_9:
        if (mCurrentMotion == eIdle_0)
        {
            // Set directly, so that the dog runs on after landing without the pause an idle dog
            // gets in eChaseRun_2.
            mCurrentMotion = eRun_2;
            return eChaseRun_2;
        }
        return mBrainSubState;

    case eChaseWaryOfThrow_10:
    {
        if (mCurrentMotion == eIdle_0)
        {
            mNextMotion = eJumpUpwards_19;
        }
        if (Passed(mTimer))
        {
            // The dog is wary once: after 90 frames without a bone the flag goes, and the hero's
            // pose no longer holds it back.
            mDurgFlags &= ~kWaryOfThrows;
            mNextMotion = eRun_2;
            return eChaseRun_2;
        }
        if (goForBone())
        {
            mNextMotion = eRun_2;
            return eChaseGoForBone_11;
        }
        // About one idle frame in sixteen the look up replaces the jump queued at the top of this
        // state.
        if (mCurrentMotion == eIdle_0)
        {
            const u8 draw = NextRandom();
            if (draw % kWaryHeadUpOneIn == 0)
            {
                mNextMotion = eMoveHeadUpwards_5;
            }
        }
        return mBrainSubState;
    }

    case eChaseGoForBone_11:
        return GoForBone(running);

    case eChaseWalkToBone_12:
        return WalkToBone();

    case eChaseEatBone_13:
        return EatBone();

    case eChaseTargetAbove_15:
    {
        if (mVelocityX > FixedPoint{} && HandleEnemyStopper_4C5340())
        {
            return stop(eChaseStopped_20);
        }
        if (!facingTarget && running)
        {
            mNextMotion = eSlideTurn_7;
        }
        // Stops below the target, within three blocks, so that the jumping can begin from
        // standing.
        if (near(target, 3) && FP_Equal(target.mSpriteScale, kFullScale) && running && facingTarget)
        {
            mNextMotion = eStopRunning_6;
        }
        if (mCurrentMotion == eSlideTurn_7)
        {
            mNextMotion = eRun_2;
        }
        if (mPosY < target.mPosY + FP(kAboveY))
        {
            // The timer gives the target mChaseDelay frames on the dog's level before the run
            // resumes.
            mTimer = Now() + mChaseDelay;
            return eChaseTargetCameDown_17;
        }
        if (goForBone())
        {
            return eChaseGoForBone_11;
        }
        if (mCurrentMotion == eFall_4)
        {
            return eChaseFalling_9;
        }
        if (mCurrentMotion == eIdle_0)
        {
            if (!facingTarget)
            {
                mNextMotion = eTurnAround_3;
                return mBrainSubState;
            }
            // Jumps go on while effort is left and the target stays within three blocks; beyond
            // either limit the dog growls or looks up and goes to eChaseGaveUpJumping_18.
            if (mJumpEffort < kJumpEffortMax && near(target, 3))
            {
                mNextMotion = eJumpUpwards_19;
                return eChaseJumped_16;
            }
            const s16 draw = Math_RandomRange_496AB0(0, 100);
            if (draw < kGrowlChance)
            {
                mCurrentMotion = eGrowl_23;
            }
            mNextMotion = eMoveHeadUpwards_5;
            return eChaseGaveUpJumping_18;
        }
        return mBrainSubState;
    }

    case eChaseJumped_16:
        if (mCurrentMotion == eIdle_0)
        {
            const u8 draw = NextRandom();
            // Charged after the jump, when the dog is idle again, so the number of jumps before
            // giving up varies.
            mJumpEffort = static_cast<s16>(mJumpEffort + draw % kJumpEffortSpread);
            return eChaseTargetAbove_15;
        }
        return mBrainSubState;

    case eChaseTargetCameDown_17:
        if (mCurrentMotion != eIdle_0)
        {
            return mBrainSubState;
        }
        if (!facingTarget)
        {
            mNextMotion = eTurnAround_3;
            return mBrainSubState;
        }
        // Queued on each idle call while the delay lasts, so the dog keeps looking up. A run
        // replaces it once the time is up and the target is more than three blocks off.
        mNextMotion = eMoveHeadUpwards_5;
        if (Passed(mTimer))
        {
            if (!near(target, 3))
            {
                mNextMotion = eRun_2;
            }
            return eChaseRun_2;
        }
        return mBrainSubState;

    case eChaseGaveUpJumping_18:
        if (mCurrentMotion == eIdle_0)
        {
            // Effort 110 drops to 90 and allows another jump, while 126 drops to 106 and needs a
            // second round of giving up.
            mJumpEffort = static_cast<s16>(mJumpEffort - kJumpEffortLost);
            if (near(target, 3))
            {
                return eChaseTargetAbove_15;
            }
            mNextMotion = eRun_2;
            return eChaseRun_2;
        }
        return mBrainSubState;

    case eChaseWallAhead_19:
    {
        // Probed anew each time, so the chase goes on as soon as the way is open, for example when
        // the dog has turned.
        if (!wallAhead(2))
        {
            return eChaseRun_2;
        }
        // A living target within one block is worth a leap despite the wall.
        if (near(target, 1) && !IsDead(target) && vOnSameYLevel(&target))
        {
            mNextMotion = eJumpForwards_18;
            return eChaseAfterLeap_4;
        }
        const u8 draw = NextRandom();
        if (draw % kHeadUpOneIn == 0)
        {
            mCurrentMotion = eMoveHeadUpwards_5;
            return mBrainSubState;
        }
        return Stopped(target);
    }

    case eChaseStopped_20:
        return Stopped(target);

    default:
        return mBrainSubState;
    }
}

// Waits at an obstacle until a bone turns up or the target is on the open side. With the obstacle
// on the left, a target to the right lets the dog run again; a target at the same x does not.
s16 Durg::Stopped(BaseZaduzGameObject& target)
{
    if (Bone* bone = FindBone_4C25B0())
    {
        mBoneId = bone->mObjectId;
        return eChaseGoForBone_11;
    }
    if (mCurrentMotion == eIdle_0)
    {
        const bool stoppedOnLeft = (mDurgFlags & kStoppedOnLeft) != 0;
        if ((target.mPosX < mPosX && !stoppedOnLeft) || (target.mPosX > mPosX && stoppedOnLeft))
        {
            return eChaseRun_2;
        }
        GrowlOrScratch();
    }
    return mBrainSubState;
}

// Looks the bone up again by its id, since it may have been destroyed or begun to fall since the
// last call. On null the id is already cleared and idle queued, and the callers go back to
// eChaseRun_2.
Bone* Durg::BoneGoneOrFalling()
{
    auto* bone = dynamic_cast<Bone*>(sObjectIds_5C1B70.Find_449CF0(mBoneId));
    if (!bone || bone->vIsFalling())
    {
        mBoneId = -1;
        mNextMotion = eIdle_0;
        return nullptr;
    }
    return bone;
}

// Brings the dog to about four blocks from the bone and then lets WalkToBone finish the approach.
s16 Durg::GoForBone(bool running)
{
    Bone* bone = BoneGoneOrFalling();
    if (!bone)
    {
        return eChaseRun_2;
    }
    const bool nearY = WithinY(*bone, *this, FP(kBoneNearY));
    // A bone at another height is dropped unless it can be eaten already.
    if (!nearY && !bone->vCanBeEaten())
    {
        mBoneId = -1;
        return eChaseRun_2;
    }

    const bool facingBone = vIsFacingMe(bone) != 0;
    if (running)
    {
        if (!facingBone)
        {
            mNextMotion = eSlideTurn_7;
        }
        // The height is tested again because a bone kept for being eatable may still be far above
        // or below; the dog then runs on.
        if (vIsObjNearby(Blocks(*this, 4), bone) && FP_Abs(bone->mPosY - mPosY) < FP(kBoneNearY))
        {
            mNextMotion = eStopRunning_6;
            return eChaseWalkToBone_12;
        }
        return mBrainSubState;
    }
    // Neither motion is a way to stop here, so both lead back into the run.
    if (mCurrentMotion == eSlideTurn_7 || mCurrentMotion == eWalk_1)
    {
        mNextMotion = eRun_2;
        return mBrainSubState;
    }
    if (mCurrentMotion == eFall_4)
    {
        mBoneId = -1;
        return eChaseFalling_9;
    }
    if (mCurrentMotion == eIdle_0)
    {
        if (!facingBone)
        {
            mNextMotion = eTurnAround_3;
            return mBrainSubState;
        }
        const FixedPoint wallHeight = Scaled(mSpriteScale, kWallHeight);
        // Tries the longest free way first: room for four blocks allows a run, room for one a
        // walk. With neither, the dog stays and now and then looks up.
        if (!CollisionCheck_4C5480(wallHeight, Ahead(*this, Blocks(*this, 4))))
        {
            mNextMotion = eRun_2;
            return mBrainSubState;
        }
        if (!CollisionCheck_4C5480(wallHeight, Ahead(*this, Blocks(*this, 1))))
        {
            mNextMotion = eWalk_1;
            return eChaseWalkToBone_12;
        }
        const u8 draw = NextRandom();
        if (draw % kBoneHeadUpOneIn == 0)
        {
            mCurrentMotion = eMoveHeadUpwards_5;
        }
    }
    return mBrainSubState;
}

s16 Durg::WalkToBone()
{
    // Turns and stopping motions are left to finish, so nothing is queued over them.
    if (mCurrentMotion != eIdle_0 && mCurrentMotion != eWalk_1)
    {
        return mBrainSubState;
    }
    Bone* bone = BoneGoneOrFalling();
    if (!bone)
    {
        return eChaseRun_2;
    }
    if (mCurrentMotion == eIdle_0)
    {
        // A default that the tests below may replace with a turn or with idle.
        mNextMotion = eWalk_1;
    }
    if (!WithinY(*bone, *this, FP(kBoneNearY)) && !bone->vCanBeEaten())
    {
        mBoneId = -1;
        return eChaseRun_2;
    }
    if (!vIsFacingMe(bone))
    {
        mNextMotion = eTurnAround_3;
        return mBrainSubState;
    }
    if (!vIsObjNearby(Blocks(*this, FP_FromDouble(1.5)), bone))
    {
        mNextMotion = eWalk_1;
        return mBrainSubState;
    }
    // Within one and a half blocks, a bone still moving right is not eaten yet; the dog keeps to
    // this state until it has slowed.
    if (bone->mVelocityX <= FixedPoint{})
    {
        mNextMotion = eIdle_0;
        mTimer = Now() + mBoneEatingTime;
        return eChaseEatBone_13;
    }
    return mBrainSubState;
}

// Keeps the dog at the bone until mTimer, set by WalkToBone from mBoneEatingTime, is reached. A
// bone that has moved behind the dog sends it back to WalkToBone, which sets the time afresh.
s16 Durg::EatBone()
{
    Bone* bone = BoneGoneOrFalling();
    if (!bone)
    {
        return eChaseRun_2;
    }
    if (WithinY(*bone, *this, FP(kBoneNearY)) || bone->vCanBeEaten())
    {
        if (!vIsFacingMe(bone))
        {
            mNextMotion = eTurnAround_3;
            return eChaseWalkToBone_12;
        }
        if (mCurrentMotion == eIdle_0)
        {
            mNextMotion = eEating_20;
        }
        if (Now() < mTimer)
        {
            return mBrainSubState;
        }
        // Marking the bone dead happens at the end of the meal, so an interrupted one leaves it in
        // the world.
        bone->mFlags.Set(BaseGameObject::kDead);
        mNextMotion = eIdle_0;
    }
    // Reached both after the meal and when the bone is out of reach; either way the id is let go
    // before the chase resumes.
    mBoneId = -1;
    return eChaseRun_2;
}
