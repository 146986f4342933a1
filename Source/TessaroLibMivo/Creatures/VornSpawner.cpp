/*
 * Answers a switch with a beast: while waiting, each update polls the switch, and once it is on a
 * Vorn is built from the path record at the spawner's own corner and its object id remembered.
 * When that id no longer finds a live beast, the switch is set false and the spawner waits again.
 * A save stores the beast's stable id instead of its object id, and the first update after a load
 * turns it back. Loading runs the constructor first and then overwrites the state it set.
 */
#include "Creatures/VornSpawner.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

constexpr const char* kRecordName = "VornSpawner";

// The object id of the first beast in the object list (up to its first empty entry) with the stable
// id, or -1 when none carries it.
s32 VornWithStableId(s32 stableId)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return -1;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The id alone does not tell what kind of object carries it, so the type is matched too.
        if (obj->Type() == MivoTypes::eVorn_112 && obj->mTlvInfo == stableId)
        {
            return obj->mObjectId;
        }
    }
    return -1;
}

} // namespace

void VornSpawner::ctor_4AB450(Path_TLV* pTlv, s32 tlvInfo)
{
    // The beast's fields too: the record must hold everything a beast built from it reads.
    const u16 switchId = ReadRecordField<u16>(pTlv, VornSpawnerRecord::kSwitchId);
    const u16 spawnDirection = ReadRecordField<u16>(pTlv, VornSpawnerRecord::kSpawnDirection);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eVornSpawner_113);
    mSpawnerTlvInfo = static_cast<u32>(tlvInfo);
    mSwitchId = switchId;
    mSpawnDirection = spawnDirection;
    // The header is copied rather than the pointer kept; its top left corner is what the update
    // later uses to find the record again.
    std::memcpy(&mTlvHeader, pTlv, sizeof(mTlvHeader));
    mState = eWaiting_0;
    mSpawnedVornId = -1;
    mFindSpawnedVorn = 0;
}

void VornSpawner::dtor_4AB720()
{
    Path::TLV_Reset_4DB8E0(mSpawnerTlvInfo, -1, 0, 0);
}

void VornSpawner::vUpdate_4AB510()
{
    if (mFindSpawnedVorn)
    {
        // Cleared first, so that from the next update on mSpawnedVornId is read as an object id
        // and never translated twice.
        mFindSpawnedVorn = 0;
        // A stable id no beast carries any more is no beast: read as an object id it could name
        // something else and keep the switch from ever calling again.
        if (mSpawnedVornId != -1)
        {
            mSpawnedVornId = VornWithStableId(mSpawnedVornId);
        }
    }

    BaseGameObject* vorn = sObjectIds_5C1B70.Find_449CF0(mSpawnedVornId);
    // A death reset leaves the switch and the state alone, even if the beast has already gone.
    if (Event_Get_422C00(kEventDeathReset) || mFlags.Get(kDead))
    {
        return;
    }

    if (mState == eVornOut_1)
    {
        if (!vorn || vorn->mFlags.Get(kDead))
        {
            // The check below runs in this same update, so a switch left on would bring in the
            // next beast at once.
            SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId), SwitchOp::eSetFalse_1);
            mSpawnedVornId = -1;
            mState = eWaiting_0;
        }
    }

    if (mState != eWaiting_0 || !SwitchStates_Get_466020(mSwitchId))
    {
        return;
    }
    Path_TLV* record =
        sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB4B0(mTlvHeader.mTopLeft.x, mTlvHeader.mTopLeft.y,
                                                                    mTlvHeader.mTopLeft.x, mTlvHeader.mTopLeft.y,
                                                                    TlvTypes::VornSpawner_102)
                           : nullptr;
    if (!record)
    {
        // Without its record there is nothing to build a beast from, so the spawner goes too.
        mFlags.Set(kDead);
        return;
    }
    auto* spawned = mivo_new<Vorn>();
    if (!spawned)
    {
        // The state is still waiting and the switch still on, so the next update tries again.
        return;
    }
    // The beast carries the spawner's record id as its own, which is what VornWithStableId looks
    // for after a load.
    spawned->ctor_4A3C40(record, static_cast<s32>(mSpawnerTlvInfo), static_cast<VornSpawnDirection>(mSpawnDirection));
    SFX_Play_46FA90(static_cast<SoundEffect>(kSpawnSound), 0, FP_FromInteger(1));
    mState = eVornOut_1;
    mSpawnedVornId = spawned->mObjectId;
}

s32 VornSpawner::vGetSaveState_4ABF50(u8* pBuffer)
{
    VornSpawner_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    s.mType = static_cast<u16>(MivoTypes::eVornSpawner_113);
    s.mTlvInfo = static_cast<s32>(mSpawnerTlvInfo);
    s.mState = mState;
    // A beast that is already gone is saved as -1; if the state is still 1, the first update after
    // the load finds none and turns the switch off.
    s.mSpawnedVornStableId = -1;
    if (mSpawnedVornId != -1)
    {
        if (BaseGameObject* vorn = sObjectIds_5C1B70.Find_449CF0(mSpawnedVornId))
        {
            s.mSpawnedVornStableId = vorn->mTlvInfo;
        }
    }
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

s32 VornSpawner::CreateFromSaveState_4ABEB0(const u8* pBuffer, std::size_t bytesLeft)
{
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 16");
    }
    VornSpawner_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    // The update acts on these two states only; with another value the spawner would neither watch
    // nor call.
    if (s.mState != eWaiting_0 && s.mState != eVornOut_1)
    {
        Quicksave_RecordFault(kRecordName, "state", offsetof(VornSpawner_State, mState), std::to_string(s.mState),
                              "not 0 (waiting) or 1 (a beast is out)");
    }
    const u32 key = static_cast<u32>(s.mTlvInfo);
    Path_TLV* tlv = Quicksave_RecordFromReference(key, TlvTypes::VornSpawner_102, kRecordName, "record (offset 4)");
    if (!tlv)
    {
        LOG_WARNING("VornSpawner save record: no record " << key << " in the loaded path; the spawner is left out");
        return kSaveStateSize;
    }
    auto* spawner = mivo_new<VornSpawner>();
    if (!spawner)
    {
        return kSaveStateSize;
    }
    // The constructor resets the state and the beast's id, so the saved values must be put in
    // after it.
    spawner->ctor_4AB450(tlv, s.mTlvInfo);
    spawner->mState = s.mState;
    spawner->mSpawnedVornId = s.mSpawnedVornStableId;
    spawner->mFindSpawnedVorn = 1;
    return kSaveStateSize;
}
