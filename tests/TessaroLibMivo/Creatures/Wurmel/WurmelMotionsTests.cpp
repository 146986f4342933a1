/*
 * Runs single motions of a hand-built crawler and checks what one call leaves behind: motion, next
 * motion, raw velocity and position, tongue state, sounds and spawned objects. The usual path is
 * to build a world, make a crawler in a motion, set its animation frame and fields by hand, call
 * RunMotion and compare. No brain runs in between, so each test writes the requests into
 * mNextMotion that a brain would make. Fixed-point results are compared as raw 16.16 values where
 * rounding matters. The random stream, the game frame and the sound record are shared state, so
 * tests read or clear them just before the call they measure.
 */
#include "Core/StaticData.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Creatures/Wurmel/HandBuiltWurmel.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace WurmelMotionsTests {

using namespace HandBuiltWurmel;

namespace {

// Gives the raw 16.16 value of a decimal, cutting towards zero. 3.8364105224609375 x 65536 is
// exactly 251423, so for the crawl table nothing is cut and the comparison is exact.
s32 Truncated(double decimal)
{
    return static_cast<s32>(std::trunc(decimal * 65536.0));
}

// A wall of the type (1 or 2 at full size) standing on the floor at x.
Fixtures::PathLineDesc WallOfType(s16 x, u8 type)
{
    // The line runs 20 past the floor's height, so it crosses the floor and leaves no gap at the
    // corner.
    return LivingWorld::Line(x, kY - 80, x, kY + 20, type);
}

} // namespace

class WurmelMotionTest : public HandBuiltWurmelTest
{
protected:
    // The crawler's state after a return to idle, the idle time drawn from its own stream at the
    // position it had.
    void ExpectIdle(const Wurmel* wurmel, u8 streamBefore, const std::string& what)
    {
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3) << what;
        EXPECT_EQ(wurmel->mNextMotion, -1) << what;
        EXPECT_EQ(Raw(wurmel->mVelocityX), 0) << what;
        EXPECT_EQ(Raw(wurmel->mVelocityY), 0) << what;
        // The cast makes the expected position wrap from 255 to 0, as a one-byte index does.
        EXPECT_EQ(sWurmelRandomIdx_5BC20C, static_cast<u8>(streamBefore + 1)) << what << ": one draw";
        // The byte used is the one at the position before the draw, so callers must read the
        // stream before RunMotion and not after it.
        const s32 r = sRandomBytes_546744[streamBefore];
        // The byte adds 0 to 59 frames: 128 gives 128 x 60 / 256 = 30, so 150 frames of idling,
        // and 255 gives 59, so 179.
        EXPECT_EQ(wurmel->mIdleUntil, static_cast<s32>(sGnFrame_5C1B84) + 120 + r * 60 / 256) << what;
    }
};

// Checks the speed table first and then its use: one call sets the velocity from the entry of the
// current animation frame, scales and signs it, and moves the crawler by it.
TEST_F(WurmelMotionTest, TheCrawlTakesItsTableTimesTheScaleOnEachFrameAndItsDecimalsAreExact)
{
    const double decimals[] = {3.8364105224609375, 3.36883544921875,   4.6882781982421875, 4.9884185791015625,
                               2.5774078369140625, 3.3113861083984375, 2.2292022705078125};
    // A fatal check, because the loop below indexes both arrays by the table's size.
    ASSERT_EQ(sWurmelCrawlVelX.size(), std::size(decimals));
    for (std::size_t i = 0; i < sWurmelCrawlVelX.size(); ++i)
    {
        EXPECT_EQ(Raw(sWurmelCrawlVelX[i]), Truncated(decimals[i])) << "entry " << i;
    }

    const struct
    {
        s16 frame;
        bool half;
        bool left;
        // Expected raw velocity. At half size 326921 / 2 is 163460.5, and the half unit is
        // dropped.
        s32 vxRaw;
    } cases[] = {
        // 4.9884185791015625 at full size to the right, half as much at half size.
        {3, false, false, 326921},
        {3, true, false, 163460},
        {3, false, true, -326921},
        {0, false, false, 251423},
        // A frame past the cycle starts it again.
        {7, false, false, 251423},
    };
    for (const auto& c : cases)
    {
        const std::string what = "frame " + std::to_string(c.frame) + (c.half ? " half" : " full") + (c.left ? " left" : "");
        // The world is rebuilt for each case, since its scale has to match that of the crawler.
        World({}, {}, c.half);
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4, c.left, c.half ? LivingWorld::Half() : FP(1));
        BeastTestKit::AtFrame(wurmel, c.frame);
        RunMotion(wurmel);
        EXPECT_EQ(Raw(wurmel->mVelocityX), c.vxRaw) << what;
        // The position changes by the same raw amount in the same call, so the new velocity takes
        // effect at once and not a frame later.
        EXPECT_EQ(Raw(wurmel->mPosX), Raw(FP(kX)) + c.vxRaw) << what << ": along its floor";
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4) << what;
        Destroy(wurmel);
    }
}

TEST_F(WurmelMotionTest, TheCrawlRustlesOnItsFifthFrameWithOneOfItsThreeSounds)
{
    World();
    // Covers the whole cycle of seven frames, counted from 0, so the fifth frame is number 4.
    for (s16 frame = 0; frame <= 6; ++frame)
    {
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
        BeastTestKit::AtFrame(wurmel, frame);
        // Leaves only the sounds of this one call in the record.
        mSounds->Clear();
        RunMotion(wurmel);
        const std::vector<s32> rows = RowsPlayed(*mSounds);
        if (frame == 4)
        {
            ASSERT_EQ(rows.size(), 1u);
            // Which of the rows 14 to 16 is played is drawn at random, so only the range can be
            // checked.
            EXPECT_GE(rows[0], 14);
            EXPECT_LE(rows[0], 16);
        }
        else
        {
            EXPECT_TRUE(rows.empty()) << "frame " << frame;
        }
        Destroy(wurmel);
    }
}

