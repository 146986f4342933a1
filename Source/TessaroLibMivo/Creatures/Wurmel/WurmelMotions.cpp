// The crawler's 19 motions. The brains mostly ask for a next motion; the motions make it current
// where the body can change, crawl it along its floor, drop it, land it, pull it up to a ledge by
// its tongue, throw the tongue at prey and eat what it reels in.
#include "Creatures/Wurmel/WurmelBody.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/StaticData.hpp"
#include "Creatures/Dove.hpp"
#include "Effects/Blood.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Math/Math.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace {

using namespace WurmelBody;

// The snores go out every fourth frame, breathing in on animation frame 0 and out on frame 4.
constexpr u32 kSnoreEvery = 4;
constexpr s16 kSnoreInFrame = 0;
constexpr s16 kSnoreOutFrame = 4;
// The snore letter rises from in front of its head, at full size.
constexpr s32 kSnoreAhead = 10;
constexpr s32 kSnoreAbove = 20;

constexpr s16 kLastCrawlFrame = 6;
constexpr s16 kCrawlSoundFrame = 4;

constexpr FixedPoint kGravity = FP_FromRaw(117964);       // 1.8
constexpr s32 kMaxFallSpeed = 20;
constexpr FixedPoint kMaxFallDrift = FP_FromRaw(235929);  // 3.6, at either size
// The fall's line search starts this far above the feet, at full size.
constexpr s32 kFallProbeAbove = 10;
// Falls up to this far land (at full size); farther ones kill.
constexpr s32 kSafeFall = 15 * 20;

// The rise backs the head away from the ledge on its first frames.
constexpr s16 kLastBackingFrame = 3;
// The ledge's hoist record is looked for this far above the feet, at full size; the half-size
// search starts 10 lower.
constexpr s32 kHoistProbeAbove = 20;
constexpr s32 kHalfSizeHoistProbeDrop = -10;
constexpr s16 kOffScreenHoist = 2;
constexpr s32 kHoistTypeField = 16;
constexpr u8 kSwayFacingLeft = 192;
constexpr u8 kSwayFacingRight = 64;

constexpr FixedPoint kClimbPull = FP_FromRaw(45875); // 0.7
// The climb's wall test spans this much above the head's new place, at full size.
constexpr s32 kClimbWallProbe = 20;
constexpr u8 kSwayStep = 16;
// Subtracting from 128 reflects the angle, and the cast wraps it into a byte: 70 becomes 58, and
// 200 gives -72, stored as 184.
constexpr u8 kSwayMirror = 128;
constexpr u8 kSwayRightWallFrom = 65;
constexpr u8 kSwayRightWallTo = 127;

// The pendulum of a crawler asleep on its tongue.
constexpr s32 kHangSwing = 4;
constexpr u8 kHangSwayStep = 2;

constexpr s16 kChewFrame = 2;
constexpr s16 kSwallowFrame = 15;
constexpr s32 kDoves = 3;
constexpr s32 kDoveBelow = 10;
constexpr s32 kDoveSpread = 15;

constexpr s32 kDeathTime = 127;
constexpr s32 kBloodAbove = 8;
constexpr s32 kBloodRise = -5;
constexpr s16 kBloodDrops = 50;

// A floor line within 5 units to either side, from above the feet to below them.
bool FloorWithin(const Wurmel& wurmel, s32 above, s32 below, PathLine** line)
{
    FixedPoint hitX{};
    FixedPoint hitY{};
    return LineHit(wurmel.mPosX - FP(5), wurmel.mPosY - FP(above), wurmel.mPosX + FP(5), wurmel.mPosY + FP(below),
                 FloorMask(wurmel), line, &hitX, &hitY);
}

Path_TLV* HoistAt(s32 x, s32 y)
{
    // Without a path there is no ledge. The same point serves as both corners, so the record must
    // cover exactly that spot.
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(x), static_cast<s16>(y), static_cast<s16>(x),
                                                  static_cast<s16>(y), TlvTypes::Hoist_2);
}

