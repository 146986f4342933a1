#include "Effects/Alarm.hpp"

#include "Core/SwitchStates.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Sound/Sound.hpp"

s16 alarmInstanceCount_5C1BB4 = 0;
s32 sAlarmObjId_550D70 = -1;

namespace {
constexpr s32 kSirenSound = 38;
constexpr s16 kRedStep = 25;
constexpr s16 kRedFull = 100;
constexpr s32 kPauseFrames = 15;

enum State : s16
{
    kWaitingForSwitch = 0,
    kDelayedStart = 1,
    kRising = 2,
    kHeld = 3,
    kFalling = 4,
    kDark = 5,
};

void Siren()
{
    SFX_Play_46FA90(static_cast<SoundEffect>(kSirenSound), 0, FP_FromInteger(1));
}
} // namespace

void Alarm::ctor_409300(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eAlarm_1, tlvInfo);
}

void Alarm::ctor_4091F0(s16 duration, s16 switchId, s16 delay, Layer layer)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eAlarm_1);
    mLayer = layer;
    mState = kDelayedStart;
    mRedLevel = 0;
    mRecordId = kNotFromRecord;
    mTimerFrame = static_cast<s32>(sGnFrame_5C1B84) + delay;
    mEndFrame = mTimerFrame + duration;
    mSwitchId = static_cast<u16>(switchId);
    mDuration = static_cast<u16>(duration);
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
    if (mRecordId != kNotFromRecord)
    {
        // The record-placed alarm is not built: it never started and holds nothing.
        return;
    }
    if (mState != kWaitingForSwitch)
    {
        --alarmInstanceCount_5C1BB4;
    }
    if (sAlarmObjId_550D70 == mObjectId)
    {
        sAlarmObjId_550D70 = -1;
    }
    if (mSwitchId)
    {
        SwitchStates_Set_465FF0(mSwitchId, 0);
    }
}

void Alarm::vUpdate_409460()
{
    if (mRecordId != kNotFromRecord)
    {
        return;
    }
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (mState != kWaitingForSwitch)
    {
        Event_Broadcast_422BC0(kEventAlarm, this);
        if (mEndFrame < now)
        {
            mFlags.Set(kDead);
            return;
        }
    }
    switch (mState)
    {
        case kDelayedStart:
            if (Event_Get_422C00(kEventHeroDying))
            {
                mFlags.Set(kDead);
                return;
            }
            if (mTimerFrame < now)
            {
                mState = kRising;
                Siren();
                if (mSwitchId)
                {
                    SwitchStates_Set_465FF0(mSwitchId, 1);
                }
            }
            break;
        case kRising:
            mRedLevel = static_cast<s16>(mRedLevel + kRedStep);
            if (mRedLevel >= kRedFull)
            {
                mRedLevel = kRedFull;
                mState = kHeld;
                mTimerFrame = now + kPauseFrames;
                Siren();
            }
            break;
        case kHeld:
            if (mTimerFrame < now)
            {
                mState = kFalling;
            }
            break;
        case kFalling:
            mRedLevel = static_cast<s16>(mRedLevel - kRedStep);
            if (mRedLevel <= 0)
            {
                mRedLevel = 0;
                mTimerFrame = now + kPauseFrames;
                mState = kDark;
                return;
            }
            break;
        case kDark:
            if (Event_Get_422C00(kEventHeroDying))
            {
                mFlags.Set(kDead);
                return;
            }
            if (mTimerFrame < now)
            {
                mState = kRising;
                Siren();
            }
            break;
        default:
            break;
    }
}