// A request is looked at only on frame 6, the last of the cycle, and mCrawlSnapDone limits that to
// once for each showing of the frame. Without the latch, an animation frame that lasts several
// game frames would take requests on each of them.
TEST_F(WurmelMotionTest, ACrawlAskedToStopStopsOnlyOnItsLastFrameAndOnceAFrameShows)
{
    for (s16 frame = 0; frame <= 6; ++frame)
    {
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
        wurmel->mNextMotion = Wurmel::eIdle_3;
        BeastTestKit::AtFrame(wurmel, frame);
        RunMotion(wurmel);
        if (frame == 6)
        {
            // A request for idle is not taken as it stands: the crawl goes through the stopping
            // motion first.
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eStopCrawling_8);
            EXPECT_EQ(wurmel->mNextMotion, -1);
            EXPECT_EQ(wurmel->mCrawlSnapDone, 1);
        }
        else
        {
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4) << "frame " << frame;
            EXPECT_EQ(wurmel->mNextMotion, Wurmel::eIdle_3) << "frame " << frame;
            EXPECT_EQ(wurmel->mCrawlSnapDone, 0) << "frame " << frame;
        }
        Destroy(wurmel);
    }

    // Frame 6 shown for two game frames: the request made in the second waits for the next cycle.
    Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
    BeastTestKit::AtFrame(wurmel, 6);
    // With nothing requested, this call still uses up the one chance frame 6 gives and sets the
    // latch.
    RunMotion(wurmel);
    wurmel->mNextMotion = Wurmel::eIdle_3;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4);
    // Leaving the last frame is what clears the latch, so the request kept in mNextMotion is taken
    // when frame 6 comes round again.
    BeastTestKit::AtFrame(wurmel, 0);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCrawlSnapDone, 0);
    BeastTestKit::AtFrame(wurmel, 6);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eStopCrawling_8);

    // Any other request is taken there as it stands.
    BeastTestKit::AtFrame(wurmel, 6);
    // Put back by hand: the stop just above left the latch set, and no earlier frame of the cycle
    // is run here to clear it.
    wurmel->mCrawlSnapDone = 0;
    InMotion(wurmel, Wurmel::eCrawl_4, 6);
    wurmel->mNextMotion = Wurmel::eTurnAround_6;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
    EXPECT_EQ(wurmel->mNextMotion, -1);
    Destroy(wurmel);
}

// The look ahead reaches one block of 25 units in the direction the crawler faces. A wall at 20 is
// inside it and one at 30 is not, and a wall 20 behind does not matter.
TEST_F(WurmelMotionTest, AWallABlockAheadStopsEveryCrawlAndTurnInIdle)
{
    const struct
    {
        s16 motion;
        s16 wallAt;
        bool left;
        bool stops;
    } cases[] = {
        {Wurmel::eCrawl_4, 20, false, true},          {Wurmel::eCrawl_4, -20, true, true},
        {Wurmel::eCrawl_4, -20, false, false},        {Wurmel::eCrawl_4, 30, false, false},
        {Wurmel::eTurnWhileCrawling_7, 20, false, true}, {Wurmel::eStopCrawling_8, 20, false, true},
    };
    for (const auto& c : cases)
    {
        const std::string what = "motion " + std::to_string(c.motion) + " wall " + std::to_string(c.wallAt);
        World({LivingWorld::Wall(static_cast<s16>(kX + c.wallAt), kY - 80, kY + 20)});
        Wurmel* wurmel = Crawler(c.motion, c.left);
        // Frame 1 is neither the rustling frame nor a last frame, so a change of motion can only
        // come from the wall.
        BeastTestKit::AtFrame(wurmel, 1);
        const u8 stream = sWurmelRandomIdx_5BC20C;
        RunMotion(wurmel);
        if (c.stops)
        {
            ExpectIdle(wurmel, stream, what);
            // The position is exactly the starting one, so the wall is noticed before the frame's
            // step is taken.
            EXPECT_EQ(wurmel->mPosX, FP(kX)) << what;
        }
        else
        {
            EXPECT_EQ(wurmel->mCurrentMotion, c.motion) << what;
        }
        Destroy(wurmel);
    }
}

// Runs both turns from both facings. The standing turn ends in idle, the crawling turn goes
// straight on into the crawl.
TEST_F(WurmelMotionTest, TheTurnsFaceTheOtherWayOnTheirLastFrame)
{
    for (const bool left : {false, true})
    {
        // From idle: the new facing, and idle.
        Wurmel* wurmel = Crawler(Wurmel::eTurnAround_6, left);
        RunMotion(wurmel);
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
        // The last argument marks the frame as the animation's last, which is what the turn waits
        // for; the call before it shows that nothing happens earlier.
        InMotion(wurmel, Wurmel::eTurnAround_6, 3, true);
        const u8 stream = sWurmelRandomIdx_5BC20C;
        RunMotion(wurmel);
        EXPECT_EQ(FacesLeft(wurmel), !left);
        ExpectIdle(wurmel, stream, "turn");

        // While crawling: the new facing and a seventh of a block that way, crawling on, not moved.
        InMotion(wurmel, Wurmel::eTurnWhileCrawling_7, 3, true);
        // The standing turn has already flipped the crawler, so it is faced the old way again to
        // let this turn start from the same side.
        BeastTestKit::Face(wurmel, left);
        RunMotion(wurmel);
        EXPECT_EQ(FacesLeft(wurmel), !left);
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4);
        // A seventh of a 25-unit block is 3.5714, or 234057 raw. The sign follows the new facing,
        // so a crawler that faced left now moves right.
        EXPECT_EQ(Raw(wurmel->mVelocityX), left ? 234057 : -234057);
        // Only the velocity is set on this frame; the first step belongs to the next run, in the
        // crawl.
        EXPECT_EQ(wurmel->mPosX, FP(kX));
        Destroy(wurmel);
    }
}

// Idle hands over to whatever motion is requested and clears the request. The crawl is special in
// that it also gets a starting speed.
TEST_F(WurmelMotionTest, IdleStartsTheCrawlOrTheTurnItIsAskedForAndFallsWithoutAFloor)
{
    // A crawl: a seventh of a block a frame ahead.
    Wurmel* wurmel = Crawler(Wurmel::eIdle_3, true);
    wurmel->mNextMotion = Wurmel::eCrawl_4;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4);
    EXPECT_EQ(wurmel->mNextMotion, -1);
    // It faces left, so the starting speed is negative.
    EXPECT_EQ(Raw(wurmel->mVelocityX), -234057);

    // A turn; any other request is taken too.
    InMotion(wurmel, Wurmel::eIdle_3);
    wurmel->mNextMotion = Wurmel::eTurnAround_6;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
    InMotion(wurmel, Wurmel::eIdle_3);
    wurmel->mNextMotion = Wurmel::ePatrolCry_5;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::ePatrolCry_5);

    // Nothing asked, on its floor: it stays.
    InMotion(wurmel, Wurmel::eIdle_3);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3);

    // Nothing under it: it falls, but only on frame 0.
    wurmel->mPosY = FP(kY - 30);
    // The floor is looked for only when the idle animation is on frame 0, so on frame 1 it still
    // hangs there idle.
    InMotion(wurmel, Wurmel::eIdle_3, 1);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3);
    InMotion(wurmel, Wurmel::eIdle_3, 0);
    // A value other than zero, so that the reset at the start of the fall can be seen.
    wurmel->mFallDrag = FP(1);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);
    // The height at which it left the ground is kept, because the landing measures the length of
    // the fall from it.
    EXPECT_EQ(wurmel->mLastLineY, FP(kY - 30));
    EXPECT_EQ(Raw(wurmel->mFallDrag), 0);
    Destroy(wurmel);
}

