/*
 * Drives a voice-locked door panel through a spoken exchange: it greets a character in its
 * rectangle, waits for the greeting back, recites the code digit by digit and compares the reply.
 * A match sets the switch, while a wrong or missing reply leads through two refusal sounds to the
 * start. The states share mTimer, an absolute frame number that each step sets for the next. Heard
 * words are noticed by a change of ring position, and the position of the reply's first word
 * anchors the comparison. Only opened or closed is written back to the path record.
 */
#include "Mechanisms/SecurityDoor.hpp"

#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/VoicePanel.hpp"
#include "Sound/GameSound.hpp"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Delays in frames, added to the current frame. Most waits test for later than the timer, so a
// delay of 30 set on frame 100 ends on frame 131.
constexpr s32 kGreetingDelay = 150;
constexpr s32 kStartDelay = 10;
constexpr s32 kBeforeRecitalDelay = 30;
constexpr s32 kDigitDelay = 30;
constexpr s32 kAnswerDelay = 60;
constexpr s32 kVerdictDelay = 15;
constexpr s32 kRestartDelay = 90;

// The guards' greeting, the only answer to the panel's own.
constexpr s16 kWordGreeting = 27;

constexpr s16 kVoiceVolume = 127;
constexpr s16 kGreetingPitch = -200;
constexpr s16 kDigitPitch = -100;
constexpr GroxSpeak kSpeakGreeting = static_cast<GroxSpeak>(0);

constexpr u16 kSeqOpened = 31;
constexpr s16 kSeqVolume = 127;

constexpr SoundEffect kSfxAccept = static_cast<SoundEffect>(88);
constexpr s16 kAcceptVolume = 127;
constexpr s32 kAcceptPitch = -700;
constexpr SoundEffect kSfxRefuse = static_cast<SoundEffect>(38);
constexpr s16 kRefuseVolume = 60;
constexpr s32 kRefusePitch = -720;
constexpr SoundEffect kSfxRefuseSecond = static_cast<SoundEffect>(87);
constexpr s16 kRefuseSecondVolume = 127;
constexpr s32 kRefuseSecondPitch = -1000;

constexpr u64 kLargestCode = UINT32_MAX;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The guard's word for a digit; only 5, 7 and 8 are pronounced.
bool DigitSpeech(s16 digit, GroxSpeak* speech)
{
    switch (digit)
    {
        case 5:
            *speech = static_cast<GroxSpeak>(5);
            return true;
        case 7:
            *speech = static_cast<GroxSpeak>(7);
            return true;
        case 8:
            *speech = static_cast<GroxSpeak>(3);
            return true;
        default:
            return false;
    }
}

[[noreturn]] void RecordFault(const Path_TLV* pTlv, const std::string& what)
{
    std::ostringstream text;
    text << "Path record of kind " << static_cast<s32>(pTlv->mTlvType) << " at (" << pTlv->mTopLeft.x << ", "
         << pTlv->mTopLeft.y << ") of level " << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
         << ": " << what;
    Sys_FatalError(text.str().c_str());
}

// The code that part 2's digits appended to part 1's make, which must fit the door's 32 bits (and
// so its ten-digit buffer).
void CheckCodeFits(const Path_TLV* pTlv, u16 part1, u16 part2)
{
    // Parts 12 and 345 join as 12 * 1000 + 345 = 12345. The sum is made in 64 bits so that an
    // overflow can be seen: 65535 twice gives 6553565535, beyond the limit of 4294967295. A second
    // part of 0 adds no digits.
    u64 code = part1;
    if (part2 != 0)
    {
        for (s16 i = 0; i < Code_Length_4C9DB0(part2); ++i)
        {
            code *= 10;
        }
        code += part2;
    }
    if (code > kLargestCode)
    {
        std::ostringstream what;
        what << "its code parts " << part1 << " and " << part2 << " join to " << code
             << ", too long for the 32-bit code";
        RecordFault(pTlv, what.str());
    }
}

} // namespace

