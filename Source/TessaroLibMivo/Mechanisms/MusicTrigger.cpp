/*
 * Asks the music controller for one kind of music, after a delay or once the controlled character
 * enters an area, and marks itself dead when its time is up. Both constructors go through
 * Init_47FFB0, which turns the music type into a kind, a timer and a hold flag. vUpdate_480140
 * then moves from waiting to Start and on to playing, with the state kept in mMusicTriggerFlags;
 * neither kWaitForCharacter nor kPlaying set means that the next update starts the music. A
 * holding trigger also makes a closing request when it is destroyed.
 */
#include "Mechanisms/MusicTrigger.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

#include <iterator>

namespace {

using MusicTypes = MusicController::MusicTypes;

// The timer is a duration in frames; hold becomes the third argument of each music request and
// makes the destructor send eNone_0.
struct MusicTypeRow
{
    MusicTypes kind;
    s32 timer;
    bool hold;
};

// Indexed by the music type; type 5 takes its timer from the value instead.
constexpr MusicTypeRow kMusicTypes[] = {
    {MusicTypes::eRandomSting_3, 400, false},
    {MusicTypes::eSting_10, 30, false},
    {MusicTypes::eSoftSting_13, 30, false},
    {MusicTypes::eChase_8, 0, true},
    {MusicTypes::eCreatureChase_7, 0, true},
    {MusicTypes::eSilence_2, 0, false},
    {MusicTypes::eLoudSting_12, 30, false},
};
constexpr s16 kTypeOfValue = 5;

} // namespace

void MusicTrigger::ctor_47FE40(Path_TLV* pTlv, s32 tlvInfo)
{
    // Every field is read before anything is built: a record too short for one is fatal.
    const s16 musicType = ReadRecordField<s16>(pTlv, MusicTriggerRecord::kMusicType);
    const s16 triggeredBy = ReadRecordField<s16>(pTlv, MusicTriggerRecord::kTriggeredBy);
    const s16 value = ReadRecordField<s16>(pTlv, MusicTriggerRecord::kValue);

    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_47FFB0(musicType, triggeredBy, value);
    mX1 = pTlv->mTopLeft.x;
    mY1 = pTlv->mTopLeft.y;
    mX2 = pTlv->mBottomRight.x;
    mY2 = pTlv->mBottomRight.y;
    mTlvInfo = tlvInfo;
}

void MusicTrigger::ctor_47FF10(s16 musicType, s16 triggeredBy, s32 /*unused*/, s16 value)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_47FFB0(musicType, triggeredBy, value);
    mX1 = 0;
    mY1 = 0;
    mX2 = 0;
    mY2 = 0;
    // No path record stands behind a trigger built from plain values.
    mTlvInfo = -1;
}

void MusicTrigger::Init_47FFB0(s16 musicType, s16 triggeredBy, s16 value)
{
    // Cleared before the type is checked, so a trigger rejected below has no kHold and its
    // destructor requests nothing.
    mMusicTriggerFlags &= static_cast<u16>(~(kWaitForCharacter | kPlaying | kHold));
    SetType(MivoTypes::eMusicTrigger_94);
    mTimer = 0;

    if (musicType < 0 || musicType >= static_cast<s16>(std::size(kMusicTypes)))
    {
        // No music of that type: the trigger asks for nothing and goes.
        LOG_ERROR("Music trigger of unknown music type " << musicType);
        mMusicKind = MusicTypes::eNone_0;
        mFlags.Set(kDead);
        return;
    }
    const MusicTypeRow& row = kMusicTypes[musicType];
    mMusicKind = row.kind;
    // For type 5 the value can serve twice: with eTimer_0 and a value of 60, it is both the update
    // delay and the playing time. A negative value gives music with no time limit.
    mTimer = musicType == kTypeOfValue ? value : row.timer;
    if (row.hold)
    {
        mMusicTriggerFlags |= kHold;
    }

    // Any other triggeredBy sets neither a delay nor a flag, so the music starts on the first
    // update.
    if (triggeredBy == eTimer_0)
    {
        SetUpdateDelay(value);
    }
    else if (triggeredBy == eTouch_1)
    {
        mMusicTriggerFlags |= kWaitForCharacter;
    }
}

void MusicTrigger::dtor_4800C0()
{
    if (mMusicTriggerFlags & kHold)
    {
        // Sent with this trigger as the requester, as its earlier requests were, but with hold 0.
        MusicController::PlayMusic_47FD60(MusicTypes::eNone_0, this, 0, 0);
    }
}

void MusicTrigger::Request(s8 restart) const
{
    MusicController::PlayMusic_47FD60(mMusicKind, this, (mMusicTriggerFlags & kHold) ? 1 : 0, restart);
}

void MusicTrigger::Start()
{
    Request(1);
    mMusicTriggerFlags |= kPlaying;
    // Turns the duration into an end frame: a timer of 30 started at frame 1000 becomes 1030. It
    // must happen once only, which kPlaying ensures by keeping vUpdate_480140 from calling Start
    // again. A negative timer stays negative and never expires.
    if (mTimer >= 0)
    {
        mTimer += static_cast<s32>(sGnFrame_5C1B84);
    }
}

void MusicTrigger::vUpdate_480140()
{
    if (Event_Get_422C00(kEventHeroDying))
    {
        mFlags.Set(kDead);
    }

    if (mMusicTriggerFlags & kWaitForCharacter)
    {
        const auto* character = static_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
        // With no controlled character the trigger keeps waiting.
        if (!character)
        {
            return;
        }
        const FixedPoint x = character->mPosX;
        const FixedPoint y = character->mPosY;
        // The edges count as inside: for an area from x 100 to 200, both 100 and 200 match.
        if (FP_GreaterEqual(x, FP_FromInteger(mX1)) && FP_LessEqual(x, FP_FromInteger(mX2)) &&
            FP_GreaterEqual(y, FP_FromInteger(mY1)) && FP_LessEqual(y, FP_FromInteger(mY2)))
        {
            mMusicTriggerFlags &= static_cast<u16>(~kWaitForCharacter);
            Start();
        }
    }
    else if (mMusicTriggerFlags & kPlaying)
    {
        if (mTimer >= 0 && static_cast<s32>(sGnFrame_5C1B84) >= mTimer)
        {
            mFlags.Set(kDead);
        }
        else
        {
            // While playing, the request is repeated on each update with restart 0; only Start
            // passes 1.
            Request(0);
        }
    }
    else
    {
        Start();
    }
}

void MusicTrigger::vScreenChange_4802A0()
{
    // A change of path or camera within the same level leaves the trigger alive.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel)
    {
        mFlags.Set(kDead);
    }
}