// A closed door counts as a wall for the start of a crawl. The refusal is a full return to idle,
// with a new idle time drawn.
TEST_F(WurmelMotionTest, ACrawlThatIsBlockedByAClosedSlamDoorDoesNotStart)
{
    constexpr u16 kDoorSwitch = 30;
    // The door begins 20 units ahead, within the block that is looked at, and reaches from the
    // floor to 60 above it.
    WorldWith({Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 1, 0, kDoorSwitch, 0, 0)});
    Wurmel* wurmel = Crawler(Wurmel::eIdle_3);
    wurmel->mNextMotion = Wurmel::eCrawl_4;
    const u8 stream = sWurmelRandomIdx_5BC20C;
    RunMotion(wurmel);
    ExpectIdle(wurmel, stream, "closed door");

    SwitchStates_Set_465FF0(kDoorSwitch, 1);
    // The refused request was cleared, so it has to be made again once the switch has opened the
    // door.
    wurmel->mNextMotion = Wurmel::eCrawl_4;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4) << "the door is open";
    Destroy(wurmel);
}

TEST_F(WurmelMotionTest, OffTheEndOfItsFloorAPatrolTurnsBackAndAnyOtherBrainFalls)
{
    for (const s16 brain : {Wurmel::eBrainPatrol_0, Wurmel::eBrainChasing_1})
    {
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4, false, FP(1), kFloorRight - 2);
        wurmel->mBrainIndex = brain;
        PathLine* floor = wurmel->mCollisionLine;
        RunMotion(wurmel);
        if (brain == Wurmel::eBrainPatrol_0)
        {
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
            // On patrol the step is undone: position and line are those from before the call, so
            // the turn starts on firm floor.
            EXPECT_EQ(wurmel->mPosX, FP(kFloorRight - 2));
            EXPECT_EQ(wurmel->mPosY, FP(kY));
            EXPECT_EQ(wurmel->mCollisionLine, floor);
        }
        else
        {
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);
            // Any other brain keeps the step and starts falling from beyond the edge.
            EXPECT_EQ(Raw(wurmel->mPosX), Raw(FP(kFloorRight - 2)) + 251423);
            EXPECT_EQ(wurmel->mLastLineY, wurmel->mPosY);
        }
        Destroy(wurmel);
    }

    // Without any line it falls at once.
    Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
    wurmel->mCollisionLine = nullptr;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);
    // With no line to follow, the fall starts before any step is taken.
    EXPECT_EQ(wurmel->mPosX, FP(kX));
    Destroy(wurmel);
}

// The crawl compares the line it is on with the platform it rides, and gets on or off when the two
// disagree. The platform's count has to go up and down exactly once for each rider.
TEST_F(WurmelMotionTest, ACrawlOnAPlatformsLineRidesItAndOneOffItLeavesIt)
{
    World();
    LivingWorld::Platform* platform = MakePlatform(kX - 50, kY - 40, kX + 50, kY - 20);

    // On the platform's line without riding it: it gets on.
    Wurmel* rider = Crawler(Wurmel::eCrawl_4);
    rider->mPosY = FP(kY - 40);
    // Only the line is set and mPlatformId is left alone; that is the disagreement the crawl has
    // to settle.
    rider->mCollisionLine = platform->mPlatformCollisionLine;
    RunMotion(rider);
    EXPECT_EQ(rider->mCurrentMotion, Wurmel::eCrawl_4);
    EXPECT_EQ(rider->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);
    RunMotion(rider);
    EXPECT_EQ(platform->mCount, 1) << "once on, it stays on";
    // Destroying a rider counts it off as well, so the platform is kept until after its riders.
    Destroy(rider);
    EXPECT_EQ(platform->mCount, 0);

    // Riding it but crawling on a plain floor: it gets off.
    Wurmel* walker = Crawler(Wurmel::eCrawl_4);
    // Count and id are set together, the state that getting on would have left; getting off must
    // undo both.
    platform->vAddCount(walker);
    walker->mPlatformId = platform->mObjectId;
    RunMotion(walker);
    EXPECT_EQ(walker->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    Destroy(walker);
    Destroy(platform);
}

// The limit itself still lands: the fall must be longer than 300 units to kill, or longer than 150
// at half size. One raw unit is 1/65536, the smallest step beyond it.
TEST_F(WurmelMotionTest, AFallOfUpTo300UnitsLandsAndOneRawUnitMoreKills)
{
    const struct
    {
        bool half;
        s32 fallRaw;
        s16 motion;
    } cases[] = {
        {false, 300 << 16, Wurmel::eLand_10},
        {false, (300 << 16) + 1, Wurmel::eDeathByFalling_16},
        {true, 150 << 16, Wurmel::eLand_10},
        {true, (150 << 16) + 1, Wurmel::eDeathByFalling_16},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::string(c.half ? "half " : "full ") + std::to_string(c.fallRaw);
        World({}, {}, c.half);
        // The same step twice: the first finds where the floor's line is met, the second falls from
        // the height that puts the landing the case's distance below where it left its line.
        FixedPoint landing{};
        for (const bool measured : {false, true})
        {
            Wurmel* wurmel = Crawler(Wurmel::eFall_9, false, c.half ? LivingWorld::Half() : FP(1));
            wurmel->mCollisionLine = nullptr;
            // Starts just above the floor, 1 unit or half a unit at half size, so that a single
            // step meets it.
            wurmel->mPosY = FP_Subtract(FP(kY), c.half ? FP_FromRaw(0x8000) : FP(1));
            // On the second pass landing - mLastLineY is exactly fallRaw. On the first pass
            // landing is still zero, so the motion that comes out means nothing and is not
            // checked.
            wurmel->mLastLineY = FP_FromRaw(Raw(landing) - c.fallRaw);
            RunMotion(wurmel);
            EXPECT_EQ(wurmel->mCollisionLine, LineAt(0)) << what;
            // The meeting point can be a fraction off the floor's height, which is why it is
            // measured instead of taken to be kY.
            EXPECT_NEAR(FP_GetDouble(wurmel->mPosY), kY, 0.125) << what << ": on the floor";
            if (measured)
            {
                // Both passes must land on the same raw height, or the distance set up from the
                // first would be wrong for the second.
                EXPECT_EQ(wurmel->mPosY, landing) << what;
                EXPECT_EQ(wurmel->mCurrentMotion, c.motion) << what;
            }
            landing = wurmel->mPosY;
            Destroy(wurmel);
        }
    }
}

// One step of a fall adds gravity, limits both speeds, moves and then deals with what was hit; the
// steps here take these one at a time.
TEST_F(WurmelMotionTest, AFallGathersSpeedToItsLimitsAndAWallStopsItsDrift)
{
    World({LivingWorld::Wall(kX + 2, kY - 200, kY - 20)});
    Wurmel* wurmel = Crawler(Wurmel::eFall_9);
    wurmel->mCollisionLine = nullptr;
    wurmel->mPosY = FP(kY - 150);
    wurmel->mVelocityY = FP(19);
    wurmel->mVelocityX = FP(-5);
    RunMotion(wurmel);
    // Gravity is 1.8 a frame at full size: 19 + 1.8 would be 20.8, which is cut to 20.
    EXPECT_EQ(wurmel->mVelocityY, FP(20)) << "at most 20 a frame";
    // 3.6 x 65536 is 235929.6, kept as 235929, and the sign of the drift survives the limit.
    EXPECT_EQ(Raw(wurmel->mVelocityX), -235929) << "at most 3.6 sideways";
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);

    // Into the wall on its right: back by its speed from the hit, no more drift, still falling.
    wurmel->mPosX = FP(kX);
    wurmel->mPosY = FP(kY - 100);
    // Even cut to 3.6, this drift crosses the 2 units to the wall within the frame.
    wurmel->mVelocityX = FP(6);
    wurmel->mVelocityY = FP(0);
    RunMotion(wurmel);
    EXPECT_EQ(Raw(wurmel->mVelocityX), 0);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);
    EXPECT_LT(wurmel->mPosX, FP(kX + 2));

    // Half size: gravity halves, the drift limit does not.
    Wurmel* small = Crawler(Wurmel::eFall_9, false, LivingWorld::Half());
    small->mCollisionLine = nullptr;
    small->mPosY = FP(kY - 150);
    small->mVelocityX = FP(5);
    RunMotion(small);
    // 117964 raw is the full 1.8, so from rest the small one falls at 58982 raw, about 0.9.
    EXPECT_EQ(Raw(small->mVelocityY), 117964 / 2);
    EXPECT_EQ(Raw(small->mVelocityX), 235929);
    Destroy(small);
    Destroy(wurmel);
}

