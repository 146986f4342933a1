/*
 * Turns a switch into commands for a LiftPoint. vUpdate_40CE20 finds the lift again each frame by
 * object id and type, then Step gives it a speed and watches its floor queries to know when it has
 * left one floor and reached the next. The lift's own update does the moving and settling; the
 * mover holds no position. A normal round trip goes through states 0, 1, 2, 5, 3, 4 and back to 0,
 * with mSpeed negated at the start and at the end of the way back.
 */
#include "Mechanisms/LiftMover.hpp"

#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/QuicksaveLoadTable.hpp"

#include <cstring>
#include <string>

namespace {

constexpr s32 kSpeed = 4;
constexpr s16 kDirectionUp = 1;

} // namespace

void LiftMover::ctor_40CCD0(Path_TLV* pTlv, s32 tlvInfo)
{
    // Every field is read before anything is built: a record too short for one is fatal.
    const u16 switchId = ReadRecordField<u16>(pTlv, LiftMoverRecord::kSwitchId);
    const s16 targetLiftId = ReadRecordField<s16>(pTlv, LiftMoverRecord::kTargetLiftId);
    const s16 direction = ReadRecordField<s16>(pTlv, LiftMoverRecord::kDirection);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mRecordTlvInfo = tlvInfo;
    mLiftObjectId = -1;
    SetType(MivoTypes::eLiftMover_9);
    mSwitchId = switchId;
    mTargetLiftId = targetLiftId;
    // Screen y grows downwards, so direction 1 gives -4 and other values +4.
    mSpeed = FP_FromInteger(direction == kDirectionUp ? -kSpeed : kSpeed);
    mState = eWaiting_0;
    mSearchLiftOnFirstUpdate = 0;
}

void LiftMover::dtor_40CDA0()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecordTlvInfo), -1, 0, 0);
}

// The type is checked before the cast, since the lift id is a field of LiftPoint. The object id is
// stored on a match, so later updates can use the table lookup instead of this walk.
LiftPoint* LiftMover::GetLiftPoint_40D0F0()
{
    for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* obj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eLiftPoint_78)
        {
            continue;
        }
        auto* lift = static_cast<LiftPoint*>(obj);
        if (lift->mLiftPointId == mTargetLiftId)
        {
            mLiftObjectId = lift->mObjectId;
            return lift;
        }
    }
    return nullptr;
}

