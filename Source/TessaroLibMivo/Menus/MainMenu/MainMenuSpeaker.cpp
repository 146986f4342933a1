// The menu's speaker: the hero or a creature in the middle of the screen, playing rows of one table
// of animations, each with the word it says and the row that follows it.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputObject.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

using C = MainMenuController;

constexpr s16 kNoSound = -1;

constexpr s16 kRowJexIdle = 1;
constexpr s16 kRowJexGesture = 2;
constexpr s16 kRowDoor = 9;
constexpr s16 kRowWalkIn = 10;
constexpr s16 kRowChant = 12;
constexpr s16 kRowChantEnd = 13;
constexpr s16 kRowGroxIdle = 18;
constexpr s16 kRowBostrelIdle = 27;
constexpr s16 kRowBostrelGesture = 28;
constexpr s16 kRowVornIdle = 37;
constexpr s16 kRowVornGesture = 38;
constexpr s16 kRowSpindrelIdle = 41;
constexpr s16 kRowSpindrelGesture = 42;
constexpr s16 kRowSpindrelLowPitch = 48;

// Frames the door waits, once open, before the hero walks in.
constexpr s32 kDoorOpenedCooldown = 15;
constexpr s16 kGestureWaitMin = 120;
constexpr s16 kGestureWaitMax = 450;
constexpr s16 kFirstGestureWaitMin = 300;
constexpr s16 kFirstGestureWaitMax = 450;

constexpr u16 kChantSequence = 10;
constexpr u16 kSpindrelSequence = 20;
// The web spinner's word that is a sequence rather than a note.
constexpr s16 kSpindrelSequenceSound = 9;
constexpr s16 kSpindrelVolume = 127;
constexpr s16 kSpindrelLowPitch = 64;

// An idle row can be cut short by the next row; a talking one is always played to its end.
bool IsIdleRow(s16 row)
{
    switch (row)
    {
        case kRowJexIdle:
        case kRowJexGesture:
        case kRowGroxIdle:
        case kRowBostrelIdle:
        case kRowBostrelGesture:
        case kRowVornIdle:
        case kRowVornGesture:
        case kRowSpindrelIdle:
        case kRowSpindrelGesture:
            return true;
        default:
            return false;
    }
}

// The web spinner's words are heard on one frame of their animation, -1 for the rows without one.
s16 SpindrelSoundFrame(s16 row)
{
    switch (row)
    {
        case 43:
        case 44:
            return 0;
        case 45:
        case 48:
            return 10;
        case 46:
            return 12;
        case 47:
            return 4;
        default:
            return -1;
    }
}

// An idle speaker gestures once its time has come, then waits a while for the next one.
void GestureWhenDue(C& menu, s16 gestureRow, s16 waitMin, s16 waitMax)
{
    if (static_cast<s32>(sGnFrame_5C1B84) >= menu.mSpeakerIdleTime)
    {
        menu.Set_Anim_4D05E0(gestureRow, 0);
        const s16 wait = Math_RandomRange_496AB0(waitMin, waitMax);
        menu.mSpeakerIdleTime = static_cast<s32>(sGnFrame_5C1B84) + wait;
    }
}

void SayWord(const MainMenuSpeakerAnim& row)
{
    switch (row.mResourceSlot)
    {
        case C::kSlotJexSpeak:
        case C::kSlotJexSpeak2:
            Tallek_SFX_457EC0(row.mSound, 0, 0, nullptr);
            break;
        case C::kSlotGroxSpeak:
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(row.mSound), 0, 0, nullptr);
            break;
        case C::kSlotBostrelSpeak:
            Bostrel::PlaySound_Voxcall_444AF0(static_cast<BostrelSpeak>(row.mSound), 0, 0, nullptr);
            break;
        case C::kSlotVornSpeak:
        {
            const SfxDefinition& def = sVornSpeakSfx[row.mSound];
            SFX_SfxDefinition_Play_4CA700(&def, def.mDefaultVolume, def.mDefaultVolume, kSfxOwnPitch, kSfxOwnPitch);
            break;
        }
        default:
            // The web spinner's words follow its frames.
            break;
    }
}

} // namespace