TEST_F(WurmelMotionTest, AFallOntoAPlatformsLineRidesThatPlatform)
{
    // The world's own floor lies far to the left of the crawler, so the platform's line is the
    // only one it can land on.
    BareWorld({LivingWorld::Floor(0, 100, 700)});
    // Built after the world, so that its line joins the world's lines.
    LivingWorld::Platform* platform = MakePlatform(kX - 50, kY, kX + 50, kY + 20);
    Wurmel* wurmel = Crawler(Wurmel::eFall_9);
    wurmel->mCollisionLine = nullptr;
    wurmel->mPosY = FP(kY - 1);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eLand_10);
    EXPECT_EQ(wurmel->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(wurmel->mPlatformId, platform->mObjectId);
    // Landing does the whole boarding: the line, the id and one count.
    EXPECT_EQ(platform->mCount, 1);
    Destroy(wurmel);
    Destroy(platform);
}

// The motion has two parts: a step back on each of the first four frames, then on the last frame
// the search for the hoist record that fixes the climb. The fields set there are what the climb
// and the tongue work from.
TEST_F(WurmelMotionTest, RaisingItsHeadBacksAwayAndThenThrowsItsTongueAtTheLedgeItFindsThere)
{
    // The ledge 100 above, its hoist record reaching down to the floor.
    constexpr s16 kLedgeX = kX + 13;
    WorldWith({Fixtures::HoistRecord(kLedgeX - 12, kY - 100, kLedgeX + 12, kY)});
    for (const bool left : {false, true})
    {
        Wurmel* wurmel = Crawler(Wurmel::eRaiseHead_11, left);
        // The ledge point is set in advance; the motion checks it against the records and does not
        // search for one of its own.
        wurmel->mHoistX = kLedgeX;
        wurmel->mHoistY = kY - 100;
        // Runs one frame more than the four that move, to show that frame 4 adds no fifth step.
        for (s16 frame = 0; frame <= 4; ++frame)
        {
            InMotion(wurmel, Wurmel::eRaiseHead_11, frame);
            RunMotion(wurmel);
        }
        // Back means away from the facing, so a crawler facing left moves to the right.
        const s32 backed = left ? kX + 4 : kX - 4;
        EXPECT_EQ(wurmel->mPosX, FP(backed)) << "one unit back on each of frames 0 to 3";
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eRaiseHead_11);

        // Set as if left over from an earlier climb. Still set, it would tell the new climb that
        // it had already arrived.
        wurmel->mWurmelFlags |= Wurmel::kClimbDone;
        InMotion(wurmel, Wurmel::eRaiseHead_11, 5, true);
        RunMotion(wurmel);
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eClimb_12);
        EXPECT_EQ(wurmel->mWurmelFlags & Wurmel::kClimbDone, 0);
        EXPECT_EQ(Raw(wurmel->mVelocityX), 0);
        EXPECT_EQ(wurmel->mVelocityY, FP(-1));
        EXPECT_EQ(wurmel->mCollisionLine, nullptr);
        // It lets go of the floor here but remembers the floor's height.
        EXPECT_EQ(wurmel->mLastLineY, FP(kY));
        EXPECT_EQ(wurmel->mHoistY, kY - 100);
        EXPECT_EQ(wurmel->mClimbHeight, FP(100));
        // Measured after the backing away: facing right that is from kX - 4 to kX + 13, so 17, and
        // facing left from kX + 4, so 9.
        EXPECT_EQ(wurmel->mClimbWidth, FP(std::abs(backed - kLedgeX)));
        // The two facings start the swing half a turn apart: 64 + 128 = 192, with 256 to the full
        // turn.
        EXPECT_EQ(wurmel->mSwayAngle, left ? 192 : 64);
        // The tongue on its way, half way to the ledge point.
        EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueReachingLedge_3);
        EXPECT_EQ(wurmel->mTongueFlags, Wurmel::kTongueActive | Wurmel::kTongueDrawn);
        // A whole number, with the half dropped: facing right (2 x kX + 9) / 2 gives kX + 4,
        // facing left (2 x kX + 17) / 2 gives kX + 8.
        EXPECT_EQ(wurmel->mTongueTipX, (backed + kLedgeX) / 2);
        EXPECT_EQ(wurmel->mTongueTipY, (kY + kY - 100) / 2);
        Destroy(wurmel);
    }
}