// The snores and the rising letters of a sleeper on the floor or on its tongue.
void Snore(Wurmel& wurmel)
{
    // An animation frame can stay up for several game frames. Any four game frames in a row hold
    // one multiple of 4, so a picture shown that long makes one sound instead of four.
    if (sGnFrame_5C1B84 % kSnoreEvery != 0)
    {
        return;
    }
    if (OnFrame(wurmel, kSnoreInFrame))
    {
        wurmel.Sound_430520(WurmelSound::kSnoreIn);
        return;
    }
    if (!OnFrame(wurmel, kSnoreOutFrame))
    {
        return;
    }
    wurmel.Sound_430520(WurmelSound::kSnoreOut);
    // The sound is asked for wherever the crawler sleeps, but the letter is made only in the
    // active camera.
    if (!InActiveCamera(wurmel))
    {
        return;
    }
    const FixedPoint ahead = Scaled(wurmel.mSpriteScale, kSnoreAhead);
    const FixedPoint x = FacesLeft(wurmel) ? FP_Subtract(wurmel.mPosX, ahead) : FP_Add(wurmel.mPosX, ahead);
    if (auto* letter = mivo_new<SnoozeParticle>())
    {
        letter->ctor_4B06F0(x, FP_Subtract(wurmel.mPosY, Scaled(wurmel.mSpriteScale, kSnoreAbove)),
                            static_cast<Layer>(wurmel.mAnimation.mRenderLayer), wurmel.mAnimation.mSpriteScale);
    }
}

} // namespace

void Wurmel::M_Sleeping_0_42F0B0()
{
    // -1 means that nothing is requested. A request ends the sleep at once, without waiting for
    // the animation's last frame.
    if (mNextMotion == -1)
    {
        Snore(*this);
        return;
    }
    TakeNextMotion(*this);
}

void Wurmel::M_WakingUp_1_42F270()
{
    SnoozeParticle::BurstAll();
    // Both conditions are needed, so the waking goes on past its last frame until the brain has
    // asked for a motion.
    if (mNextMotion != -1 && AtLastFrame(*this))
    {
        TakeNextMotion(*this);
        Sound_430520(WurmelSound::kWakeUp);
    }
}

void Wurmel::M_Unknown_2_42F2F0()
{
    if (mNextMotion != -1 && AtLastFrame(*this))
    {
        TakeNextMotion(*this);
    }
}

void Wurmel::M_Idle_3_42E850()
{
    if (CanMove_42E3E0())
    {
        return;
    }
    if (mNextMotion != -1)
    {
        TakeNextMotion(*this);
        return;
    }
    // The motion is tested again because the call above may have changed it. The floor is looked
    // for on frame 0 alone, once in a pass through the animation.
    if (mCurrentMotion != eIdle_3 || !OnFrame(*this, 0))
    {
        return;
    }
    PathLine* floor = nullptr;
    if (!FloorWithin(*this, 5, 1, &floor))
    {
        mFallDrag = FixedPoint{};
        // The height where the floor was lost is kept for M_Fall_9_42ECD0, which measures the drop
        // from it to tell a landing from a death.
        mLastLineY = mPosY;
        mCurrentMotion = eFall_9;
    }
}