const MainMenuSpeakerAnim sMainMenuSpeakerAnims[kMainMenuSpeakerAnimCount] = {
    {0, 0, 0, 0, 0},
    // The hero: idle, gesture and the answers of the pages.
    {535, 1, -1, 1, 0},
    {536, 1, -1, 1, 0},
    {534, 1, 3, 1, 0},
    {537, 1, 12, 1, 14},
    {538, 0, 4, 1, 0},
    {547, 0, 11, 1, 14},
    {539, 0, 6, 1, 0},
    {541, 0, 5, 1, 14},
    // The door opening, the walk-in and the first greeting.
    {528, 3, -1, 10, 0},
    {529, 2, -1, 11, 0},
    {536, 1, -1, 3, 0},
    // The chant and its end.
    {545, 0, -1, 0, 0},
    {546, 0, -1, 1, 0},
    {540, 0, 25, 1, 0},
    {542, 0, 17, 1, 0},
    {544, 0, 26, 1, 0},
    {543, 0, 27, 1, 14},
    // The armed guard.
    {570, 7, -1, 18, 0},
    {573, 7, 8, 18, 0},
    {574, 7, 2, 18, 0},
    {572, 7, 1, 18, 0},
    {578, 7, 3, 18, 14},
    {577, 7, 6, 18, 14},
    {576, 7, 5, 18, 0},
    {575, 7, 7, 18, 0},
    {571, 7, 0, 18, 0},
    // The boss.
    {548, 8, -1, 27, 0},
    {549, 8, -1, 27, 0},
    {554, 8, 8, 27, 17},
    {557, 8, 7, 27, 0},
    {552, 8, 2, 27, 0},
    {551, 8, 3, 27, 17},
    {553, 8, 1, 27, 17},
    {556, 8, 6, 27, 17},
    {550, 8, 0, 27, 0},
    {555, 8, 4, 27, 0},
    // The territorial beast.
    {558, 9, -1, 37, 0},
    {559, 9, -1, 37, 0},
    {560, 9, 8, 37, 0},
    {561, 9, 0, 37, 0},
    // The web spinner.
    {563, 10, -1, 41, 0},
    {564, 10, -1, 41, 0},
    {568, 10, 9, 41, 0},
    {562, 10, 5, 41, 14},
    {565, 10, 0, 41, 14},
    {566, 10, 1, 41, 14},
    {567, 10, 2, 41, 14},
    {569, 10, 0, 41, 14},
};

const SfxDefinition sVornSpeakSfx[9] = {
    {0, 4, 60, 55, 0, 0},     {0, 4, 61, 70, 0, 0},     {0, 4, 62, 80, 0, 0},
    {0, 4, 63, 80, 0, 0},     {0, 4, 64, 60, -127, 127}, {0, 4, 66, 90, 0, 0},
    {0, 4, 67, 50, -511, 0},  {0, 4, 67, 50, 0, 511},   {0, 4, 68, 110, -1791, -1791},
};

const SfxDefinition sSpindrelSpeakSfx[9] = {
    {0, 5, 60, 90, -520, -520}, {0, 5, 61, 75, -520, -520}, {0, 5, 62, 50, -520, -520},
    {0, 5, 64, 40, -520, -520}, {0, 5, 65, 40, -520, -520}, {0, 5, 66, 30, -520, -520},
    {0, 5, 66, 50, 0, 0},       {0, 5, 67, 40, -520, -520}, {0, 5, 68, 30, -520, -520},
};

void MainMenuController::Set_Anim_4D05E0(s16 row, s16 startFrame)
{
    if (row < 0 || row >= kMainMenuSpeakerAnimCount)
    {
        return;
    }
    // Asking again for the row playing changes nothing, except that an idle loop restarts.
    if (row != mSpeakerRow || sMainMenuSpeakerAnims[row].mNextRow == row)
    {
        mPendingRow = row;
        mPendingFrame = startFrame;
    }
}