TEST_F(WurmelMotionTest, AnOffScreenLedgesTopComesFromTheHoistRecordAboveIt)
{
    // The point looked at is 40 above the first record's top, at kY - 100. The second record runs
    // from kY - 130 to kY - 95 and so holds it, and its top becomes the ledge.
    constexpr s16 kLedgeX = kX + 13;
    // The record over the floor says the top is further up: the second record begins 40 above its
    // top (2 x 20 at full size) and holds the ledge's real top.
    WorldWith({Fixtures::HoistRecord(kLedgeX - 12, kY - 60, kLedgeX + 12, kY, Fixtures::kHoistOffScreen),
               Fixtures::HoistRecord(kLedgeX - 12, kY - 130, kLedgeX + 12, kY - 95)});
    Wurmel* wurmel = Crawler(Wurmel::eRaiseHead_11);
    wurmel->mHoistX = kLedgeX;
    wurmel->mHoistY = kY - 60;
    InMotion(wurmel, Wurmel::eRaiseHead_11, 5, true);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eClimb_12);
    // The ledge height set above is replaced by the one found, and the climb height follows from
    // it: 130 instead of 60.
    EXPECT_EQ(wurmel->mHoistY, kY - 130);
    EXPECT_EQ(wurmel->mClimbHeight, FP(130));
    Destroy(wurmel);
}

// Nothing of the climb may have begun when the search fails. The crawler keeps its line and its
// tongue stays unused, so idling on is possible at once.
TEST_F(WurmelMotionTest, RaisingItsHeadWhereNoHoistRecordIsReturnsToIdleWithoutItsTongue)
{
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathRecordDesc> records;
    } cases[] = {
        {"no record", {}},
        {"an off-screen ledge without the record above", {Fixtures::HoistRecord(kX + 1, kY - 60, kX + 25, kY, 2)}},
    };
    for (const auto& c : cases)
    {
        WorldWith(c.records);
        Wurmel* wurmel = Crawler(Wurmel::eRaiseHead_11);
        wurmel->mHoistX = kX + 13;
        wurmel->mHoistY = kY - 60;
        InMotion(wurmel, Wurmel::eRaiseHead_11, 5, true);
        const u8 stream = sWurmelRandomIdx_5BC20C;
        RunMotion(wurmel);
        ExpectIdle(wurmel, stream, c.what);
        // The line is let go only after a record is found; without it the idle crawler would have
        // nothing to stand on.
        EXPECT_EQ(wurmel->mCollisionLine, LineAt(0)) << c.what << ": still on its floor";
        EXPECT_EQ(wurmel->mTongueFlags, 0) << c.what;
        Destroy(wurmel);
    }
}

TEST_F(WurmelMotionTest, TheClimbSwaysOffTheWallsItTouches)
{
    // Pulled from 100 below the ledge point with 40 to the side: the sway of angle a is cos(a) x 40,
    // to the left for both angles here, so a wall 6 to its left lies in the swing.
    const struct
    {
        u8 type;
        u8 angle;
        // The angle after the call: mirrored or not, then 16 further. A mirrored angle is 128 - a,
        // so 100 becomes 28 and then 44, and 10 becomes 118 and then 134.
        u8 after;
    } cases[] = {
        {2, 100, 28 + 16},
        {2, 10, 10 + 16},
        {1, 10, 118 + 16},
        {1, 100, 28 + 16},
    };
    for (const auto& c : cases)
    {
        const std::string what = "type " + std::to_string(c.type) + " angle " + std::to_string(c.angle);
        World({WallOfType(kX - 6, c.type)});
        Wurmel* wurmel = Crawler(Wurmel::eClimb_12);
        wurmel->mCollisionLine = nullptr;
        wurmel->mHoistX = kX;
        wurmel->mHoistY = kY - 100;
        wurmel->mClimbHeight = FP(100);
        wurmel->mClimbWidth = FP(40);
        wurmel->mSwayAngle = c.angle;
        mSounds->Clear();
        RunMotion(wurmel);
        // Angle 100 is mirrored at both wall types. Angle 10 is mirrored at type 1 but kept at
        // type 2, where it only moves on to 26.
        EXPECT_EQ(wurmel->mSwayAngle, c.after) << what;
        EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{9}) << what << ": the bump";
        // 0.7 up, from rest.
        EXPECT_EQ(Raw(wurmel->mVelocityY), -45875) << what;
        // The upward speed is applied in the same call, and the bump against the wall does not
        // hold the climb back.
        EXPECT_EQ(Raw(wurmel->mPosY), Raw(FP(kY)) - 45875) << what;
        Destroy(wurmel);
    }

    // No wall: the angle only grows, and x swings about the ledge point.
    World();
    Wurmel* wurmel = Crawler(Wurmel::eClimb_12);
    wurmel->mCollisionLine = nullptr;
    wurmel->mHoistX = kX;
    wurmel->mHoistY = kY - 100;
    wurmel->mClimbHeight = FP(100);
    wurmel->mClimbWidth = FP(40);
    // 160 of 256 is 225 degrees, where the swing is about 0.7 of its width: 40 x 0.7 is 28 units,
    // comfortably beyond the 20 checked below.
    wurmel->mSwayAngle = 160;
    mSounds->Clear();
    RunMotion(wurmel);
    // At 16 a frame, a full swing takes 16 frames.
    EXPECT_EQ(wurmel->mSwayAngle, 176);
    EXPECT_TRUE(RowsPlayed(*mSounds).empty());
    EXPECT_GT(wurmel->mPosX, FP(kX + 20)) << "angle 160 swings it right";
    Destroy(wurmel);
}

