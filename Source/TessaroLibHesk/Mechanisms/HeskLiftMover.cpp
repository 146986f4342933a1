/*
 * Drives a lift from a switch through a state machine stepped once per update. Switching on leads
 * from waiting through starting and running to arrived; switching off leads through starting back
 * and running back to waiting. The motor moves nothing itself: it hands the lift a speed through
 * Move_435740, asks for a halt with kStopAtNextMiddle and reads the lift's stop flags to learn
 * when to change state. Negative speeds go up.
 */
#include "Mechanisms/HeskLiftMover.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Core/HeskTypes.hpp"
#include "Map/HeskCheckedRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"

namespace Hesk {

namespace {

constexpr FixedPoint kUpSpeed = FP_FromInteger(-4);
constexpr FixedPoint kDownSpeed = FP_FromInteger(4);

} // namespace

Path_LiftMover* LiftMoverRecord(Path_TLV* tlv)
{
    return CheckedRecord<Path_LiftMover>(tlv, "Path_LiftMover");
}

LiftMover* LiftMover::ctor_4054E0(Path_LiftMover* tlv, s32 tlvInfo)
{
    ctor_487E10(1);
    mTypeId = Types::eLiftMover_7;
    mTlvInfo = tlvInfo;
    mLift = nullptr;
    mSwitchId = tlv->mSwitchId;
    mTargetLiftId = tlv->mTargetLiftId;
    mSpeed = tlv->mMoveDirection == kDirectionUp ? kUpSpeed : kDownSpeed;
    mState = kWaiting;
    return this;
}

void LiftMover::dtor_405550()
{
    // The destructor calls this too, so the flag keeps the record from being given back twice.
    if (mRecordGivenBack)
    {
        return;
    }
    mRecordGivenBack = true;
    if (mLift)
    {
        --mLift->mRefCount;
        mLift = nullptr;
    }
    gMap_507BA8.TLV_Reset_446870(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

LiftPoint* LiftMover::FindLift()
{
    DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_4FC8A0;
    for (s32 i = 0; living && i < living->Size(); ++i)
    {
        BaseGameObject* obj = living->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->mTypeId == Types::eLiftPoint_51 && static_cast<LiftPoint*>(obj)->mLiftId == mTargetLiftId)
        {
            return static_cast<LiftPoint*>(obj);
        }
    }
    return nullptr;
}

void LiftMover::LoadEveryLift()
{
    for (s16 row = 0; row < static_cast<s16>(gMap_507BA8.mMaxCamsY); ++row)
    {
        for (s16 column = 0; column < static_cast<s16>(gMap_507BA8.mMaxCamsX); ++column)
        {
            gMap_507BA8.Loader_446590(column, row, LoadMode::Construct_0, TlvTypes::LiftPoint_8);
        }
    }
}

// While the lift still reports a floor, the speed is sent again and the state stays, so this runs
// each update until the lift has left. Only then is the halt asked for: set earlier, SearchStops
// would use the flag up at the middle stop being left. A lift at the bottom with speed 4 can go no
// further and passes straight to kRunning, which then finds it stopped.
void LiftMover::Start(State next)
{
    if (mLift->IsStoppedAtAnyFloor())
    {
        mLift->Move_435740({}, mSpeed, 0);
        if ((mSpeed > FixedPoint{} && mLift->IsStoppedAtBottom()) ||
            (mSpeed < FixedPoint{} && mLift->IsStoppedAtTop()))
        {
            // Already at the end in this direction.
            mState = kRunning;
        }
        return;
    }
    mLift->mStopFlags |= LiftPoint::kStopAtNextMiddle;
    mState = next;
}

void LiftMover::VUpdate_4055C0()
{
    // Comes before the states, as they use mLift without a test. Clearing the pointer keeps
    // dtor_405550 from lowering the count again.
    if (mLift && mLift->IsDead())
    {
        --mLift->mRefCount;
        mLift = nullptr;
        SetDead();
        return;
    }

    switch (mState)
    {
        case kWaiting:
            if (SwitchStates_Get(static_cast<u16>(mSwitchId)))
            {
                if (!mLift)
                {
                    mLift = FindLift();
                    if (!mLift)
                    {
                        LoadEveryLift();
                        mLift = FindLift();
                    }
                    if (!mLift)
                    {
                        // The state stays kWaiting, so search and load are tried again on the next
                        // update while the switch is on.
                        break;
                    }
                    ++mLift->mRefCount;
                }
                mState = kStarting;
            }
            break;

        case kStarting:
            Start(kRunning);
            break;

        case kRunning:
            if (mLift->IsStoppedAtLiftMoverFloor())
            {
                mLift->Move_435740({}, {}, 0);
                mState = kArrived;
            }
            else
            {
                mLift->Move_435740({}, mSpeed, 0);
            }
            break;

        case kArrived:
            if (SwitchStates_Get(static_cast<u16>(mSwitchId)) == 0)
            {
                mState = kStartingBack;
                mSpeed = -mSpeed;
            }
            break;

        case kStartingBack:
            if (mLift->IsStoppedAtLiftMoverFloor())
            {
                mLift->Move_435740({}, mSpeed, 0);
                if ((mSpeed > FixedPoint{} && mLift->IsStoppedAtBottom()) ||
                    (mSpeed < FixedPoint{} && mLift->IsStoppedAtTop()))
                {
                    mState = kRunning;
                }
            }
            else
            {
                mLift->mStopFlags |= LiftPoint::kStopAtNextMiddle;
                mState = kRunningBack;
            }
            break;

        case kRunningBack:
            if (mLift->IsStoppedAtLiftMoverFloor())
            {
                mLift->Move_435740({}, {}, 0);
                mState = kWaiting;
                // Turned round once more, so the next switch-on starts in the first direction: -4
                // became 4 at kArrived and is -4 again here.
                mSpeed = -mSpeed;
            }
            else
            {
                mLift->Move_435740({}, mSpeed, 0);
            }
            break;

        default:
            break;
    }

    if (Event_Get_417250(kEventDeathReset))
    {
        SetDead();
    }
}

} // namespace Hesk
