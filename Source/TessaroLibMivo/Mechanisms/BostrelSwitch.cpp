/*
 * Runs a spoken exchange between a panel, the controlled character and a boss as a state machine
 * advanced once per update. The constructor restores the state from the record's state byte, and
 * each update takes at most one new word from the voice ring before the state acts on it. mTimer
 * is the shared deadline: a state sets it on the way out and the next state reads it, so the two
 * must be changed together. The right two words lead through eAccept_6 to the success switch, and
 * another speaker's word leads through eAlarm_8 to the failure switch.
 */
#include "Mechanisms/BostrelSwitch.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/VoicePanel.hpp"
#include "Sound/GameSound.hpp"

#include <sstream>

namespace {

// Delays are in frames of sGnFrame_5C1B84. A state testing now > mTimer acts one frame after the
// delay, and one testing now == mTimer acts exactly on it: kReplyDelay set at frame 100 fires at
// 131 in eAskForCommand_4 but at 130 in eAccept_6.
constexpr s32 kGreetingDelay = 150;
constexpr s32 kStartDelay = 10;
constexpr s32 kReplyDelay = 30;
constexpr s32 kCommandDelay = 60;
constexpr s32 kRefuseDelay = 15;
constexpr s32 kDoneDelay = 15;
constexpr s32 kRestartDelay = 90;

// A boss says 36 plus its word; every lower word is another speaker's.
constexpr s16 kWordBossFirst = 36;
constexpr s16 kWordBossSecond = 37;

constexpr BostrelSpeak kSpeakGreeting = static_cast<BostrelSpeak>(0);
constexpr BostrelSpeak kSpeakAskForCommand = static_cast<BostrelSpeak>(11);
constexpr BostrelSpeak kSpeakAccept = static_cast<BostrelSpeak>(7);
constexpr BostrelSpeak kSpeakRefuse = static_cast<BostrelSpeak>(5);
constexpr s16 kVoiceVolume = 127;
constexpr s16 kVoicePitch = -200;

constexpr u16 kSeqDone = 31;
constexpr s16 kSeqVolume = 127;

constexpr SoundEffect kSfxAccept = static_cast<SoundEffect>(88);
constexpr s16 kAcceptVolume = 127;
constexpr s32 kAcceptPitch = -700;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

void Say(BostrelSpeak word)
{
    Bostrel::PlaySound_Voxcall_444AF0(word, kVoiceVolume, kVoicePitch, nullptr);
}

// Both markers must be ruled out before a word is compared with kWordBossFirst, or a quiet frame
// could pass for another speaker's word.
bool NothingHeard(s16 word)
{
    return word == VoicePanel::kSilence || word == VoicePanel::kNothingNew;
}

} // namespace

void BostrelSwitch::ctor_444E60(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, BostrelSwitchRecord::kScale);
    const u16 successId = ReadRecordField<u16>(pTlv, BostrelSwitchRecord::kSuccessSwitchId);
    const u16 failureId = ReadRecordField<u16>(pTlv, BostrelSwitchRecord::kFailureSwitchId);
    const u16 x = ReadRecordField<u16>(pTlv, BostrelSwitchRecord::kXPos);
    const u16 y = ReadRecordField<u16>(pTlv, BostrelSwitchRecord::kYPos);
    // The byte holds the state plus one; a state past the last would leave the panel dead.
    if (pTlv->mTlvState > eAlarm_8 + 1)
    {
        std::ostringstream text;
        text << "Path record of kind " << static_cast<s32>(pTlv->mTlvType) << " at (" << pTlv->mTopLeft.x << ", "
             << pTlv->mTopLeft.y << ") of level " << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
             << ": its state byte " << static_cast<s32>(pTlv->mTlvState) << " is past the last state "
             << static_cast<s32>(eAlarm_8) << " plus one";
        Sys_FatalError(text.str().c_str());
    }

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBostrelSwitch_68);
    mTlvInfo = tlvInfo;
    // The opposite code of the security door's.
    VoicePanel::InitLook(*this, scale != 1);
    mSuccessSwitchId = successId;
    mFailureSwitchId = failureId;
    mLastSeenRingPos = -1;

    VoicePanel::PlaceAt(*this, pTlv, x, y);
    mX1 = pTlv->mTopLeft.x;
    mY1 = pTlv->mTopLeft.y;
    mX2 = pTlv->mBottomRight.x;
    mY2 = pTlv->mBottomRight.y;

    // Bytes 0 and 1 both start in eIdle_0; byte 2 resumes in eDone_1 and byte 9 in eAlarm_8.
    mState = pTlv->mTlvState ? static_cast<s16>(pTlv->mTlvState - 1) : static_cast<s16>(eIdle_0);
    // A restored eDone_1 keeps mTimer at 0, so the closing sequence is not played again. The other
    // states need a deadline ahead of them, because eAccept_6, eRefuse_7 and eAlarm_8 wait for the
    // exact frame and would not match one already past.
    if (mState != eDone_1)
    {
        mTimer = Now() + kStartDelay;
    }
}

void BostrelSwitch::dtor_4450F0()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void BostrelSwitch::vScreenChange_4456D0()
{
    mFlags.Set(kDead);
}

