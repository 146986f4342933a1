#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/Path.hpp"

#include <cstddef>

// Offsets of the spawner's record (kind 102, 48 bytes): the territorial beast's fields, from which
// the beast is built, then its own two.
namespace VornSpawnerRecord {
inline constexpr s32 kSwitchId = 44;
inline constexpr s32 kSpawnDirection = 46;
inline constexpr s32 kLength = 48;
} // namespace VornSpawnerRecord

// Brings one territorial beast in when its switch is turned on, watches it, and turns the switch off
// again once that beast is gone, so that the switch can call the next one.
class VornSpawner : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;
    static constexpr s32 kSpawnSound = 111;

    enum State : s32
    {
        eWaiting_0 = 0,
        eVornOut_1 = 1,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4AB450(Path_TLV* pTlv, s32 tlvInfo);
    ~VornSpawner() override { dtor_4AB720(); }
    void dtor_4AB720();

    void vUpdate() override { vUpdate_4AB510(); }
    void vUpdate_4AB510();
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4ABF50(pBuffer); }
    // Writes the VornSpawner_State record (the bytes it leaves out keep what the buffer held): 16.
    s32 vGetSaveState_4ABF50(u8* pBuffer);

    // A spawner rebuilt from its save record (bytesLeft: what remains of the save image from it):
    // 16. A short record or a state other than 0 or 1 is fatal before anything is built; one whose
    // path record is not in the loaded path builds nothing.
    static s32 CreateFromSaveState_4ABEB0(const u8* pBuffer, std::size_t bytesLeft);

    // The record id of its path record; the base's stable id is kept apart.
    u32 mSpawnerTlvInfo = 0;
    u16 mSwitchId = 0;
    u16 mSpawnDirection = 0;
    Path_TLV mTlvHeader{};
    s32 mState = eWaiting_0;
    // The beast it made, -1 none; after a load its stable id until the first update.
    s32 mSpawnedVornId = -1;
    s16 mFindSpawnedVorn = 0;
};

// The spawner's save record, little-endian as the save image holds it.
struct VornSpawner_State
{
    u16 mType;
    u16 mSkip2;
    s32 mTlvInfo;
    s32 mState;
    s32 mSpawnedVornStableId;
};
static_assert(sizeof(VornSpawner_State) == VornSpawner::kSaveStateSize);
