// The boss's words and body sounds, the player's input while it is possessed, and the possession.
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

constexpr s8 kVoiceProgram = 8;
constexpr s8 kVoiceVolume = 127;

} // namespace

// Every word: program 8 at volume 127, no pitch range.
const SfxDefinition sBostrelSpeakSfx[12] = {
    {0, kVoiceProgram, 66, kVoiceVolume, 0, 0}, // hey
    {0, kVoiceProgram, 64, kVoiceVolume, 0, 0}, // do it
    {0, kVoiceProgram, 67, kVoiceVolume, 0, 0}, // stay here
    {0, kVoiceProgram, 61, kVoiceVolume, 0, 0}, // commere
    {0, kVoiceProgram, 63, kVoiceVolume, 0, 0}, // all of you
    {0, kVoiceProgram, 70, kVoiceVolume, 0, 0}, // remark
    {0, kVoiceProgram, 65, kVoiceVolume, 0, 0}, // help
    {0, kVoiceProgram, 69, kVoiceVolume, 0, 0}, // laugh
    {0, kVoiceProgram, 71, kVoiceVolume, 0, 0}, // kill them
    {0, kVoiceProgram, 60, kVoiceVolume, 0, 0}, // hurt
    {0, kVoiceProgram, 60, kVoiceVolume, 0, 0}, // spare
    {0, kVoiceProgram, 62, kVoiceVolume, 0, 0}, // spare
};

// PlaySound_4447D0 draws a random pitch from the last two numbers of a row, except for the
// footstep. Its pitch comes from FootstepPitch, whose cycle covers the same span: 12 * 127 = 1524
// to 15 * 127 = 1905.
const SfxDefinition sBostrelSfx[3] = {
    {0, 8, 36, 25, 1524, 1905}, // footstep
    {0, 3, 59, 60, 0, 254},     // landing
    {0, 3, 72, 120, 0, 254},    // knocked back
};

