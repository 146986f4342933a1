// The hero's running and sneaking motions with the transitions between walk, run and sneak, and
// his hops, running jumps and rolls.
#include "Hero/Jex.hpp"

#include "Core/Grid.hpp"
#include "Effects/Shadow.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Map/PathRecordField.hpp"

using namespace JexMotionSupport;

namespace {

// Environment sounds of these motions.
constexpr s16 kSoundStop = 0;
constexpr s16 kSoundRunStep = 2;
constexpr s16 kSoundSneakStep = 3;
constexpr s16 kSoundSkid = 4;
constexpr s16 kSoundLand = 6;
constexpr s16 kSoundRoll = 8;
constexpr s16 kSoundRunJump = 11;
constexpr s32 kFullVolume = 0;
constexpr s32 kAnyPitch = 0x7FFF;

// Speeds are a block divided by these, so he crosses a block in 4 steps running, 9 walking and 10
// sneaking. With a block of 25, a running step is 6.25.
constexpr s32 kRunDivisor = 4;
constexpr s32 kWalkDivisor = 9;
constexpr s32 kSneakDivisor = 10;

// The roll hands over to walking or running only once its animation has played this long.
constexpr s32 kRollHandOverFrames = 9;

// The divisor must not be 0; StrideTransition tests for that before it calls.
FixedPoint Fraction(FixedPoint grid, s32 divisor)
{
    return FP_Divide(grid, FP(divisor));
}

} // namespace

// ---- Shared steps --------------------------------------------------------------------------------------

FixedPoint Jex::ByFacing(FixedPoint v) const
{
    return FacingLeft() ? FP_Negate(v) : v;
}

// Tests two heights, 50 and 20 above the feet at full size, so that a low obstacle stops him as
// well as a full wall. The sign of dx gives the direction. Rolls test only the lower height, and
// sneaking steps only the upper one.
bool Jex::WallAhead(FixedPoint dx)
{
    return WallHit_408750(Scaled(mSpriteScale, 50), dx) || WallHit_408750(Scaled(mSpriteScale, 20), dx);
}

bool Jex::AtLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

// Leaves mCurrentMotion alone: the motion and its starting frame are stored and the flag marks
// them as waiting. It is used where the new motion has to begin partway through its animation
// instead of at frame 0.
void Jex::SwitchLater(s16 motion, s16 frame)
{
    mSavedMotion = motion;
    mSavedMotionFrame = frame;
    mJexFlags |= eDeferredMotionSwitch;
}

void Jex::RecordPortalInReach(s16 gridBlocks)
{
    // A portal already recorded is kept, so calling this twice cannot restart a flight by setting
    // the sub-state back to 0.
    if (mBirdPortalId != -1)
    {
        return;
    }
    if (BirdPortal* portal = vIntoBirdPortal_44E970(gridBlocks))
    {
        mPortalSubState = 0;
        mBirdPortalId = portal->mObjectId;
    }
}

// Unlike RecordPortalInReach, this searches even if a portal is already recorded, and one found
// replaces it.
void Jex::EnterRunningJump()
{
    if (BirdPortal* portal = vIntoBirdPortal_44E970(3))
    {
        mPortalSubState = 0;
        mBirdPortalId = portal->mObjectId;
    }
    mJexFlags &= static_cast<u16>(~eUnused2000);
    mCurrentMotion = 30;
    // Motion 32 reads this latch on landing, so the press that started this jump must not remain
    // in it and start another.
    mInputLatch = 0;
}

// ---- Running -------------------------------------------------------------------------------------------