s16 BostrelSwitch::PlayerNearMe_445180() const
{
    return VoicePanel::CharacterInside(mX1, mY1, mX2, mY2) ? 1 : 0;
}

void BostrelSwitch::vUpdate_445200()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // The flag does not end this update; the state machine below still runs.
        mFlags.Set(kDead);
    }

    // A word counts only in the update that sees the ring position move. The position is stored in
    // every state, so a word that arrives while a state is not listening is used up and not
    // answered later.
    s16 heard = VoicePanel::kNothingNew;
    const s32 pos = VoicePanel::RingPosition(mLastSeenRingPos);
    if (pos != mLastSeenRingPos)
    {
        mLastSeenRingPos = pos;
        heard = VoicePanel::LastWord();
    }
    else if (VoicePanel::LastWord() == VoicePanel::kSilence)
    {
        heard = VoicePanel::kSilence;
    }

    const s32 now = Now();
    switch (mState)
    {
        case eIdle_0:
            if (now > mTimer)
            {
                // The panel is shown one update before it speaks, since the greeting belongs to
                // the next state.
                if (PlayerNearMe_445180())
                {
                    VoicePanel::SetShown(*this, true);
                    mState = eGreet_2;
                }
                else
                {
                    VoicePanel::SetShown(*this, false);
                }
            }
            break;

        case eDone_1:
            if (now == mTimer)
            {
                SND_SEQ_Play_4CAB10(kSeqDone, 1, kSeqVolume, kSeqVolume);
            }
            else if (now > mTimer && !PlayerNearMe_445180())
            {
                // mTimer is already past here, so the panel greets at once when the character
                // returns. Until the character steps out, the exchange cannot restart and toggle
                // the success switch a second time.
                mState = eIdle_0;
            }
            break;

        case eGreet_2:
            Say(kSpeakGreeting);
            VoicePanel::ShowSpeaking(*this);
            mState = eListen_3;
            mTimer = now + kGreetingDelay;
            break;

        case eListen_3:
            if (!PlayerNearMe_445180())
            {
                // Greets again as soon as the character is back.
                mState = eIdle_0;
                mTimer = now - 1;
            }
            else if (heard == kWordBossFirst)
            {
                mState = eAskForCommand_4;
                mTimer = now + kReplyDelay;
            }
            else if (!NothingHeard(heard) && heard < kWordBossFirst)
            {
                // Words above 36 match neither branch in this state and leave the panel listening
                // until the timeout.
                mState = eAlarm_8;
                mTimer = now + kReplyDelay;
            }
            else if (now > mTimer)
            {
                // The expired deadline is kept, so a character still inside is greeted again
                // without a pause.
                mState = eIdle_0;
            }
            break;

        case eAskForCommand_4:
            if (now > mTimer)
            {
                Say(kSpeakAskForCommand);
                VoicePanel::ShowSpeaking(*this);
                mState = eWaitForCommand_5;
                mTimer = now + kCommandDelay;
            }
            break;

        case eWaitForCommand_5:
            if (!PlayerNearMe_445180())
            {
                mState = eIdle_0;
                mTimer = now - 1;
            }
            else if (NothingHeard(heard))
            {
                // Silence is refused only after the 60 frames run out, while a wrong word is
                // answered as soon as it is heard.
                if (now > mTimer)
                {
                    mState = eRefuse_7;
                    mTimer = now + kRefuseDelay;
                }
            }
            else if (heard == kWordBossSecond)
            {
                mState = eAccept_6;
                mTimer = now + kReplyDelay;
            }
            else if (heard < kWordBossFirst)
            {
                mState = eAlarm_8;
                mTimer = now + kReplyDelay;
            }
            else
            {
                // Reached by 36 said again or by anything above 37: the boss's voice, but not the
                // second word.
                mState = eRefuse_7;
                mTimer = now + kRefuseDelay;
            }
            break;

        case eAccept_6:
            if (now == mTimer)
            {
                SFX_Play_46FBA0(kSfxAccept, kAcceptVolume, kAcceptPitch, FP_FromInteger(1));
                Say(kSpeakAccept);
                VoicePanel::ShowSpeaking(*this);
                // This state lasts for a single matching frame, which keeps the toggle to one per
                // exchange; a repeat would undo it.
                SwitchStates_Do_Operation_465F00(static_cast<s16>(mSuccessSwitchId), SwitchOp::eToggle_2);
                mState = eDone_1;
                mTimer = now + kDoneDelay;
            }
            break;

        case eRefuse_7:
            if (now == mTimer)
            {
                Say(kSpeakRefuse);
                VoicePanel::ShowSpeaking(*this);
                mState = eIdle_0;
                mTimer = now + kRestartDelay;
            }
            break;

        case eAlarm_8:
            if (now == mTimer)
            {
                Say(kSpeakRefuse);
                VoicePanel::ShowSpeaking(*this);
                // Set rather than toggled, so a second alarm leaves the switch on.
                SwitchStates_Do_Operation_465F00(static_cast<s16>(mFailureSwitchId), SwitchOp::eSetTrue_0);
                // Idle waits for the 90 frames to pass before it looks for the character again, so
                // the next greeting is held back even if the character stays.
                mState = eIdle_0;
                mTimer = now + kRestartDelay;
            }
            break;

        default:
            break;
    }
}