namespace {

// Taken from the table's size, so IsWord follows when a row is added.
constexpr s32 kWordCount = static_cast<s32>(std::size(sBostrelSpeakSfx));

// The voice event of word w is 36 + w.
constexpr s16 kFirstVoiceEvent = 36;
constexpr s32 kEventBostrelRemark = 17;

// These numbers are indices into sBostrel_motion_table, so they must keep step with its order.
constexpr s16 kMotionIdle = 0;
constexpr s16 kMotionWalk = 1;
constexpr s16 kMotionTurn = 2;
constexpr s16 kMotionJump = 4;
constexpr s16 kMotionChantShake = 10;
constexpr s16 kMotionSpeak1 = 11;
constexpr s16 kMotionSpeak2 = 12;
constexpr s16 kMotionLongLaugh = 13;
constexpr s16 kMotionBeginWalk = 14;
constexpr s16 kMotionStandToJump = 16;
constexpr s16 kMotionSpeak3 = 23;

constexpr s32 kPossessionShake = 35;
constexpr s32 kSpeakFrame = 2;

constexpr u32 kRight = 0x8;
constexpr u32 kLeft = 0x4;
constexpr u32 kRun = 0x10;
constexpr u32 kJump = 0x100;
// Covers bits 10 to 18. Bit 18 (0x40000) has no row in kVoiceButtons, so pressing it alone drops
// the queued word and starts none.
constexpr u32 kVoiceMask = 0x7FC00;

// The words of the voice buttons, in the order they are tested.
struct VoiceButton
{
    u32 mBit;
    BostrelSpeak mWord;
};
// The first match wins, so order decides when several are pressed at once. 0x8000 stands last:
// pressed together with 0x20000 it loses, and the boss laughs.
constexpr VoiceButton kVoiceButtons[] = {
    {0x400, BostrelSpeak::eHey_0},      {0x800, BostrelSpeak::eCommere_3}, {0x1000, BostrelSpeak::eStayHere_2},
    {0x2000, BostrelSpeak::eDoIt_1},    {0x4000, BostrelSpeak::eKillEm_8}, {0x10000, BostrelSpeak::eHelp_6},
    {0x20000, BostrelSpeak::eLaugh_7},  {0x8000, BostrelSpeak::eAllOYa_4},
};

constexpr s16 kStepPitch = 127;
constexpr s16 kStepsBeforeCycle = 12;
constexpr s32 kPanWidth = 368;

const FixedPoint kFullScale = FP(1);
const FixedPoint kHalfScale = FP_FromRaw(0x8000);

bool FacesLeft(const Bostrel& boss)
{
    return (boss.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// The speaking motion a word starts; -1 for none.
s16 SpeakingMotionOf(BostrelSpeak word)
{
    // eSpare_11 and eNone_255 reach the default, and for them Speak_444640 leaves the queued
    // motion alone.
    switch (word)
    {
        case BostrelSpeak::eStayHere_2:
            return kMotionSpeak3;
        case BostrelSpeak::eCommere_3:
        case BostrelSpeak::eAllOYa_4:
        case BostrelSpeak::eKillEm_8:
        case BostrelSpeak::eHurt_9:
        case BostrelSpeak::eSpare_10:
            return kMotionSpeak2;
        case BostrelSpeak::eLaugh_7:
            return kMotionLongLaugh;
        case BostrelSpeak::eHey_0:
        case BostrelSpeak::eDoIt_1:
        case BostrelSpeak::eRemark_5:
        case BostrelSpeak::eHelp_6:
            return kMotionSpeak1;
        default:
            return -1;
    }
}

bool IsWord(BostrelSpeak word)
{
    return static_cast<s32>(word) < kWordCount;
}

// Two thirds, as a 16.16 quotient's integer part.
s16 TwoThirds(s32 value)
{
    // The fraction is cut off, not rounded: 127 gives 254 / 3 = 84.67, so 84, and 25 gives 16.
    return static_cast<s16>(FP_GetExponent(FP_Divide(FP(2 * value), FP(3))));
}

s16 FootstepPitch(s16 stepCount)
{
    // The pitch climbs for the first twelve steps and then circles through four values. Step 12
    // gives 1524, 13 gives 13 % 4 + 12 = 13 and so 1651, 15 gives 1905, and 16 drops back to 1524.
    s16 step = stepCount;
    if (step > kStepsBeforeCycle)
    {
        step = static_cast<s16>(stepCount % 4 + kStepsBeforeCycle);
    }
    return static_cast<s16>(step * kStepPitch);
}

} // namespace

// Only queues the word and its motion. The sound comes later, when M_Speak1_11_4437D0 reaches its
// speaking frame, and a second call before then replaces the first word.
void Bostrel::Speak_444640(Bostrel* pBoss, BostrelSpeak word)
{
    if (!pBoss)
    {
        return;
    }
    const s16 motion = SpeakingMotionOf(word);
    if (motion != -1)
    {
        pBoss->mNextMotion = motion;
    }
    pBoss->mSpeechWord = word;
}

// The body of the four speaking motions: the queued word is said on frame 2, and the next motion is
// taken once the animation ends.
void Bostrel::M_Speak1_11_4437D0()
{
    // Frame 2 can last for several updates. Testing for eNone_255, which the word is set to
    // afterwards, keeps it from being said more than once.
    if (mAnimation.mCurrentFrame == kSpeakFrame && mSpeechWord != BostrelSpeak::eNone_255)
    {
        if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
        {
            // The broadcast happens once and only on camera; off camera the flag stays set for a
            // later word.
            if (mBroadcastHelp)
            {
                Event_Broadcast_422BC0(kEventBostrelRemark, this);
                mBroadcastHelp = 0;
            }
            // A word past the table is no word: nothing is heard or pushed.
            if (IsWord(mSpeechWord))
            {
                // Only a boss under the player's control reports its word as a voice event: help,
                // word 6, is pushed as 36 + 6 = 42.
                if (BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30) && pEventSystem_5BC11C)
                {
                    pEventSystem_5BC11C->PushEvent_4218D0(
                        static_cast<VoxcallEvents>(kFirstVoiceEvent + static_cast<s16>(mSpeechWord)));
                }
                PlaySound_Voxcall_444AF0(mSpeechWord, 0, 0, nullptr);
                if (mSpeechWord == BostrelSpeak::eHelp_6)
                {
                    // Calling for help turns this switch on; vPossessed_440160 turns the same
                    // switch off.
                    SwitchStates_Do_Operation_465F00(mPathRecordCopy.mHelpSwitchId, SwitchOp::eSetTrue_0);
                }
            }
        }
        // Dropped off camera as well: a word queued there is never heard.
        mSpeechWord = BostrelSpeak::eNone_255;
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        HandleInput_443BB0();
    }
}

// A volume of 0 means the table's own volume, so silence cannot be asked for. The boss is needed
// only for its scale: null plays at full volume, and a half-scale boss brings 127 down to 84.
void Bostrel::PlaySound_Voxcall_444AF0(BostrelSpeak word, s16 volume, s16 pitch, Bostrel* pBoss)
{
    if (!IsWord(word))
    {
        return;
    }
    const SfxDefinition& def = sBostrelSpeakSfx[static_cast<s32>(word)];
    s16 played = volume ? volume : def.mDefaultVolume;
    if (pBoss && FP_Equal(pBoss->mSpriteScale, kHalfScale))
    {
        played = TwoThirds(played);
    }
    SFX_SfxDefinition_Play_4CA420(&def, played, pitch, pitch);
}

// Works out a left and a right volume from where the boss is relative to the current camera. A
// null boss, an index outside the table or a direction not handled below plays nothing.
void Bostrel::PlaySound_4447D0(s32 index, Bostrel* pBoss)
{
    if (!pBoss || index < 0 || index >= static_cast<s32>(std::size(sBostrelSfx)))
    {
        return;
    }
    const SfxDefinition& def = sBostrelSfx[index];
    const s16 entryVolume = def.mDefaultVolume;
    s16 pitch = 0;
    if (index == 0)
    {
        pitch = FootstepPitch(pBoss->mStepCount);
    }
    else
    {
        pitch = Math_RandomRange_496AB0(def.mPitchMin, def.mPitchMax);
    }

    // Any scale but full halves the volume here, and half scale loses another third at the end: a
    // footstep of 25 becomes 12 and then 8 in the current camera.
    const s16 v = FP_Equal(pBoss->mSpriteScale, kFullScale) ? entryVolume : static_cast<s16>(entryVolume / 2);
    const FixedPoint fv = FP(v);
    // What a far side keeps of the volume: a third.
    const FixedPoint farSideLoss = fv - FP_Divide(fv, FP(3));

    const CameraPos direction =
        gMap_5C3030.GetDirection_4811A0(pBoss->mLevelId, pBoss->mPathId, pBoss->mPosX, pBoss->mPosY);
    PSX_RECT rect{};
    gMap_5C3030.Get_Camera_World_Rect_481410(direction, &rect);

    s16 left = 0;
    s16 right = 0;
    switch (direction)
    {
        case CameraPos::eCamCurrent_0:
            left = v;
            right = v;
            break;
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            left = TwoThirds(entryVolume);
            right = left;
            break;
        case CameraPos::eCamLeft_3:
        {
            // t is 0 at the right edge of the left-hand camera, next to the screen, and 1 at 368
            // units further left. The left side falls to a third and the right side to nothing.
            // With v = 60 and t = 0.5, left is 60 - 20 = 40 and right is 60 - 30 = 30.
            const FixedPoint t = FP_Divide(FP(rect.w) - pBoss->mPosX, FP(kPanWidth));
            left = static_cast<s16>(v - FP_GetExponent(FP_Multiply(t, farSideLoss)));
            right = static_cast<s16>(v - FP_GetExponent(FP_Multiply(t, fv)));
            break;
        }
        case CameraPos::eCamRight_4:
        {
            // The mirror image of the left camera: the distance counts from the left edge, and the
            // right side keeps the third.
            const FixedPoint t = FP_Divide(pBoss->mPosX - FP(rect.x), FP(kPanWidth));
            left = static_cast<s16>(v - FP_GetExponent(FP_Multiply(t, fv)));
            right = static_cast<s16>(v - FP_GetExponent(FP_Multiply(t, farSideLoss)));
            break;
        }
        default:
            return;
    }

    if (FP_Equal(pBoss->mSpriteScale, kHalfScale))
    {
        left = TwoThirds(left);
        right = TwoThirds(right);
    }
    SFX_SfxDefinition_Play_4CA700(&def, left, right, pitch, pitch);
}

// Reading comes before applying, so a button takes effect in the same call: the first step queues
// mNextMotion and the second starts it.
void Bostrel::HandleInput_443BB0()
{
    MapFollowMe_408D10(1);
    ReadPlayerInput();
    ApplyNextMotion();
}

void Bostrel::ReadPlayerInput()
{
    // vPossessed_440160 sets the sub-state to 0, so the pad is ignored until the brain returns 1.
    if (!BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30) || mBrainSubState != 1 || (mLivingFlags & kTeleporting))
    {
        return;
    }
    const InputObject::PadRecord& pad = Input().mPads[sCurrentControllerIndex_5C1BBE];
    // Words answer to a fresh press and movement to a held button. A voice press drops the word
    // queued before it and returns, so no movement is read in that call.
    if (pad.mPressed & kVoiceMask)
    {
        mSpeechWord = BostrelSpeak::eNone_255;
        for (const VoiceButton& button : kVoiceButtons)
        {
            if (pad.mPressed & button.mBit)
            {
                Speak_444640(this, button.mWord);
                break;
            }
        }
        return;
    }
    const u32 held = pad.mHeld;
    // Right is tested first and wins if both are held. Holding the side the boss faces away from
    // queues a turn, not a walk.
    if (held & kRight)
    {
        mNextMotion = FacesLeft(*this) ? kMotionTurn : kMotionBeginWalk;
    }
    else if (held & kLeft)
    {
        mNextMotion = FacesLeft(*this) ? kMotionBeginWalk : kMotionTurn;
    }
    if ((held & kRun) && mNextMotion == kMotionWalk)
    {
        mNextMotion = kMotionJump;
    }
    // Tested last, so a jump replaces whatever the directions queued.
    if (held & kJump)
    {
        mNextMotion = kMotionJump;
    }
}