void Jex::Motion_33_RunLoop_4508E0()
{
    // Decisions fall only on certain frames, so keys are gathered on each call in between. A jump
    // tapped at frame 2 and released at once still starts the jump at frame 4.
    mInputLatch |= static_cast<s32>(HeldWord());
    MovementNoise();
    const FixedPoint grid = GridSize();
    mVelocityX = ByFacing(Fraction(grid, kRunDivisor));
    if (WallAhead(mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        return;
    }
    MoveForward_44E9A0();
    // The move can itself change the motion, for example when the floor ends. The choices below
    // would overwrite that, so they are skipped.
    if (mCurrentMotion != 33)
    {
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 0 || frame == 8)
    {
        MapFollowMe_408D10(1);
        // Between footfalls only a jump is accepted. Without one the latch is left uncleared, so
        // that other presses still count at frame 4 or 12.
        if (mInputLatch & Cmd::eJump)
        {
            EnterRunningJump();
        }
        return;
    }
    if (frame != 4 && frame != 12)
    {
        return;
    }

    // A foot lands: the held direction, then a jump, then a roll, then the direction again decide.
    Environment_SFX_457A40(kSoundRunStep, kFullVolume, kAnyPitch, this);
    MapFollowMe_408D10(1);
    // The direction is read from the keys held now, not from the latch, so a brief tap the other
    // way between footfalls does not turn him.
    if ((FP_Greater(mVelocityX, FixedPoint{}) && Held(Cmd::eLeft)) ||
        (FP_Less(mVelocityX, FixedPoint{}) && Held(Cmd::eRight)))
    {
        mCurrentMotion = 26;
        Environment_SFX_457A40(kSoundSkid, kFullVolume, kAnyPitch, this);
        mInputLatch = 0;
    }
    else if (mInputLatch & Cmd::eJump)
    {
        EnterRunningJump();
    }
    else if (mInputLatch & Cmd::eFart)
    {
        mCurrentMotion = 38;
        // The roll loop gathers key releases in this second latch and stands him up on any of
        // them, so it must start empty.
        mInputLatch2 = 0;
        mInputLatch = 0;
    }
    else if (Held(Cmd::eLeft | Cmd::eRight))
    {
        if (!Held(Cmd::eRun))
        {
            // Slowing to a walk needs a clear block ahead, so the test reaches a whole block and
            // not just one running step.
            const FixedPoint d = FP_GreaterEqual(mVelocityX, FixedPoint{}) ? grid : FP_Negate(grid);
            if (WallAhead(d))
            {
                ToKnockback_44E700(1, 1);
            }
            else
            {
                // The two footfalls lead to different transitions: 50 starts the walk from its
                // beginning and 51 from frame 9, which keeps the feet in step.
                mCurrentMotion = frame == 4 ? 50 : 51;
            }
        }
        mInputLatch = 0;
    }
    else
    {
        mCurrentMotion = 25;
        Environment_SFX_457A40(kSoundSkid, kFullVolume, kAnyPitch, this);
        mInputLatch = 0;
    }
}

void Jex::Motion_25_RunSlideStop_451330()
{
    MovementNoise();
    if (WallAhead(mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        return;
    }
    MoveWithVelocity_450FA0(FP_FromDouble(0.375));
    // Order matters: a change made by the move wins, then a well, then a door. If any of them
    // takes over, the rest of the skid must not touch the motion.
    if (mCurrentMotion != 25 || RunTryEnterWell_451060() || RunTryEnterDoor_451220())
    {
        return;
    }
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame != 15)
    {
        MapFollowMe_408D10(0);
    }
    // Early in the skid the opposite direction turns it into a run turn at the same point.
    if (frame < 9 && ((FacingLeft() && Held(Cmd::eRight)) || (!FacingLeft() && Held(Cmd::eLeft))))
    {
        SwitchLater(26, frame);
    }
    if (frame == 15)
    {
        Environment_SFX_457A40(kSoundStop, kFullVolume, kAnyPitch, this);
        MapFollowMe_408D10(1);
        // Starts walking, running or sneaking if the keys ask for it; a false result means nothing
        // was started, so he stands.
        if (!ToLeftRightMovement_44E340())
        {
            ToIdle_44E6B0();
        }
    }
}

void Jex::Motion_26_RunTurn_451500()
{
    MovementNoise();
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        return;
    }
    MoveWithVelocity_450FA0(FP_FromDouble(0.375));
    if (mCurrentMotion != 26 || RunTryEnterWell_451060() || RunTryEnterDoor_451220())
    {
        return;
    }
    if (!AtLastFrame())
    {
        MapFollowMe_408D10(0);
        return;
    }
    MapFollowMe_408D10(1);
    const FixedPoint grid = GridSize();
    FixedPoint speed;
    // Only the key held when the turn ends decides between running and walking, not what was held
    // during it.
    if (Held(Cmd::eRun))
    {
        speed = Fraction(grid, kRunDivisor);
        mCurrentMotion = 52;
    }
    else
    {
        speed = Fraction(grid, kWalkDivisor);
        mCurrentMotion = 53;
    }
    // The facing flips only when the turn ends, so the new velocity points against it.
    mVelocityX = FacingLeft() ? speed : FP_Negate(speed);
}

