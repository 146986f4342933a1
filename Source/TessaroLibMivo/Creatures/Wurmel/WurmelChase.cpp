// The chasing brain: the hunt, the strike, the climb to prey above and the giving up.
#include "Creatures/Wurmel/WurmelMind.hpp"

#include "Map/Path.hpp"

#include <algorithm>

namespace {

using namespace WurmelMind;

// The two ranges differ on purpose of use: within 5 blocks the crawler turns and flees, while
// between 5 and 6 blocks ScaryNear holds it in place, lets it cry, or lets it hunt prey on the far
// side.
constexpr s32 kScaryAheadBlocks = 5;
constexpr s32 kScaryNearBlocks = 6;
constexpr s32 kStrikeBlocks = 3;
// A hero hanging from a ledge is struck up to this far above and this near in x.
constexpr s32 kLedgeHangAboveBlocks = 6;
constexpr s32 kLedgeHangStrikeBlocks = 2;
// Ledges searched toward prey above: this many blocks ahead, then behind.
constexpr s32 kLedgeSearchAhead = 12;
constexpr s32 kLedgeSearchBehind = 8;
// A waiting crawler resumes when the prey comes within this many units on the blocked side.
constexpr s32 kWaitMargin = 2;

// Prey is higher than the crawler's reach when more than this above its feet.
FixedPoint ReachAbove(const Wurmel& wurmel)
{
    // 18 units at full size and 9 at half. With full-size feet at y 200, prey at y 181 counts as
    // higher and prey at y 182 does not, because y grows downward and the test in Higher is
    // strict.
    return BySize(wurmel, 18, 9);
}

bool Higher(const Wurmel& wurmel, const BaseAnimatedWithPhysicsGameObject& prey)
{
    return FP_Less(prey.mPosY, wurmel.mPosY - ReachAbove(wurmel));
}

// The scales must be equal. A difference rules out the strike, the climb and the overhead give-up,
// and leaves only the chase along the floor.
bool SameSize(const Wurmel& wurmel, const BaseAnimatedWithPhysicsGameObject& obj)
{
    return FP_Equal(obj.mSpriteScale, wurmel.mSpriteScale);
}

// The prey it would hunt now, when another than the one it hunts.
void SwitchToNearerPrey(Wurmel& wurmel, BaseZaduzGameObject*& prey)
{
    BaseZaduzGameObject* found = wurmel.FindQelOrJex_42CFD0();
    // Finding nothing keeps the present prey. The pointer and the id change together, because the
    // next frame looks the prey up again from mTargetId.
    if (found && found != prey)
    {
        prey = found;
        wurmel.mTargetId = found->mObjectId;
    }
}

// The throw at the prey within the blocks, when its conditions hold and the crawler is in the camera.
bool ThrowAt(Wurmel& wurmel, BaseZaduzGameObject& prey, s32 blocks, bool sameLevel)
{
    // CanStrike also asks that nobody holds the claim, and Strike then takes it. After a true
    // result the caller must go to eChaseThrown_10, whose states give the claim back.
    if (!CanStrike(wurmel, prey, blocks, sameLevel) || !InActiveCamera(wurmel))
    {
        return false;
    }
    Strike(wurmel);
    return true;
}

// A slam door's record on the way from the crawler to a block ahead, at its feet.
bool SlamDoorAhead(const Wurmel& wurmel)
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    const s32 x = Whole(wurmel.mPosX);
    const s32 ahead = Whole(wurmel.mPosX + Ahead(wurmel, GridBlock(wurmel)));
    const s16 y = static_cast<s16>(Whole(wurmel.mPosY));
    // The two x values are put in order, since a crawler facing left looks toward smaller x. With
    // x 100 and a block of 25, facing left searches 75 to 100 and facing right 100 to 125.
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(std::min(x, ahead)), y,
                                                  static_cast<s16>(std::max(x, ahead)), y, TlvTypes::SlamDoor_85) !=
           nullptr;
}