void Wurmel::M_Crawl_4_42E960()
{
    if (mAnimation.mCurrentFrame > kLastCrawlFrame)
    {
        mAnimation.mCurrentFrame = 0;
    }
    mVelocityX = FrameSpeed(*this, sWurmelCrawlVelX);
    if (WallAhead(*this))
    {
        ToIdle_42E520();
        return;
    }
    MoveAlongFloor_42E600();
    // Moving along the floor can replace the crawl with another motion. The sound and the pending
    // request must then wait, or they would overwrite it.
    if (mCurrentMotion != eCrawl_4)
    {
        return;
    }
    if (OnFrame(*this, kCrawlSoundFrame))
    {
        Sound_430520(WurmelSound::kCrawl1);
        return;
    }
    if (!OnFrame(*this, kLastCrawlFrame))
    {
        // Leaving the last frame arms the snap again for the next cycle.
        mCrawlSnapDone = 0;
        return;
    }
    if (mCrawlSnapDone == 1)
    {
        return;
    }
    // The cycle's end, once however long the frame shows: on the grid, where it can stop.
    mCrawlSnapDone = 1;
    MapFollowMe_408D10(1);
    // Idle is reached through the stopping motion, which ends in idle by itself, so the request is
    // cleared here. Other requests are taken directly, and all of them wait for the cycle's end.
    if (mNextMotion == eIdle_3)
    {
        mCurrentMotion = eStopCrawling_8;
        mNextMotion = -1;
    }
    else if (mNextMotion != -1)
    {
        TakeNextMotion(*this);
    }
}

void Wurmel::M_PatrolCry_5_42E810()
{
    if (OnFrame(*this, 0))
    {
        Sound_430520(WurmelSound::kPatrolCry);
        mCryDone = 1;
    }
    if (AtLastFrame(*this))
    {
        ToIdle_42E520();
    }
}

void Wurmel::M_Knockback_6_42EAF0()
{
    if (AtLastFrame(*this))
    {
        // Serves as eTurnAround_6. The flip happens on the last frame, so until then the crawler
        // still counts as facing the old way, and code that depends on the new side has to wait
        // for idle.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        ToIdle_42E520();
    }
}

void Wurmel::M_StopCrawling_7_42EBB0()
{
    if (WallAhead(*this))
    {
        ToIdle_42E520();
        return;
    }
    if (!AtLastFrame(*this))
    {
        return;
    }
    MapFollowMe_408D10(1);
    const FixedPoint speed = CrawlStartSpeed(*this);
    // Serves as eTurnWhileCrawling_7. The old facing decides both values: a crawler facing left
    // gets a positive speed and loses the flip flag. They must change together, or it would crawl
    // backwards.
    if (FacesLeft(*this))
    {
        mVelocityX = speed;
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
    else
    {
        mVelocityX = FP_Negate(speed);
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    // The crawl is set directly and mNextMotion is left alone, so a request made during the turn
    // is still there at the end of the next crawl cycle.
    mCurrentMotion = eCrawl_4;
}

void Wurmel::M_StopMidCrawlCycle_8_42EB20()
{
    // A wall cuts the stopping animation short, and otherwise it plays to its end.
    if (WallAhead(*this) || AtLastFrame(*this))
    {
        ToIdle_42E520();
    }
}

void Wurmel::M_Fall_9_42ECD0()
{
    const FixedPoint maxFall = Scaled(mSpriteScale, kMaxFallSpeed);
    // From rest at full size the speed grows by 1.8 a frame to about 19.8 on the eleventh, and the
    // twelfth is held at 20.
    mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, kGravity));
    if (FP_Greater(mVelocityY, maxFall))
    {
        mVelocityY = maxFall;
    }
    if (FP_Greater(mVelocityX, kMaxFallDrift))
    {
        mVelocityX = kMaxFallDrift;
    }
    else if (FP_Less(mVelocityX, FP_Negate(kMaxFallDrift)))
    {
        mVelocityX = FP_Negate(kMaxFallDrift);
    }

    const FixedPoint oldX = mPosX;
    // Taken before the move. Starting the search above the old feet lets a floor lying right at
    // them still be crossed by the line to the new position.
    const FixedPoint probeTop = FP_Subtract(mPosY, BySize(*this, kFallProbeAbove, kFallProbeAbove / 2));
    mPosX = FP_Add(mPosX, mVelocityX);
    mPosY = FP_Add(mPosY, mVelocityY);

    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // Without a hit the new position stands and the fall goes on next frame.
    if (!LineHit(oldX, probeTop, mPosX, mPosY, OnPlane(*this, kFloorsWallsCeilingsMask), &line, &hitX, &hitY))
    {
        return;
    }
    switch (line->mLineType)
    {
        case kFloor:
        case kFloorHalf:
        case kPlatformFloor:
        case kPlatformFloorHalf:
        {
            mCollisionLine = line;
            // The feet are put on the line itself, since the step may have gone past it, and the
            // drop below is measured from the corrected height.
            mPosX = hitX;
            mPosY = hitY;
            MapFollowMe_408D10(1);
            if (PlatformBase::IsPlatformLine(line))
            {
                PSX_RECT rect{};
                vGetBoundingRect(&rect, 1);
                JoinPlatformUnder(static_cast<s16>(rect.y + kPlatformProbe),
                                  static_cast<s16>(FP_GetExponent(mPosY) + kPlatformProbe));
            }
            // At full size a drop of 300 units lands and 301 kills. At half size the limit is 150.
            const FixedPoint safe = BySize(*this, kSafeFall, kSafeFall / 2);
            mCurrentMotion = FP_LessEqual(FP_Subtract(mPosY, mLastLineY), safe) ? eLand_10 : eDeathByFalling_16;
            break;
        }
        case kWallLeft:
        case kWallRight:
        case kWallLeftHalf:
        case kWallRightHalf:
            // Steps back one frame's drift from the wall: hitting x 200 at speed 3 leaves it at
            // 197, at speed -3 at 203. With the drift cleared it falls straight down from there.
            mPosX = FP_Subtract(hitX, mVelocityX);
            mPosY = hitY;
            MapFollowMe_408D10(1);
            mVelocityX = FixedPoint{};
            break;
        default:
            break;
    }
}

