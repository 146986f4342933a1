/*
 * Turns a switch coming on into one guard built from the spawner's own path record, and follows
 * that guard until it is lost. The update moves from eWaiting_0 to eGuardOut_1 when a guard is
 * built, and a repeating spawner returns to eWaiting_0 afterwards. During play mGuardId is an
 * object id; the save code writes the guard's mTlvInfo in its place, and the first update after a
 * load turns that back into an object id by a search of the object list. The destructor reports
 * the record as consumed or not, going by kRecordNeeded.
 */
#include "Mechanisms/GroxSpawner.hpp"

#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

// A record reference of this value is no reference: the object keeps its own id as its identity.
constexpr s32 kNoRecordReference = 0xFFFF;

// The object id of the first guard in the object list that carries the persistent id, or -1: a
// persistent id is never taken for an object id.
s32 GuardCarrying(s32 persistentId)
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
            // A null entry ends the search; entries after it are not looked at.
            break;
        }
        // The id alone would not be enough: other objects use mTlvInfo too, this spawner among
        // them, so the type test keeps the match to guards.
        if (obj->Type() == MivoTypes::eGrox_125 && obj->mTlvInfo == persistentId)
        {
            return obj->mObjectId;
        }
    }
    return -1;
}

} // namespace

void GroxSpawner::ctor_409740(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, GroxSpawnerRecord::kSwitchId);
    const s16 repeats = ReadRecordField<s16>(pTlv, GroxSpawnerRecord::kRepeats);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eGroxSpawner_2);
    if (tlvInfo != kNoRecordReference)
    {
        mTlvInfo = tlvInfo;
    }
    // Stored even when it is kNoRecordReference, unlike mTlvInfo: the destructor, the guard's
    // construction and the save record all take the reference from here.
    mSpawnerTlvInfo = tlvInfo;
    mTlvHeader = *pTlv;
    mSpawnerFlags = kRecordNeeded;
    mSwitchId = switchId;
    if (repeats == 1)
    {
        mSpawnerFlags |= kRepeating;
    }
    mState = eWaiting_0;
    mGuardId = -1;
    mRestored = 0;
}

void GroxSpawner::dtor_409A70()
{
    // A repeating spawner (flags 0x3) never loses the bit and passes 0. A one-shot starts with
    // 0x1, passes 0 if it goes before its switch came on, and passes 1 once the update has cleared
    // the bit.
    const s8 consumed = (mSpawnerFlags & kRecordNeeded) ? 0 : 1;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mSpawnerTlvInfo), -1, 0, consumed);
}

void GroxSpawner::vUpdate_409830()
{
    if (mRestored)
    {
        // Cleared before the exchange so that it happens once: at a later update mGuardId is an
        // object id, and searching for it as a persistent id would lose the guard. If no guard
        // carries the id, mGuardId becomes -1 and a spawner in eGuardOut_1 treats its guard as
        // lost.
        mRestored = 0;
        if (mGuardId != -1)
        {
            mGuardId = GuardCarrying(mGuardId);
        }
    }

    // Looked up afresh at each update, so no pointer to a destroyed guard is kept between updates.
    // An object of another class gives null as well.
    auto* guard = dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(mGuardId));
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (mState == eWaiting_0)
    {
        if (!SwitchStates_Get_466020(mSwitchId))
        {
            return;
        }
        const s16 x = mTlvHeader.mTopLeft.x;
        const s16 y = mTlvHeader.mTopLeft.y;
        Path_TLV* record =
            sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::GroxSpawner_37) : nullptr;
        // Without a record, or without memory for the guard, the state stays eWaiting_0, so a
        // repeating spawner tries again at the next update while its switch is on.
        if (record)
        {
            if (Grox* spawned = mivo_new<Grox>())
            {
                spawned->ctor_4B1370(record, mSpawnerTlvInfo);
                mGuardId = spawned->mObjectId;
                mState = eGuardOut_1;
                SFX_Play_46FA90(static_cast<SoundEffect>(kSpawnSound), 0, FP_FromInteger(1));
            }
        }
        // A one-shot spawner goes for good even when its record was not found.
        if (!(mSpawnerFlags & kRepeating))
        {
            mFlags.Set(kDead);
            mSpawnerFlags &= static_cast<u16>(~kRecordNeeded);
        }
    }
    else if (mState == eGuardOut_1)
    {
        // All three must hold for the guard to count as alive. One whose health has reached zero
        // is lost already, even while its object still exists.
        if (guard && !guard->mFlags.Get(kDead) && FP_Greater(guard->mHealth, FixedPoint{}))
        {
            return;
        }
        // The guard comes back only when something turns the switch on again.
        SwitchStates_Set_465FF0(mSwitchId, 0);
        mState = eWaiting_0;
    }
}

void GroxSpawner::vScreenChanged_409A30()
{
    // A spawner with its guard out follows the guard through the path.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath ||
        mState == eWaiting_0)
    {
        // A spawner dropped here before its switch came on still has kRecordNeeded, so the
        // destructor reports its record as not consumed.
        mFlags.Set(kDead);
    }
}

s32 GroxSpawner::vGetSaveState_409BB0(u8* pBuffer)
{
    const u16 type = static_cast<u16>(MivoTypes::eGroxSpawner_2);
    const BaseGameObject* guard = sObjectIds_5C1B70.Find_449CF0(mGuardId);
    // The object is looked up to get its persistent id; a guard that no longer exists is saved as
    // -1.
    const s32 savedGuard = guard ? guard->mTlvInfo : -1;
    std::memcpy(pBuffer + GroxSpawnerSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + GroxSpawnerSave::kTlvInfo, &mSpawnerTlvInfo, sizeof(mSpawnerTlvInfo));
    std::memcpy(pBuffer + GroxSpawnerSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + GroxSpawnerSave::kGuard, &savedGuard, sizeof(savedGuard));
    return kSaveStateSize;
}

s32 GroxSpawner::CreateFromSaveState_409B10(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Guard spawner", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 16");
    }
    // Steps over the type. The reference at 4 and the state at 8 are then read back to back, which
    // leaves the reader at 10, and the next seek skips the two unwritten bytes.
    in.Seek(GroxSpawnerSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const s16 state = in.S16();
    in.Seek(GroxSpawnerSave::kGuard);
    const s32 savedGuard = in.S32();
    if (state < eWaiting_0 || state > eGuardOut_1)
    {
        Quicksave_RecordFault("Guard spawner", "state", GroxSpawnerSave::kState, std::to_string(state), "not 0 or 1");
    }

    Path_TLV* tlv =
        Quicksave_RecordFromReference(tlvInfo, TlvTypes::GroxSpawner_37, "Guard spawner", "record (offset 4)");
    if (!tlv)
    {
        // The full record size is returned even when no spawner is built, so the result does not
        // depend on success.
        return kSaveStateSize;
    }
    auto* spawner = mivo_new<GroxSpawner>();
    if (!spawner)
    {
        return kSaveStateSize;
    }
    spawner->ctor_409740(tlv, static_cast<s32>(tlvInfo));
    // These must follow the constructor, which sets eWaiting_0, -1 and 0 in the same three fields.
    spawner->mState = state;
    spawner->mGuardId = savedGuard;
    spawner->mRestored = 1;
    return kSaveStateSize;
}