// A Vorn or Spindrel within the blocks: it turns away when facing it, cries, and backs off.
bool BacksOffFromScary(Wurmel& wurmel, bool turnFromIdle)
{
    if (!wurmel.IsVornOrSpindrelNear_42B440(Blocks(wurmel, kScaryAheadBlocks)))
    {
        return false;
    }
    BaseZaduzGameObject* creature = LivingById(wurmel.mScaryCreatureId);
    if (creature && wurmel.vIsFacingMe(creature))
    {
        // A crawling body turns as it crawls. From other motions the hunt asks for a turn only
        // when idle, while the search passes false and asks for the crawling turn regardless.
        // Without a turn the result is still true, so the caller enters eChaseTurnAway_6 either
        // way.
        if (Crawling(wurmel))
        {
            wurmel.mNextMotion = Wurmel::eTurnWhileCrawling_7;
        }
        else if (turnFromIdle && Idle(wurmel))
        {
            wurmel.mNextMotion = Wurmel::eTurnAround_6;
        }
        else if (!turnFromIdle)
        {
            wurmel.mNextMotion = Wurmel::eTurnWhileCrawling_7;
        }
    }
    wurmel.Sound_430520(WurmelSound::kScared);
    return true;
}

// The chase along the floor, when the prey is within its reach or of another size.
s16 FloorChase(Wurmel& wurmel, BaseZaduzGameObject& prey)
{
    const bool near = wurmel.IsNear_428670(&prey) != 0;
    // Higher prey of the same size gets here only after the hunt found no ledge to climb. When it
    // is also near and less than half a block away in x, crawling on would bring it no closer, so
    // the chase ends.
    if (Higher(wurmel, prey) && SameSize(wurmel, prey) && near &&
        FP_Less(FP_Abs(prey.mPosX - wurmel.mPosX), FP_Divide(GridBlock(wurmel), FP(2))))
    {
        return Wurmel::eChaseGiveUp_13;
    }

    // A nonzero result is taken as the crawler facing the prey: it leads to a crawl, and zero
    // leads to a turn.
    const bool facing = wurmel.vIsFacingMe(&prey) != 0;
    if (!facing && Crawling(wurmel))
    {
        wurmel.mNextMotion = Wurmel::eTurnWhileCrawling_7;
    }
    if (Idle(wurmel))
    {
        if (facing)
        {
            if (WallAhead(wurmel))
            {
                // An idle crawler has no velocity to tell the blocked side from, so its facing
                // gives it.
                SetBlockedLeft(wurmel, FacesLeft(wurmel));
                return Wurmel::eChaseBlocked_4;
            }
            wurmel.mNextMotion = Wurmel::eCrawl_4;
        }
        else
        {
            wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
        }
    }
    if (wurmel.mCurrentMotion == Wurmel::eTurnWhileCrawling_7)
    {
        // Once the crawling turn runs, the crawl becomes the pending motion, so the turn is not
        // asked for a second time.
        wurmel.mNextMotion = Wurmel::eCrawl_4;
    }

    if (wurmel.mCurrentMotion == Wurmel::eFall_9)
    {
        return Wurmel::eChaseIdleAfterFall_3;
    }
    if (near)
    {
        return Wurmel::eChaseHunting_1;
    }
    // An idle crawler with its back to the prey was already put into its turn above, so Turning
    // keeps this from asking again.
    if (!facing && !Turning(wurmel))
    {
        AskTurn(wurmel);
    }
    return Wurmel::eChaseSearch_2;
}

// The waiting of a blocked chase: the result, or stay while it waits.
s16 WaitForPrey(Wurmel& wurmel, BaseZaduzGameObject* prey, s16 stay)
{
    if (!prey || !Alive(*prey))
    {
        return Wurmel::eChaseGiveUp_13;
    }
    // Nothing is decided until the body has come to rest. Both blocked states share this function
    // and pass their own number as the value that keeps them waiting.
    if (!Idle(wurmel))
    {
        return stay;
    }
    // The hero can end the wait early, even on the blocked side, when he stands on the same level
    // in the active camera with no wall between.
    if (prey == sActiveHero_5C1B68 && wurmel.vOnSameYLevel(prey) && InActiveCamera(wurmel) && InActiveCamera(*prey) &&
        !WallToward(wurmel, *prey))
    {
        return Wurmel::eChaseHunting_1;
    }
    if (!wurmel.IsNear_428670(prey))
    {
        return Wurmel::eChaseSearch_2;
    }
    const FixedPoint margin = FP(kWaitMargin);
    // Blocked on the left at x 100, it waits while the prey is at 98 or less. At 99, or anywhere
    // to the right, the hunt starts again.
    const bool waits = BlockedLeft(wurmel) ? FP_LessEqual(prey->mPosX, wurmel.mPosX - margin)
                                           : FP_GreaterEqual(prey->mPosX, wurmel.mPosX + margin);
    return waits ? stay : static_cast<s16>(Wurmel::eChaseHunting_1);
}