void Jex::Motion_52_RunTurnToRun_451710()
{
    mInputLatch |= static_cast<s32>(HeldWord());
    MovementNoise();
    if (WallAhead(mVelocityX))
    {
        ToIdle_44E6B0();
        return;
    }
    MoveForward_44E9A0();
    if (AtLastFrame())
    {
        mCurrentMotion = 33;
        // Facing and motion change together. From here on the run loop derives its velocity from
        // the facing, so a flip any earlier or later would send him the wrong way.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
    }
}

void Jex::Motion_53_RunTurnToWalk_451800()
{
    // Runs the turn to a run and swaps only its normal ending, 33, for walking. If a wall ended
    // the turn, the motion is not 33 and is left as it is.
    Motion_52_RunTurnToRun_451710();
    if (mCurrentMotion == 33)
    {
        mCurrentMotion = 1;
    }
}

void Jex::Motion_39_StandingToRun_450D40()
{
    // The motion changes before the wall test, so if both happen in the same call the wall wins
    // and he ends up standing.
    if (AtLastFrame())
    {
        mCurrentMotion = 33;
    }
    MovementNoise();
    mInputLatch |= static_cast<s32>(HeldWord());
    if (WallAhead(mVelocityX))
    {
        ToIdle_44E6B0();
    }
    else
    {
        MoveForward_44E9A0();
    }
}

// ---- Sneaking ------------------------------------------------------------------------------------------

void Jex::Motion_40_SneakLoop_450550()
{
    // The velocity is the one the sneak began with.
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
    {
        ToIdle_44E6B0();
        MapFollowMe_408D10(1);
        return;
    }
    MoveForward_44E9A0();
    if (mCurrentMotion != 40)
    {
        return;
    }
    const s16 frame = mAnimation.mCurrentFrame;
    // These frames decide whether to stop: for a wall within a block, for the opposite direction,
    // or for no direction held. Each half of the stride has its own stopping motion, 47 from frame
    // 3 and 46 from frame 13.
    if (frame == 3 || frame == 13)
    {
        const FixedPoint d = ByFacing(GridSize());
        if (WallAhead(d) || (FP_Greater(mVelocityX, FixedPoint{}) && Held(Cmd::eLeft)) ||
            (FP_Less(mVelocityX, FixedPoint{}) && Held(Cmd::eRight)) || !Held(Cmd::eLeft | Cmd::eRight))
        {
            mCurrentMotion = frame == 3 ? 47 : 46;
        }
    }
    else if (frame == 6 || frame == 16)
    {
        Environment_SFX_457A40(kSoundSneakStep, kFullVolume, kAnyPitch, this);
        MapFollowMe_408D10(1);
        // A direction still held without the sneak key turns the sneak into a walk. Frame 6 leads
        // to the walk's beginning and frame 16, through motion 44, to its frame 9.
        if (Held(Cmd::eLeft | Cmd::eRight) && !Held(Cmd::eSneak))
        {
            mCurrentMotion = frame == 6 ? 42 : 44;
        }
        mInputLatch = 0;
    }
}

void Jex::Motion_46_SneakToIdle_450870()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(kSoundSneakStep, kFullVolume, kAnyPitch, this);
    }
    MoveForward_44E9A0();
    if (AtLastFrame())
    {
        MapFollowMe_408D10(1);
        ToIdle_44E6B0();
    }
}

void Jex::jMotion_47_MidSneakToIdle_4508C0()
{
    Motion_46_SneakToIdle_450870();
}

// ---- Transitions between walk, run and sneak -------------------------------------------------------------