// Goes through the end of a climb in three calls: held back by the tongue, arriving, and handing
// over.
TEST_F(WurmelMotionTest, TheClimbWaitsForItsTongueStopsAtTheLedgeAndThenSettles)
{
    World();
    Wurmel* wurmel = Crawler(Wurmel::eClimb_12);
    wurmel->mCollisionLine = nullptr;
    wurmel->mHoistX = kX + 5;
    // The ledge is a single unit up, so the first frame that moves reaches it.
    wurmel->mHoistY = kY - 1;
    wurmel->mClimbHeight = FP(1);
    wurmel->mClimbWidth = FP(5);
    wurmel->mVelocityY = FP(-1);
    // An active tongue freezes the climb; neither the position nor the speed may change until the
    // flag is gone.
    wurmel->mTongueFlags = Wurmel::kTongueActive;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mPosY, FP(kY)) << "the tongue is still on its way";
    EXPECT_EQ(wurmel->mVelocityY, FP(-1));

    wurmel->mTongueFlags = 0;
    RunMotion(wurmel);
    // Arriving puts it exactly on the ledge point, whatever the swing and the speed would have
    // given.
    EXPECT_EQ(wurmel->mPosX, FP(kX + 5));
    EXPECT_EQ(wurmel->mPosY, FP(kY - 1));
    EXPECT_EQ(Raw(wurmel->mVelocityY), 0);
    EXPECT_NE(wurmel->mWurmelFlags & Wurmel::kClimbDone, 0);
    // Arrival only sets kClimbDone. The motion changes on the next call, which finds the flag set.
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eClimb_12);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eSettleOnGround_13);
    Destroy(wurmel);
}

TEST_F(WurmelMotionTest, SettlingOnTheLedgeLetsGoOfItAndStandsOnItsFloor)
{
    World({LivingWorld::Floor(500, 650, kY - 100)});
    Wurmel* wurmel = Crawler(Wurmel::eSettleOnGround_13);
    wurmel->mCollisionLine = nullptr;
    wurmel->mPosY = FP(kY - 100);
    wurmel->mTongueState = Wurmel::eTongueOnLedge_4;
    // The first frame does both jobs, releasing the tongue and finding the line underfoot; the
    // motion itself runs on to its last frame.
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueLetGoLedge_5);
    EXPECT_EQ(wurmel->mCollisionLine, LineAt(1));
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eSettleOnGround_13);
    InMotion(wurmel, Wurmel::eSettleOnGround_13, 4, true);
    const u8 stream = sWurmelRandomIdx_5BC20C;
    RunMotion(wurmel);
    ExpectIdle(wurmel, stream, "settled");
    Destroy(wurmel);
}

// Both tongue motions look at the target on each call, so a hero who becomes untouchable during a
// throw or a pull is dropped at once.
TEST_F(WurmelMotionTest, TheTongueMotionsLetGoOfAHeroThatCannotBeHurtOrIsInvisible)
{
    Jex* hero = Hero(kX + 60);
    const struct
    {
        const char* what;
        bool invisible;
        s16 heroMotion;
        bool letGo;
    } cases[] = {
        {"hurtable", false, 0, false},
        {"invisible", true, 0, true},
        // Going through a door.
        {"in a door", false, 114, true},
    };
    for (const auto& c : cases)
    {
        // Both fields are written in each case, so nothing of the case before is left on the
        // shared hero.
        hero->mLivingFlags = c.invisible ? BaseZaduzGameObject::kInvisible : 0;
        hero->mCurrentMotion = c.heroMotion;
        for (const s16 motion : {Wurmel::eExtendTongue_14, Wurmel::eRetractTongue_15})
        {
            const std::string what = std::string(c.what) + " motion " + std::to_string(motion);
            Wurmel* wurmel = Crawler(motion);
            wurmel->mTargetId = hero->mObjectId;
            // The tongue is marked as out because a pull with no active tongue would end in idle
            // anyway, which would look the same as letting go.
            wurmel->mTongueFlags = Wurmel::kTongueActive;
            wurmel->mTongueState = Wurmel::eTongueStriking_6;
            RunMotion(wurmel);
            EXPECT_EQ(wurmel->mCurrentMotion, c.letGo ? static_cast<s16>(Wurmel::eIdle_3) : motion) << what;
            // Pulling in, the tongue is withdrawn too.
            const bool withdrawn = c.letGo && motion == Wurmel::eRetractTongue_15;
            EXPECT_EQ(wurmel->mTongueState, withdrawn ? Wurmel::eTongueWithdrawn_10 : Wurmel::eTongueStriking_6) << what;
            Destroy(wurmel);
        }
    }
}

TEST_F(WurmelMotionTest, PullingInEndsInIdleOnceTheTongueIsBackOrEatsWhatItKilled)
{
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 60);
    Wurmel* wurmel = Crawler(Wurmel::eRetractTongue_15);
    wurmel->mTargetId = worker->mObjectId;
    wurmel->mTongueFlags = Wurmel::kTongueActive;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eRetractTongue_15) << "still reeling";
    // The request to eat is taken even though the tongue is still active, so it does not wait for
    // the reeling to end.
    wurmel->mNextMotion = Wurmel::eConsume_18;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eConsume_18);
    EXPECT_EQ(wurmel->mNextMotion, -1);

    InMotion(wurmel, Wurmel::eRetractTongue_15);
    // With nothing requested, the end of the tongue's activity is what ends the pull.
    wurmel->mTongueFlags = 0;
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3);
    Destroy(wurmel);

    // The throw ends in the pull on its last frame.
    Wurmel* thrower = Crawler(Wurmel::eExtendTongue_14);
    thrower->mTargetId = worker->mObjectId;
    RunMotion(thrower);
    EXPECT_EQ(thrower->mCurrentMotion, Wurmel::eExtendTongue_14);
    // Before its last frame the throw has not touched the tongue.
    EXPECT_EQ(thrower->mTongueFlags, 0);
    InMotion(thrower, Wurmel::eExtendTongue_14, 3, true);
    RunMotion(thrower);
    EXPECT_EQ(thrower->mCurrentMotion, Wurmel::eRetractTongue_15);
    EXPECT_EQ(thrower->mTongueState, Wurmel::eTongueStriking_6) << "thrown at the worker";
    // The target's position is copied into the tongue at the throw.
    EXPECT_EQ(thrower->mTongueTargetX, kX + 60);
    Destroy(thrower);
}