// The prey gone while the tongue is out: the tongue comes back and the chase ends.
s16 WithdrawAndGiveUp(Wurmel& wurmel)
{
    // The prey pointer is also null when the brain has just dropped a target for its dead flag or
    // an invisible hero, so the strike states can come here while the object still exists.
    wurmel.sub_42B8C0();
    return Wurmel::eChaseGiveUp_13;
}

// The chase's answer to a Vorn or Spindrel near it.
s16 ScaryNear(Wurmel& wurmel, BaseZaduzGameObject* prey)
{
    if (!wurmel.IsVornOrSpindrelNear_42B440(Blocks(wurmel, kScaryNearBlocks)))
    {
        return Wurmel::eChaseHunting_1;
    }
    BaseZaduzGameObject* creature = LivingById(wurmel.mScaryCreatureId);
    // A creature under the player's control that corners the crawler against an obstacle hands it
    // to the scared brain. The index and the returned state belong together: FrameBrain stores the
    // result as the sub-state, and the next frame reads it through the new index.
    if (creature && creature == sControlledCharacter_5C1B8C &&
        (wurmel.Collision_42B290(1) || wurmel.HandleEnemyStopperOrSlamDoor_42ADC0(1) || WallAhead(wurmel)))
    {
        wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
        wurmel.mBrainIndex = Wurmel::eBrainScared_2;
        return Wurmel::eScaredStart_0;
    }
    if (!Idle(wurmel))
    {
        wurmel.mNextMotion = Wurmel::eIdle_3;
        return Wurmel::eChaseScaryNear_9;
    }
    // The second, shorter look comes before the prey is considered, so fleeing wins over hunting.
    // The id is read again afterwards instead of reusing the creature found by the longer look.
    if (wurmel.IsVornOrSpindrelNear_42B440(Blocks(wurmel, kScaryAheadBlocks)))
    {
        BaseZaduzGameObject* close = LivingById(wurmel.mScaryCreatureId);
        if (close && wurmel.vIsFacingMe(close))
        {
            wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
        }
        return Wurmel::eChaseStopping_8;
    }
    if (!prey || !wurmel.IsNear_428670(prey))
    {
        return Wurmel::eChaseGiveUp_13;
    }
    // The creature of the six-block look: the chase goes on toward prey on the side away from it.
    if (creature)
    {
        const bool creatureLeft = FP_Less(creature->mPosX, wurmel.mPosX);
        const bool creatureRight = FP_Greater(creature->mPosX, wurmel.mPosX);
        // With the crawler at x 100 and the creature at 180, prey at 60 is hunted while prey at
        // 150 is not. A creature at exactly the crawler's x counts as neither side, so the chase
        // does not resume.
        if ((creatureRight && FP_LessEqual(prey->mPosX, wurmel.mPosX)) ||
            (creatureLeft && FP_GreaterEqual(prey->mPosX, wurmel.mPosX)))
        {
            return Wurmel::eChaseHunting_1;
        }
    }
    // Zero comes from 8 of the 256 byte values under 0x1F and from 4 under 0x3F. The second draw
    // happens only when the first gave no turn.
    if (Draw(0x1F) == 0)
    {
        wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
    }
    else if (Draw(0x3F) == 0)
    {
        wurmel.mCurrentMotion = Wurmel::ePatrolCry_5;
    }
    return Wurmel::eChaseScaryNear_9;
}

} // namespace

