/*
 * Steps a two-phase switch puzzle on every update. The kWaitingForAllOff bit picks the phase:
 * vUpdate_4D6250 runs the all-on check while it is clear and the all-off check while it is set,
 * and a phase flips the bit only after operating the output in time. Both phases time themselves
 * from mFirstChangeFrame; mAllOnFrame is set by the on phase alone, to carry a late finish into
 * the next update. Success in either phase zeroes both, so the next phase starts its own timing
 * and the cycle can repeat.
 */
#include "Mechanisms/MultiSwitchController.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

namespace {

// Switch 1 always reads on: a slot naming it takes no part in the timing and is never cleared.
constexpr u16 kAlwaysOn = 1;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

void MultiSwitchController::ctor_4D60E0(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 outputId = ReadRecordField<u16>(pTlv, MultiSwitchControllerRecord::kOutputSwitchId);
    const u16 action = ReadRecordField<u16>(pTlv, MultiSwitchControllerRecord::kAction);
    const u16 timeLimit = ReadRecordField<u16>(pTlv, MultiSwitchControllerRecord::kTimeLimit);
    u16 inputIds[kInputCount] = {};
    for (s32 i = 0; i < kInputCount; ++i)
    {
        inputIds[i] = ReadRecordField<u16>(pTlv, MultiSwitchControllerRecord::kInputSwitchIds + 2 * i);
    }

    BaseGameObject_ctor_4DBFA0(1, 0);
    for (s32 i = 0; i < kInputCount; ++i)
    {
        mInputSwitchIds[i] = inputIds[i];
    }
    mOutputSwitchId = outputId;
    mAction = action;
    mTimeLimit = timeLimit;
    mTlvInfo = tlvInfo;
    mFirstChangeFrame = 0;
    mAllOnFrame = 0;
    // A new controller begins in the all-on phase.
    mControllerFlags &= static_cast<u16>(~kWaitingForAllOff);
}

void MultiSwitchController::dtor_4D61D0()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void MultiSwitchController::vScreenChanged_4D6860()
{
    ScreenChanged_4DC0A0();
}

void MultiSwitchController::vUpdate_4D6250()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // There is no return here, so the current phase still runs in the update that marks the
        // object dead.
        mFlags.Set(kDead);
    }

    if (mControllerFlags & kWaitingForAllOff)
    {
        WaitingForAllOff_4D65B0();
    }
    else
    {
        WaitingForAllOn_4D6290();
    }
}

bool MultiSwitchController::InTime() const
{
    // Frame numbers wrap as the counter does.
    const s32 elapsed = static_cast<s32>(static_cast<u32>(Now()) - static_cast<u32>(mFirstChangeFrame));
    // The limit is inclusive: with a limit of 30 and a first change at frame 100, frame 130 is in
    // time and 131 is late.
    return mTimeLimit >= elapsed;
}

void MultiSwitchController::OperateOutput() const
{
    SwitchStates_Do_Operation_465F00(static_cast<s16>(mOutputSwitchId), static_cast<SwitchOp>(mAction));
}

void MultiSwitchController::WaitingForAllOn_4D6290()
{
    bool noneOn = true;
    bool someOff = false;
    for (const u16 id : mInputSwitchIds)
    {
        const s32 value = SwitchStates_Get_466020(id);
        if (value != 0)
        {
            // Taken only while it is 0, so inputs that go on later do not extend the time.
            if (mFirstChangeFrame == 0 && id > kAlwaysOn)
            {
                mFirstChangeFrame = Now();
            }
            if (id != kAlwaysOn)
            {
                noneOn = false;
            }
        }
        else
        {
            someOff = true;
        }
    }

    // Every input was released before the set was complete, so the next one to go on gets the full
    // limit.
    if (noneOn)
    {
        mFirstChangeFrame = 0;
    }

    // A non-zero mAllOnFrame means all inputs came on too late in an earlier update; it leads to
    // the clearing below even though none is off now. With no first change, InTime measures from
    // frame 0, so an idle controller soon passes its limit and just writes 0 to inputs that are
    // already off.
    if (someOff || mAllOnFrame != 0)
    {
        if (InTime())
        {
            return;
        }
        // Too slow: the puzzle starts over with every input off.
        for (const u16 id : mInputSwitchIds)
        {
            if (id > kAlwaysOn)
            {
                SwitchStates_Set_465FF0(id, 0);
            }
        }
        mFirstChangeFrame = 0;
        mAllOnFrame = 0;
        return;
    }

    mAllOnFrame = Now();
    if (InTime())
    {
        OperateOutput();
        mControllerFlags |= kWaitingForAllOff;
        mFirstChangeFrame = 0;
        mAllOnFrame = 0;
    }
    // Otherwise the next frame finds the all-on frame set and clears the inputs.
}

void MultiSwitchController::WaitingForAllOff_4D65B0()
{
    bool noneOff = true;
    bool someOn = false;
    for (const u16 id : mInputSwitchIds)
    {
        // Only ids from 2 up are read; the fixed switches count as off.
        const s32 value = id > kAlwaysOn ? SwitchStates_Get_466020(id) : 0;
        if (value == 0)
        {
            // Mirrors the on phase: the first input seen off starts the timing.
            if (mFirstChangeFrame == 0 && id > kAlwaysOn)
            {
                mFirstChangeFrame = Now();
            }
            if (id != kAlwaysOn)
            {
                noneOff = false;
            }
        }
        else
        {
            someOn = true;
        }
    }

    // All inputs are on again, which drops the old start frame. This is what allows another try
    // after a late finish, since a late finish leaves mFirstChangeFrame as it was.
    if (noneOff)
    {
        mFirstChangeFrame = 0;
    }

    // Lateness is not acted on while an input is still on; unlike the on phase, this one never
    // writes to the inputs.
    if (someOn)
    {
        return;
    }

    // All off. Too slowly: nothing, until all have been on together again and go off in time.
    if (InTime())
    {
        // The same mAction is applied here as at the end of the on phase.
        OperateOutput();
        mControllerFlags &= static_cast<u16>(~kWaitingForAllOff);
        mFirstChangeFrame = 0;
    }
    mAllOnFrame = 0;
}
