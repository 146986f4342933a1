// The patrol brain: asleep, waking, patrolling, backing away and climbing, until prey is seen.
#include "Creatures/Wurmel/WurmelMind.hpp"

#include "Core/SwitchStates.hpp"

#include <algorithm>
#include <array>

namespace {

using namespace WurmelMind;

// The music of each sub-state: quiet while it sleeps or settles down to sleep.
constexpr std::array<MusicTypes, 11> kPatrolMusic = {
    MusicTypes::eNone_0,         MusicTypes::eNone_0,         MusicTypes::eCreatureIdle_5, MusicTypes::eNone_0,
    MusicTypes::eCreatureIdle_5, MusicTypes::eCreatureIdle_5, MusicTypes::eCreatureIdle_5, MusicTypes::eCreatureIdle_5,
    MusicTypes::eCreatureIdle_5, MusicTypes::eCreatureIdle_5, MusicTypes::eCreatureIdle_5,
};

// Anger fades by one every this many frames: asleep, awake.
constexpr u32 kCalmAsleep = 16;
constexpr u32 kCalmAwake = 32;
// Distances in blocks: within 8 a creature is noticed, within 2 it angers the crawler and sets the
// place to flee from, and beyond 5 the crawl away ends.
constexpr s32 kScaryBlocks = 8;
constexpr s32 kScaryCloseBlocks = 2;
constexpr s32 kScaryGoneBlocks = 5;
// The patrol target is chosen over the way to the patrol's edge in 255ths.
constexpr s32 kTargetSteps = 255;

// Anger fades by one on the frames that are a multiple of the period.
void Calm(Wurmel& wurmel, u32 period)
{
    // The test against zero keeps the fading from taking anger below 0. With a period of 16, anger
    // drops on frames 16, 32, 48 and so on, whenever it was raised.
    if (sGnFrame_5C1B84 % period == 0 && wurmel.mAnger > 0)
    {
        --wurmel.mAnger;
    }
}

bool Asleep(const Wurmel& wurmel)
{
    return wurmel.mCurrentMotion == Wurmel::eSleeping_0 || wurmel.mCurrentMotion == Wurmel::eSleepingWithTongue_17;
}

bool Scary(const BaseGameObject* obj, MivoTypes type)
{
    return obj && obj->Type() == type;
}

s16 PatrolAwake(Wurmel& w, BaseZaduzGameObject* prey);

} // namespace