void Jex::StrideTransition(bool bNoise, s32 velocityDivisor, s16 target, bool bClearLatch, bool bSnapOnWall)
{
    mInputLatch |= static_cast<s32>(HeldWord());
    if (bNoise)
    {
        MovementNoise();
    }
    // A divisor of 0 keeps the velocity he already has, which is how motion 45 begins a sneak.
    if (velocityDivisor)
    {
        mVelocityX = ByFacing(Fraction(GridSize(), velocityDivisor));
    }
    // The change comes first, so a wall in the same frame still ends standing.
    if (AtLastFrame())
    {
        mCurrentMotion = target;
        // Only the change from walk to run asks for this, so that a jump or roll pressed before
        // the run began does not fire at its first footfall. The others carry the presses over.
        if (bClearLatch)
        {
            mInputLatch = 0;
        }
    }
    if (WallAhead(mVelocityX))
    {
        ToIdle_44E6B0();
        if (bSnapOnWall)
        {
            MapFollowMe_408D10(1);
        }
        return;
    }
    MoveForward_44E9A0();
}

// Reuses a transition for the other half of the stride. When the partner reaches its target, the
// motion is put back to self and the target is scheduled at a later frame: 43 runs 41, and when
// that sets 40, the sneak is scheduled from frame 10 instead. Any other result, such as standing
// at a wall, is left alone.
void Jex::MidStride(void (Jex::*partner)(), s16 self, s16 target, s16 targetFrame)
{
    (this->*partner)();
    if (mCurrentMotion == target)
    {
        mCurrentMotion = self;
        SwitchLater(target, targetFrame);
    }
}

void Jex::Motion_41_WalkToSneak_450250()
{
    StrideTransition(false, kSneakDivisor, 40, false, true);
}

void Jex::Motion_42_SneakToWalk_4503D0()
{
    StrideTransition(false, kWalkDivisor, 1, false, true);
}

void Jex::Motion_45_SneakBegin_4507A0()
{
    StrideTransition(false, 0, 40, false, true);
}

void Jex::Motion_48_WalkToRun_4500A0()
{
    StrideTransition(true, kRunDivisor, 33, true, true);
}

void Jex::Motion_50_RunToWalk_450E20()
{
    StrideTransition(true, kWalkDivisor, 1, false, false);
}

void Jex::Motion_43_MidWalkToSneak_450380()
{
    MidStride(&Jex::Motion_41_WalkToSneak_450250, 43, 40, 10);
}

void Jex::Motion_44_MidSneakToWalk_450500()
{
    MidStride(&Jex::Motion_42_SneakToWalk_4503D0, 44, 1, 9);
}

void Jex::Motion_49_MidWalkToRun_450200()
{
    MidStride(&Jex::Motion_48_WalkToRun_4500A0, 49, 33, 8);
}

void Jex::Motion_51_MidRunToWalk_450F50()
{
    MidStride(&Jex::Motion_50_RunToWalk_450E20, 51, 1, 9);
}

// ---- Hops ----------------------------------------------------------------------------------------------

void Jex::Motion_27_HopBegin_4521C0()
{
    // A chained hop starts at frame 5, so it still passes through this step.
    if (mAnimation.mCurrentFrame == 9)
    {
        mVelocityX = ByFacing(Scaled(mSpriteScale, 17));
        // With a portal already recorded, as can happen when landing from a running jump, the wall
        // test is left out so that nothing stops him short of it.
        if (mBirdPortalId == -1 && WallAhead(mVelocityX))
        {
            MovementNoise();
            mVelocityX = FixedPoint{};
            ToKnockback_44E700(1, 1);
            return;
        }
        mPosX = FP_Add(mPosX, mVelocityX);
        SetActiveCameraDelayedFromDir_408C40();
    }
    if (AtLastFrame())
    {
        mLastLineY = mPosY;
        mVelocityX = ByFacing(FP_Multiply(mSpriteScale, FP_FromDouble(13.57)));
        // The first step in the air is taken at once, so motion 28 begins with him already off the
        // ground. At half size these speeds are halved too, to about 6.78 across and 1.35 up.
        mPosX = FP_Add(mPosX, mVelocityX);
        mVelocityY = FP_Multiply(mSpriteScale, FP_FromDouble(-2.7));
        mPosY = FP_Add(mPosY, mVelocityY);
        // Has to come before the motion is set, because it requests the walk-off motion. When he
        // leaves a platform it also sets mLastLineY again, to the height after this first step.
        vOnTrapDoorOpen_45A570();
        mCurrentMotion = 28;
        mCollisionLine = nullptr;
        // Searched from the position he has just moved to, so the two blocks count from there. A
        // portal recorded earlier is kept.
        RecordPortalInReach(2);
    }
}