void MainMenuController::AnimationAndSoundLogic_4CFE80()
{
    if (!CurrentPage().mShowsSpeaker)
    {
        mSpeechCooldown = 0;
        return;
    }

    const MainMenuSpeakerAnim& current = sMainMenuSpeakerAnims[mSpeakerRow];
    const bool onLastFrame = mSpeakerReady && (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);

    if (onLastFrame && mSpeechCooldown == 0)
    {
        if (mPendingRow == 0)
        {
            Set_Anim_4D05E0(current.mNextRow, current.mNextRowFrame);
        }
        switch (mSpeakerRow)
        {
            case kRowJexIdle:
                GestureWhenDue(*this, kRowJexGesture, kGestureWaitMin, kGestureWaitMax);
                break;
            case kRowBostrelIdle:
                GestureWhenDue(*this, kRowBostrelGesture, kGestureWaitMin, kGestureWaitMax);
                break;
            case kRowVornIdle:
                GestureWhenDue(*this, kRowVornGesture, kGestureWaitMin, kGestureWaitMax);
                break;
            case kRowSpindrelIdle:
                GestureWhenDue(*this, kRowSpindrelGesture, kGestureWaitMin, kGestureWaitMax);
                break;
            case kRowDoor:
                // The door's resource is let go once the walk-in has taken the speaker from it.
                mFlags.Clear(kUpdateDuringCameraSwap);
                mSpeechCooldown = kDoorOpenedCooldown;
                QueueJexSpeakLoad();
                break;
            case kRowWalkIn:
            {
                ResourceManager::Reclaim_Memory_49C470(0);
                QueueJexSpeakLoad();
                mStateWord &= ~kMenuIntroRunning;
                const s16 wait = Math_RandomRange_496AB0(kFirstGestureWaitMin, kFirstGestureWaitMax);
                mSpeakerIdleTime = static_cast<s32>(sGnFrame_5C1B84) + wait;
                break;
            }
            case kRowChant:
                if (Input_IsChanting_45F260())
                {
                    Set_Anim_4D05E0(0, 0);
                }
                else
                {
                    SND_SEQ_Stop_4CAE60(kChantSequence);
                    mStateWord &= ~kMenuChantSoundOn;
                    Set_Anim_4D05E0(kRowChantEnd, 0);
                }
                break;
            case kRowGroxIdle:
                break;
            default:
                mStateWord &= ~kMenuSpeakerTalking;
                break;
        }
    }

    // The web spinner's words, on every frame its animation shows the word's frame.
    const s16 soundFrame = SpindrelSoundFrame(mSpeakerRow);
    if (mSpeakerReady && current.mResourceSlot == kSlotSpindrelSpeak && soundFrame >= 0 &&
        mAnimation.mCurrentFrame == soundFrame)
    {
        if (mSpeakerRow == kRowSpindrelLowPitch)
        {
            SFX_SfxDefinition_Play_4CA700(&sSpindrelSpeakSfx[current.mSound], kSpindrelVolume, kSpindrelVolume,
                                          kSpindrelLowPitch, kSpindrelLowPitch);
        }
        else if (current.mSound == kSpindrelSequenceSound)
        {
            SND_SEQ_Play_4CAB10(kSpindrelSequence, 1, kSpindrelVolume, kSpindrelVolume);
        }
        else
        {
            SFX_SfxDefinition_Play_4CA700(&sSpindrelSpeakSfx[current.mSound], kSpindrelVolume, kSpindrelVolume,
                                          kSfxOwnPitch, kSfxOwnPitch);
        }
    }

    if (mSpeechCooldown > 0)
    {
        --mSpeechCooldown;
    }

    if (!onLastFrame && !IsIdleRow(mSpeakerRow))
    {
        return;
    }
    if (mSpeechCooldown != 0 || mPendingRow <= 0)
    {
        return;
    }
    const MainMenuSpeakerAnim& next = sMainMenuSpeakerAnims[mPendingRow];
    // A row whose resource is not loaded waits for it.
    if (!mResources[next.mResourceSlot])
    {
        return;
    }

    if (next.mSound != kNoSound)
    {
        SayWord(next);
        mStateWord |= kMenuSpeakerTalking;
    }
    if (mPendingRow == kRowChant)
    {
        SND_SEQ_PlaySeq_4CA960(kChantSequence, 0, 1);
        mStateWord |= kMenuChantSoundOn;
    }

    if (SetSpeakerAnimation(next.mAnimId, next.mResourceSlot))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
        if (next.mResourceSlot != current.mResourceSlot)
        {
            Load_Anim_Pal_4D06A0(&mAnimation);
        }
        mAnimation.SetFrame_409D50(mPendingFrame);
    }

    if (mPendingRow != kRowChant && (mStateWord & kMenuChantSoundOn))
    {
        SND_SEQ_Stop_4CAE60(kChantSequence);
        mStateWord &= ~kMenuChantSoundOn;
    }

    const s16 leftRow = mSpeakerRow;
    mSpeakerRow = mPendingRow;
    mPendingRow = 0;
    mPendingFrame = 0;
    // The open door is drawn from its file until the walk-in replaces it, so the file is let go
    // only now: the talking file queued meanwhile may be loaded over a released block.
    if (leftRow == kRowDoor)
    {
        ReleaseSlot(kSlotDoor);
    }
}
