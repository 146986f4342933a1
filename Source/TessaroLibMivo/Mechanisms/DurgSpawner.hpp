#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the dog spawner's path record (kind 68, 32 bytes). The state byte holds the dogs
// already spawned; x1, y1 are the spawn point.
namespace DurgSpawnerRecord {
inline constexpr s32 kScale = 16; // non-zero half, 0 full
inline constexpr s32 kTotal = 18;
inline constexpr s32 kMostAlive = 20;
inline constexpr s32 kFacingLeft = 22; // 1: the dog starts facing left
inline constexpr s32 kInterval = 24;   // frames between spawns
inline constexpr s32 kSwitchId = 26;
inline constexpr s32 kListenToGuards = 28;
inline constexpr s32 kChaseDelay = 30;
inline constexpr s32 kSize = 32;
} // namespace DurgSpawnerRecord

// An invisible object that makes guard dogs while its switch is on: one every interval plus 0 to 7
// frames, never more alive at once than its record allows and no more in all than its total. The
// count lives in its record's state byte, so it carries across camera changes.
class DurgSpawner : public BaseGameObject
{
public:
    static constexpr s32 kSpawnSound = 115;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4C7FF0(Path_TLV* pTlv, s32 tlvInfo);

    void vUpdate() override { vUpdate_4C80D0(); }
    void vScreenChanged() override { vScreenChanged_4C82A0(); }

    void vUpdate_4C80D0();
    void vScreenChanged_4C82A0();

    s32 mSpawnerTlvInfo = 0;
    s16 mDogsSpawned = 0;
    FixedPoint mX;
    FixedPoint mY;
    s32 mNextSpawnFrame = 0;
    s16 mScale = 0;
    s16 mTotal = 0;
    s16 mMostAlive = 0;
    s16 mFacingLeft = 0;
    s16 mInterval = 0;
    u16 mSwitchId = 0;
    s16 mListenToGuards = 0;
    s16 mChaseDelay = 0;
};