// Returns the next sub-state, which FrameBrain stores. Paths that change mBrainIndex return a
// state of the brain they switch to, so the two must be changed together.
s16 Wurmel::Brain_1_ChasingJex_428760()
{
    BaseZaduzGameObject* prey = LivingById(mTargetId);
    // Losing the target before the switch lets the states treat null as lost prey. Prey whose
    // health has run out can still be a valid pointer, which is why several states test Alive as
    // well.
    if (prey && (prey->mFlags.Get(BaseGameObject::kDead) || (prey == sActiveHero_5C1B68 && IsInvisible(*prey))))
    {
        mTargetId = -1;
        prey = nullptr;
    }
    AskMusic(*this, MusicTypes::eCreatureChase_7);

    switch (mBrainSubState)
    {
    case eChaseStart_0:
        if (!prey)
        {
            mTargetId = -1;
            prey = FindQelOrJex_42CFD0();
            if (!prey)
            {
                return eChaseGiveUp_13;
            }
            mTargetId = prey->mObjectId;
        }
        // Inside this brain the counter is cleared here and when it reaches its limit, not when
        // the prey is seen again. Frames spent in separate searches of one chase therefore add up.
        mChaseGiveUpCounter = 0;
        mNextMotion = eCrawl_4;
        Sound_430520(WurmelSound::kPatrolCry);
        return eChaseHunting_1;

    case eChaseHunting_1:
        return Brain_ChasingJex_State_1(prey);

    case eChaseSearch_2:
    {
        if (!prey || !Alive(*prey))
        {
            return eChaseGiveUp_13;
        }
        if (IsNear_428670(prey))
        {
            return eChaseHunting_1;
        }
        if (!vIsFacingMe(prey) && !Turning(*this))
        {
            AskTurn(*this);
            return eChaseSearch_2;
        }
        if (!Crawling(*this))
        {
            mNextMotion = eCrawl_4;
        }
        // This comes after the crawl request so that a turn away from the creature replaces it.
        if (BacksOffFromScary(*this, false))
        {
            return eChaseTurnAway_6;
        }
        // With a limit of 3, three searching frames are counted and the next one gives up. The
        // anger ends one below the attack level, higher than the middle value that eChaseGiveUp_13
        // normally leaves.
        if (mChaseGiveUpCounter >= mChaseGiveUpLimit)
        {
            mChaseGiveUpCounter = 0;
            mBrainIndex = eBrainPatrol_0;
            mAnger = static_cast<s16>(mAttackAnger - 1);
            return ePatrolStart_0;
        }
        ++mChaseGiveUpCounter;
        if (Path_TLV* hoist = TryGetHoist_42AFD0(1, 0))
        {
            mNextMotion = eIdle_3;
            AimAtLedge(*this, *hoist);
            return eChaseFacingLedge_14;
        }
        if (Draw(0x3F) == 0)
        {
            mCurrentMotion = ePatrolCry_5;
        }
        return eChaseSearch_2;
    }

    case eChaseIdleAfterFall_3:
    case eChaseIdleAfterClimb_16:
        // Both states hold until the landing or the settling has ended in idle, so the hunt does
        // not give orders in the middle of it.
        return Idle(*this) ? static_cast<s16>(eChaseHunting_1) : static_cast<s16>(mBrainSubState);

    case eChaseBlocked_4:
    {
        if (!prey || !Alive(*prey))
        {
            return eChaseGiveUp_13;
        }
        SwitchToNearerPrey(*this, prey);
        // The obstacle is looked for on the side the chase was blocked on.
        const bool blockedLeft = BlockedLeft(*this);
        SetBlockedLeft(*this, false);
        if (!WallToSide(*this, blockedLeft))
        {
            return eChaseHunting_1;
        }
        if (Path_TLV* hoist = TryGetHoist_42AFD0(0, 0))
        {
            mNextMotion = eIdle_3;
            AimAtLedge(*this, *hoist);
            return eChaseFacingLedge_14;
        }
        return WaitForPrey(*this, prey, eChaseBlocked_4);
    }

    case eChaseBlockedWaiting_5:
        return WaitForPrey(*this, prey, eChaseBlockedWaiting_5);

    case eChaseTurnAway_6:
        // Leaves when the turn has begun or when no request is pending, then asks for the crawl
        // that carries the crawler away.
        if (Turning(*this) || mNextMotion == -1)
        {
            mNextMotion = eCrawl_4;
            return eChaseCrawlingAway_7;
        }
        return eChaseTurnAway_6;

    case eChaseCrawlingAway_7:
    {
        BaseZaduzGameObject* creature = LivingById(mScaryCreatureId);
        // A creature that is gone counts as out of range. The crawler then turns back while
        // moving, and eChaseScaryNear_9 decides whether the hunt goes on.
        if (Crawling(*this) && (!creature || !vIsObjNearby(Blocks(*this, kScaryAheadBlocks), creature)))
        {
            mNextMotion = eTurnWhileCrawling_7;
            return eChaseScaryNear_9;
        }
        if (Idle(*this) || mNextMotion == -1)
        {
            mNextMotion = eTurnAround_6;
            return eChaseScaryNear_9;
        }
        return eChaseCrawlingAway_7;
    }

    case eChaseStopping_8:
        if (Idle(*this))
        {
            mNextMotion = eCrawl_4;
            return eChaseScaryNear_9;
        }
        return eChaseStopping_8;

    case eChaseScaryNear_9:
        return ScaryNear(*this, prey);

    case eChaseThrown_10:
        if (!prey)
        {
            return WithdrawAndGiveUp(*this);
        }
        // The throw has three outcomes: the tongue motion has started, it is still pending, or
        // another motion replaced the request. In the last case the claim is given back before
        // hunting, as CanStrike would otherwise keep failing.
        if (mCurrentMotion == eExtendTongue_14)
        {
            return eChaseAfterStrike_11;
        }
        if (mNextMotion == eExtendTongue_14)
        {
            return eChaseThrown_10;
        }
        ResetTarget_42CF70();
        return eChaseHunting_1;

    case eChaseAfterStrike_11:
        if (!prey)
        {
            return WithdrawAndGiveUp(*this);
        }
        if (!Idle(*this))
        {
            return eChaseAfterStrike_11;
        }
        // Idle means the tongue motions are over, so the claim is released before the result is
        // judged, whether the prey lived or not.
        ResetTarget_42CF70();
        if (!Alive(*prey))
        {
            return eChaseGiveUp_13;
        }
        if (vIsObj_GettingNear_On_X(prey))
        {
            mCurrentMotion = eTurnAround_6;
            return eChaseStepBack_12;
        }
        return eChaseHunting_1;

    case eChaseStepBack_12:
        if (!prey)
        {
            return WithdrawAndGiveUp(*this);
        }
        if (!Idle(*this))
        {
            return eChaseStepBack_12;
        }
        // The crawler has just turned its back on prey that was closing in. It crawls off only
        // when the collision look ahead finds nothing.
        if (Collision_42B290(1) == 0)
        {
            mNextMotion = eCrawl_4;
        }
        return eChaseHunting_1;

    case eChaseGiveUp_13:
        mNextMotion = eIdle_3;
        mBrainIndex = eBrainPatrol_0;
        // The middle between waking and attacking: with 10 to wake and 30 to attack, the patrol
        // starts at 20.
        mAnger = RousedAnger(*this);
        return ePatrolStart_0;

    case eChaseFacingLedge_14:
        return FaceLedge(*this, eChaseFacingLedge_14, eChaseClimbing_15);

    case eChaseClimbing_15:
        return mCurrentMotion == eSettleOnGround_13 ? eChaseIdleAfterClimb_16 : eChaseClimbing_15;

    default:
        return static_cast<s16>(mBrainSubState);
    }
}

