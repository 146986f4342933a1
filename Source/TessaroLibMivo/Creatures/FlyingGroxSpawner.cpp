/*
 * Waits for a switch and then creates one flying guard from the spawner's map record, keeping at
 * most one at a time. When that guard is gone it turns the switch off and waits again. The guard
 * is built with the spawner's own record key, and a save stores that key in place of the object
 * id. After a load, mSpawnedId holds the key until the first update exchanges it for an id.
 */
#include "Creatures/FlyingGroxSpawner.hpp"

#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Events/Events.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

constexpr const char* kRecordName = "Flying guard spawner";

// The object id of the first flying guard in the object list that carries the record key, or -1.
s32 GuardCarrying(s32 tlvInfo)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return -1;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        // A null entry marks the end of the list, so the search stops here.
        if (!obj)
        {
            break;
        }
        if (obj->Type() == MivoTypes::eFlyingGrox_54 && obj->mTlvInfo == tlvInfo)
        {
            return obj->mObjectId;
        }
    }
    return -1;
}

} // namespace

void FlyingGroxSpawner::ctor_433D50(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, FlyingGroxRecord::kSpawnSwitchId);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eFlyingGroxSpawner_55);
    mSpawnerTlvInfo = tlvInfo;
    // -1 means there is no key, and mTlvInfo then keeps what the base constructor gave it.
    if (tlvInfo != -1)
    {
        mTlvInfo = tlvInfo;
    }
    // Copies the head of the record, so no pointer into it has to stay valid; its corner is used
    // to find the record again when a guard is due.
    mRecordHead = *pTlv;
    mSpawnerFlags &= static_cast<u16>(~kRestored);
    mSpawnSwitchId = switchId;
    mHasSpawned = 0;
    mSpawnedId = -1;
}

void FlyingGroxSpawner::dtor_434030()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mSpawnerTlvInfo), -1, 0, 0);
}

void FlyingGroxSpawner::vUpdate_433E10()
{
    // Has to come before the id lookup below, which would take the record key for an object id. If
    // no guard carries the key, mSpawnedId becomes -1 and the guard counts as lost.
    if (mSpawnerFlags & kRestored)
    {
        mSpawnerFlags &= static_cast<u16>(~kRestored);
        if (mSpawnedId != -1)
        {
            mSpawnedId = GuardCarrying(mSpawnedId);
        }
    }

    BaseGameObject* guard = mSpawnedId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mSpawnedId);

    // Leaves before the guard is examined, so a guard that dies in a death reset does not turn the
    // switch off in that update.
    if (Event_Get_422C00(kEventDeathReset) || mFlags.Get(kDead))
    {
        return;
    }

    if (mHasSpawned == 1)
    {
        if (!guard || guard->mFlags.Get(kDead))
        {
            // Without this a switch that is still on would bring the next guard on the following
            // update.
            SwitchStates_Do_Operation_465F00(static_cast<s16>(mSpawnSwitchId), SwitchOp::eSetFalse_1);
            mSpawnedId = -1;
            mHasSpawned = 0;
        }
        return;
    }

    if (!SwitchStates_Get_466020(mSpawnSwitchId))
    {
        return;
    }
    const s16 x = mRecordHead.mTopLeft.x;
    const s16 y = mRecordHead.mTopLeft.y;
    // Searches a box of kSearchSize from the saved corner for the spawner's record. If the path,
    // the record or the memory for a guard is lacking, the spawner marks itself dead and does not
    // try again.
    Path_TLV* record = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB4B0(
                                                x, y, static_cast<s16>(x + kSearchSize), static_cast<s16>(y + kSearchSize),
                                                TlvTypes::FlyingGroxSpawner_92)
                                          : nullptr;
    FlyingGrox* spawned = record ? mivo_new<FlyingGrox>() : nullptr;
    if (!spawned)
    {
        mFlags.Set(kDead);
        return;
    }
    // Passing the spawner's key lets GuardCarrying find this guard after a load.
    spawned->ctor_4342B0(record, mSpawnerTlvInfo);
    mSpawnedId = spawned->mObjectId;
    mHasSpawned = 1;
    SFX_Play_46FA90(static_cast<SoundEffect>(kSpawnSound), 0, FP_FromInteger(1));
}

s32 FlyingGroxSpawner::vGetSaveState_43B730(u8* pBuffer)
{
    const u16 type = static_cast<u16>(MivoTypes::eFlyingGroxSpawner_55);
    // A guard that no longer exists is saved as -1. If mHasSpawned is 1 beside it, the first
    // update after loading treats the guard as lost and clears the switch.
    const BaseGameObject* guard = mSpawnedId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mSpawnedId);
    const s32 guardKey = guard ? guard->mTlvInfo : -1;
    std::memcpy(pBuffer + FlyingGroxSpawnerSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + FlyingGroxSpawnerSave::kTlvInfo, &mSpawnerTlvInfo, sizeof(mSpawnerTlvInfo));
    std::memcpy(pBuffer + FlyingGroxSpawnerSave::kHasSpawned, &mHasSpawned, sizeof(mHasSpawned));
    std::memcpy(pBuffer + FlyingGroxSpawnerSave::kGuardKey, &guardKey, sizeof(guardKey));
    return kSaveStateSize;
}

s32 FlyingGroxSpawner::CreateFromSaveState_43B690(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 16");
    }
    // The three reads run on from here without another seek, so the spawn state and the guard key
    // must directly follow the record key.
    in.Seek(FlyingGroxSpawnerSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const s32 hasSpawned = in.S32();
    const s32 guardKey = in.S32();

    Path_TLV* tlv =
        Quicksave_RecordFromReference(tlvInfo, TlvTypes::FlyingGroxSpawner_92, kRecordName, "record (offset 4)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    auto* spawner = mivo_new<FlyingGroxSpawner>();
    if (!spawner)
    {
        return kSaveStateSize;
    }
    // The constructor resets the spawn state, the flag and the id, so the saved values can only be
    // set after it.
    spawner->ctor_433D50(tlv, static_cast<s32>(tlvInfo));
    spawner->mHasSpawned = hasSpawned;
    spawner->mSpawnerFlags |= kRestored;
    spawner->mSpawnedId = guardKey;
    return kSaveStateSize;
}