void Jex::Motion_28_HopMid_451C50()
{
    // During a portal flight the walls, floors and ledges below are all skipped; the portal steps
    // do the moving.
    if (mBirdPortalId != -1)
    {
        IntoPortalStates_451990();
        return;
    }
    if (WallAhead(mVelocityX))
    {
        MovementNoise();
        mNextMotion = 0;
        ToKnockback_44E700(1, 1);
        return;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // Moves him one frame with gravity of 1.8 and reports any line met. Only floor lines end the
    // hop here; another kind of line falls through to the check at the end of the animation.
    const s16 hit = InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8));
    SetActiveCameraDelayedFromDir_408C40();

    if (hit && line)
    {
        MovementNoise();
        if (IsFloorType(line->mLineType))
        {
            Environment_SFX_457A40(kSoundLand, kFullVolume, kAnyPitch, this);
            LandOnFloor(line, hitX, hitY);
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
            const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
            // Looks for a platform from his feet to 5 below, after the landing has set his
            // position.
            AttachToPlatformUnder(x, y, x, static_cast<s16>(y + 5));
            MapFollowMe_408D10(1);
            mCurrentMotion = 29;
            mNextMotion = 0;
            return;
        }
    }
    else
    {
        // A hero with no health left can neither grab a ledge nor go on to motion 96 from here.
        if (!FP_Greater(mHealth, FixedPoint{}))
        {
            return;
        }
        // A hop grabs edges only, never hoists.
        const s32 x = FP_GetExponent(mPosX);
        // Searches a vertical strip from 75 above the feet down to the feet, scaled: with feet at
        // 300 that is 225 to 300 at full size and 262 to 300 at half size.
        mPathRecord = TlvAt(x, FP_GetExponent(FP_Subtract(mPosY, Scaled(mSpriteScale, 75))), x,
                            FP_GetExponent(mPosY), TlvTypes::Edge_3);
        if (mPathRecord && ReadRecordField<s16>(mPathRecord, kEdgeCanGrabOffset) == 1 &&
            EdgeRecordScaleMatches(mPathRecord) && EdgeRecordFacingMatches(mPathRecord) &&
            FP_NotEqual(mVelocityX, FixedPoint{}))
        {
            mPosX = FP(WholeCentre(mPathRecord->mTopLeft.x, mPathRecord->mBottomRight.x));
            MapFollowMe_408D10(1);
            GrabLedge(mPathRecord);
        }
    }

    // The test for 28 keeps a ledge grab made just above from being overwritten when it falls on
    // the last frame.
    if (mCurrentMotion == 28 && AtLastFrame())
    {
        // Halving the raw value halves the speed, so 13.57 becomes about 6.78. He is then set back
        // 5 and lowered 2, both scaled, before the fall begins.
        mVelocityX = FP_FromRaw(mVelocityX.fpValue / 2);
        const FixedPoint back = Scaled(mSpriteScale, 5);
        mPosX = FacingLeft() ? FP_Add(mPosX, back) : FP_Subtract(mPosX, back);
        mPosY = FP_Add(mPosY, Scaled(mSpriteScale, 2));
        mXDeceleration = FP_FromDouble(0.55);
        mCurrentMotion = 96;
        mNextMotion = 0;
    }
}

