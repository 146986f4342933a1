/*
 * Repeats changes of one switch on up to four others after a delay, using a cycle of four states:
 * wait for a change, delay, wait for the return, delay. Each update handles one state, and the
 * delays are kept as a target value of the global frame counter. Saving turns that target into
 * frames left, and loading rebuilds the trigger from its map record before putting the saved
 * progress back.
 */
#include "Mechanisms/TimerTrigger.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"

#include <cstring>
#include <string>

void TimerTrigger::ctor_4CDC20(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 inputSwitchId = ReadRecordField<u16>(pTlv, TimerTriggerRecord::kInputSwitchId);
    const u16 delay = ReadRecordField<u16>(pTlv, TimerTriggerRecord::kDelay);
    std::array<s16, kOutputCount> outputs = {};
    for (std::size_t i = 0; i < kOutputCount; ++i)
    {
        outputs[i] = ReadRecordField<s16>(pTlv, TimerTriggerRecord::kOutputSwitchId1 + static_cast<s32>(2 * i));
    }

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;
    SetType(MivoTypes::eTimerTrigger_136);
    mInputSwitchId = inputSwitchId;
    mDelay = delay;
    mOutputSwitchIds = outputs;
    // Rest is whatever the input holds now, not necessarily off: built with the input on, the
    // trigger fires when it goes off.
    mRestValue = static_cast<s16>(SwitchStates_Get_466020(mInputSwitchId));
    mState = eWaitForChange_0;
}

void TimerTrigger::dtor_4CDD30()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

// Added as unsigned so that passing the top of the range wraps instead of being signed overflow.
s32 TimerTrigger::FramesFromNow(s32 frames)
{
    return static_cast<s32>(sGnFrame_5C1B84 + static_cast<u32>(frames));
}

bool TimerTrigger::DelayOver() const
{
    return static_cast<s32>(sGnFrame_5C1B84) >= mFireFrame;
}

void TimerTrigger::ToggleAllIds_4CDEC0()
{
    // Toggling, not setting, means the second pass restores the outputs only if nothing else
    // changed them in between.
    for (const s16 id : mOutputSwitchIds)
    {
        if (id != 0)
        {
            SwitchStates_Do_Operation_465F00(id, SwitchOp::eToggle_2);
        }
    }
}

void TimerTrigger::vUpdate_4CDDB0()
{
    switch (mState)
    {
        case eWaitForChange_0:
            if (SwitchStates_Get_466020(mInputSwitchId) != mRestValue)
            {
                mState = eDelayFirstToggle_1;
                // The input is not read during a delay, so a short pulse still runs the full
                // cycle. With a delay of 30 and an update every frame, a change seen at 1000
                // toggles at 1030; an input already back is noticed at 1031 and toggles again at
                // 1061.
                mFireFrame = FramesFromNow(mDelay);
            }
            break;

        case eDelayFirstToggle_1:
            if (DelayOver())
            {
                ToggleAllIds_4CDEC0();
                mState = eWaitForReturn_2;
            }
            break;

        case eWaitForReturn_2:
            if (SwitchStates_Get_466020(mInputSwitchId) == mRestValue)
            {
                mState = eDelaySecondToggle_3;
                mFireFrame = FramesFromNow(mDelay);
            }
            break;

        case eDelaySecondToggle_3:
            if (DelayOver())
            {
                ToggleAllIds_4CDEC0();
                mState = eWaitForChange_0;
            }
            break;

        default:
            break;
    }

    // Checked after the state step, so a toggle due in this same update still happens.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void TimerTrigger::vScreenChanged_4CDF00()
{
    // Only a pending toggle is worth keeping alive, and only while the level and path stay the
    // same.
    const bool delaying = mState == eDelayFirstToggle_1 || mState == eDelaySecondToggle_3;
    if (!delaying || gMap_5C3030.nextLevel != gMap_5C3030.currentLevel ||
        gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}

s32 TimerTrigger::vGetSaveState_4CE030(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eTimerTrigger_136);
    // Stored as a difference because the counter may differ on loading: due at 1030 and saved at
    // 1010 gives 20, which loaded at frame 50 becomes 70. In the waiting states the value is left
    // over and is replaced before use.
    const s32 remaining = static_cast<s32>(static_cast<u32>(mFireFrame) - sGnFrame_5C1B84);
    std::memcpy(pBuffer + TimerTriggerSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + TimerTriggerSave::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    std::memcpy(pBuffer + TimerTriggerSave::kFramesRemaining, &remaining, sizeof(remaining));
    std::memcpy(pBuffer + TimerTriggerSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + TimerTriggerSave::kRestValue, &mRestValue, sizeof(mRestValue));
    return kSaveStateSize;
}

s32 TimerTrigger::CreateFromSaveState_4CDF70(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Timer trigger", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 16");
    }
    in.Seek(TimerTriggerSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const s32 remaining = in.S32();
    const s16 state = in.S16();
    const s16 restValue = in.S16();
    if (state < eWaitForChange_0 || state > eDelaySecondToggle_3)
    {
        Quicksave_RecordFault("Timer trigger", "state", TimerTriggerSave::kState, std::to_string(state), "not 0 to 3");
    }

    Path_TLV* tlv =
        Quicksave_RecordFromReference(tlvInfo, TlvTypes::TimerTrigger_57, "Timer trigger", "record (offset 4)");
    if (!tlv)
    {
        // The full size is returned even when nothing is built.
        return kSaveStateSize;
    }
    auto* trigger = mivo_new<TimerTrigger>();
    if (!trigger)
    {
        return kSaveStateSize;
    }
    trigger->ctor_4CDC20(tlv, static_cast<s32>(tlvInfo));
    trigger->mState = state;
    trigger->mFireFrame = FramesFromNow(remaining);
    // The constructor took the input's present value as rest. Saved in state 2 with rest 0 and
    // input 1, the trigger would otherwise see the input as already returned and start the second
    // delay too early.
    trigger->mRestValue = restValue;
    return kSaveStateSize;
}