s16 Wurmel::Brain_ChasingJex_State_1(BaseZaduzGameObject* pPrey)
{
    if (!pPrey || !Alive(*pPrey))
    {
        return eChaseGiveUp_13;
    }

    // Obstacles are looked for while the crawler moves. The direction is taken from the velocity
    // now and kept in the flag, because the stop requested below removes it.
    if (FP_NotEqual(mVelocityX, FixedPoint{}))
    {
        const bool left = FP_Less(mVelocityX, FixedPoint{});
        if (WallAhead(*this))
        {
            mNextMotion = eStopCrawling_8;
            SetBlockedLeft(*this, left);
            return eChaseBlocked_4;
        }
        if (HandleEnemyStopperOrSlamDoor_42ADC0(1))
        {
            mNextMotion = eStopCrawling_8;
            SetBlockedLeft(*this, left);
            // With a slam door's record ahead the chase goes to the state that looks for the wall
            // again and resumes when it is gone. Other stoppers go to the state that judges by the
            // prey alone.
            return SlamDoorAhead(*this) ? eChaseBlocked_4 : eChaseBlockedWaiting_5;
        }
    }

    if (BacksOffFromScary(*this, true))
    {
        return eChaseTurnAway_6;
    }

    // The switch comes after the escape and before the strike, so every test below is made on the
    // newly chosen prey. The parameter is a copy, and mTargetId carries the choice to the next
    // frame.
    SwitchToNearerPrey(*this, pPrey);

    if (ThrowAt(*this, *pPrey, kStrikeBlocks, true))
    {
        return eChaseThrown_10;
    }

    Jex* hero = sActiveHero_5C1B68;
    // A hanging hero is above the crawler's level, so the level test is turned off and replaced by
    // a height limit of 6 blocks over the feet, with a shorter reach of 2 blocks.
    if (pPrey == hero && hero->mCurrentMotion == WurmelMind::kHeroLedgeHang && FP_Less(hero->mPosY, mPosY) &&
        FP_LessEqual(mPosY - hero->mPosY, Blocks(*this, kLedgeHangAboveBlocks)) &&
        ThrowAt(*this, *pPrey, kLedgeHangStrikeBlocks, false))
    {
        return eChaseThrown_10;
    }

    if (!Higher(*this, *pPrey) || !SameSize(*this, *pPrey))
    {
        return FloorChase(*this, *pPrey);
    }

    if (Path_TLV* hoist = TryGetHoist_42AFD0(1, 0))
    {
        mNextMotion = eIdle_3;
        AimAtLedge(*this, *hoist);
        return eChaseFacingLedge_14;
    }
    if (Path_TLV* hoist = TryGetHoist_42AFD0(0, 1))
    {
        // The climb has to start from rest. A moving crawler asks for idle, stays in the hunt, and
        // finds the ledge again on a later frame.
        if (!Idle(*this))
        {
            mNextMotion = eIdle_3;
            return eChaseHunting_1;
        }
        if (ReadRecordField<s16>(hoist, kHoistEdgeField) == 0 && FacesLeft(*this))
        {
            mCurrentMotion = eTurnAround_6;
        }
        mNextMotion = eIdle_3;
        AimAtLedge(*this, *hoist);
        return eChaseFacingLedge_14;
    }
    // Counting up from 1 finds the nearest ledge first. The state stays the hunt, so the search is
    // repeated as the crawler approaches until the closer looks above succeed.
    for (s16 blocks = 1; blocks <= kLedgeSearchAhead; ++blocks)
    {
        if (Path_TLV* hoist = TryGetHoist_42AFD0(blocks, 1))
        {
            mNextMotion = eCrawl_4;
            AimAtLedge(*this, *hoist);
            return eChaseHunting_1;
        }
    }
    for (s16 blocks = 1; blocks <= kLedgeSearchBehind; ++blocks)
    {
        // Negative block counts look behind. The crawler turns in the way its present motion
        // allows, and a turn already under way is followed by a crawl toward the ledge.
        if (Path_TLV* hoist = TryGetHoist_42AFD0(static_cast<s16>(-blocks), 1))
        {
            if (Idle(*this))
            {
                mCurrentMotion = eTurnAround_6;
            }
            else if (Crawling(*this))
            {
                mNextMotion = eTurnWhileCrawling_7;
            }
            else if (Turning(*this))
            {
                mNextMotion = eCrawl_4;
            }
            AimAtLedge(*this, *hoist);
            return eChaseHunting_1;
        }
    }
    // With no ledge in either direction the prey is followed from below, until FloorChase finds it
    // overhead and gives up.
    return FloorChase(*this, *pPrey);
}