void Jex::Motion_29_HopLand_4523D0()
{
    if (mAnimation.mCurrentFrame == 2 && Held(Cmd::eJump))
    {
        // A chained hop skips the crouch of its start.
        SwitchLater(27, 5);
        return;
    }
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

// ---- Running jumps -------------------------------------------------------------------------------------

void Jex::Motion_30_RunJumpBegin_4532E0()
{
    MovementNoise();
    // The lower test is at an unscaled height.
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX) || WallHit_408750(FP(10), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        return;
    }
    // The speed comes from the motion before; he keeps sliding at it until take-off, when it is
    // replaced.
    mPosX = FP_Add(mPosX, mVelocityX);
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(kSoundRunJump, kFullVolume, kAnyPitch, this);
    }
    if (AtLastFrame())
    {
        mLastLineY = mPosY;
        // Faster upwards but slower across than the hop, 9.6 and 7.6 against 2.7 and 13.57. Only
        // the upward step is taken at once here; the first step across waits for motion 31.
        mVelocityX = ByFacing(FP_Multiply(mSpriteScale, FP_FromDouble(7.6)));
        mVelocityY = FP_Multiply(mSpriteScale, FP_FromDouble(-9.6));
        mPosY = FP_Add(mPosY, mVelocityY);
        // Must come before the motion is set to 31, because it requests the walk-off motion.
        vOnTrapDoorOpen_45A570();
        mCurrentMotion = 31;
        mCollisionLine = nullptr;
    }
}

void Jex::Motion_31_RunJumpMid_452C10()
{
    // Taken before anything below can attach him, so that the ledge grab attaches him to a
    // platform only if he was not already on one.
    BaseGameObject* platform = FindById(mPlatformId);
    MovementNoise();
    if (mBirdPortalId != -1)
    {
        IntoPortalStates_451990();
        return;
    }
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX) || WallHit_408750(FP(10), mVelocityX) ||
        Is_Celling_Above_44E8D0())
    {
        mNextMotion = 0;
        ToKnockback_44E700(1, 1);
        return;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const s16 hit = InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8));
    SetActiveCameraDelayedFromDir_408C40();

    if (hit && line)
    {
        if (IsFloorType(line->mLineType))
        {
            // Unlike the hop, the landing does not clear his speed here. Motion 32 chooses a new
            // one on its last frame, or lets a chained running jump slide on with the one he has.
            mCurrentMotion = 32;
            LandOnFloor(line, hitX, hitY);
            // A platform's half-plane line does not take him on in the landing frame.
            if (line->mLineType == PlatformBase::kFullScaleLineType)
            {
                const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
                const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
                AttachToPlatformUnder(x, y, x, static_cast<s16>(y + 5));
            }
            mNextMotion = 0;
            return;
        }
    }
    else
    {
        const s32 x = FP_GetExponent(mPosX);
        const s32 y = FP_GetExponent(mPosY);
        bool qualifies = false;
        // The hoist is looked for one step behind him: at x 207.6 with a speed of 7.6, the search
        // is at 200.
        mPathRecord = RecordAt(FP_Subtract(mPosX, mVelocityX), mPosY, static_cast<s32>(TlvTypes::Hoist_2));
        if (mPathRecord)
        {
            // A hoist counts if its scale matches, if it may be grabbed from either side or from
            // the way he faces, and if it is not of the off-screen kind.
            qualifies = HoistRecordScaleMatches(mPathRecord) &&
                        (ReadRecordField<s16>(mPathRecord, kHoistGrabOffset) == kGrabEither ||
                         HoistRecordFacingMatches(mPathRecord)) &&
                        ReadRecordField<s16>(mPathRecord, kHoistKindOffset) != kHoistOffScreen;
        }
        else
        {
            // Edges are tried only where there is no hoist at all; a hoist that fails the tests
            // above still keeps the edge search from running.
            mPathRecord = TlvAt(x, FP_GetExponent(FP_Subtract(mPosY, Scaled(mSpriteScale, 60))), x, y,
                                TlvTypes::Edge_3);
            qualifies = mPathRecord && ReadRecordField<s16>(mPathRecord, kEdgeCanGrabOffset) == 1 &&
                        EdgeRecordScaleMatches(mPathRecord) && EdgeRecordFacingMatches(mPathRecord);
        }
        if (qualifies)
        {
            PathLine* ledge = nullptr;
            FixedPoint ledgeX;
            FixedPoint ledgeY;
            const s32 top = mPathRecord->mTopLeft.y;
            // The record alone is not enough: a floor must lie within 10 of its top, so for a top
            // of 200 the ray runs from 190 to 210. If none is hit, he flies on.
            if (Raycast(mPosX, FP(top - 10), mPosX, FP(top + 10), &ledge, &ledgeX, &ledgeY, FloorMask()))
            {
                mPosX = FP(WholeCentre(mPathRecord->mTopLeft.x, mPathRecord->mBottomRight.x));
                MapFollowMe_408D10(1);
                // Rounds to the nearest whole unit: 199.6 becomes 200 and 199.4 becomes 199.
                mPosY = FP_Floor(FP_Add(ledgeY, FP_FromDouble(0.5)));
                if (mShadow)
                {
                    // His position is now on the ledge's floor while his body hangs below it, so
                    // the shadow is switched to the frame's bottom. The ledge motions turn this
                    // off again when he climbs up or lets go.
                    mShadow->mFlags |= Shadow::kFromFrameBottom;
                }
                mCollisionLine = ledge;
                mNextMotion = 0;
                mVelocityX = FixedPoint{};
                mVelocityY = FixedPoint{};
                HangOrClimbAfterGrab(mPathRecord);
                if (!platform && (ledge->mLineType == PlatformBase::kFullScaleLineType ||
                                  ledge->mLineType == PlatformBase::kHalfScaleLineType))
                {
                    const s16 px = static_cast<s16>(FP_GetExponent(mPosX));
                    const s16 py = static_cast<s16>(FP_GetExponent(mPosY));
                    AttachToPlatformUnder(px, py, px, static_cast<s16>(py + 5));
                }
            }
        }
        else
        {
            // Replaces a hoist or edge that failed the tests with the first record of any kind at
            // his position, or with null.
            mPathRecord = TlvAfter(nullptr, mPosX, mPosY);
        }
    }

    if (mCurrentMotion == 31 && AtLastFrame())
    {
        mXDeceleration = FP_FromDouble(0.75);
        mCurrentMotion = 97;
        mNextMotion = 0;
    }
}