void LiftMover::vUpdate_40CE20()
{
    auto* pLift = static_cast<LiftPoint*>(sObjectIds_5C1B70.Find(mLiftObjectId, MivoTypes::eLiftPoint_78));

    bool act = true;
    if (mSearchLiftOnFirstUpdate)
    {
        // Repeated in each update until the lift turns up. Meanwhile Step is skipped, as a
        // restored travelling state has no lift to work on.
        pLift = GetLiftPoint_40D0F0();
        if (pLift)
        {
            mSearchLiftOnFirstUpdate = 0;
        }
        else
        {
            act = false;
        }
    }

    // Tested before Step so that a lift about to be destroyed gets no more orders; the mover goes
    // with it.
    if (act && pLift && pLift->mFlags.Get(kDead))
    {
        mFlags.Set(kDead);
        mLiftObjectId = -1;
        return;
    }

    if (act)
    {
        Step(pLift);
    }

    // Checked on every path through the update, also while no lift is at hand.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void LiftMover::Step(LiftPoint* pLift)
{
    const FixedPoint stop = FP_FromInteger(0);
    switch (mState)
    {
        case eWaiting_0:
            if (SwitchStates_Get_466020(mSwitchId))
            {
                // No lift is known before the first trip, so it is looked up here. Without one the
                // state stays, and the search repeats while the switch is on.
                if (!pLift)
                {
                    pLift = GetLiftPoint_40D0F0();
                }
                if (pLift)
                {
                    mLiftObjectId = pLift->mObjectId;
                    mState = eStarting_1;
                }
            }
            break;

        case eStarting_1:
            if (!pLift)
            {
                break;
            }
            // The speed is repeated each update until the lift is off its floor; going on at once
            // could make the next state take the starting floor for the destination.
            if (pLift->vOnAnyFloor_461920())
            {
                pLift->vMove_4626A0(stop, mSpeed, 0);
                if ((FP_Greater(mSpeed, stop) && pLift->vOnBottomFloor_4618F0()) ||
                    (FP_Less(mSpeed, stop) && pLift->vOnTopFloor_461890()))
                {
                    // It cannot go further that way: hold where it is.
                    mState = eTravellingOut_2;
                }
            }
            else
            {
                mState = eTravellingOut_2;
                // Asks the lift to stop at the next middle floor; the request stays set in the
                // lift until one uses it.
                pLift->vKeepOnMiddleFloor_461870();
            }
            break;

        case eTravellingOut_2:
            if (!pLift)
            {
                break;
            }
            if (pLift->vOnAFloorLiftMoverCanUse_461960())
            {
                // Zero speed leaves the lift's moving flag alone, so it can still settle onto the
                // floor.
                pLift->vMove_4626A0(stop, stop, 0);
                mState = eHolding_5;
            }
            else
            {
                pLift->vMove_4626A0(stop, mSpeed, 0);
            }
            break;

        case eHolding_5:
            if (SwitchStates_Get_466020(mSwitchId) == 0)
            {
                // For an upward mover -4 becomes +4 for the way back, and the second negation at
                // its end restores -4 for the next trip.
                mSpeed = FP_Negate(mSpeed);
                mState = eStartingBack_3;
            }
            break;

        case eStartingBack_3:
            if (!pLift)
            {
                break;
            }
            if (pLift->vOnAFloorLiftMoverCanUse_461960())
            {
                pLift->vMove_4626A0(stop, mSpeed, 0);
                if ((FP_Less(mSpeed, stop) && pLift->vOnTopFloor_461890()) ||
                    (FP_Greater(mSpeed, stop) && pLift->vOnBottomFloor_4618F0()))
                {
                    mState = eTravellingOut_2;
                }
            }
            else
            {
                mState = eTravellingBack_4;
                pLift->vKeepOnMiddleFloor_461870();
            }
            break;

        case eTravellingBack_4:
            if (!pLift)
            {
                break;
            }
            if (pLift->vOnAFloorLiftMoverCanUse_461960())
            {
                pLift->vMove_4626A0(stop, stop, 0);
                mState = eWaiting_0;
                mSpeed = FP_Negate(mSpeed);
            }
            else
            {
                pLift->vMove_4626A0(stop, mSpeed, 0);
            }
            break;

        default:
            break;
    }
}

s32 LiftMover::vGetSaveState_40D240(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eLiftMover_9);
    std::memcpy(pBuffer + LiftMoverSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + LiftMoverSave::kTlvInfo, &mRecordTlvInfo, sizeof(mRecordTlvInfo));
    std::memcpy(pBuffer + LiftMoverSave::kState, &mState, sizeof(mState));
    return kSaveStateSize;
}

s32 LiftMover::CreateFromSaveState_40D180(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Lift mover", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 12");
    }
    in.Seek(LiftMoverSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const s16 state = in.S16();
    if (state < eWaiting_0 || state > eHolding_5)
    {
        Quicksave_RecordFault("Lift mover", "state", LiftMoverSave::kState, std::to_string(state), "not 0 to 5");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::LiftMover_39, "Lift mover", "record (offset 4)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    auto* mover = mivo_new<LiftMover>();
    if (!mover)
    {
        return kSaveStateSize;
    }
    // The constructor resets state and search flag, so both are set after it. Object ids are not
    // saved, hence the search for every state but waiting, which looks for its lift itself.
    mover->ctor_40CCD0(tlv, static_cast<s32>(tlvInfo));
    if (state != eWaiting_0)
    {
        mover->mSearchLiftOnFirstUpdate = 1;
    }
    mover->mState = state;
    return kSaveStateSize;
}