// Eats with both facings and with both kinds of prey. The chew is common to both; the second
// sound, the change to the hero and the doves belong to the hero alone.
TEST_F(WurmelMotionTest, EatingTheHeroSetsHimDeadAndSendsThreeDovesOffAndAWorkerNone)
{
    DoveFile();
    for (const bool left : {false, true})
    {
        Jex* hero = Hero(kX + 60);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX - 60);
        for (const bool eatsHero : {true, false})
        {
            const std::string what = std::string(eatsHero ? "hero" : "worker") + (left ? " left" : " right");
            Wurmel* wurmel = Crawler(Wurmel::eConsume_18, left);
            wurmel->mTargetId = eatsHero ? hero->mObjectId : worker->mObjectId;
            // The eaten hero of one pass would otherwise still be marked in the next, and the
            // worker's pass could not show that he is left alone.
            hero->mActionState = 0;
            std::vector<s16> chewed;
            // Stops short of frame 15, so that whatever comes on that frame is seen by itself.
            for (s16 frame = 0; frame < 15; ++frame)
            {
                mSounds->Clear();
                InMotion(wurmel, Wurmel::eConsume_18, frame);
                RunMotion(wurmel);
                for (s32 row : RowsPlayed(*mSounds))
                {
                    EXPECT_EQ(row, 2) << what;
                    chewed.push_back(frame);
                }
            }
            EXPECT_EQ(chewed, std::vector<s16>{2}) << what << ": the chew on frame 2";
            EXPECT_TRUE(LivingWorld::ListedOf<Dove>().empty()) << what << ": none before frame 15";
            mSounds->Clear();
            InMotion(wurmel, Wurmel::eConsume_18, 15);
            RunMotion(wurmel);
            EXPECT_EQ(RowsPlayed(*mSounds), eatsHero ? std::vector<s32>{1} : std::vector<s32>{}) << what;
            const std::vector<Dove*> doves = LivingWorld::ListedOf<Dove>();
            EXPECT_EQ(hero->mActionState, eatsHero ? 1 : 0) << what;
            ASSERT_EQ(doves.size(), eatsHero ? 3u : 0u) << what;
            for (Dove* dove : doves)
            {
                // The doves start 15 units behind the crawler: to its right when it faces left, to
                // its left when it faces right.
                EXPECT_EQ(dove->mPosX, FP(left ? kX + 15 : kX - 15)) << what;
                EXPECT_EQ(dove->mPosY, FP(kY + 10)) << what;
                EXPECT_EQ(dove->mSpriteScale, FP(1)) << what;
                EXPECT_EQ(static_cast<u32>(dove->mAnimation.mFrameTableOffset),
                          static_cast<u32>(AnimRec_Mivo(Wurmel::kDoveAnimId).mFrameTableOffset))
                    << what;
                // Removed before the next pass, which expects to find no dove until its own frame
                // 15.
                Destroy(dove);
            }
            InMotion(wurmel, Wurmel::eConsume_18, 16, true);
            RunMotion(wurmel);
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3) << what;
            Destroy(wurmel);
        }
        Destroy(worker);
        Destroy(hero);
    }
}

// The motion runs on for many frames, but the sounds, the blood, the count and the timer must come
// from the first alone.
TEST_F(WurmelMotionTest, AFatalFallKillsItOnceAndCountsItOnce)
{
    Wurmel* wurmel = Crawler(Wurmel::eDeathByFalling_16);
    // Fixes the game frame, since the death timer is counted from it.
    At(500);
    // Taken after the crawler is built, so the fall by one is due to its death and not to how many
    // there were.
    const s16 count = sWurmelCount_5BC20E;
    RunMotion(wurmel);
    EXPECT_EQ(RowsPlayed(*mSounds), (std::vector<s32>{12, 7}));
    EXPECT_EQ(Raw(wurmel->mHealth), 0);
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainDeath_3);
    EXPECT_NE(wurmel->mWurmelFlags & Wurmel::kCountedDead, 0);
    EXPECT_EQ(wurmel->mDeathTimer, 500 + 127);
    EXPECT_EQ(sWurmelCount_5BC20E, count - 1);
    ASSERT_EQ(LivingWorld::ListedOf<Blood>().size(), 1u);
    // 50 drops thrown up at 5 from 8 above its feet.
    const Fixtures::BloodAsked asked = Fixtures::AskedOf(*LivingWorld::ListedOf<Blood>()[0]);
    EXPECT_EQ(asked.x, wurmel->mPosX);
    EXPECT_EQ(asked.y, wurmel->mPosY - FP(8));
    EXPECT_EQ(asked.xOff, FixedPoint{});
    EXPECT_EQ(asked.yOff, FP(-5));
    EXPECT_EQ(asked.count, 50);
    At(501);
    mSounds->Clear();
    RunMotion(wurmel);
    EXPECT_TRUE(RowsPlayed(*mSounds).empty());
    EXPECT_EQ(sWurmelCount_5BC20E, count - 1);
    // The timer still counts from frame 500; set again on this call it would read 628 and put off
    // the end.
    EXPECT_EQ(wurmel->mDeathTimer, 500 + 127);
    EXPECT_EQ(LivingWorld::ListedOf<Blood>().size(), 1u);
    Destroy(wurmel);
}

