/*
 * Runs the hero's idle, walking, standing turn and small standing gestures, and holds the helpers
 * that the running motions also use. Motion_0 reads the pad in a fixed order of priority and
 * mostly just writes mCurrentMotion, which the following updates then act out. When he must first
 * turn or come to a stop, the wish waits in mNextMotion, and StandingTurnEnd or Motion_4 takes it
 * up and clears it. mStateTimer measures how long he has stood idle, and mInputBuffer keeps keys
 * between the steps of a walk.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskMemory.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hazards/HeskBoomMachine.hpp"
#include "Hazards/HeskThrowableTotalIndicator.hpp"
#include "Hero/HeskBirdPortal.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskLever.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSound.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

constexpr SeqId kChantSequence = 11;
// Frames the hero must stand idle before he fidgets.
constexpr s32 kFidgetAfterFrames = 150;
// The three fidgets' animation blocks, by the fidget's bit in the mask: yawn, rub eyes, stretch.
constexpr u32 kFidgetResources[] = {31, 32, 33};
// Runs parallel to kFidgetResources: bit 0 is block 31 with motion 161, bit 1 is 32 with 159 and
// bit 2 is 33 with 160, so the two arrays must change together.
constexpr s16 kFidgetMotions[] = {161, 159, 160};
constexpr s32 kWalkStepFootstepPitch = 0x7FFF;

} // namespace

bool Jex::IsAnimationAtEnd() const
{
    return (mAnimation.mFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

// Two separate events go out, so a listener to either one hears him. The sneaking motions stay
// quiet simply by not calling this.
void Jex::MovementNoise()
{
    Event_Broadcast_417220(kEventNoise, this);
    Event_Broadcast_417220(kEventSuspiciousNoise, this);
}

// The flag is a latch: a footfall frame that lasts several updates snaps him to the grid only on
// the first. The loops clear it on the frames between.
void Jex::FootfallSnap()
{
    if (!mJexFlags1.Get(eStepSnapped))
    {
        mJexFlags1.Set(eStepSnapped);
        MapFollowMe_401D30(1);
    }
}

void Jex::BirdPortalCheck(s16 gridBlocks)
{
    // Assigned whatever the outcome, so a portal found by an earlier check cannot linger when
    // there is none now.
    mBirdPortal = IntoBirdPortal_402350(gridBlocks);
    // Only a travel portal takes the hero; workers run into the others.
    if (mBirdPortal && mBirdPortal->mPortalType != BirdPortal::eTravel)
    {
        mBirdPortal = nullptr;
    }
    if (mBirdPortal)
    {
        mPortalSubState = 0;
    }
}

bool Jex::IsOnLiftNearLineMiddle() const
{
    if (!mPlatform || mPlatform->mTypeId != Types::eLiftPoint_51 || !mCurrentLine)
    {
        return false;
    }
    const PSX_RECT& ends = mCurrentLine->mRect;
    // ends.w is the x of the line's other end, not a width: ends at 100 and 201 give 150.5.
    // Dividing in fixed point keeps that half.
    const FixedPoint middle = FP_FromInteger(ends.x + ends.w) / FP(2);
    return FP_Abs(mPosX - middle) < GridSize() / FP(2);
}

// Motion 133 is started directly only when he faces right; otherwise he turns first, and
// StandingTurnEnd starts it from mNextMotion.
void Jex::GrabLift()
{
    if (!FacingLeft())
    {
        mCurrentMotion = 133;
        return;
    }
    mCurrentMotion = 2;
    mNextMotion = 133;
}

// The order of the tests is the priority: chant, speech, hop, left or right, down, and then roll
// and up. Most branches return, so a lower one cannot overwrite the motion just chosen.
void Jex::Motion_0_Idle_423520()
{
    FollowLift_42EE90();
    const InputObject& input = Input();

    // The flag keeps a chant from starting in the update in which control has only just come back
    // to him.
    if (Input_IsChanting_4334C0() && !mJexFlags1.Get(eControlJustReturned))
    {
        if (mPowerRingTimer && mHasVortaalPower)
        {
            mCurrentMotion = 162;
        }
        else
        {
            mStateTimer = gnFrameCount_507670 + 90;
            mCurrentMotion = 150;
            SND_SEQ_PlaySeq_4775A0(kChantSequence, 0, 1);
        }
        // Both chanting motions start from their first step, whatever the last user of mSubState
        // left there.
        mSubState = 0;
        return;
    }

    if (input.IsAnyHeld(Keys::kSpeakEnablers) && input.IsAnyPressed(Keys::kFaceButtons))
    {
        // Overwrites the buffer with the buttons newly pressed, so that nothing held or gathered
        // earlier is taken for part of the speech.
        mInputBuffer = input.GetPressed();
        mCurrentMotion = 58;
        return;
    }

    if (input.IsAnyHeld(Keys::kHop))
    {
        if (input.IsAnyHeld(Keys::kUp))
        {
            TryHoist_423420();
        }
        else if (!input.IsAnyHeld(Keys::kSpeakEnablers))
        {
            mCurrentMotion = 29;
            BirdPortalCheck(2);
        }
        // Hop held with a speak key but without Up does nothing, yet still ends the update, so he
        // does not walk off or crouch meanwhile.
        return;
    }

    if (ToLeftRightMovement_422AA0())
    {
        return;
    }

    if (input.IsAnyHeld(Keys::kDown))
    {
        if (IsOnLiftNearLineMiddle())
        {
            GrabLift();
            return;
        }
        IdleDownHeld();
        if (!input.IsAnyHeld(Keys::kUp))
        {
            IdleLastChoices();
        }
        return;
    }

    if (input.IsAnyHeld(Keys::kRoll))
    {
        // There is no return here: with Up held, a door or a lift may still replace the roll. The
        // hoist and the throw want mCurrentMotion to be 0 and are kept out by it.
        mCurrentMotion = 21;
    }
    if (!input.IsAnyHeld(Keys::kUp))
    {
        IdleLastChoices();
        return;
    }
    if (IsOnLiftNearLineMiddle())
    {
        GrabLift();
        return;
    }
    if (const s16 mountMotion = TryMountYarb_42E600())
    {
        mCurrentMotion = mountMotion;
        return;
    }
    IdleUpHeld();
}

void Jex::IdleDownHeld()
{
    // The point lies 16 units below his feet, because the hoist he can climb down belongs to the
    // ledge he is standing on.
    Path_TLV* hoist = gMap_507BA8.TLV_Get_At_446260(
        static_cast<s16>(FP_GetExponent(mPosX)), static_cast<s16>(FP_GetExponent(mPosY) + 16),
        static_cast<s16>(FP_GetExponent(mPosX)), static_cast<s16>(FP_GetExponent(mPosY) + 16), TlvTypes::Hoist_3);
    if (!hoist)
    {
        mCurrentMotion = 21;
        return;
    }
    const auto* ledge = static_cast<const Path_Hoist*>(hoist);
    if (!ledge->IsWidthForScale(this))
    {
        // On a hoist of the wrong width he neither climbs nor crouches and simply stays idle.
        return;
    }
    if (ledge->IsFacingGrabDirection(this))
    {
        mCurrentMotion = 65;
    }
    else
    {
        // Facing the wrong way, he turns first; motion 65 waits in mNextMotion for the end of the
        // turn.
        mCurrentMotion = 2;
        mNextMotion = 65;
    }
}

void Jex::IdleUpHeld()
{
    const InputObject& input = Input();
    Path_TLV* tlv = nullptr;
    // Handing back the last TLV gets the next one at the same point, until null ends the search. A
    // break only leaves the switch, so after a well that does not fit, or after the machine, the
    // search goes on.
    while ((tlv = gMap_507BA8.TLV_Get_At_446060(tlv, mPosX, mPosY, mPosX, mPosY)) != nullptr)
    {
        switch (static_cast<TlvTypes>(tlv->mTlvType))
        {
        case TlvTypes::Door_6:
            if (NearDoorIsOpen() && !(mLivingFlags & kElectrocuting))
            {
                mCurrentTlv = tlv;
                mSubState = 0;
                mCurrentMotion = 156;
            }
            else if (input.IsAnyPressed(Keys::kUp))
            {
                mCurrentMotion = 36;
            }
            return;

        case TlvTypes::WellLocal_11:
        case TlvTypes::WellExpress_45:
        {
            if (WellFitsScale(tlv))
            {
                mJexFlags1.Clear(eInWell);
                mCurrentTlv = tlv;
                mCurrentMotion = static_cast<TlvTypes>(tlv->mTlvType) == TlvTypes::WellLocal_11 ? 77 : 80;
                return;
            }
            break;
        }

        case TlvTypes::MovieStone_51:
        case TlvTypes::BellSongStone_54:
        case TlvTypes::DemoPlaybackStone_96:
        case TlvTypes::HandStone_100:
            mCurrentTlv = tlv;
            mCurrentMotion = 88;
            mSubState = 0;
            return;

        case TlvTypes::BoomMachine_97:
        {
            // The cast relies on the type id asked for. The search point is 25 scaled units above
            // his feet, and null means no machine is there, which gives the shrug.
            auto* machine = static_cast<BoomMachine*>(
                FindObjectOfType_418280(Types::eBoomMachine_41, mPosX, mPosY - Scaled(mSpriteScale, 25)));
            if (machine)
            {
                machine->VHandleButton();
                mCurrentMotion = 90;
            }
            else
            {
                mCurrentMotion = 36;
            }
            break;
        }

        default:
            break;
        }
    }

    // The hoist is the fallback for Up, tried only if no TLV has chosen a motion.
    if (mCurrentMotion == 0)
    {
        TryHoist_423420();
    }
    IdleLastChoices();
}

// The first match wins: throw, action, bees, fidget. Only the throw gives way to a motion chosen
// earlier in the same update.
void Jex::IdleLastChoices()
{
    const InputObject& input = Input();
    if (input.IsAnyPressed(Keys::kThrow) && mCurrentMotion == 0)
    {
        StandingThrow();
    }
    else if (input.IsAnyPressed(Keys::kAction))
    {
        mCurrentMotion = HandleDoAction_429A70();
    }
    else if (gBeeInstanceCount_5076B0 && gBeesNearJex_5076AC)
    {
        // With mStateTimer at 1000, the first fidget is tried at frame 1151, since the difference
        // must exceed 150.
        mCurrentMotion = 140;
    }
    else if (gnFrameCount_507670 - mStateTimer > kFidgetAfterFrames)
    {
        IdleFidget();
    }
}

void Jex::IdleFidget()
{
    // The wait starts over even if no fidget follows, so a failed try is not repeated on the next
    // update.
    mStateTimer = gnFrameCount_507670;
    u32 mask = 0;
    for (u32 bit = 0; bit < 3; ++bit)
    {
        if (ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, kFidgetResources[bit], 0, 0))
        {
            mask |= 1u << bit;
        }
    }
    const s16 r = Math_RandomRange_450F20(0, 2);
    // The draw ignores which blocks are loaded. With 31 and 33 loaded the mask is 101 in binary:
    // drawing 0 or 2 plays a fidget, drawing 1 plays none this time.
    if (r >= 0 && r <= 2 && (mask & (1u << r)))
    {
        mCurrentMotion = kFidgetMotions[r];
    }
}

void Jex::StandingThrow()
{
    if (mThrowableCount < 1 && !gInfiniteGrenades_5076EC)
    {
        mCurrentMotion = 36;
        return;
    }
    // Held in mThrowable until the throwing frame's callback, Jex_OnFrame_429E30, releases it.
    mThrowable = Make_Throwable_454560(mPosX, mPosY - FP(40), 0);
    if (!bThrowableIndicatorExists_504C70)
    {
        // Behind the hero, at his shoulder.
        const FixedPoint back = Scaled(mSpriteScale, 15);
        // Without memory for the indicator the throw goes on and just shows no count. The
        // indicator is handed the count from before this throw: with 3 left it gets 3, and the
        // count then drops to 2.
        if (auto* indicator = hesk_new<ThrowableTotalIndicator>())
        {
            indicator->ctor_41B520(FacingLeft() ? mPosX + back : mPosX - back, mPosY - Scaled(mSpriteScale, 50),
                                   mAnimation.mRenderLayer, mAnimation.mSpriteScale, mThrowableCount, 1);
        }
    }
    mCurrentMotion = 142;
    if (!gInfiniteGrenades_5076EC)
    {
        mThrowableCount--;
    }
}

// He walks on only if a direction is held, it is not against his movement, no hop is waiting and
// there is room ahead. In any other case the given stop motion starts. The buffer is emptied both
// ways, so a key counts for one decision only.
void Jex::WalkStepDecision(s16 stopMotion)
{
    const InputObject& input = Input();
    const bool reversing = (mSpeedX > FixedPoint{} && input.IsAnyHeld(Keys::kLeft)) ||
                           (mSpeedX < FixedPoint{} && input.IsAnyHeld(Keys::kRight));
    // Turning back comes before the hop, so a buffered hop is dropped when he reverses.
    if (!reversing)
    {
        if (mInputBuffer & Keys::kHop)
        {
            // The hop waits for the stop motion's end.
            mNextMotion = 30;
        }
        else if (input.IsAnyHeld(Keys::kLeftOrRight))
        {
            const FixedPoint ahead = FP_Rounded(1.5) * GridSize();
            // A grid of 24 needs 36 units free. The margin leaves space for the stop motion, which
            // still moves him forward.
            if (!WallHit_401930(Scaled(mSpriteScale, 50), FacingLeft() ? -ahead : ahead))
            {
                mInputBuffer = 0;
                return;
            }
        }
    }
    mCurrentMotion = stopMotion;
    mInputBuffer = 0;
}

// Frames 2 and 11 decide between walking on and stopping, while 5 and 14 are the footfalls, where
// he can change to a run or a sneak.
void Jex::Motion_1_WalkLoop_423F90()
{
    const InputObject& input = Input();
    mInputBuffer |= input.GetHeld();
    MovementNoise();
    MoveForward_422FC0();
    if (mCurrentMotion != 1)
    {
        return;
    }

    switch (mAnimation.mCurrentFrame)
    {
    case 2:
        mJexFlags1.Clear(eStepSnapped);
        WalkStepDecision(5);
        break;
    case 11:
        mJexFlags1.Clear(eStepSnapped);
        WalkStepDecision(4);
        break;
    case 5:
    case 14:
    {
        const bool firstStep = mAnimation.mCurrentFrame == 5;
        Environment_SFX_42A220(EnvironmentSfx::eWalkingFootstep_1, 0, kWalkStepFootstepPitch, this);
        FootfallSnap();
        if (input.IsAnyHeld(Keys::kRun))
        {
            // The foot picks the transition so that the legs match: from frame 5, 51 resumes the
            // run loop at frame 8, and from frame 14, 50 starts it from the beginning. For
            // sneaking, 43 starts its loop afresh and 45 resumes it at frame 10.
            mCurrentMotion = firstStep ? 51 : 50;
        }
        else if (input.IsAnyHeld(Keys::kSneak))
        {
            mCurrentMotion = firstStep ? 43 : 45;
        }
        break;
    }
    default:
        mJexFlags1.Clear(eStepSnapped);
        break;
    }
}

void Jex::Motion_2_StandingTurn_426040()
{
    FollowLift_42EE90();
    const InputObject& input = Input();
    if (mAnimation.mCurrentFrame == 4 && input.IsAnyHeld(Keys::kRun) && input.IsAnyHeld(Keys::kLeftOrRight))
    {
        // Breaking into a run gives up whatever was to follow the turn.
        mNextMotion = 0;
        mCurrentMotion = 63;
        mAnimation.mFlags ^= AnimationBase::eBit5_FlipX;
        const FixedPoint run = GridSize() / FP(4);
        // Worked out after the flip, so the sign is that of the new facing: turning from right to
        // left gives minus a quarter of a grid.
        mSpeedX = FacingLeft() ? -run : run;
        return;
    }
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_42A220(EnvironmentSfx::eTurnOrPushStart_9, 0, 0x7FFF, this);
    }
    if (IsAnimationAtEnd())
    {
        // The flip must come before StandingTurnEnd, which looks for the lever on the side he now
        // faces.
        mAnimation.mFlags ^= AnimationBase::eBit5_FlipX;
        StandingTurnEnd();
    }
}

void Jex::StandingTurnEnd()
{
    const s16 next = mNextMotion;
    // A request is taken once: left standing, it would send the next plain turn into it again.
    mNextMotion = 0;
    if (next == 139)
    {
        const Yarb* mount = gYarb_507680;
        // The mount is checked again because it may have changed its motion or been stung while he
        // was turning; in that case he just goes idle.
        if (!mount || mount->mCurrentMotion != 1 || (mount->mYarbFlags & Yarb::kStungByBees))
        {
            ToIdle_422D50();
            return;
        }
        LoadMountYarbResources_42E690();
        mCurrentMotion = 139;
        return;
    }
    if (next == 101)
    {
        const FixedPoint grid = GridSize();
        const FixedPoint x = FacingLeft() ? mPosX - grid : mPosX + grid;
        // Looks one grid ahead and 5 units above his feet. The argument is 1 when he stands to the
        // left of the lever. If none is found, the pulling motion plays all the same.
        if (auto* lever = static_cast<Lever*>(FindObjectOfType_418280(Types::eLever_97, x, mPosY - FP(5))))
        {
            lever->vPull_481640(mPosX < lever->mPosX ? 1 : 0);
        }
        mCurrentMotion = 101;
        return;
    }
    if (next != 0)
    {
        mCurrentMotion = next;
        return;
    }
    if (ToLeftRightMovement_422AA0())
    {
        mAnimation.Set_Animation_Data_402A40(mAnimation.mFrameTableOffset, nullptr);
    }
    else
    {
        ToIdle_422D50();
    }
}

void Jex::Motion_4_WalkToIdle_4243C0()
{
    MovementNoise();
    MoveForward_422FC0();
    // Walked off the line's end: the fall goes on, not the stop.
    if (mCurrentMotion != 4 && mCurrentMotion != 5)
    {
        return;
    }
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_42A220(EnvironmentSfx::eWalkingFootstep_1, 0, kWalkStepFootstepPitch, this);
    }
    if (!IsAnimationAtEnd())
    {
        return;
    }
    MapFollowMe_401D30(1);
    // 30 is only a marker left by WalkStepDecision; the motion actually started is 29. It is
    // cleared first, or the next stop would hop as well.
    if (mNextMotion == 30)
    {
        mNextMotion = 0;
        mCurrentMotion = 29;
        BirdPortalCheck(2);
    }
    else
    {
        ToIdle_422D50();
    }
}

void Jex::Motion_5_MidWalkToIdle_424490()
{
    // Can be shared because Motion_4 accepts both 4 and 5 as its own motion after the move.
    Motion_4_WalkToIdle_4243C0();
}

void Jex::Motion_6_WalkBegin_424300()
{
    mInputBuffer |= Input().GetHeld();
    MovementNoise();
    if (IsAnimationAtEnd())
    {
        // Set before the wall test, so that a wall on the last frame still ends in idle and not in
        // the walk loop.
        mCurrentMotion = 1;
    }
    if (WallHit_401930(Scaled(mSpriteScale, 50), mSpeedX))
    {
        ToIdle_422D50();
    }
    else
    {
        MoveForward_422FC0();
    }
}

// Changes nothing, so motion 15 lasts until something else writes mCurrentMotion.
void Jex::Motion_15_Null_42A210()
{
}

void Jex::Motion_36_DunnoBegin_423260()
{
    FollowLift_42EE90();
    if (IsAnimationAtEnd())
    {
        Tallek_SFX_42A4D0(QelSounds::eShrug_15, 0, 0, this);
        // If the button is already released, the held pose 37 is skipped and the ending 38 plays
        // at once.
        mCurrentMotion = Input().IsAnyHeld(Keys::kThrowOrAction) ? 37 : 38;
    }
}

void Jex::Motion_37_DunnoMid_4232C0()
{
    FollowLift_42EE90();
    // The pose lasts as long as the button is held, but no longer than its animation.
    if (!Input().IsAnyHeld(Keys::kThrowOrAction) || IsAnimationAtEnd())
    {
        mCurrentMotion = 38;
    }
}

void Jex::Motion_38_DunnoEnd_423310()
{
    FollowLift_42EE90();
    if (IsAnimationAtEnd())
    {
        ToIdle_422D50();
    }
}

void Jex::Motion_72_PushWall_4292A0()
{
    MovementNoise();
    if (mAnimation.mCurrentFrame == 10)
    {
        const u8 r = Math_NextRandom();
        // Only the top bit of the random byte decides, so about half the pushes make a sound: 0x3C
        // plays it, 0x90 does not.
        if (!(r & 0x80))
        {
            Environment_SFX_42A220(EnvironmentSfx::ePushWall_10, 0, 0x7FFF, this);
        }
    }
    if (IsAnimationAtEnd())
    {
        ToIdle_422D50();
    }
}

// Serves all three fidgets. The pad is not read here, so a fidget plays to its last frame before
// idle takes input again.
void Jex::Motion_159_Idle_RubEyes_423360()
{
    if (IsAnimationAtEnd())
    {
        ToIdle_422D50();
    }
}

void Jex::Motion_160_Idle_Stretch_Arms_4233A0()
{
    Motion_159_Idle_RubEyes_423360();
}

void Jex::Motion_161_Idle_Yawn_4233E0()
{
    Motion_159_Idle_RubEyes_423360();
}

} // namespace Hesk