void SecurityDoor::ctor_4ABFC0(Path_TLV* pTlv, s32 tlvInfo)
{
    // The record is read and checked before the base constructor runs, so a bad one stops the game
    // before the panel is set up.
    const s16 scale = ReadRecordField<s16>(pTlv, SecurityDoorRecord::kScale);
    const u16 switchId = ReadRecordField<u16>(pTlv, SecurityDoorRecord::kSwitchId);
    const u16 part1 = ReadRecordField<u16>(pTlv, SecurityDoorRecord::kCodePart1);
    const u16 part2 = ReadRecordField<u16>(pTlv, SecurityDoorRecord::kCodePart2);
    const s16 x = ReadRecordField<s16>(pTlv, SecurityDoorRecord::kXPos);
    const s16 y = ReadRecordField<s16>(pTlv, SecurityDoorRecord::kYPos);
    CheckCodeFits(pTlv, part1, part2);
    // The byte holds the state plus one; a state past the last would leave the panel dead.
    if (pTlv->mTlvState > eRefuseSecond_13 + 1)
    {
        RecordFault(pTlv, "its state byte " + std::to_string(pTlv->mTlvState) + " is past the last state " +
                              std::to_string(eRefuseSecond_13) + " plus one");
    }

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    mTlvInfo = tlvInfo;
    VoicePanel::InitLook(*this, scale == 1);
    mSwitchId = switchId;
    mCode = Code_Convert_4C9DF0(part1, part2);
    // Counted on the joined code, not on the parts, so mCode must be set first. The recital uses
    // this length to know its last digit.
    mCodeLength = Code_Length_4C9DB0(static_cast<u32>(mCode));
    mLastSeenRingPos = -1;
    mListenStart = -1;

    VoicePanel::PlaceAt(*this, pTlv, x, y);
    mX1 = pTlv->mTopLeft.x;
    mY1 = pTlv->mTopLeft.y;
    mX2 = pTlv->mBottomRight.x;
    mY2 = pTlv->mBottomRight.y;

    // A byte of 0 means no state was kept and starts closed; 1 is closed and 2 is opened.
    mState = pTlv->mTlvState ? static_cast<s16>(pTlv->mTlvState - 1) : static_cast<s16>(eClosed_0);
    // An opened door stays silent; any other waits a little before it looks for a character.
    if (mState != eOpened_1)
    {
        mTimer = Now() + kStartDelay;
    }
}

void SecurityDoor::dtor_4AC260()
{
    // A conversation cut short is kept as closed, so a rebuilt panel starts again from the
    // greeting. The added one matches the subtraction in the constructor and keeps 0 free for no
    // state.
    const s16 kept = mState == eOpened_1 ? static_cast<s16>(eOpened_1) : static_cast<s16>(eClosed_0);
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), static_cast<s16>(kept + 1), 0, 0);
}

void SecurityDoor::vScreenChanged_4AC970()
{
    // The panel goes on every screen change; its destructor carries the opened state over in the
    // record.
    mFlags.Set(kDead);
}

s16 SecurityDoor::IsPlayerNear_4AC300() const
{
    return VoicePanel::CharacterInside(mX1, mY1, mX2, mY2) ? 1 : 0;
}

s16 SecurityDoor::NewWord()
{
    // Remembering the position makes each one count once: a second call with no movement in the
    // ring reports nothing new. The silence mark also moves the position, so callers must test for
    // it separately.
    const s32 pos = VoicePanel::RingPosition(mLastSeenRingPos);
    if (pos == mLastSeenRingPos)
    {
        return VoicePanel::kNothingNew;
    }
    mLastSeenRingPos = pos;
    return VoicePanel::LastWord();
}