// A snore needs two things at once: a game frame divisible by 4 and animation frame 0 or 4. Frame
// 0 plays row 3, frame 4 plays row 4, and only frame 4 sends up a letter. So 1004 with frame 3 is
// silent, and so is 1005 with frame 0.
TEST_F(WurmelMotionTest, ASleeperSnoresEveryFourthFrameOnFramesZeroAndFourAndItsLettersPopWhenItWakes)
{
    const struct
    {
        s32 gameFrame;
        s16 animFrame;
        bool letter;
        std::vector<s32> rows;
    } cases[] = {
        {1000, 4, true, {4}},  {1001, 4, false, {}}, {1004, 0, false, {3}},
        {1005, 0, false, {}},  {1004, 3, false, {}}, {1008, 4, true, {4}},
    };
    for (const s16 motion : {Wurmel::eSleeping_0, Wurmel::eSleepingWithTongue_17})
    {
        for (const bool left : {false, true})
        {
            Wurmel* wurmel = Crawler(motion, left);
            // One hanging on its tongue swings about the point above its start.
            wurmel->mHoistX = kX;
            for (const auto& c : cases)
            {
                const std::string what = "motion " + std::to_string(motion) + " at " + std::to_string(c.gameFrame) +
                                         " frame " + std::to_string(c.animFrame);
                At(c.gameFrame);
                // Letters of earlier cases are still listed, so the check is on the growth and not
                // on the number.
                const std::size_t before = LivingWorld::ListedOf<SnoozeParticle>().size();
                InMotion(wurmel, motion, c.animFrame);
                // Read before the call, because the hanging sleeper's swing moves it and the
                // letter starts from where it was.
                const FixedPoint x = wurmel->mPosX;
                mSounds->Clear();
                RunMotion(wurmel);
                EXPECT_EQ(RowsPlayed(*mSounds), c.rows) << what;
                const std::vector<SnoozeParticle*> letters = LivingWorld::ListedOf<SnoozeParticle>();
                ASSERT_EQ(letters.size(), before + (c.letter ? 1 : 0)) << what;
                if (c.letter)
                {
                    const SnoozeParticle* letter = letters.back();
                    EXPECT_EQ(letter->mStartX, x + FP(left ? -10 : 10)) << what;
                    EXPECT_EQ(letter->mStartY, FP(kY - 20)) << what;
                }
            }
            // In the camera to the left it is heard but shows no letter.
            wurmel->mPosX = FP(300);
            // The hoist point is moved along with the crawler; the hanging motion takes x from
            // that point and would otherwise swing it back into view.
            wurmel->mHoistX = 300;
            // 1012 is divisible by 4, so the snore is due and only the letter is left out.
            At(1012);
            InMotion(wurmel, motion, 4);
            const std::size_t shown = LivingWorld::ListedOf<SnoozeParticle>().size();
            mSounds->Clear();
            RunMotion(wurmel);
            EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{4});
            EXPECT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), shown);

            InMotion(wurmel, Wurmel::eWakingUp_1);
            RunMotion(wurmel);
            for (const SnoozeParticle* letter : LivingWorld::ListedOf<SnoozeParticle>())
            {
                // Waking bursts every letter still listed, not just the latest.
                EXPECT_EQ(letter->mState, SnoozeParticle::kBursting);
            }
            for (SnoozeParticle* letter : LivingWorld::ListedOf<SnoozeParticle>())
            {
                // Cleared away so that the next pass counts from none.
                Destroy(letter);
            }
            Destroy(wurmel);
        }
    }
}

// The swing is 4 units to each side of the hoist point, less the draw offset, and the angle gains
// 2 a frame, so a full swing takes 128 frames.
TEST_F(WurmelMotionTest, HangingAsleepItSwingsUnderItsCeilingPointAndLetsItsTongueGoWhenAsked)
{
    Wurmel* wurmel = Crawler(Wurmel::eSleepingWithTongue_17);
    wurmel->mCollisionLine = nullptr;
    wurmel->mHoistX = kX;
    wurmel->mDrawOffsetX = 3;
    wurmel->mTongueState = Wurmel::eTongueHanging_2;
    // Not divisible by 4, so no snore gets mixed in with the swing.
    At(1001);
    for (const u8 angle : {0, 64, 128, 200, 255})
    {
        wurmel->mSwayAngle = angle;
        RunMotion(wurmel);
        EXPECT_EQ(wurmel->mPosX, FP(kX) + FP_Multiply(FP(4), Math_Cosine_496CD0(angle)) - FP(3)) << +angle;
        // The angle is one byte: 255 + 2 wraps to 1, and the swing goes on without a jump.
        EXPECT_EQ(wurmel->mSwayAngle, static_cast<u8>(angle + 2)) << +angle;
    }
    EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueHanging_2);

    wurmel->mNextMotion = Wurmel::eFall_9;
    RunMotion(wurmel);
    // The tongue lets go in the same call that takes the request, so the fall does not begin with
    // it still holding the ceiling.
    EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueIdle_1);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eFall_9);
    EXPECT_EQ(wurmel->mNextMotion, -1);
    Destroy(wurmel);
}

// Runs each motion on its first, a middle and its last frame. The middle one must be silent and
// change nothing, which shows that a request already waiting is not taken early.
TEST_F(WurmelMotionTest, TheShortMotionsHandOverOnTheirLastFrame)
{
    const struct
    {
        s16 motion;
        s16 next;
        s16 after;
        // Sounds of the first frame and of the last are kept apart, because the motions differ in
        // when they are heard.
        std::vector<s32> rowsOnFirstFrame;
        std::vector<s32> rowsOnLastFrame;
    } cases[] = {
        // Waking and falling asleep take the next motion only on their last frame; waking cries then.
        {Wurmel::eWakingUp_1, Wurmel::eIdle_3, Wurmel::eIdle_3, {}, {6}},
        {Wurmel::eFallingAsleep_2, Wurmel::eSleeping_0, Wurmel::eSleeping_0, {}, {}},
        // The cry and the landing sound on their first frame and end in idle.
        {Wurmel::ePatrolCry_5, -1, Wurmel::eIdle_3, {0}, {}},
        {Wurmel::eLand_10, -1, Wurmel::eIdle_3, {9}, {}},
    };
    for (const auto& c : cases)
    {
        const std::string what = "motion " + std::to_string(c.motion);
        Wurmel* wurmel = Crawler(c.motion);
        wurmel->mNextMotion = c.next;
        mSounds->Clear();
        InMotion(wurmel, c.motion, 0);
        RunMotion(wurmel);
        EXPECT_EQ(RowsPlayed(*mSounds), c.rowsOnFirstFrame) << what;
        mSounds->Clear();
        InMotion(wurmel, c.motion, 1);
        RunMotion(wurmel);
        EXPECT_EQ(wurmel->mCurrentMotion, c.motion) << what;
        EXPECT_TRUE(RowsPlayed(*mSounds).empty()) << what;
        InMotion(wurmel, c.motion, 2, true);
        RunMotion(wurmel);
        EXPECT_EQ(RowsPlayed(*mSounds), c.rowsOnLastFrame) << what;
        EXPECT_EQ(wurmel->mCurrentMotion, c.after) << what;
        EXPECT_EQ(wurmel->mNextMotion, -1) << what;
        Destroy(wurmel);
    }

    // A sleeper takes a next motion at once.
    Wurmel* wurmel = Crawler(Wurmel::eSleeping_0);
    wurmel->mNextMotion = Wurmel::eWakingUp_1;
    InMotion(wurmel, Wurmel::eSleeping_0, 2);
    RunMotion(wurmel);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eWakingUp_1);

    // The cry marks itself done on its first frame.
    InMotion(wurmel, Wurmel::ePatrolCry_5, 0);
    RunMotion(wurmel);
    // The mark is set as the cry starts, not when it ends, so a cry that is cut short still counts
    // as done.
    EXPECT_EQ(wurmel->mCryDone, 1);
    Destroy(wurmel);
}

} // namespace WurmelMotionsTests
