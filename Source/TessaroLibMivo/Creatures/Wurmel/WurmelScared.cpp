// The scared brain (away from a steered Vorn or Spindrel, striking it when cornered) and the
// death brain.
#include "Creatures/Wurmel/WurmelMind.hpp"

#include <array>

namespace {

using namespace WurmelMind;

// The music of each sub-state: alert while it runs, quieter while it turns on the creature.
constexpr std::array<MusicTypes, 12> kScaredMusic = {
    MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureAlert_6,
    MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureIdle_5,
    MusicTypes::eCreatureIdle_5,  MusicTypes::eCreatureIdle_5,  MusicTypes::eCreatureIdle_5,
    MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureAlert_6, MusicTypes::eCreatureAlert_6,
};

// Radius, in grid blocks, of the scan the scared brain repeats for its creature. Once nothing
// frightening is left inside it, the flight ends.
constexpr s32 kScaryBlocks = 8;
constexpr s32 kStrikeBlocks = 3;
// A flight's ledge point lies this far in from the record's corner at either size.
constexpr s16 kFlightLedgeInset = 12;

// Dying: it shrinks and darkens over the last frames before its timer, and smokes until shortly
// before it.
constexpr s32 kShrinkFrames = 80;
constexpr s32 kSmokeStopsBefore = 24;
// 0x5A1 is 1441 of 65536, so a sprite scale of 1.0 drops below zero on the 46th step and a scale
// of 0.5 on the 23rd.
constexpr FixedPoint kShrinkStep = FP_FromRaw(0x5A1);
constexpr s16 kDarkenStep = 2;

// The strike's conditions on the creature that corners it: within 3 blocks on its level.
bool CanStrikeBack(Wurmel& wurmel, BaseZaduzGameObject& creature)
{
    return CanStrike(wurmel, creature, kStrikeBlocks, true);
}

// The creature lost while the tongue is out: the tongue comes back and the flight ends.
s16 WithdrawAndEnd(Wurmel& wurmel)
{
    // A tongue that is already out goes into its withdrawn state here, while one that is not out
    // is hidden at once.
    wurmel.sub_42B8C0();
    return Wurmel::eScaredEnd_9;
}

// Cornered: it runs the other way when the creature is on the blocked side, turns on it when it can
// strike, otherwise turns at random; stay while it waits.
s16 Cornered(Wurmel& wurmel, BaseZaduzGameObject* controlled, s16 stay)
{
    if (!controlled)
    {
        return Wurmel::eScaredEnd_9;
    }
    // The turn further down overwrites mCurrentMotion directly, so nothing is decided until the
    // motion in progress has ended.
    if (!Idle(wurmel))
    {
        return stay;
    }
    // Blocked on the left at x 500 with the creature at 450, the open side is free and it runs
    // again. With the creature at 550 it is trapped and has to strike or turn.
    const bool onBlockedSide = BlockedLeft(wurmel) ? FP_Less(controlled->mPosX, wurmel.mPosX)
                                                   : FP_Greater(controlled->mPosX, wurmel.mPosX);
    if (onBlockedSide)
    {
        return Wurmel::eScaredRunning_1;
    }
    if (CanStrikeBack(wurmel, *controlled))
    {
        // The strike takes its prey from mTargetId, so the creature that scared it must be copied
        // there before the preparing sub-state.
        wurmel.mTargetId = wurmel.mScaryCreatureId;
        return Wurmel::eScaredPreparing_5;
    }
    if (Draw(0x1F) == 0)
    {
        wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
    }
    return stay;
}

// The flight's main state.
s16 RunAway(Wurmel& wurmel, BaseZaduzGameObject* controlled)
{
    if (!controlled || !Alive(*controlled))
    {
        return Wurmel::eScaredEnd_9;
    }
    // Obstacles are tested only while it moves, and the blocked side comes from the sign of the
    // velocity. Cornered later compares that side with the creature's position.
    if (FP_NotEqual(wurmel.mVelocityX, FixedPoint{}))
    {
        const bool left = FP_Less(wurmel.mVelocityX, FixedPoint{});
        // A wall gets its own sub-state because that one keeps checking whether the wall has gone
        // or a ledge is within reach. The plain cornered sub-state checks neither.
        if (WallAhead(wurmel))
        {
            wurmel.mNextMotion = Wurmel::eStopCrawling_8;
            SetBlockedLeft(wurmel, left);
            return Wurmel::eScaredBlockedByWall_3;
        }
        // Collision_42B290 returns 1 when there is no floor ahead, so a drop corners it just as a
        // stopper or a closed door does.
        if (wurmel.Collision_42B290(1) || wurmel.HandleEnemyStopperOrSlamDoor_42ADC0(1))
        {
            wurmel.mNextMotion = Wurmel::eStopCrawling_8;
            SetBlockedLeft(wurmel, left);
            return Wurmel::eScaredCornered_4;
        }
    }
    if (Path_TLV* hoist = wurmel.TryGetHoist_42AFD0(1, 0))
    {
        wurmel.mNextMotion = Wurmel::eStopCrawling_8;
        AimAtLedge(wurmel, *hoist, kFlightLedgeInset);
        return Wurmel::eScaredFacingLedge_10;
    }
    // Facing the creature means heading towards it. A crawl gets the turn queued as its next
    // motion, while an idle body is switched to it directly.
    const bool facing = wurmel.vIsFacingMe(controlled) != 0;
    if (facing && Crawling(wurmel))
    {
        wurmel.mNextMotion = Wurmel::eTurnWhileCrawling_7;
    }
    if (Idle(wurmel))
    {
        if (facing)
        {
            wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
        }
        else if (WallAhead(wurmel))
        {
            SetBlockedLeft(wurmel, FacesLeft(wurmel));
            return Wurmel::eScaredCornered_4;
        }
        else
        {
            wurmel.mNextMotion = Wurmel::eCrawl_4;
        }
    }
    // A fall takes precedence over the choices above that did not return, and running resumes from
    // eScaredAfterFall_2 once it is idle again.
    return wurmel.mCurrentMotion == Wurmel::eFall_9 ? Wurmel::eScaredAfterFall_2 : Wurmel::eScaredRunning_1;
}

} // namespace

