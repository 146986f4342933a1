/*
 * Turns the controlled character's presence in a rectangle into a delayed operation on a switch.
 * The update alternates between two states: in one, CharacterTriggers tests place, door use and
 * size; in the other, only the frame counter is compared with a stored frame, and the character is
 * not tested again. The screen-change handler reads the same state to decide whether the object
 * may go.
 */
#include "Mechanisms/InvisibleSwitch.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/Door.hpp"

namespace {

constexpr s16 kAlarmDuration = 150;
constexpr s16 kAlarmSwitchId = 0;
constexpr s16 kAlarmDelay = 30;
constexpr s16 kAlarmLayer = 39;

} // namespace

void InvisibleSwitch::ctor_45FA70(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, InvisibleSwitchRecord::kSwitchId);
    const u16 action = ReadRecordField<u16>(pTlv, InvisibleSwitchRecord::kAction);
    const s16 delay = ReadRecordField<s16>(pTlv, InvisibleSwitchRecord::kDelay);
    const s16 setOffAlarm = ReadRecordField<s16>(pTlv, InvisibleSwitchRecord::kSetOffAlarm);
    const s16 scale = ReadRecordField<s16>(pTlv, InvisibleSwitchRecord::kScale);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mSwitchId = switchId;
    mAction = action;
    mTlvInfo = tlvInfo;
    mDelayTimer = 0;
    mDelay = delay;
    mX1 = pTlv->mTopLeft.x;
    mY1 = pTlv->mTopLeft.y;
    mX2 = pTlv->mBottomRight.x;
    mY2 = pTlv->mBottomRight.y;
    mState = eWaitForTrigger_0;
    mSetOffAlarm = setOffAlarm;
    mScale = scale;
}

void InvisibleSwitch::dtor_45FB20()
{
    // The last argument, which GroxSpawner::dtor_409A70 calls consumed, is 0 however often the
    // area has fired.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

bool InvisibleSwitch::CharacterTriggers() const
{
    const auto* character = static_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
    if (!character)
    {
        return false;
    }
    // An area that switches off leaves a switch that is off alone.
    if (static_cast<SwitchOp>(mAction) == SwitchOp::eSetFalse_1 && !SwitchStates_Get_466020(mSwitchId))
    {
        return false;
    }
    const FixedPoint x = character->mPosX;
    const FixedPoint y = character->mPosY;
    // All four edges belong to the area: with mX1 = 100 and mX2 = 200, an x of exactly 100 or 200
    // is inside, while 200.5 is outside.
    if (!(FP_GreaterEqual(x, FP_FromInteger(mX1)) && FP_LessEqual(x, FP_FromInteger(mX2)) &&
          FP_GreaterEqual(y, FP_FromInteger(mY1)) && FP_LessEqual(y, FP_FromInteger(mY2))))
    {
        return false;
    }
    // Only the hero is held back by a door; another controlled character goes straight on to the
    // size test.
    if (character == sActiveHero_5C1B68 && Door::HeroWalksThroughADoor(nullptr))
    {
        return false;
    }
    switch (mScale)
    {
        case eAny_2:
            return true;
        case eHalf_0:
            return FP_Equal(character->mSpriteScale, FP_FromDouble(0.5));
        case eFull_1:
            return FP_Equal(character->mSpriteScale, FP_FromInteger(1));
        // A record with a scale outside 0 to 2 gives an area that never triggers.
        default:
            return false;
    }
}

void InvisibleSwitch::vUpdate_45FBA0()
{
    if (mState == eWaitForDelayTimer_1)
    {
        // The comparison is "at or after", so a frame without an update delays the operation but
        // cannot lose it.
        if (static_cast<s32>(sGnFrame_5C1B84) >= mDelayTimer)
        {
            SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId), static_cast<SwitchOp>(mAction));
            if (mSetOffAlarm == 1)
            {
                if (Alarm* alarm = mivo_new<Alarm>())
                {
                    alarm->ctor_4091F0(kAlarmDuration, kAlarmSwitchId, kAlarmDelay, static_cast<Layer>(kAlarmLayer));
                }
            }
            // Watching resumes whether or not an alarm could be built. The character is tested
            // again at the next update, not in this one.
            mState = eWaitForTrigger_0;
        }
    }
    else if (mState == eWaitForTrigger_0)
    {
        if (CharacterTriggers())
        {
            mState = eWaitForDelayTimer_1;
            // An absolute frame: triggered at frame 1000 with a delay of 30, the operation runs at
            // the first update from frame 1030 on. With a delay of 0 it still waits for the next
            // update, since one update handles one state.
            mDelayTimer = static_cast<s32>(sGnFrame_5C1B84) + mDelay;
        }
    }

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void InvisibleSwitch::vScreenChanged_45FD80()
{
    ScreenChanged_4DC0A0();
    // A waiting operation still runs after a camera change within the path.
    if (mState != eWaitForDelayTimer_1)
    {
        // This handler only ever sets the flag, so if the base handler has already dropped the
        // object, a waiting operation does not bring it back.
        mFlags.Set(kDead);
    }
}