void Bostrel::ApplyNextMotion()
{
    switch (mNextMotion)
    {
        case kMotionWalk:
        case kMotionBeginWalk:
            // Starting to walk from another motion sets the footstep pitch back to its lowest; a
            // walk that goes on keeps climbing.
            if (mCurrentMotion != kMotionWalk)
            {
                mStepCount = 0;
            }
            [[fallthrough]];
        case kMotionJump:
        case kMotionStandToJump:
        {
            const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
            const FixedPoint ahead = FacesLeft(*this) ? -block : block;
            // Looks one grid block ahead in the facing direction. With a wall there the motion is
            // not started, and mNextMotion keeps its value.
            if (!WallHit_408750(Scaled(mSpriteScale, 50), ahead))
            {
                SetAnim_43F9C0(mNextMotion, 1);
            }
            break;
        }
        case kMotionIdle:
        case kMotionTurn:
        case kMotionSpeak1:
        case kMotionSpeak2:
        case kMotionLongLaugh:
        case kMotionSpeak3:
            SetAnim_43F9C0(mNextMotion, 1);
            break;
        case -1:
            // Nothing queued means going back to idle, but an idle already running is not started
            // afresh.
            if (mCurrentMotion != kMotionIdle)
            {
                mNextMotion = kMotionIdle;
                SetAnim_43F9C0(kMotionIdle, 1);
            }
            break;
        default:
            break;
    }
}

void Bostrel::vPossessed_440160()
{
    SwitchStates_Do_Operation_465F00(mPathRecordCopy.mHelpSwitchId, SwitchOp::eSetFalse_1);
    mLivingFlags |= kPossessed;
    mPossessedDuringChant = 1;
    SetAnim_43F9C0(kMotionChantShake, 1);
    SetBrain(&Bostrel::Brain_3_PlayerControlled_441A30);
    mBrainSubState = 0;
    // An absolute frame number, not a countdown: possession at frame 1000 gives 1035.
    mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + kPossessionShake;
    // Takes the place the map shows at the moment of possession, not the boss's own level and
    // path.
    mReturnLevel = gMap_5C3030.currentLevel;
    mReturnPath = gMap_5C3030.currentPath;
    mReturnCamera = gMap_5C3030.currentCamera;
}