s16 Wurmel::Brain_2_Scared_42D310()
{
    // The scan resets mScaryCreatureId before searching, so it may pick another creature or none.
    // It is skipped once the known creature has no health left, which keeps the id for the
    // sub-states that follow a strike.
    if (BaseZaduzGameObject* known = LivingById(mScaryCreatureId); known && Alive(*known))
    {
        IsVornOrSpindrelNear_42B440(Blocks(*this, kScaryBlocks));
    }
    // This must be looked up again, because the scan above may have changed the id.
    BaseZaduzGameObject* creature = LivingById(mScaryCreatureId);
    if (creature && creature->mFlags.Get(BaseGameObject::kDead))
    {
        mScaryCreatureId = -1;
        creature = nullptr;
    }
    const u16 subState = mBrainSubState;
    // A sub-state past the end of the table asks for eNone_0, and the switch below returns it
    // unchanged.
    AskMusic(*this, subState < kScaredMusic.size() ? kScaredMusic[subState] : MusicTypes::eNone_0);

    // Running, cornered and preparing need a creature the player steers now. The sub-states from
    // the thrown strike to the turn back test creature instead, so losing control of it does not
    // interrupt a tongue that is out.
    BaseZaduzGameObject* const controlled = creature && creature == sControlledCharacter_5C1B8C ? creature : nullptr;
    switch (subState)
    {
    case eScaredStart_0:
        if (!controlled)
        {
            return eScaredEnd_9;
        }
        if (!vIsFacingMe(controlled))
        {
            mNextMotion = eCrawl_4;
        }
        else if (Idle(*this))
        {
            mCurrentMotion = eTurnAround_6;
            mNextMotion = eCrawl_4;
        }
        else if (Crawling(*this))
        {
            mNextMotion = eTurnWhileCrawling_7;
        }
        // This sub-state lasts a single call, so the cry sounds once per flight.
        Sound_430520(WurmelSound::kScared);
        return eScaredRunning_1;

    case eScaredRunning_1:
        return RunAway(*this, controlled);

    case eScaredAfterFall_2:
        if (Idle(*this))
        {
            mCurrentMotion = eCrawl_4;
            return eScaredRunning_1;
        }
        return eScaredAfterFall_2;

    case eScaredBlockedByWall_3:
        // The wall may disappear while it waits, and then the flight simply goes on.
        if (!WallToSide(*this, BlockedLeft(*this)))
        {
            return eScaredRunning_1;
        }
        // Zero blocks ahead looks for a ledge at its own position, since the wall leaves no room
        // to go further.
        if (Path_TLV* hoist = TryGetHoist_42AFD0(0, 0))
        {
            if (!Idle(*this))
            {
                mNextMotion = eIdle_3;
            }
            AimAtLedge(*this, *hoist);
            return eScaredFacingLedge_10;
        }
        return Cornered(*this, controlled, eScaredBlockedByWall_3);

    case eScaredCornered_4:
        return Cornered(*this, controlled, eScaredCornered_4);

    case eScaredPreparing_5:
        if (!controlled)
        {
            return eScaredEnd_9;
        }
        // It turns to the creature first. After that the sub-state holds until a strike is
        // possible or the creature is no longer steered.
        if (!vIsFacingMe(controlled) && Idle(*this))
        {
            mCurrentMotion = eTurnAround_6;
            return eScaredPreparing_5;
        }
        if (CanStrikeBack(*this, *controlled))
        {
            Strike(*this);
            return eScaredStrikeThrown_6;
        }
        return eScaredPreparing_5;

    case eScaredStrikeThrown_6:
        if (!creature)
        {
            return WithdrawAndEnd(*this);
        }
        if (mCurrentMotion == eExtendTongue_14)
        {
            return eScaredAfterStrike_7;
        }
        // The strike is still queued behind the current motion. If the tongue motion is neither
        // running nor queued, something replaced it, and the flight resumes without a hit.
        if (mNextMotion == eExtendTongue_14)
        {
            return eScaredStrikeThrown_6;
        }
        ResetTarget_42CF70();
        return eScaredRunning_1;

    case eScaredAfterStrike_7:
        if (!creature)
        {
            return WithdrawAndEnd(*this);
        }
        if (!Idle(*this))
        {
            return eScaredAfterStrike_7;
        }
        ResetTarget_42CF70();
        if (!Alive(*creature))
        {
            return eScaredEnd_9;
        }
        // A creature that survived the blow makes it turn round. Once idle again it goes back to
        // preparing, which turns it to face the creature if needed and strikes again.
        mCurrentMotion = eTurnAround_6;
        return eScaredTurningBack_8;

    case eScaredTurningBack_8:
        if (!creature)
        {
            return WithdrawAndEnd(*this);
        }
        return Idle(*this) ? eScaredPreparing_5 : eScaredTurningBack_8;

    case eScaredEnd_9:
        mNextMotion = eIdle_3;
        mScaryCreatureId = -1;
        mTargetId = -1;
        // The value returned below belongs to the patrol brain selected here, so the two must
        // change together.
        mBrainIndex = eBrainPatrol_0;
        return ePatrolStart_0;

    case eScaredFacingLedge_10:
        return FaceLedge(*this, eScaredFacingLedge_10, eScaredClimbing_11);

    case eScaredClimbing_11:
        return mCurrentMotion == eSettleOnGround_13 ? eScaredEnd_9 : eScaredClimbing_11;

    default:
        return static_cast<s16>(subState);
    }
}

s16 Wurmel::Brain_3_Death_42D1E0()
{
    // Without a target id the tongue update finds no prey, so a strike or reel-in still under way
    // is withdrawn.
    mTargetId = -1;
    RequestMusic(*this, MusicTypes::eNone_0);

    // Subtracting with wrap keeps the remaining time right when the frame counter passes its
    // largest value.
    const s32 left = WrappingDifference(mDeathTimer, Now());
    if (left < kShrinkFrames)
    {
        mSpriteScale -= kShrinkStep;
        mRed = static_cast<s16>(mRed - kDarkenStep);
        mGreen = static_cast<s16>(mGreen - kDarkenStep);
        mBlue = static_cast<s16>(mBlue - kDarkenStep);
    }
    if (left > kSmokeStopsBefore)
    {
        DeathSmokeEffect(false);
    }
    // The object is removed when its scale falls below zero. The timer only decides when the
    // shrinking starts.
    if (FP_Less(mSpriteScale, FixedPoint{}))
    {
        mFlags.Set(BaseGameObject::kDead);
    }
    return kDeathBrainResult;
}
