#include "Creatures/Grox/Grox.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kStandMotion = 0;
constexpr s16 kRunMotion = 4;
constexpr s16 kChatterMotionA = 25;
constexpr s16 kChatterMotionB = 27;
constexpr s16 kBeatMotion = 51;

constexpr s16 kSleepingReturns = 102;
constexpr s16 kStoppingReturns = 128;
constexpr s16 kBeatingReturns = 129;

// Bytes below this beat the worker; in BeatingUp bytes below the second pick a chatter word.
constexpr u8 kBeatBelow = 100;
constexpr u8 kChatterBelow = 64;

// The first argument of the search is not read; the stopping brain passes this.
constexpr s16 kBeatSearchUnused = 81;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

bool Raised(s16 event)
{
    return Event_Get_422C00(event) != nullptr;
}

bool HeroDying()
{
    return sActiveHero_5C1B68 && (sActiveHero_5C1B68->mJexFlags & Jex::eDead);
}

} // namespace

s16 Grox::Brain_Sleeping_34_4B9170()
{
    // A noise near enough, heard once the record's pause is over.
    BaseAnimatedWithPhysicsGameObject* pNoise =
        Event_Is_Event_In_Range_422C30(kEventSuspiciousNoise, mPosX, mPosY, mScale);
    if (pNoise)
    {
        if (BaseAnimatedWithPhysicsGameObject* pLouder = Event_Is_Event_In_Range_422C30(kEventNoise, mPosX, mPosY, mScale))
        {
            pNoise = pLouder;
        }
        const FixedPoint hearing =
            ScaleToGridSize_4498B0(mSpriteScale) * FP_FromInteger(RecordField(GroxRecord::kNoiseWakeUpDistance));
        if (vIsObjNearby(hearing, pNoise) && Now() >= mBrainTimer && InView() && !Raised(kEventResetting))
        {
            WakeUp_4B93B0();
            return kSleepingReturns;
        }
    }
    if ((Raised(kEventSpeaking) || Raised(kEventLoudNoise)) && pNoise != this && Now() >= mBrainTimer && InView() &&
        !Raised(kEventResetting))
    {
        WakeUp_4B93B0();
        return kSleepingReturns;
    }
    if (Raised(kEventAlarm) && !Raised(kEventResetting))
    {
        WakeUp_4B93B0();
        return kSleepingReturns;
    }
    ShouldStillBeZaduz_4BBC00();
    if (mFlags.Get(kDead))
    {
        // Gone off screen: its snoring goes on as the ambience of the camera it lies in.
        Start_Grox_sounds_4CB980(gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY), 0);
    }
    return kSleepingReturns;
}

s16 Grox::Brain_WakingUp_31_4B9390()
{
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        WaitOrWalk_4BE870();
    }
    return 0;
}

