/*
 * Checks how a Spindrel in Brain_5_SpottedMeat_486880 reaches a piece of meat, eats it and goes
 * back to patrol. GoingFor sets up the brain and its target; Think then makes one decision by
 * hand, while Step and RunToPatrol play whole frames up to the end of the meal. Sub-states tell
 * the stages apart: 1 runs, 2 walks, 3 hops, 4 turns, 5 waits beside the meat and 6 eats. The
 * sounds played are compared too, so they are cleared before each row that expects a call or
 * silence.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelPackWorld.hpp"

#include "Core/Grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace SpindrelMeatTests {

namespace {

using namespace SpindrelWorld;
using BeastTestKit::Face;

// Row played when it has to turn round for meat behind it, or when the meat is taken away or
// falls.
constexpr s32 kDisappointed = 7;

class SpindrelMeatTest : public SpindrelPackTest
{
protected:
    // Idle on the floor at x, the controlled character beside it, going for the meat.
    Spindrel* GoingFor(Meat* meat, s32 x = kStartX, bool facingLeft = false, s16 eatingTime = 20)
    {
        Fixtures::SpindrelFields fields;
        // Put in the record before the Spindrel is built from it.
        fields.meatEatingTime = eatingTime;
        Spindrel* spindrel = BuildOnFloor(fields);
        spindrel->mPosX = FP(x);
        // Stays at kStartX whatever x the Spindrel is given.
        Controlled(FP(kStartX), FP(kFloorY));
        Face(spindrel, facingLeft);
        spindrel->SetBrain(&Spindrel::Brain_5_SpottedMeat_486880);
        spindrel->mBrainSubState = 0;
        // The meat is held by id, not by pointer, so a test can destroy it and let the brain find
        // it missing.
        spindrel->mMeatId = meat->mObjectId;
        // Emptied so that a motion seen after the first Think was chosen by the brain.
        spindrel->mNextMotion = -1;
        return spindrel;
    }

    // Runs this brain once without advancing the frame counter; tests that depend on time add to
    // the counter themselves. When the brain hands over to patrol, the value returned is stored as
    // patrol's sub-state, hence the 0 expected there.
    static void Think(Spindrel* spindrel)
    {
        spindrel->mBrainSubState = static_cast<u16>(spindrel->Brain_5_SpottedMeat_486880());
    }

    // Frames until it is back on patrol; the sub-states it went through, each once in a row.
    static std::vector<s32> RunToPatrol(Spindrel* spindrel, s32* frames, s32 limit = 400)
    {
        std::vector<s32> seen;
        *frames = 0;
        while (!spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0) && *frames < limit)
        {
            Step({spindrel});
            ++*frames;
            // The brain is checked again after the Step, because that Step may have switched to
            // patrol, whose sub-states use the same numbers. Running into `limit` isn't reported
            // here; callers check that the meat was eaten.
            if (spindrel->BrainIs(&Spindrel::Brain_5_SpottedMeat_486880) &&
                (seen.empty() || seen.back() != spindrel->mBrainSubState))
            {
                seen.push_back(spindrel->mBrainSubState);
            }
        }
        return seen;
    }
};

TEST_F(SpindrelMeatTest, ItRunsToMeatAheadWalksTheLastStretchAndEatsItForItsEatingTime)
{
    Meat* meat = MeatAt(FP(kStartX + 100), FP(kFloorY), LineAt(0));
    Spindrel* spindrel = GoingFor(meat);
    s32 frames = 0;
    s32 eatingFrom = -1;
    s32 eatingFrames = 0;
    while (!spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0) && frames < 400)
    {
        Step({spindrel});
        ++frames;
        if (spindrel->mBrainSubState == 6 && spindrel->BrainIs(&Spindrel::Brain_5_SpottedMeat_486880))
        {
            // Keeps the first eating frame only. If eating starts on frame F, the meat goes on F +
            // 20, when patrol is already set, so frames F to F + 19 are counted, which makes 20.
            eatingFrom = eatingFrom == -1 ? frames : eatingFrom;
            ++eatingFrames;
        }
    }
    ASSERT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
    EXPECT_GT(eatingFrom, 1);
    // It ate for its 20 frames: from the frame it began to the frame the meat went.
    EXPECT_EQ(eatingFrames, 20);
    EXPECT_TRUE(meat->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(spindrel->mMeatId, -1);
    EXPECT_LE(FP_Abs(meat->mPosX - spindrel->mPosX), FP(40));
    const std::vector<s32> rows = RowsPlayed();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), kDisappointed), 0);
}

TEST_F(SpindrelMeatTest, ItRunsWalksAndTurnsOnItsWayToMeatAndCallsOnlyWhenItTurns)
{
    struct Case
    {
        const char* what;
        s32 meatDx;
        bool facingLeft;
        std::vector<s32> subStates;
        s32 calls;
    };
    // Distance picks the pace: 100 away it runs first, 60 away it just walks. Behind it, the turn
    // in 4 leads back to 0, where it decides afresh as if the meat had been ahead.
    const Case cases[] = {
        {"far ahead", 100, false, {1, 2, 6}, 0},
        {"far behind", -100, false, {4, 0, 1, 2, 6}, 1},
        {"near ahead, facing left", -60, true, {2, 6}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds->Clear();
        Meat* meat = MeatAt(FP(kStartX + c.meatDx), FP(kFloorY), LineAt(0));
        Spindrel* spindrel = GoingFor(meat, kStartX, c.facingLeft);
        s32 frames = 0;
        // The walk ends on a grid column, which may leave it just out of reach: it walks again.
        const std::vector<s32> seen = RunToPatrol(spindrel, &frames);
        // Must stop the test if it fails, since the comparison below takes that many entries from
        // `seen` and would read past its end.
        ASSERT_GE(seen.size(), c.subStates.size());
        // Only the beginning is compared, because a repeated walk may add entries before the final
        // 6.
        EXPECT_EQ(std::vector<s32>(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(c.subStates.size())),
                  c.subStates);
        EXPECT_EQ(seen.back(), 6);
        EXPECT_TRUE(meat->mFlags.Get(BaseGameObject::kDead));
        const std::vector<s32> rows = RowsPlayed();
        EXPECT_EQ(std::count(rows.begin(), rows.end(), kDisappointed), c.calls);
        Destroy(spindrel);
        Destroy(meat);
    }
}

// Each row gives the first choice made from sub-state 0. Reach takes in 20 ahead and 5 behind, but
// 20 behind needs a turn, and meat exactly at its x is walked to before it is eaten.
TEST_F(SpindrelMeatTest, ItsFirstDecisionDependsOnWhereTheMeatLiesAndWhetherItLiesOnAFloor)
{
    struct Case
    {
        const char* what;
        s32 meatDx;
        bool onFloor;
        s32 subState;
        s16 nextMotion;
        // The step after, -1 none.
        s32 thenSubState;
        bool calls;
    };
    const Case cases[] = {
        // Walked to first, eaten the frame after.
        {"right at its x on the floor", 0, true, 2, Spindrel::eWalking_2, 6, false},
        {"within reach on the floor", 20, true, 6, Spindrel::eEating_40, 6, false},
        // Stands beside it until it lies on a floor.
        {"within reach off any floor", 20, false, 5, Spindrel::eIdle_0, 5, false},
        {"two grids ahead", 50, true, 2, Spindrel::eWalking_2, -1, false},
        {"four grids ahead", 100, true, 1, Spindrel::eRunning_3, -1, false},
        {"behind and far off", -20, true, 4, Spindrel::eTurn_4, -1, true},
        // Not far off: no turn, and within reach.
        {"just behind", -5, true, 6, Spindrel::eEating_40, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds->Clear();
        // Meat without a collision line counts as not lying on a floor, whatever its height.
        Meat* meat = MeatAt(FP(kStartX + c.meatDx), FP(kFloorY), c.onFloor ? LineAt(0) : nullptr);
        Spindrel* spindrel = GoingFor(meat);
        Think(spindrel);
        EXPECT_EQ(spindrel->mBrainSubState, c.subState);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        EXPECT_EQ(RowsPlayed() == std::vector<s32>{kDisappointed}, c.calls);
        if (c.thenSubState != -1)
        {
            // Think leaves the counter alone, so the second decision needs its own frame. One
            // frame into a 20-frame meal, the row within reach must still be in 6.
            ++sGnFrame_5C1B84;
            Think(spindrel);
            EXPECT_EQ(spindrel->mBrainSubState, c.thenSubState);
        }
        EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_5_SpottedMeat_486880));
        Destroy(spindrel);
        Destroy(meat);
    }
}

// The height limit applies to meat lying on a floor: 20 above is kept and 21 is given up, while
// meat in the air is kept even at 30 above.
TEST_F(SpindrelMeatTest, MeatThatGoesFallsOrLiesOnAnotherFloorSendsItBackToPatrol)
{
    struct Case
    {
        const char* what;
        bool gone;
        bool falling;
        s32 meatDy;
        bool onFloor;
        bool lost;
        bool calls;
    };
    const Case cases[] = {
        {"taken away", true, false, 0, true, true, true},
        {"falling", false, true, 0, false, true, true},
        {"on a floor 21 above", false, false, -21, true, true, false},
        {"on a floor 20 above", false, false, -20, true, false, false},
        {"in the air 30 above", false, false, -30, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds->Clear();
        Meat* meat = MeatAt(FP(kStartX + 10), FP(kFloorY + c.meatDy), c.onFloor ? LineAt(0) : nullptr);
        Spindrel* spindrel = GoingFor(meat);
        spindrel->mBrainSubState = 6;
        // The meal is far from over, so a return to patrol can only come from losing the meat, not
        // from finishing it.
        spindrel->mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + 50;
        if (c.falling)
        {
            meat->mState = MeatStates::eFalling_5;
        }
        if (c.gone)
        {
            Destroy(meat);
        }
        Think(spindrel);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0), c.lost);
        EXPECT_EQ(spindrel->mMeatId == -1, c.lost);
        EXPECT_EQ(spindrel->mBrainSubState, c.lost ? 0 : 6);
        // Giving up meat on another floor is silent, unlike losing it because it was taken or
        // fell.
        EXPECT_EQ(RowsPlayed() == std::vector<s32>{kDisappointed}, c.calls);
        if (c.lost)
        {
            EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
        }
        Destroy(spindrel);
        // The meat taken away was destroyed before the Think and must not be destroyed twice.
        if (!c.gone)
        {
            Destroy(meat);
        }
    }
}

TEST_F(SpindrelMeatTest, TheMeatGoesOnTheFrameItsEatingTimePassesAndAtTheEarliestTheFrameAfter)
{
    for (const s16 eatingTime : {static_cast<s16>(0), static_cast<s16>(1), static_cast<s16>(4)})
    {
        SCOPED_TRACE(eatingTime);
        Meat* meat = MeatAt(FP(kStartX + 20), FP(kFloorY), LineAt(0));
        Spindrel* spindrel = GoingFor(meat, kStartX, false, eatingTime);
        Think(spindrel);
        ASSERT_EQ(spindrel->mBrainSubState, 6);
        s32 frames = 0;
        while (!meat->mFlags.Get(BaseGameObject::kDead) && frames < 50)
        {
            ++sGnFrame_5C1B84;
            ++frames;
            Think(spindrel);
        }
        // The first Think only starts the meal and the timer is looked at from the next one on, so
        // times of 0 and 1 both take one frame, while 4 takes four.
        EXPECT_EQ(frames, std::max<s32>(eatingTime, 1));
        EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
        EXPECT_EQ(spindrel->mBrainSubState, 0);
        Destroy(spindrel);
        Destroy(meat);
    }
}

// From a run or a walk, the hop waits for a grid column and for movement towards the edge;
// spotting the meat right at the edge needs neither.
TEST_F(SpindrelMeatTest, ItHopsAnEdgeAheadAndOnItsGridColumnOneItRunsTowards)
{
    struct Case
    {
        const char* what;
        s32 x;
        s32 subState;
        s32 velocity;
        bool hops;
    };
    // The floor ends at 700; columns of the full-size grid lie 25 apart.
    const s32 column = SnapToXGrid_449930(FP(1), 690);
    const Case cases[] = {
        {"spotted at the edge", 690, 0, 0, true},
        {"running on its column", column, 1, 3, true},
        {"running off its column", column + 8, 1, 3, false},
        {"running away from the edge", column, 1, -3, false},
        {"walking on its column", column, 2, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Beyond the edge and 50 below the floor. Having no line, it isn't given up for its
        // height.
        Meat* meat = MeatAt(FP(column + 150), FP(kFloorY + 50), nullptr);
        Spindrel* spindrel = GoingFor(meat, c.x);
        spindrel->mBrainSubState = static_cast<u16>(c.subState);
        spindrel->mVelocityX = FP(c.velocity);
        Think(spindrel);
        EXPECT_EQ(spindrel->mBrainSubState == 3, c.hops);
        // The hop is expected as the current motion straight after the Think, not queued in
        // mNextMotion like the other moves.
        EXPECT_EQ(spindrel->mCurrentMotion == Spindrel::eHop_5, c.hops);
        Destroy(spindrel);
        Destroy(meat);
    }
}

} // namespace

} // namespace SpindrelMeatTests
