#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the wheel syncer's path record (kind 65, 32 bytes).
namespace WheelSyncerRecord {
inline constexpr s32 kInput1 = 16;
inline constexpr s32 kInput2 = 18;
inline constexpr s32 kOutput = 20;
inline constexpr s32 kMode = 22;
inline constexpr s32 kInput3 = 24;
inline constexpr s32 kInput4 = 26;
inline constexpr s32 kInput5 = 28;
inline constexpr s32 kInput6 = 30;
inline constexpr s32 kSize = 32;
} // namespace WheelSyncerRecord

// Writes a logic function of its input switches to its output switch every frame, overruling
// whatever else set the output since.
class WheelSyncer : public BaseGameObject
{
public:
    enum Modes : s16
    {
        // All six on. Slots a record does not need name switch 1.
        eAllOn_0 = 0,
        eFirstAndNotSecond_1 = 1,
        eFirstOrSecond_2 = 2,
        eFirstOrNotSecond_3 = 3,
        // Any other mode copies the value of input 5.
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_466090(Path_TLV* pTlv, s32 tlvInfo);
    ~WheelSyncer() override { dtor_466150(); }
    void dtor_466150();

    void vUpdate() override { vUpdate_4661D0(); }
    void vScreenChanged() override { vScreenChanged_466310(); }
    void vUpdate_4661D0();
    // Dead when the level or path changes, as any object.
    void vScreenChanged_466310();

    u16 mInputSwitchId1 = 0;
    u16 mInputSwitchId2 = 0;
    u16 mOutputSwitchId = 0;
    u16 mInputSwitchId3 = 0;
    u16 mInputSwitchId4 = 0;
    u16 mInputSwitchId5 = 0;
    u16 mInputSwitchId6 = 0;
    s16 mMode = eAllOn_0;
};