s16 Grox::Brain_ChaseAndDisappear_35_4BF640()
{
    if (Raised(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    switch (mBrainSubState)
    {
        case 0:
            // Counting starts only once the camera is shown: a swap in progress holds it.
            if (sNum_CamSwappers_5C1B66 <= 0 && !HeroDying())
            {
                mCurrentMotion = kStandMotion;
                mBrainTimer = Now() + RecordField(GroxRecord::kPauseTime);
                return 1;
            }
            return 0;

        case 1:
            if (Now() >= mBrainTimer)
            {
                mNextMotion = kRunMotion;
                return 2;
            }
            return 1;

        case 2:
            if (InView())
            {
                return 2;
            }
            mFlags.Set(kDead);
            mHealth = FixedPoint{};
            return 2;

        default:
            mFlags.Set(kDead);
            mHealth = FixedPoint{};
            return mBrainSubState;
    }
}

s16 Grox::Brain_StoppingNextToTallek_20_4BF1E0()
{
    if (mCurrentMotion != kStandMotion)
    {
        return kStoppingReturns;
    }
    if (!FindBeatTarget_4BD070(kBeatSearchUnused, 1))
    {
        WaitOrWalk_4BE870();
        return kStoppingReturns;
    }
    const u8 beat = Math_NextRandom();
    if (beat < kBeatBelow)
    {
        mNextMotion = kBeatMotion;
        SetBrain(&Grox::Brain_BeatingUp_24_4BF2B0);
        return kStoppingReturns;
    }
    const u8 chatter = Math_NextRandom();
    mNextMotion = (chatter & 0x1) ? kChatterMotionA : kChatterMotionB;
    return kStoppingReturns;
}

s16 Grox::Brain_BeatingUp_24_4BF2B0()
{
    if (mCurrentMotion != kStandMotion || mBrainTimer >= Now())
    {
        return kBeatingReturns;
    }
    const u8 beat = Math_NextRandom();
    if (beat < kBeatBelow)
    {
        mNextMotion = kBeatMotion;
        return kBeatingReturns;
    }
    const u8 firstWord = Math_NextRandom();
    if (firstWord < kChatterBelow)
    {
        mNextMotion = kChatterMotionA;
        return kBeatingReturns;
    }
    const u8 secondWord = Math_NextRandom();
    if (secondWord < kChatterBelow)
    {
        mNextMotion = kChatterMotionB;
        return kBeatingReturns;
    }
    WaitOrWalk_4BE870();
    return kBeatingReturns;
}

BaseZaduzGameObject* Grox::FindBeatTarget_4BD070(s16 /*unused*/, s16 gridBlocks)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return nullptr;
    }
    const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
    const FixedPoint reach = block * FP_FromInteger(gridBlocks);
    const bool left = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    // A vertical probe two blocks high at the reach ahead: a worker must stand across all of it.
    const s32 probeX = FP_GetExponent(left ? mPosX - reach : mPosX + reach);
    const s32 probeTop = FP_GetExponent(mPosY - block * FP_FromInteger(2));
    const s32 probeBottom = FP_GetExponent(mPosY);

    // Nothing below changes the list or the guard, so the list's items and size and the guard's
    // plane are read once.
    const DynamicArrayT<BaseGameObject>& living = *gBaseZaduzGameObjects_5C1B7C;
    void* const* const items = living.mItems;
    const s32 count = living.Size();
    const s16 scale = mScale;
    // Workers mostly show the same frame of the same figure.
    BaseAnimatedWithPhysicsGameObject::BoxReachMemo reachMemo;
    for (s32 i = 0; i < count; i++)
    {
        BaseGameObject* pObj = static_cast<BaseGameObject*>(items[i]);
        if (!pObj)
        {
            break;
        }
        // Every test is a pure query, taken in the order that reads least: the type first, since
        // most of the list is no worker (the guard itself is none either); the plane and the box
        // share the object's cache lines (the box of an animation set up from a checked table is
        // inside its frame record), the health and visibility fields lie apart and are read only for
        // a worker in reach; the sideways test goes before the height one, since most workers a
        // guard walks past are not in reach at all.
        if (pObj->Type() != MivoTypes::eTallek_110 || pObj == this || !pObj->mFlags.Get(kIsZaduzObject))
        {
            continue;
        }
        auto* pWorker = static_cast<BaseZaduzGameObject*>(pObj);
        if (pWorker->mScale != scale)
        {
            continue;
        }
        // Most workers stand too far from the probe for any box of their frames to reach it.
        if (pWorker->BoxCannotHold(probeX, probeTop, probeBottom, reachMemo))
        {
            continue;
        }
        PSX_RECT rect{};
        pWorker->BoundingRect(&rect, 1);
        if (rect.x <= probeX && probeX <= rect.w && rect.y <= probeTop && rect.h >= probeBottom &&
            !(pWorker->mLivingFlags & kInvisible) && pWorker->mHealth > FixedPoint{} &&
            !IsInInvisibleZone_425710(pWorker))
        {
            return pWorker;
        }
    }
    return nullptr;
}
