#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/Path.hpp"

#include <cstddef>

// Offsets of the save record (16 bytes); bytes 2 and 3 are not written.
namespace FlyingGroxSpawnerSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kHasSpawned = 8;
inline constexpr s32 kGuardKey = 12; // the living guard's record key, -1 none
} // namespace FlyingGroxSpawnerSave

// An invisible object that sends in one flying guard, built from its own record (laid out as the
// guard's), when its switch goes on; once that guard is gone it turns the switch back off, so that
// the next switching on brings a new guard.
class FlyingGroxSpawner : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;
    static constexpr s32 kSpawnSound = 113;
    // Around the record's top-left corner, where the record is looked for again.
    static constexpr s16 kSearchSize = 25;

    enum SpawnerFlags : u16
    {
        // Restored from a save: spawnedId still holds a record key until the first update.
        kRestored = 0x2,
    };

    // The record's switch is read first: a record too short for it is fatal.
    void ctor_433D50(Path_TLV* pTlv, s32 tlvInfo);
    ~FlyingGroxSpawner() override { dtor_434030(); }
    void dtor_434030();

    // A spawner rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 16. Nothing is built when its record is not in the current path; a short record or
    // a reference to a record of another kind is fatal.
    static s32 CreateFromSaveState_43B690(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_433E10(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_43B730(pBuffer); }

    void vUpdate_433E10();
    // Writes the record; the bytes it does not write keep what the buffer held.
    s32 vGetSaveState_43B730(u8* pBuffer);

    s32 mSpawnerTlvInfo = -1;
    s32 mSpawnedId = -1;
    u16 mSpawnSwitchId = 0;
    Path_TLV mRecordHead = {};
    s32 mHasSpawned = 0;
    u16 mSpawnerFlags = 0;
};