// Runs one step of the patrol and returns the sub-state to go on with. Where a step also sets
// mBrainIndex, the returned number is a sub-state of that new brain. Motions are mostly asked for
// through mNextMotion, so several sub-states just wait until mCurrentMotion shows that the request
// was taken.
s16 Wurmel::Brain_0_Patrol_430BA0()
{
    // Kept apart from prey, which is cleared just below for an invisible target; the alert still
    // has to know who that target was.
    BaseZaduzGameObject* const named = LivingById(mTargetId);
    BaseZaduzGameObject* prey = named;
    if (prey && (prey->mFlags.Get(BaseGameObject::kDead) || !Alive(*prey) || IsInvisible(*prey)))
    {
        mTargetId = -1;
        prey = nullptr;
    }
    if (!prey)
    {
        // An id that finds nobody is dropped too, since PatrolAwake looks for new prey only while
        // the id is -1.
        mTargetId = -1;
    }
    const u16 subState = mBrainSubState;
    // The size test keeps a sub-state of 11 or more from reading past the end of the table; it
    // gets no music.
    AskMusic(*this, subState < kPatrolMusic.size() ? kPatrolMusic[subState] : MusicTypes::eNone_0);

    const s32 x = Whole(mPosX);
    switch (subState)
    {
    case ePatrolStart_0:
    {
        mPatrolWait = static_cast<s16>(Draw(0x3F));
        mAlertCounter = 0;
        mPatrolOriginX = static_cast<s16>(x);
        // Places count as set from 0 upwards, so -1 stands for no noise.
        mNoiseX = -1;
        mScaryNoiseX = -1;
        if (mAnger > static_cast<s32>(mAngerToWake))
        {
            return ePatrolAwake_4;
        }
        if (Asleep(*this))
        {
            return ePatrolAsleep_1;
        }
        return (mWurmelFlags & kSleepsWhenCalm) ? ePatrolGoingToSleep_3 : ePatrolAwake_4;
    }

    case ePatrolAsleep_1:
    {
        // While this switch is 0 the crawler sleeps on without hearing, fading or gathering any
        // anger.
        if (SwitchStates_Get_466020(static_cast<u16>(mWakeUpEnableSwitchId)) == 0)
        {
            return ePatrolAsleep_1;
        }
        Calm(*this, kCalmAsleep);
        IncreaseAnger_430920();
        if (UpdateWakeUpSwitchValue_4308B0())
        {
            RaiseAngerTo(*this, RousedAnger(*this));
        }
        bool wakes = false;
        // Only a living eVorn_112 wakes it by being near, whatever the anger; any other creature
        // found is forgotten.
        if (IsVornOrSpindrelNear_42B440(Blocks(*this, kScaryBlocks)))
        {
            BaseZaduzGameObject* creature = LivingById(mScaryCreatureId);
            if (Scary(creature, MivoTypes::eVorn_112))
            {
                wakes = true;
            }
            else
            {
                mScaryCreatureId = -1;
            }
        }
        // Anger has to pass the threshold: with mAngerToWake at 10, an anger of 10 sleeps on and
        // 11 wakes.
        if (!wakes && mAnger <= static_cast<s32>(mAngerToWake))
        {
            return ePatrolAsleep_1;
        }
        // From this sleeping motion it drops straight into a fall and skips the waking motion. The
        // height is noted first, as MoveAlongFloor_42E600 does when it starts a fall.
        if (mCurrentMotion == eSleepingWithTongue_17)
        {
            mNextMotion = eFall_9;
            mLastLineY = mPosY;
            return ePatrolAwake_4;
        }
        mNextMotion = eWakingUp_1;
        return ePatrolWakingUp_2;
    }

    case ePatrolWakingUp_2:
        if (mCurrentMotion != eWakingUp_1)
        {
            return ePatrolWakingUp_2;
        }
        if (mCollisionLine)
        {
            // ePatrolCry_5 is a motion, not a sub-state: sub-state 5 is ePatrolFacingAway_5.
            mNextMotion = ePatrolCry_5;
        }
        else
        {
            mNextMotion = eFall_9;
            mLastLineY = mPosY;
        }
        return ePatrolAwake_4;

    case ePatrolGoingToSleep_3:
        // The request is repeated on each idle frame; anger is cleared only once the falling
        // asleep has really begun.
        if (mCurrentMotion == eIdle_3)
        {
            mNextMotion = eFallingAsleep_2;
        }
        if (mCurrentMotion != eFallingAsleep_2)
        {
            return ePatrolGoingToSleep_3;
        }
        mAnger = 0;
        mNextMotion = eSleeping_0;
        return ePatrolAsleep_1;

    case ePatrolAwake_4:
        return PatrolAwake(*this, prey);

    case ePatrolFacingAway_5:
        if (Turning(*this))
        {
            return ePatrolFacingAway_5;
        }
        if (!InFront(*this, mScaryNoiseX))
        {
            // Cleared before leaving, or PatrolAwake would send the crawler back to facing away as
            // soon as it returned there.
            mScaryNoiseX = -1;
            mNextMotion = eCrawl_4;
            // Takes up the crawl asked for on the line above at once. If a wall or stopper is
            // ahead, CanMove_42E3E0 puts the crawler back to idle, and the next sub-state then
            // sees it idle and moves on to stopping.
            CanMove_42E3E0();
            return ePatrolCrawlingAway_6;
        }
        TurnNow(*this);
        return ePatrolFacingAway_5;

    case ePatrolCrawlingAway_6:
    {
        BaseZaduzGameObject* creature = LivingById(mScaryCreatureId);
        // The crawl goes on while the creature is within range, and a creature that no longer
        // exists counts as gone. A crawl that ended by itself is left through the idle test.
        if (!Crawling(*this) || (creature && vIsObjNearby(Blocks(*this, kScaryGoneBlocks), creature)))
        {
            return Idle(*this) ? ePatrolStopping_7 : ePatrolCrawlingAway_6;
        }
        mNextMotion = eIdle_3;
        return ePatrolStopping_7;
    }

    case ePatrolStopping_7:
        return Idle(*this) ? ePatrolAwake_4 : ePatrolStopping_7;

    case ePatrolAlert_8:
        // The prey named at the frame's start: a hero who turned invisible ends the alert.
        if (named && named == sActiveHero_5C1B68 && IsInvisible(*named))
        {
            return ePatrolStart_0;
        }
        // With a limit of 3, three calls raise the counter from 0 to 3 and the fourth starts the
        // chase. Losing the prey meanwhile does not stop the count, apart from the invisible hero
        // above.
        if (mAlertCounter < mAlertLimit)
        {
            ++mAlertCounter;
            return ePatrolAlert_8;
        }
        mBrainIndex = eBrainChasing_1;
        return eChaseStart_0;

    case ePatrolFacingLedge_9:
        return FaceLedge(*this, ePatrolFacingLedge_9, ePatrolClimbing_10);

    case ePatrolClimbing_10:
        if (!Idle(*this))
        {
            return ePatrolClimbing_10;
        }
        // The climb has moved the crawler, so its patrol range is now measured from here.
        mPatrolOriginX = static_cast<s16>(x);
        return ePatrolAwake_4;

    default:
        // An unknown sub-state is handed back unchanged, so the brain stays in it and does
        // nothing.
        return static_cast<s16>(subState);
    }
}