void Jex::RunJumpLandHeld(bool bLeft)
{
    const FixedPoint grid = GridSize();
    const FixedPoint run = Fraction(grid, kRunDivisor);
    const FixedPoint walk = Fraction(grid, kWalkDivisor);
    // A latched jump comes before everything else, even a landing that faces away from the held
    // direction. The speed is not touched, so motion 30 goes on with it.
    if (mInputLatch & Cmd::eJump)
    {
        RecordPortalInReach(3);
        mCurrentMotion = 30;
        mInputLatch = 0;
        return;
    }
    if (FacingLeft() != bLeft)
    {
        mCurrentMotion = 26;
        // The velocity points against the held key, the way he was travelling: holding left after
        // a jump to the right, he skids on to the right while he turns.
        mVelocityX = bLeft ? run : FP_Negate(run);
        Environment_SFX_457A40(kSoundSkid, kFullVolume, kAnyPitch, this);
        return;
    }
    const auto toward = [bLeft](FixedPoint v) { return bLeft ? FP_Negate(v) : v; };
    if (Held(Cmd::eRun))
    {
        mVelocityX = toward(run);
        mCurrentMotion = 54;
    }
    else if (!WallHit_408750(Scaled(mSpriteScale, 50), toward(grid)))
    {
        mVelocityX = toward(walk);
        mCurrentMotion = 55;
    }
    else
    {
        mVelocityX = toward(run);
        mCurrentMotion = 25;
    }
}

void Jex::Motion_32_RunJumpLand_453460()
{
    MovementNoise();
    // Nothing is decided until the landing animation ends, so the keys held at that moment count.
    // With both directions held, left wins.
    if (!AtLastFrame())
    {
        return;
    }
    Environment_SFX_457A40(kSoundLand, kFullVolume, kAnyPitch, this);
    MapFollowMe_408D10(1);
    if (Held(Cmd::eLeft))
    {
        RunJumpLandHeld(true);
    }
    else if (Held(Cmd::eRight))
    {
        RunJumpLandHeld(false);
    }
    else if (mInputLatch & Cmd::eJump)
    {
        // A jump with no direction held becomes a hop on the spot where he landed, with the hop's
        // shorter portal reach of 2 blocks instead of 3.
        RecordPortalInReach(2);
        mCurrentMotion = 27;
        mInputLatch = 0;
    }
    else
    {
        mCurrentMotion = 25;
        mVelocityX = ByFacing(Fraction(GridSize(), kRunDivisor));
        Environment_SFX_457A40(kSoundSkid, kFullVolume, kAnyPitch, this);
    }
}