void Wurmel::M_Land_10_42F330()
{
    if (OnFrame(*this, 0))
    {
        Sound_430520(WurmelSound::kLand);
    }
    if (AtLastFrame(*this))
    {
        ToIdle_42E520();
    }
}

void Wurmel::M_RaiseHead_11_42F590()
{
    if (!AtLastFrame(*this))
    {
        if (mAnimation.mCurrentFrame >= 0 && mAnimation.mCurrentFrame <= kLastBackingFrame)
        {
            // The step is against the facing, one unit for each game frame spent on animation
            // frames 0 to 3.
            mPosX = FP_Add(mPosX, FacesLeft(*this) ? FP(1) : FP(-1));
        }
        return;
    }

    // 20 units at full size and 10 at half. With full-size feet at y 500 the point looked at is y
    // 480.
    const s32 probe = (FullSize(*this) ? 0 : kHalfSizeHoistProbeDrop) + kHoistProbeAbove;
    Path_TLV* hoist = HoistAt(mHoistX, FP_GetExponent(mPosY) - probe);
    // For a first record with its top at y 460, the second is looked for 40 units higher at full
    // size, at y 420. When found, its top replaces mHoistY, so the climb goes on to the upper
    // camera.
    if (hoist && ReadRecordField<s16>(hoist, kHoistTypeField) == kOffScreenHoist)
    {
        // The ledge's top is on the camera above, in a second record over the first.
        hoist = HoistAt(mHoistX, hoist->mTopLeft.y - 2 * probe);
        if (hoist)
        {
            mHoistY = hoist->mTopLeft.y;
        }
    }
    if (!hoist)
    {
        // No ledge where the brain saw one: it stays where it is.
        ToIdle_42E520();
        return;
    }

    mWurmelFlags &= ~kClimbDone;
    mCurrentMotion = eClimb_12;
    mVelocityX = FixedPoint{};
    mVelocityY = FP(-1);
    mLastLineY = mPosY;
    // The climb divides by this height to learn how much of the way is left, and the width below
    // sets the widest swing. Both must be taken before the body starts to move.
    mClimbHeight = FP_Subtract(mPosY, FP(mHoistY));
    mCollisionLine = nullptr;
    mClimbWidth = FP_Abs(FP_Subtract(mPosX, FP(mHoistX)));
    mSwayAngle = FacesLeft(*this) ? kSwayFacingLeft : kSwayFacingRight;
    sub_42BA10();
}

