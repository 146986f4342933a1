/*
 * Combines up to six switches into one, once per update. The constructor copies the switch ids and
 * the mode out of the path record, and vUpdate works from those copies alone, so nothing is
 * remembered between frames but the settings. A death reset marks the object dead, and the
 * destructor resets its path record.
 */
#include "Mechanisms/WheelSyncer.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

void WheelSyncer::ctor_466090(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 input1 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput1);
    const u16 input2 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput2);
    const u16 output = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kOutput);
    const s16 mode = ReadRecordField<s16>(pTlv, WheelSyncerRecord::kMode);
    const u16 input3 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput3);
    const u16 input4 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput4);
    const u16 input5 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput5);
    const u16 input6 = ReadRecordField<u16>(pTlv, WheelSyncerRecord::kInput6);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mInputSwitchId1 = input1;
    mInputSwitchId2 = input2;
    mOutputSwitchId = output;
    mInputSwitchId3 = input3;
    mInputSwitchId4 = input4;
    mInputSwitchId5 = input5;
    mInputSwitchId6 = input6;
    mMode = mode;
    mTlvInfo = tlvInfo;
}

void WheelSyncer::dtor_466150()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void WheelSyncer::vScreenChanged_466310()
{
    ScreenChanged_4DC0A0();
}

void WheelSyncer::vUpdate_4661D0()
{
    const bool on1 = SwitchStates_Get_466020(mInputSwitchId1) != 0;
    const bool on2 = SwitchStates_Get_466020(mInputSwitchId2) != 0;
    const bool on3 = SwitchStates_Get_466020(mInputSwitchId3) != 0;
    const bool on4 = SwitchStates_Get_466020(mInputSwitchId4) != 0;
    // Input 5 keeps its number while the others are reduced to on or off, because the default mode
    // passes that number on.
    const s32 value5 = SwitchStates_Get_466020(mInputSwitchId5);
    const bool on6 = SwitchStates_Get_466020(mInputSwitchId6) != 0;

    s32 output = 0;
    switch (mMode)
    {
        case eAllOn_0:
            output = on1 && on2 && on3 && on4 && value5 != 0 && on6;
            break;
        case eFirstAndNotSecond_1:
            output = on1 && !on2;
            break;
        case eFirstOrSecond_2:
            output = on1 || on2;
            break;
        case eFirstOrNotSecond_3:
            // Gives 0 in one case only: the first switch off and the second on.
            output = on1 || !on2;
            break;
        default:
            output = value5;
            break;
    }
    // Only the low byte is written. A copied value of -1 becomes 255 under the mask and -1 again
    // in the cast, so negative switch values come through.
    SwitchStates_Set_465FF0(mOutputSwitchId, static_cast<s8>(output & 0xFF));

    // Tested after the write, so the output is still refreshed in the frame of the reset.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}