void Jex::Motion_54_RunJumpLandRun_4538F0()
{
    MovementNoise();
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
    {
        ToIdle_44E6B0();
        return;
    }
    MoveForward_44E9A0();
    if (AtLastFrame())
    {
        mCurrentMotion = 33;
    }
}

void Jex::Motion_55_RunJumpLandWalk_453970()
{
    Motion_54_RunJumpLandRun_4538F0();
    // Only the normal change to a run is turned into a walk; the standing motion set at a wall is
    // kept.
    if (mCurrentMotion == 33)
    {
        mCurrentMotion = 1;
    }
}

// ---- Rolls ---------------------------------------------------------------------------------------------

void Jex::Motion_22_RollBegin_4539A0()
{
    mVelocityX = ByFacing(Fraction(GridSize(), kRunDivisor));
    if (WallHit_408750(Scaled(mSpriteScale, 20), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        // Set after the knockback call so that it replaces the motion chosen there, because he is
        // low down in a roll.
        mCurrentMotion = 74;
        return;
    }
    if (AtLastFrame())
    {
        mCurrentMotion = 23;
    }
    // Moves after the change to 23, so a motion set by the move itself has the last word.
    MoveForward_44E9A0();
}

void Jex::jMotion_38_RunToRoll_453A70()
{
    Motion_22_RollBegin_4539A0();
}

void Jex::Motion_23_RollLoop_453A90()
{
    MovementNoise();
    // Gathers any key let go since the roll began, so that a release between the deciding frames
    // still stands him up at the next one.
    mInputLatch2 |= static_cast<s32>(ReleasedWord());
    if (WallHit_408750(Scaled(mSpriteScale, 20), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        mCurrentMotion = 74;
        return;
    }
    MoveForward_44E9A0();
    if (mCurrentMotion != 23)
    {
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    // He can stand up only with room overhead and once more than 9 frames have passed: an
    // animation set at frame 100 allows it from 110. These frames never coincide with 0, 4 and 8,
    // so the stop below cannot undo a change made here in the same call.
    if ((frame == 1 || frame == 5 || frame == 9) && !Is_Celling_Above_44E8D0() &&
        static_cast<s32>(sGnFrame_5C1B84) - mAnimSetFrame > kRollHandOverFrames)
    {
        // Holding run with the roll key up gets him out of the roll at once; otherwise some key
        // must have been released first.
        if (Held(Cmd::eRun) && !Held(Cmd::eFart))
        {
            ToLeftRightMovement_44E340();
            mInputLatch = 0;
        }
        else if (mInputLatch2)
        {
            ToLeftRightMovement_44E340();
            mInputLatch2 = 0;
        }
    }
    if (frame == 0 || frame == 4 || frame == 8)
    {
        MapFollowMe_408D10(1);
        // The roll lasts only while the key for its own direction is held. Letting go of it or
        // pressing only the other way stops him here, at a whole step of the animation.
        if ((FP_Greater(mVelocityX, FixedPoint{}) && !Held(Cmd::eRight)) ||
            (FP_Less(mVelocityX, FixedPoint{}) && !Held(Cmd::eLeft)))
        {
            mCurrentMotion = 17;
            mVelocityX = FixedPoint{};
        }
    }
    if (frame == 0 || frame == 6)
    {
        Environment_SFX_457A40(kSoundRoll, kFullVolume, kAnyPitch, this);
    }
}

void Jex::Motion_24_453D00()
{
    LOG_WARNING("never expected Motion_24_453D00 (roll loop end) to be called");
    MovementNoise();
    if (WallHit_408750(Scaled(mSpriteScale, 20), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        mCurrentMotion = 74;
        return;
    }
    MoveForward_44E9A0();
    if (mCurrentMotion == 24 && AtLastFrame())
    {
        MapFollowMe_408D10(1);
        mCurrentMotion = 17;
        mVelocityX = FixedPoint{};
    }
}
