/*
 * Steps a red tile through rising, held, falling and dark states, over and over until the alarm's
 * end frame has passed. The two constructors differ in where that cycle is entered: one waits for
 * a switch, the other sits out a delay. Alarms share a count and the id of the running one;
 * CountAsStarted raises the count and the destructor lowers it. The two stay balanced because an
 * alarm leaves eWaitingForSwitch_0, or starts outside it, exactly when it is counted.
 */
#include "Effects/Alarm.hpp"

#include "Core/MivoTypes.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Sound/GameSound.hpp"

s16 alarmInstanceCount_5C1BB4 = 0;
s32 sAlarmObjId_550D70 = -1;

namespace {
constexpr s32 kSirenSound = 38;
constexpr s16 kRedStep = 25;
constexpr s16 kRedFull = 100;
constexpr s32 kPauseFrames = 15;
constexpr s16 kRecordAlarmLayer = 39;

void Siren()
{
    SFX_Play_46FA90(static_cast<SoundEffect>(kSirenSound), 0, FP_FromInteger(1));
}
} // namespace

void Alarm::ctor_409300(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, AlarmRecord::kSwitchId);
    const u16 duration = ReadRecordField<u16>(pTlv, AlarmRecord::kDuration);

    ctor_4AB7A0(static_cast<Layer>(kRecordAlarmLayer), TPageAbr::eBlend_3);
    SetType(MivoTypes::eAlarm_1);
    mState = eWaitingForSwitch_0;
    mRedLevel = 0;
    mRecordId = static_cast<u32>(tlvInfo);
    mSwitchId = switchId;
    mDuration = duration;
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
}

void Alarm::ctor_4091F0(s16 duration, s16 switchId, s16 delay, Layer layer)
{
    ctor_4AB7A0(layer, TPageAbr::eBlend_3);
    SetType(MivoTypes::eAlarm_1);
    mState = eDelayedStart_1;
    mRedLevel = 0;
    mRecordId = kNotFromRecord;
    mTimerFrame = static_cast<s32>(sGnFrame_5C1B84) + delay;
    // The end is measured from the planned start, so the delay does not shorten the alarm: made at
    // frame 1000 with delay 30 and duration 300, it starts after frame 1030 and ends after 1330.
    mEndFrame = mTimerFrame + duration;
    mSwitchId = static_cast<u16>(switchId);
    mDuration = static_cast<u16>(duration);
    CountAsStarted();
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
}

void Alarm::CountAsStarted()
{
    // The count goes up even for an alarm that is refused here, since its destructor lowers it
    // again.
    ++alarmInstanceCount_5C1BB4;
    if (alarmInstanceCount_5C1BB4 < 2)
    {
        sAlarmObjId_550D70 = mObjectId;
    }
    else
    {
        mFlags.Set(kDead);
    }
}

Alarm::~Alarm()
{
    // An alarm still waiting was never counted, so it must not lower the count.
    if (mState != eWaitingForSwitch_0)
    {
        --alarmInstanceCount_5C1BB4;
    }
    // A refused alarm never stored its id, so its end leaves the running alarm's id alone.
    if (sAlarmObjId_550D70 == mObjectId)
    {
        sAlarmObjId_550D70 = -1;
    }
    if (mRecordId != kNotFromRecord)
    {
        // Made again when its camera is next loaded.
        Path::TLV_Reset_4DB8E0(mRecordId, -1, 0, 0);
    }
    else if (mSwitchId)
    {
        SwitchStates_Set_465FF0(mSwitchId, 0);
    }
}

void Alarm::vUpdate_409460()
{
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (mState != eWaitingForSwitch_0)
    {
        // This is also reached in eDelayedStart_1, so the event is already raised during the
        // delay, before the first siren.
        Event_Broadcast_422BC0(kEventAlarm, this);
        if (mEndFrame < now)
        {
            mFlags.Set(kDead);
            return;
        }
    }
    switch (mState)
    {
        case eWaitingForSwitch_0:
            if (Event_Get_422C00(kEventDeathReset))
            {
                mFlags.Set(kDead);
            }
            if (SwitchStates_Get_466020(mSwitchId))
            {
                CountAsStarted();
                mState = eRising_2;
                Siren();
                mEndFrame = now + mDuration;
            }
            break;
        case eDelayedStart_1:
            // Only this state and eDark_5 stop for this event; the three lit states do not look at
            // it.
            if (Event_Get_422C00(kEventHeroDying))
            {
                mFlags.Set(kDead);
                return;
            }
            if (mTimerFrame < now)
            {
                mState = eRising_2;
                Siren();
                if (mSwitchId)
                {
                    SwitchStates_Set_465FF0(mSwitchId, 1);
                }
            }
            break;
        case eRising_2:
            // Starting at 0 the level goes 25, 50, 75, 100, so a rise takes four updates, and a
            // fall takes four as well.
            mRedLevel = static_cast<s16>(mRedLevel + kRedStep);
            if (mRedLevel >= kRedFull)
            {
                mRedLevel = kRedFull;
                mState = eHeld_3;
                // The comparison is strict: a peak at frame 200 sets 215, and the hold ends at the
                // first update from frame 216 on.
                mTimerFrame = now + kPauseFrames;
                Siren();
            }
            break;
        case eHeld_3:
            if (mTimerFrame < now)
            {
                mState = eFalling_4;
            }
            break;
        case eFalling_4:
            mRedLevel = static_cast<s16>(mRedLevel - kRedStep);
            if (mRedLevel <= 0)
            {
                mRedLevel = 0;
                // The return below skips the copy at the end of the method, so the colour is
                // cleared here.
                mRed = 0;
                mTimerFrame = now + kPauseFrames;
                mState = eDark_5;
                return;
            }
            break;
        case eDark_5:
            if (Event_Get_422C00(kEventHeroDying))
            {
                mFlags.Set(kDead);
                return;
            }
            if (mTimerFrame < now)
            {
                mState = eRising_2;
                Siren();
            }
            break;
        default:
            break;
    }
    mRed = mRedLevel;
}

void Alarm::vRender_409710(PrimHeader** ppOt)
{
    if (sNum_CamSwappers_5C1B66 == 0)
    {
        vRender_4AB970(ppOt);
    }
}