void SecurityDoor::vUpdate_4AC380()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const s32 now = Now();
    switch (mState)
    {
        case eClosed_0:
            // Until the timer has passed, the panel neither greets nor changes whether it is
            // shown. This is what spaces out the rounds after a refusal.
            if (now > mTimer)
            {
                if (IsPlayerNear_4AC300())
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

        case eOpened_1:
            // Equality, not later than, so the tune plays on a single frame: the one eAccept_11
            // set 15 frames ahead.
            if (now == mTimer)
            {
                SND_SEQ_Play_4CAB10(kSeqOpened, 1, kSeqVolume, kSeqVolume);
            }
            break;

        case eGreet_2:
            Grox_Voxcall_SFX_4C04F0(kSpeakGreeting, kVoiceVolume, kGreetingPitch, nullptr);
            VoicePanel::ShowSpeaking(*this);
            mState = eWaitForGreeting_3;
            mTimer = now + kGreetingDelay;
            break;

        case eWaitForGreeting_3:
        {
            const s16 word = NewWord();
            // Silence does not count as a reply, so the timeout below keeps running through it.
            // Any real word other than the greeting is refused.
            if (word != VoicePanel::kSilence && word != VoicePanel::kNothingNew)
            {
                if (word == kWordGreeting)
                {
                    mState = eBeforeRecital_4;
                    mTimer = now + kBeforeRecitalDelay;
                }
                else
                {
                    mState = eRefuse_12;
                    mTimer = now + kVerdictDelay;
                }
            }
            else if (now > mTimer)
            {
                // The timer has already passed, so a character still in the rectangle is greeted
                // again on the next update.
                mState = eClosed_0;
            }
            break;
        }

        case eBeforeRecital_4:
            if (now > mTimer)
            {
                mState = ePrepareCode_5;
            }
            break;

        case ePrepareCode_5:
            mCodePosition = 0;
            // The code as a buffer for the matcher. eCompare_10 needs both it and its length, so
            // this state must run before any comparison; it runs again in every round.
            mBufferLength = static_cast<s16>(Voxcall::FillBuffer_421970(mCode, mCodeBuffer));
            mState = eRecite_6;
            break;

        case eRecite_6:
        {
            const s16 digit = Code_LookUp_4C9E40(static_cast<u32>(mCode), static_cast<u16>(mCodePosition),
                                                 static_cast<u16>(mCodeLength));
            GroxSpeak speech{};
            // A digit without a word is passed over in silence, but still shows the panel speaking
            // and takes its full pause, so the rhythm of the code is kept.
            if (DigitSpeech(digit, &speech))
            {
                Grox_Voxcall_SFX_4C04F0(speech, kVoiceVolume, kDigitPitch, nullptr);
            }
            VoicePanel::ShowSpeaking(*this);
            ++mCodePosition;
            // The position has already moved on, so it now counts the digits done. For code 587 it
            // is 1 and 2 after the first two, which pause, and 3 after the last, which starts the
            // wait for the reply.
            if (mCodePosition < mCodeLength)
            {
                mState = eBetweenDigits_7;
                mTimer = now + kDigitDelay;
            }
            else
            {
                mState = eWaitForAnswer_9;
                mTimer = now + kAnswerDelay;
            }
            break;
        }

        case eBetweenDigits_7:
            if (now > mTimer)
            {
                mState = eRecite_6;
            }
            break;

        case eIdle_8:
            break;

        case eWaitForAnswer_9:
            // The deadline is tested first: a word first noticed after it is not read, and the
            // round is refused.
            if (now > mTimer)
            {
                mState = eRefuse_12;
                mTimer = now + kVerdictDelay;
            }
            else
            {
                const s16 word = NewWord();
                if (word != VoicePanel::kSilence && word != VoicePanel::kNothingNew)
                {
                    // The ring position of the reply's first word. It stays fixed while the reply
                    // grows, so each update matches the whole reply from its beginning.
                    mListenStart = static_cast<s16>(mLastSeenRingPos);
                    mState = eCompare_10;
                }
            }
            break;

        case eCompare_10:
        {
            // With no event system the result counts as partial, so only the silence test below
            // can end the comparison.
            const VoxcallMatch match =
                pEventSystem_5BC11C ? pEventSystem_5BC11C->MatchBuffer_4219E0(mCodeBuffer, mBufferLength, mListenStart)
                                    : VoxcallMatch::ePartialMatch_2;
            if (match == VoxcallMatch::eNoMatch_0)
            {
                mState = eRefuse_12;
                mTimer = now + kVerdictDelay;
            }
            else if (match == VoxcallMatch::eFullMatch_1)
            {
                mState = eAccept_11;
                mTimer = now + kVerdictDelay;
            }
            else
            {
                // Keeps the position up to date while the reply goes on, so that its words are not
                // taken for new ones in the next round.
                mLastSeenRingPos = VoicePanel::RingPosition(mLastSeenRingPos);
                // The answer stopped short: the buffer's silence mark came first.
                if (VoicePanel::LastWord() == VoicePanel::kSilence)
                {
                    mState = eRefuse_12;
                    // No extra delay here, as the silence has already been a pause: the refusal
                    // sounds on the next frame.
                    mTimer = now;
                }
            }
            break;
        }

        case eAccept_11:
            if (now > mTimer)
            {
                mOpened = 1;
                // The switch is what the rest of the level sees of the opening. mOpened and the
                // state belong to the panel itself.
                SwitchStates_Set_465FF0(mSwitchId, 1);
                VoicePanel::SetShown(*this, false);
                SFX_Play_46FBA0(kSfxAccept, kAcceptVolume, kAcceptPitch, FP_FromInteger(1));
                mState = eOpened_1;
                // Not a wait to leave the state: eOpened_1 plays its tune on exactly this frame.
                mTimer = now + kVerdictDelay;
            }
            break;

        case eRefuse_12:
            if (now > mTimer)
            {
                SFX_Play_46FBA0(kSfxRefuse, kRefuseVolume, kRefusePitch, FP_FromInteger(1));
                mState = eRefuseSecond_13;
                mTimer = now + kVerdictDelay;
            }
            break;

        case eRefuseSecond_13:
            if (now > mTimer)
            {
                SFX_Play_46FBA0(kSfxRefuseSecond, kRefuseSecondVolume, kRefuseSecondPitch, FP_FromInteger(1));
                mState = eClosed_0;
                // The closed state waits on this timer too, so the panel takes no notice of the
                // character for the next 90 frames.
                mTimer = now + kRestartDelay;
            }
            break;

        default:
            break;
    }
}