void Wurmel::M_Climb_12_42F7F0()
{
    if (TongueActive_42B8A0())
    {
        // The tongue is still on its way to the ledge.
        return;
    }
    // Set on arrival at the ledge and acted on at a later call, once the tongue is no longer
    // active.
    if (mWurmelFlags & kClimbDone)
    {
        mCurrentMotion = eSettleOnGround_13;
        return;
    }

    // The pull adds up: from the starting -1, a full-size crawler rises at 1.7, 2.4 and then 3.1
    // units a frame.
    mVelocityY = FP_Subtract(mVelocityY, FP_Multiply(mSpriteScale, kClimbPull));
    // This share falls from 1 at the start to 0 at the ledge and narrows the swing as it rises.
    // With 40 of 80 units left and a width of 12, the sway is at most 6.
    const FixedPoint left = FP_Divide(FP_Subtract(mPosY, FP(mHoistY)), mClimbHeight);
    const FixedPoint sway = FP_Multiply(FP_Multiply(Math_Cosine_496CD0(mSwayAngle), mClimbWidth), left);

    const FixedPoint nextY = FP_Add(mPosY, mVelocityY);
    const bool swingsLeft = FP_Less(sway, FixedPoint{});
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // The ends are ordered from left to right whichever way it swings, and the box reaches above
    // the new height so that a wall beside the body is met too.
    if (LineHit(swingsLeft ? FP_Add(mPosX, sway) : mPosX, FP_Subtract(nextY, BySize(*this, kClimbWallProbe, kClimbWallProbe / 2)),
              swingsLeft ? mPosX : FP_Add(mPosX, sway), nextY, OnPlane(*this, kWallsMask), &line, &hitX, &hitY))
    {
        const u8 type = line->mLineType;
        if (type == kWallLeft || type == kWallLeftHalf)
        {
            Sound_430520(WurmelSound::kLand);
            mSwayAngle = static_cast<u8>(kSwayMirror - mSwayAngle);
        }
        else if (type == kWallRight || type == kWallRightHalf)
        {
            Sound_430520(WurmelSound::kLand);
            // Outside 65 to 127 the angle is left as it is. Inside, 100 becomes 28.
            if (mSwayAngle >= kSwayRightWallFrom && mSwayAngle <= kSwayRightWallTo)
            {
                mSwayAngle = static_cast<u8>(kSwayMirror - mSwayAngle);
            }
        }
    }

    // The place is worked out from the ledge's x, not from the last position, so the swing does
    // not drift. The sway was computed before any reflection above, so a bounce shows on the next
    // frame.
    mPosX = FP_Add(FP(mHoistX), sway);
    mSwayAngle = static_cast<u8>(mSwayAngle + kSwayStep);
    mPosY = nextY;
    // The last step may pass the ledge, so the body is set exactly on it.
    if (FP_LessEqual(mPosY, FP(mHoistY)))
    {
        mPosX = FP(mHoistX);
        mPosY = FP(mHoistY);
        mVelocityY = FixedPoint{};
        mWurmelFlags |= kClimbDone;
    }
}

void Wurmel::M_SettleOnGround_13_42FB00()
{
    if (OnFrame(*this, 0))
    {
        SetTongueState5_42BAD0();
        PathLine* floor = nullptr;
        // The climb cleared the floor line, so it is found again here. If none is near, the line
        // stays null, and the idle motion's own floor test can start a fall.
        if (FloorWithin(*this, 5, 5, &floor))
        {
            mCollisionLine = floor;
            MapFollowMe_408D10(1);
        }
    }
    if (AtLastFrame(*this))
    {
        ToIdle_42E520();
    }
}

void Wurmel::M_ExtendTongueFromEnemy_14_42FBD0()
{
    // The reach is tested before the last frame, so a hero who got away is not pulled in.
    if (HeroOutOfReach(mTargetId))
    {
        ToIdle_42E520();
        return;
    }
    if (AtLastFrame(*this))
    {
        PullTargetIn_42BAF0();
        mCurrentMotion = eRetractTongue_15;
    }
}