namespace {

void PatrolIdle(Wurmel& w, s32 x);

// The awake patrol, in its order of tests.
s16 PatrolAwake(Wurmel& w, BaseZaduzGameObject* prey)
{
    // Searches only without a target, so prey once chosen is kept until the brain drops it.
    if (w.mTargetId == -1)
    {
        prey = w.FindQelOrJex_42CFD0();
        if (prey)
        {
            w.mTargetId = prey->mObjectId;
        }
    }
    Calm(w, kCalmAwake);

    if (w.IsVornOrSpindrelNear_42B440(Blocks(w, kScaryBlocks)))
    {
        BaseZaduzGameObject* creature = LivingById(w.mScaryCreatureId);
        // A creature under the player's control switches to the scared brain at any noticed
        // distance, before the closer test is made.
        if (creature && creature == sControlledCharacter_5C1B8C)
        {
            w.mBrainIndex = Wurmel::eBrainScared_2;
            return Wurmel::eScaredStart_0;
        }
        if (creature && w.vIsObjNearby(Blocks(w, kScaryCloseBlocks), creature))
        {
            RaiseAngerTo(w, RousedAnger(w));
            w.mScaryNoiseX = static_cast<s16>(Whole(creature->mPosX));
        }
    }

    if (w.mScaryNoiseX >= 0)
    {
        if (InFront(w, w.mScaryNoiseX))
        {
            TurnNow(w);
        }
        // Returned whether or not a turn was started, and ahead of all the prey tests: fleeing
        // comes before attacking. The next sub-state checks the facing again.
        return Wurmel::ePatrolFacingAway_5;
    }

    w.IncreaseAnger_430920();
    if (w.InRange_4307C0(prey))
    {
        w.mAnger = static_cast<s16>(w.mAnger + w.mAttackAnger);
    }
    if (w.UpdateWakeUpSwitchValue_4308B0())
    {
        w.mAnger = static_cast<s16>(w.mAnger + w.mWakeUpSwitchAnger);
    }

    if (prey)
    {
        const bool visible = !IsInvisible(*prey);
        // Prey in plain sight raises the alert whatever the anger was. Anger is set to one above
        // mAttackAnger, just enough to pass the strict test that follows.
        if (visible && w.vOnSameYLevel(prey) && InActiveCamera(w) && InActiveCamera(*prey) && !WallToward(w, *prey))
        {
            w.mAnger = static_cast<s16>(w.mAttackAnger + 1);
            return Wurmel::ePatrolAlert_8;
        }
        // Anger alone is enough without a line of sight, but not while a scary creature is
        // remembered.
        if (w.mAnger > w.mAttackAnger && visible && w.mScaryCreatureId == -1)
        {
            return Wurmel::ePatrolAlert_8;
        }
    }
    // Reached only when no alert began, so the next alert counts from zero.
    w.mAlertCounter = 0;

    if (Path_TLV* hoist = w.TryGetHoist_42AFD0(0, 0))
    {
        if (Crawling(w))
        {
            w.mNextMotion = Wurmel::eStopCrawling_8;
        }
        else if (!Idle(w))
        {
            w.mNextMotion = Wurmel::eIdle_3;
        }
        AimAtLedge(w, *hoist);
        return Wurmel::ePatrolFacingLedge_9;
    }

    // The random turn's draw is made whatever the motion.
    const bool turnAtRandom = Draw(0x1F) == 0;
    if (turnAtRandom && Idle(w))
    {
        w.mCurrentMotion = Wurmel::eTurnAround_6;
        return Wurmel::ePatrolAwake_4;
    }

    const s32 x = Whole(w.mPosX);
    // Stops only once the target is passed: crawling left to 100, it goes on at 100 and asks to
    // stop at 99.
    if (Crawling(w) && (FacesLeft(w) ? x < w.mPatrolTargetX : x > w.mPatrolTargetX))
    {
        w.mNextMotion = Wurmel::eStopCrawling_8;
    }

    if (Idle(w))
    {
        PatrolIdle(w, x);
    }

    // Sleep needs anger below the threshold while waking needs it above, so an anger equal to it
    // changes neither state. The request replaces any crawl that PatrolIdle has just asked for.
    if ((w.mWurmelFlags & Wurmel::kSleepsWhenCalm) && (w.mAnger < static_cast<s32>(w.mAngerToWake) || !InActiveCamera(w)))
    {
        w.mAnger = 0;
        w.mNextMotion = Wurmel::eFallingAsleep_2;
        return Wurmel::ePatrolGoingToSleep_3;
    }

    const bool cryAtRandom = Draw(0x3F) == 0;
    if (cryAtRandom && Idle(w))
    {
        w.mCurrentMotion = Wurmel::ePatrolCry_5;
    }
    return Wurmel::ePatrolAwake_4;
}

// The idle patrol: after a noise, or on to a new target when the wait is over.
void PatrolIdle(Wurmel& w, s32 x)
{
    const bool left = FacesLeft(w);
    if (w.mNoiseX >= 0)
    {
        if (w.mPatrolRange > 0)
        {
            if (w.mNoiseX <= x)
            {
                // The way is limited from where it stands, not from the patrol's origin. At x 500
                // with a range of 100, a noise at 350 gives 400 and one at 450 gives 450.
                w.mPatrolTargetX = static_cast<s16>(std::max<s32>(x - w.mPatrolRange, w.mNoiseX));
                if (!left)
                {
                    w.mCurrentMotion = Wurmel::eTurnAround_6;
                }
            }
            else
            {
                w.mPatrolTargetX = static_cast<s16>(std::min<s32>(x + w.mPatrolRange, w.mNoiseX));
                if (left)
                {
                    w.mCurrentMotion = Wurmel::eTurnAround_6;
                }
            }
            // Set beside a possible turn in mCurrentMotion, so the crawl waits as the motion to
            // follow it.
            w.mNextMotion = Wurmel::eCrawl_4;
            w.mNoiseX = -1;
        }
        else if (left ? w.mNoiseX > x : w.mNoiseX < x)
        {
            w.mCurrentMotion = Wurmel::eTurnAround_6;
            w.mNoiseX = -1;
        }
        return;
    }

    if (w.mPatrolRange <= 0)
    {
        return;
    }
    // The wait runs down only on idle frames without a noise to follow.
    if (w.mPatrolWait > 0)
    {
        --w.mPatrolWait;
        return;
    }
    const s32 r = Wurmel::NextRandom();
    if (left)
    {
        // The bracket is the distance to the left edge, origin minus range. With origin 500, range
        // 100 and x 550 it is 150, so r = 102 gives 550 - 60 = 490 and r = 255 gives the edge,
        // 400.
        w.mPatrolTargetX = static_cast<s16>(x - r * (x + w.mPatrolRange - w.mPatrolOriginX) / kTargetSteps);
    }
    else
    {
        w.mPatrolTargetX = static_cast<s16>(x + r * (w.mPatrolRange + w.mPatrolOriginX - x) / kTargetSteps);
    }
    // Drawn now, but counted down only when the crawler is idle again after this crawl.
    w.mPatrolWait = static_cast<s16>(Draw(0x3F));
    w.mNextMotion = Wurmel::eCrawl_4;
}

} // namespace
