/*
 * Runs one step of the boss's current motion and picks the next, mostly from the animation frame
 * or its last-frame flag. On the ground the handlers move through DoMovement_444190 or
 * SlowDown_444700; without a collision line M_Fall_7_443510 takes over until a floor is hit. Where
 * a walk or jump may change, the held buttons decide under player control and mNextMotion decides
 * otherwise. mLastLineY has to be set when the ground is left, because the landing judges the
 * length of the drop by it.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/StaticData.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Sound/GameSound.hpp"

namespace {

// Two probe heights, before scaling. The jump tests both, so a low obstacle stops it as well as a
// tall wall.
constexpr s32 kWallHeight = 50;
constexpr s32 kLowWallHeight = 2;
constexpr s32 kFatalFallBlocks = 7;
// 1.8 truncated to 16.16.
constexpr FixedPoint kGravity = FP_FromRaw(0x1CCCC);
// Raw 0x5999 is 22937 of 65536, so about 0.35 is taken off the speed per frame before scaling.
constexpr FixedPoint kKnockBackSlowDown = FP_FromRaw(0x5999);
constexpr FixedPoint kPlatformFallDeceleration = FP_FromRaw(0x5999);

// The jump's speed tables are read for frames 0 to 9 and need at least that many entries. Frame 15
// is where the motion after the jump is chosen.
constexpr s16 kJumpFrames = 10;
constexpr s16 kJumpLandingFrame = 15;
constexpr s16 kJumpSound = 28;
constexpr s16 kJumpVolume = 50;
constexpr s32 kJumpPitch = -900;
constexpr s16 kDeathFallSound = 64;
constexpr s16 kDeathFallVolume = 85;

constexpr s32 kFootstep = 0;
constexpr s32 kLanding = 1;
constexpr s32 kKnockedBack = 2;

constexpr u32 kLeft = InputCommands::eLeft;
constexpr u32 kRight = InputCommands::eRight;
constexpr u32 kDirections = kLeft | kRight;
constexpr u32 kRun = InputCommands::eRun;
constexpr u32 kJump = InputCommands::eJump;

// Platform lines, types 32 and 36, bear the boss just as types 0 and 4 do. The pointer is read
// unchecked, so the caller has to rule out null first.
bool IsFloorLine(const PathLine* pLine)
{
    const u8 type = pLine->mLineType;
    return type == 0 || type == 4 || type == 32 || type == 36;
}

bool IsWallLine(const PathLine* pLine)
{
    return pLine->mLineType == 1 || pLine->mLineType == 2;
}

// The motions that a walk or a jump stops for: standing, turning and speaking.
bool IsStopMotion(s16 motion)
{
    switch (motion)
    {
        case 0:
        case 2:
        case 11:
        case 12:
        case 13:
        case 23:
            return true;
        default:
            return false;
    }
}

} // namespace

// Health is part of the test, so a dead boss that is still the controlled character no longer
// obeys the buttons.
bool Bostrel::PlayerInControl() const
{
    return this == sControlledCharacter_5C1B8C && FP_Greater(mHealth, FixedPoint{});
}

u32 Bostrel::HeldInput()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld;
}

bool Bostrel::AnimAtLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

void Bostrel::M_Idle_0_442D10()
{
    HandleInput_443BB0();
}

void Bostrel::M_Walk_1_442D30()
{
    // Zero means DoMovement_444190 has already started a knock-back or a fall. Going on would let
    // the frame checks below replace that motion.
    if (!DoMovement_444190())
    {
        return;
    }
    const s16 frame = mAnimation.mCurrentFrame;
    // The 18 frames make two strides. A jump can begin only on frames 0 and 9 and a stop only on 8
    // and 17, so the motion changes at the end of a stride: a direction let go on frame 3 takes
    // effect on frame 8.
    switch (frame)
    {
        case 0:
        case 9:
            if (!PlayerInControl())
            {
                if (mNextMotion == 4)
                {
                    SetAnim_43F9C0(18, 0);
                }
            }
            else if (HeldInput() & kRun)
            {
                SetAnim_43F9C0(18, 1);
            }
            MapFollowMe_408D10(1);
            break;
        case 2:
        case 6:
        case 10:
        case 14:
            PlaySound_4447D0(kFootstep, this);
            mStepCount++;
            break;
        case 8:
        case 17:
        {
            const s16 stop = frame == 8 ? 24 : 15;
            if (!PlayerInControl())
            {
                if (IsStopMotion(mNextMotion))
                {
                    SetAnim_43F9C0(stop, 0);
                }
            }
            else
            {
                const u32 held = HeldInput();
                // Letting go of both directions stops the walk, and so does holding the one
                // against the present speed. At a positive speed left stops it, while right alone
                // keeps it going.
                if ((mVelocityX > FixedPoint{} && (held & kLeft)) || (mVelocityX < FixedPoint{} && (held & kRight)) ||
                    !(held & kDirections))
                {
                    SetAnim_43F9C0(stop, 1);
                }
            }
            break;
        }
        default:
            break;
    }
}

void Bostrel::M_Turn_2_442F10()
{
    // The flip waits for the last frame, since an earlier one would mirror the turn animation
    // halfway through.
    if (AnimAtLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        ToStand_443B70();
    }
}

void Bostrel::M_KnockBack_3_442F40()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        PlaySound_4447D0(kKnockedBack, this);
    }
    // Off its line the boss falls in this same motion: M_Fall_7_443510 leaves motion 3 in place
    // after a landing that is not fatal.
    if (!mCollisionLine)
    {
        M_Fall_7_443510();
        return;
    }
    SlowDown_444700(kKnockBackSlowDown);
    // Only a living boss goes on to stand up. At zero health motion 3 stays, which is what the
    // deaths that end in knock-back rely on.
    if (AnimAtLastFrame() && FP_Greater(mHealth, FixedPoint{}))
    {
        SetAnim_43F9C0(20, 1);
    }
}

// Frames 0 to 9 fly the arc from the speed tables and frame 15 picks what follows; the other
// frames change nothing here.
void Bostrel::M_Jump_4_443030()
{
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame >= 0 && frame < kJumpFrames)
    {
        if (frame == 0)
        {
            SFX_Play_46FBA0(static_cast<SoundEffect>(kJumpSound), kJumpVolume, kJumpPitch, FP_FromInteger(1));
            // The take-off height is kept for judging a later fall. The platform is told before
            // its id is dropped, and the line is cleared so that the air collision below can run.
            mLastLineY = mPosY;
            if (mPlatformId != -1)
            {
                if (auto* pPlatform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId)))
                {
                    pPlatform->vRemoveCount(this);
                }
                mPlatformId = -1;
            }
            mCollisionLine = nullptr;
        }

        mVelocityY = FP_Multiply(mSpriteScale, sBostrelJumpVelY[frame]);
        mVelocityX = FP_Multiply(mSpriteScale, sBostrelJumpVelX[frame]);
        if (FacingLeft())
        {
            mVelocityX = FP_Negate(mVelocityX);
        }

        // A wall cancels the table speeds and pushes the boss back. As the line is gone, the
        // knock-back goes on as a fall.
        if (WallHit_408750(Scaled(mSpriteScale, kWallHeight), mVelocityX) ||
            WallHit_408750(Scaled(mSpriteScale, kLowWallHeight), mVelocityX))
        {
            mVelocityY = FixedPoint{};
            mFallDeceleration = kPlatformFallDeceleration;
            mVelocityX = AwayFromWall();
            SetAnim_43F9C0(3, 1);
            MapFollowMe_408D10(1);
            return;
        }

        if (this == sControlledCharacter_5C1B8C)
        {
            SetActiveCameraDelayedFromDir_408C40();
        }
        if (!mCollisionLine)
        {
            PathLine* pLine = nullptr;
            FixedPoint hitX{};
            FixedPoint hitY{};
            // Gravity is zero because the tables already shape the arc. A hit on frame 0 is
            // ignored, as it may be the floor the boss is just leaving.
            if (InAirCollision_408810(&pLine, &hitX, &hitY, FixedPoint{}) && pLine && frame >= 1)
            {
                if (IsFloorLine(pLine))
                {
                    PlaySound_4447D0(kLanding, this);
                    // The position is set before GetOnPlatforms_444060, which searches around
                    // mPosX and mPosY.
                    mPosX = hitX;
                    mPosY = hitY;
                    mCollisionLine = pLine;
                    MapFollowMe_408D10(1);
                    GetOnPlatforms_444060();
                    return;
                }
                if (IsWallLine(pLine))
                {
                    mVelocityX = FP_Negate(mVelocityX) / FP_FromInteger(2);
                    return;
                }
            }
        }

        // The tables are used up, so a boss still in the air goes on under gravity in motion 7.
        if (frame == kJumpFrames - 1 && !mCollisionLine)
        {
            SetAnim_43F9C0(7, 1);
            return;
        }
    }

    if (frame != kJumpLandingFrame)
    {
        return;
    }
    // Motion 17 leads to standing and 19 to walking. With run held along with a direction that
    // does not oppose the speed, or jump held without a direction, nothing is set and motion 4
    // goes on.
    if (PlayerInControl())
    {
        const u32 held = HeldInput();
        if ((mVelocityX > FixedPoint{} && (held & kLeft)) || (mVelocityX < FixedPoint{} && (held & kRight)))
        {
            SetAnim_43F9C0(17, 1);
        }
        else if (held & kDirections)
        {
            if (!(held & kRun))
            {
                SetAnim_43F9C0(19, 1);
            }
        }
        else if (!(held & kJump))
        {
            SetAnim_43F9C0(17, 1);
        }
    }
    else if (mNextMotion == 1)
    {
        SetAnim_43F9C0(19, 1);
    }
    else if (IsStopMotion(mNextMotion))
    {
        SetAnim_43F9C0(17, 0);
    }
    MapFollowMe_408D10(1);
}

void Bostrel::M_JumpToFall_5_4434C0()
{
    M_WalkToFall_6_4434E0();
}

void Bostrel::M_WalkToFall_6_4434E0()
{
    const s16 motion = mCurrentMotion;
    M_Fall_7_443510();
    // The fall may have landed and set another motion. Comparing with the motion from before the
    // call keeps 7 from replacing it.
    if (mCurrentMotion == motion && AnimAtLastFrame())
    {
        SetAnim_43F9C0(7, 1);
    }
}

void Bostrel::M_Fall_7_443510()
{
    // Friction brings the sideways speed down to zero but never turns it round: 0.2 less 0.35
    // would be -0.15 and becomes 0.
    const FixedPoint friction = FP_Multiply(mSpriteScale, mFallDeceleration);
    if (mVelocityX > FixedPoint{})
    {
        mVelocityX -= friction;
        if (mVelocityX < FixedPoint{})
        {
            mVelocityX = FixedPoint{};
        }
    }
    else if (mVelocityX < FixedPoint{})
    {
        mVelocityX += friction;
        if (mVelocityX > FixedPoint{})
        {
            mVelocityX = FixedPoint{};
        }
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const s16 hit = InAirCollision_408810(&pLine, &hitX, &hitY, kGravity);
    if (BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30))
    {
        SetActiveCameraDelayedFromDir_408C40();
    }
    if (!hit || !pLine)
    {
        return;
    }

    if (IsFloorLine(pLine))
    {
        mCollisionLine = pLine;
        mPosY = hitY;
        mPosX = hitX;
        mVelocityY = FixedPoint{};
        GetOnPlatforms_444060();
        // With a block of 25 units the limit is 175: a drop of exactly 175 is survived, one of 176
        // is not. Sub-state 0 is the death brain's entry for a fall.
        if (hitY - mLastLineY > FP_Multiply(GridBlock(), FP_FromInteger(kFatalFallBlocks)))
        {
            SetAnim_43F9C0(8, 1);
            SetBrain(&Bostrel::Brain_4_Death_442010);
            mBrainSubState = 0;
        }
        else if (mCurrentMotion != 3)
        {
            // Knock-back is left out because the landing motion ends in HandleInput_443BB0, which
            // would take a dead boss out of its last motion.
            SetAnim_43F9C0(9, 1);
        }
    }
    else if (IsWallLine(pLine))
    {
        mPosX = hitX;
        // It bounces off at half speed, so 6 becomes -3. The vertical speed is left alone and the
        // fall goes on.
        mVelocityX = FP_Negate(mVelocityX) / FP_FromInteger(2);
    }
}

void Bostrel::M_DeathFall_8_443760()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kDeathFallSound), kDeathFallVolume, FP_FromInteger(1));
    }
}

void Bostrel::M_Land_9_443790()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        PlaySound_4447D0(kLanding, this);
    }
    if (AnimAtLastFrame())
    {
        HandleInput_443BB0();
    }
}

void Bostrel::M_ChantShake_10_443B50()
{
    if (!mCollisionLine)
    {
        M_Fall_7_443510();
    }
}

void Bostrel::M_Speak2_12_4438F0()
{
    // The speaking motions 12, 13 and 23 all run the handler of motion 11, so a change there
    // reaches all four.
    M_Speak1_11_4437D0();
}

void Bostrel::M_LongLaugh_13_443930()
{
    M_Speak1_11_4437D0();
}

void Bostrel::M_Speak3_23_443910()
{
    M_Speak1_11_4437D0();
}

void Bostrel::M_BeginWalk_14_443950()
{
    // Motion 14 has no speed table, so DoMovement_444190 gives it zero speed. The call still
    // checks for a wall and starts a fall if the line is gone. The same holds for motions 15 to 19
    // and 24.
    DoMovement_444190();
    if (AnimAtLastFrame())
    {
        SetAnim_43F9C0(1, 0);
    }
}

void Bostrel::M_JumpToWalk_19_443A30()
{
    M_BeginWalk_14_443950();
}

void Bostrel::M_EndWalk_15_443970()
{
    DoMovement_444190();
    if (AnimAtLastFrame())
    {
        HandleInput_443BB0();
    }
}

void Bostrel::M_JumpToStand_17_4439D0()
{
    M_EndWalk_15_443970();
}

void Bostrel::M_EndSingleStep_24_443990()
{
    M_EndWalk_15_443970();
}

void Bostrel::M_StandToJump_16_4439B0()
{
    DoMovement_444190();
    if (AnimAtLastFrame())
    {
        SetAnim_43F9C0(4, 0);
    }
}

void Bostrel::M_WalkToJump_18_443A00()
{
    M_StandToJump_16_4439B0();
}

void Bostrel::M_KnockBackStandBegin_20_442FC0()
{
    // Getting up takes two motions, 20 and then 22. The flip comes between them, so 22 already
    // plays in the new facing.
    if (AnimAtLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        PlaySound_Voxcall_444AF0(BostrelSpeak::eRemark_5, 0, 0, this);
        SetAnim_43F9C0(22, 1);
    }
}

void Bostrel::M_KnockBackStandEnd_22_443010()
{
    if (AnimAtLastFrame())
    {
        SetAnim_43F9C0(0, 1);
    }
}
