#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/Path.hpp"

#include <cstddef>

// The two fields the guard spawner reads of its path record (kind 37), which is laid out as an
// armed guard's record: the guard is built from the same record.
namespace GroxSpawnerRecord {
inline constexpr s32 kSwitchId = 76;
inline constexpr s32 kRepeats = 78; // 1 repeating, anything else one-shot
} // namespace GroxSpawnerRecord

// Offsets of the save record (16 bytes); bytes 2, 3, 10 and 11 are not written.
namespace GroxSpawnerSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kState = 8;
inline constexpr s32 kGuard = 12; // the guard's persistent id, -1 none
} // namespace GroxSpawnerSave

// An invisible object that builds one armed guard from its own record when its switch turns on. A
// one-shot spawner then goes for good; a repeating one waits for its guard to die, turns its switch
// back off and can spawn again.
class GroxSpawner : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;
    static constexpr s32 kSpawnSound = 114;

    enum States : s16
    {
        eWaiting_0 = 0,
        eGuardOut_1 = 1,
    };

    enum SpawnerFlags : u16
    {
        // Clear once a one-shot spawner has fired: its record is then consumed for good.
        kRecordNeeded = 0x1,
        kRepeating = 0x2,
    };

    // Both fields are read first: a record too short for them is fatal.
    void ctor_409740(Path_TLV* pTlv, s32 tlvInfo);
    ~GroxSpawner() override { dtor_409A70(); }
    void dtor_409A70();

    // A spawner rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 16. A short record, a state outside 0..1 or a reference to a record of another kind is
    // fatal.
    static s32 CreateFromSaveState_409B10(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_409830(); }
    void vScreenChanged() override { vScreenChanged_409A30(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_409BB0(pBuffer); }

    void vUpdate_409830();
    void vScreenChanged_409A30();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_409BB0(u8* pBuffer);

    s32 mSpawnerTlvInfo = 0;
    u16 mSwitchId = 0;
    u16 mSpawnerFlags = 0;
    // Its x1, y1 find the record again when the switch turns on.
    Path_TLV mTlvHeader = {};
    s16 mState = eWaiting_0;
    // An object id; right after a load, until the first update, the guard's persistent id.
    s32 mGuardId = -1;
    s16 mRestored = 0;
};