void Wurmel::M_RetractTongueFromEnemey_15_42FC40()
{
    // Unlike the throw, the tongue is already out here, so it is withdrawn before going idle.
    if (HeroOutOfReach(mTargetId))
    {
        sub_42B8C0();
        ToIdle_42E520();
        return;
    }
    if (!TongueActive_42B8A0())
    {
        ToIdle_42E520();
    }
    else if (mNextMotion == eConsume_18)
    {
        TakeNextMotion(*this);
    }
}

void Wurmel::M_DeathByFalling_16_42FCE0()
{
    // The first pass sets the health to zero below, so later frames return here. That keeps the
    // blood, the sounds and the lowered count to one time.
    if (!FP_Greater(mHealth, FixedPoint{}))
    {
        return;
    }
    if (auto* blood = mivo_new<Blood>())
    {
        blood->ctor_40F0B0(mPosX, FP_Subtract(mPosY, FP(kBloodAbove)), FixedPoint{}, FP(kBloodRise), mSpriteScale,
                           kBloodDrops);
    }
    Sound_430520(WurmelSound::kSplat);
    Sound_430520(WurmelSound::kScared);
    mHealth = FixedPoint{};
    mBrainIndex = eBrainDeath_3;
    // Marks that this crawler has already been taken off the count that is lowered below.
    mWurmelFlags |= kCountedDead;
    mNextMotion = -1;
    mDeathTimer = Now() + kDeathTime;
    --sWurmelCount_5BC20E;
}

void Wurmel::M_SleepingWithTongue_17_42F370()
{
    if (mNextMotion != -1)
    {
        SetTongueState1_42B9F0();
        TakeNextMotion(*this);
        return;
    }
    Snore(*this);
    // A slow pendulum under the ceiling point.
    mPosX = FP_Subtract(FP_Add(FP(mHoistX), FP_Multiply(FP(kHangSwing), Math_Cosine_496CD0(mSwayAngle))),
                        FP(mDrawOffsetX));
    // The byte wraps after 128 frames of 2 steps, which makes one full swing that stays within 4
    // units of its middle.
    mSwayAngle = static_cast<u8>(mSwayAngle + kHangSwayStep);
}

void Wurmel::M_Consume_18_42FDF0()
{
    if (OnFrame(*this, kChewFrame))
    {
        Sound_430520(WurmelSound::kChew);
    }
    Jex* hero = sActiveHero_5C1B68;
    // The hero is swallowed only if he is still the target. Other prey gets the chewing and the
    // animation, but no doves.
    if (OnFrame(*this, kSwallowFrame) && hero && hero->mObjectId == mTargetId)
    {
        hero->SetAsDead_459430();
        Sound_430520(WurmelSound::kSwallow);
        const FlatAnimRecord doveAnim = AnimRec_Mivo(kDoveAnimId);
        const FixedPoint spread = Scaled(mSpriteScale, kDoveSpread);
        for (s32 i = 0; i < kDoves; ++i)
        {
            auto* dove = mivo_new<Dove>();
            // A dove that cannot be allocated is skipped, and the others are still made.
            if (!dove)
            {
                continue;
            }
            dove->ctor_41F660(doveAnim.mFrameTableOffset, doveAnim.mMaxW, static_cast<s16>(doveAnim.mMaxH),
                              doveAnim.mResourceId, mPosX, FP_Add(mPosY, FP(kDoveBelow)), mSpriteScale);
            // The shift goes away from the facing, 15 units at full size, and is the same for all
            // three.
            dove->mPosX = FacesLeft(*this) ? FP_Add(dove->mPosX, spread) : FP_Subtract(dove->mPosX, spread);
            dove->mSpriteScale = mSpriteScale;
        }
    }
    if (AtLastFrame(*this))
    {
        ToIdle_42E520();
    }
}
