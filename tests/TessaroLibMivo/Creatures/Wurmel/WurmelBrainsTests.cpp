/*
 * Drives the crawler's patrol, chase, scared and death brains one call at a time and checks what a
 * single call decides. A brain function is picked by mBrainIndex and reads mBrainSubState; it
 * returns the next sub-state and leaves its other decisions in the crawler's motions, anger, flags
 * and target, and in globals such as the random stream index, the throw claim and the steered
 * character. No motion code runs between calls, so a test sets by hand the motion, facing or
 * position that the next call should find. Distances are tried at the limit and just beyond it,
 * and the stream index is placed first where a random draw could change the outcome.
 */
#include "Core/SwitchStates.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Creatures/Wurmel/HandBuiltWurmel.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace WurmelBrainsTests {

using namespace HandBuiltWurmel;
using Music = MusicController::MusicTypes;

// The hero's motion while he hangs from a ledge.
constexpr s16 kLedgeHang = 67;

// Adds brain calls, stream searches and a steered creature to the hand-built crawler. Saving and
// restoring the random index, the crawler count and the throw claim stays with the base fixture.
class WurmelBrainsTest : public HandBuiltWurmelTest
{
protected:
    // Runs the current brain from the given sub-state without keeping the result, so a test can
    // repeat a step or jump to another. The call may change mBrainIndex; the returned number then
    // belongs to the new brain.
    static s16 Think(Wurmel* wurmel, s16 subState)
    {
        wurmel->mBrainSubState = static_cast<u16>(subState);
        return (wurmel->*sWurmel_brain_table[wurmel->mBrainIndex])();
    }

    // The brain's next sub-state kept, as the frame keeps it.
    static s16 Think(Wurmel* wurmel)
    {
        // The sub-state is read before the call and overwritten with the result after it, so
        // repeated calls walk through the brain as successive frames would.
        const s16 next = Think(wurmel, static_cast<s16>(wurmel->mBrainSubState));
        wurmel->mBrainSubState = static_cast<u16>(next);
        return next;
    }

    // The music the crawler asks for in one brain call, from a controller that holds none.
    static Music MusicOf(Wurmel* wurmel, s16 subState)
    {
        // The starting kind appears in none of the expected tables. A brain that left the
        // controller alone would therefore fail, even where eNone_0 is expected.
        pMusicController_5C3020->mKind = Music::eLoudSting_12;
        pMusicController_5C3020->mOwnerId = -1;
        Think(wurmel, subState);
        return pMusicController_5C3020->mKind;
    }

    // The first position of the crawlers' stream whose draws pass the test.
    static u8 StreamWhere(const std::function<bool(u8, u8, u8)>& test)
    {
        // Tries the 256 start positions in order and shows the test the three bytes that would be
        // drawn from there. The two later indexes wrap, so a start of 255 reads bytes 255, 0 and
        // 1.
        for (s32 i = 0; i < 256; ++i)
        {
            const u8 r0 = sRandomBytes_546744[i];
            const u8 r1 = sRandomBytes_546744[(i + 1) & 0xFF];
            const u8 r2 = sRandomBytes_546744[(i + 2) & 0xFF];
            if (test(r0, r1, r2))
            {
                return static_cast<u8>(i);
            }
        }
        // The failure is recorded but does not stop the test, which carries on from position 0.
        ADD_FAILURE() << "no such place in the stream";
        return 0;
    }

    // Masking lets callers pass start + 1 or a running count past 255 and read the same byte as
    // the crawlers' own 8-bit index.
    static u8 Byte(s32 index) { return sRandomBytes_546744[index & 0xFF]; }

    // A creature that the player steers from now on.
    LivingWorld::Living* Steered(MivoTypes type, s32 x)
    {
        // The global holds a plain pointer to the creature and keeps it until something else is
        // assigned.
        LivingWorld::Living* creature = Creature(type, x);
        sControlledCharacter_5C1B8C = creature;
        return creature;
    }
};

// Sub-states are visited by number, so the position in a table is the sub-state it describes. A
// new or moved sub-state needs its entry at the same place here.
TEST_F(WurmelBrainsTest, EachSubStateAsksForItsMusicAndNoneOutsideTheCamera)
{
    const std::vector<Music> patrol = {Music::eNone_0,         Music::eNone_0,         Music::eCreatureIdle_5,
                                       Music::eNone_0,         Music::eCreatureIdle_5, Music::eCreatureIdle_5,
                                       Music::eCreatureIdle_5, Music::eCreatureIdle_5, Music::eCreatureIdle_5,
                                       Music::eCreatureIdle_5, Music::eCreatureIdle_5};
    const std::vector<Music> scared = {Music::eCreatureAlert_6, Music::eCreatureAlert_6, Music::eCreatureAlert_6,
                                       Music::eCreatureAlert_6, Music::eCreatureAlert_6, Music::eCreatureIdle_5,
                                       Music::eCreatureIdle_5,  Music::eCreatureIdle_5,  Music::eCreatureIdle_5,
                                       Music::eCreatureAlert_6, Music::eCreatureAlert_6, Music::eCreatureAlert_6};
    const struct
    {
        s16 brain;
        std::vector<Music> kinds;
    } brains[] = {
        {Wurmel::eBrainPatrol_0, patrol},
        {Wurmel::eBrainChasing_1, std::vector<Music>(17, Music::eCreatureChase_7)},
        {Wurmel::eBrainScared_2, scared},
        {Wurmel::eBrainDeath_3, {Music::eNone_0}},
    };
    for (bool inCamera : {true, false})
    {
        for (const auto& b : brains)
        {
            for (s16 s = 0; s < static_cast<s16>(b.kinds.size()); ++s)
            {
                // A new crawler for every sub-state keeps the motion, brain or target left by one
                // call from reaching the next. At x 100 it is left of the camera's cell, which
                // starts at 375, and every brain must then ask for no music.
                Wurmel* wurmel = Crawler(Wurmel::eIdle_3, false, FP(1), inCamera ? kX : 100);
                wurmel->mBrainIndex = b.brain;
                // Gives the death brain the timer of a crawler killed on this very frame; the
                // other brains are run with the same value.
                wurmel->mDeathTimer = static_cast<s32>(sGnFrame_5C1B84) + 127;
                EXPECT_EQ(MusicOf(wurmel, s), inCamera ? b.kinds[s] : Music::eNone_0)
                    << "brain " << b.brain << " sub-state " << s << (inCamera ? "" : " outside");
                Destroy(wurmel);
            }
        }
    }
}

// The anger must exceed the crawler's mAngerToWake of 2: at 2 it sleeps on, at 3 it wakes. With
// the switch off even 30 is not enough.
TEST_F(WurmelBrainsTest, ASleeperWakesOnlyWithItsEnableSwitchOnAndMoreAngerThanItNeeds)
{
    constexpr s16 kEnable = 5;
    const struct
    {
        bool enabled;
        s16 anger;
        s16 motion;
        s16 result;
        s16 nextMotion;
    } cases[] = {
        {true, 2, Wurmel::eSleeping_0, Wurmel::ePatrolAsleep_1, -1},
        {true, 3, Wurmel::eSleeping_0, Wurmel::ePatrolWakingUp_2, Wurmel::eWakingUp_1},
        {false, 30, Wurmel::eSleeping_0, Wurmel::ePatrolAsleep_1, -1},
        // Hanging by its tongue it drops at once, without waking up or crying.
        {true, 3, Wurmel::eSleepingWithTongue_17, Wurmel::ePatrolAwake_4, Wurmel::eFall_9},
    };
    for (const auto& c : cases)
    {
        SwitchStates_Set_465FF0(kEnable, c.enabled ? 1 : 0);
        Wurmel* wurmel = Crawler(c.motion);
        wurmel->mWakeUpEnableSwitchId = kEnable;
        wurmel->mAnger = c.anger;
        // Crawler() sets this field to the crawler's own height. Zeroing it makes a write by the
        // brain visible.
        wurmel->mLastLineY = FixedPoint{};
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAsleep_1), c.result) << c.anger << " " << c.motion;
        EXPECT_EQ(wurmel->mNextMotion, c.nextMotion);
        // The tongue sleeper alone records the height it drops from; the others must leave the
        // zero in place.
        EXPECT_EQ(wurmel->mLastLineY, c.nextMotion == Wurmel::eFall_9 ? wurmel->mPosY : FixedPoint{});
        Destroy(wurmel);
    }
}

// The limit is inclusive: 8 blocks of 25 are 200 units, so a Vorn at 200 wakes it and one at 201
// does not.
TEST_F(WurmelBrainsTest, AVornWakesASleeperWhateverItsAngerASpindrelDoesNot)
{
    SwitchStates_Set_465FF0(5, 1);
    const struct
    {
        MivoTypes type;
        s32 dx;
        bool wakes;
    } cases[] = {
        {MivoTypes::eVorn_112, 5 * kBlock, true},
        {MivoTypes::eSpindrel_96, 5 * kBlock, false},
        // A Vorn is noticed within 8 blocks.
        {MivoTypes::eVorn_112, 8 * kBlock, true},
        {MivoTypes::eVorn_112, 8 * kBlock + 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<s32>(c.type) << " at " << c.dx);
        Wurmel* wurmel = Crawler(Wurmel::eSleeping_0);
        wurmel->mWakeUpEnableSwitchId = 5;
        // Equal to the anger needed to wake and so not enough by itself, which leaves the creature
        // as the sole cause of a waking.
        wurmel->mAnger = 2;
        // At 8 blocks the creature stands at x 762, beyond both the floor's end at 700 and the
        // camera's cell at 750, and it is still noticed.
        LivingWorld::Living* creature = Creature(c.type, kX + c.dx);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAsleep_1), c.wakes ? Wurmel::ePatrolWakingUp_2 : Wurmel::ePatrolAsleep_1);
        // For the Vorn that is one unit too far, only the sub-state is checked and not the
        // remembered creature.
        if (c.type == MivoTypes::eSpindrel_96 || c.wakes)
        {
            EXPECT_EQ(wurmel->mScaryCreatureId, c.wakes ? creature->mObjectId : -1);
        }
        Destroy(creature);
        Destroy(wurmel);
    }
}

// Waking takes two steps: the sub-state holds until the waking motion is the current one, then the
// collision line decides between the cry and the fall.
TEST_F(WurmelBrainsTest, ItWakesWithItsCryOnAFloorAndFallsWithoutOne)
{
    for (bool onFloor : {true, false})
    {
        Wurmel* wurmel = Crawler(Wurmel::eSleeping_0);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolWakingUp_2), Wurmel::ePatrolWakingUp_2) << "until it wakes";
        wurmel->mCurrentMotion = Wurmel::eWakingUp_1;
        if (!onFloor)
        {
            // A null collision line is how the brain knows that nothing is under the crawler.
            wurmel->mCollisionLine = nullptr;
        }
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolWakingUp_2), Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mNextMotion, onFloor ? Wurmel::ePatrolCry_5 : Wurmel::eFall_9);
        Destroy(wurmel);
    }
}

// Anger is looked at first: at 3 even a crawler in its sleeping motion starts awake. At 2 a
// sleeping motion keeps it asleep, and for an idle one the calm flag decides.
TEST_F(WurmelBrainsTest, TheStartChoosesSleepOrPatrolByItsAngerMotionAndCalmFlag)
{
    const struct
    {
        s16 anger;
        s16 motion;
        bool sleepsWhenCalm;
        s16 result;
    } cases[] = {
        {3, Wurmel::eSleeping_0, false, Wurmel::ePatrolAwake_4},
        {2, Wurmel::eSleeping_0, false, Wurmel::ePatrolAsleep_1},
        {2, Wurmel::eSleepingWithTongue_17, false, Wurmel::ePatrolAsleep_1},
        {2, Wurmel::eIdle_3, true, Wurmel::ePatrolGoingToSleep_3},
        {2, Wurmel::eIdle_3, false, Wurmel::ePatrolAwake_4},
    };
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(c.motion);
        wurmel->mAnger = c.anger;
        wurmel->mWurmelFlags = c.sleepsWhenCalm ? Wurmel::kSleepsWhenCalm : 0;
        // Any value other than -1 would do; the start has to forget an old noise whichever way it
        // then chooses.
        wurmel->mNoiseX = 10;
        sWurmelRandomIdx_5BC20C = 7;
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolStart_0), c.result) << c.anger << " " << c.motion;
        // The wait comes from one draw cut to its low six bits, so it lies between 0 and 63
        // frames.
        EXPECT_EQ(wurmel->mPatrolWait, Byte(7) & 0x3F);
        EXPECT_EQ(wurmel->mPatrolOriginX, kX);
        EXPECT_EQ(wurmel->mNoiseX, -1);
        Destroy(wurmel);
    }
}

// Keeps its own copy of the stream position beside the crawler's. One draw too many or too few in
// a frame shifts every later decision, so the order of draws is tested along with the results.
TEST_F(WurmelBrainsTest, WithoutAPatrolRangeItNeverCrawlsAndTurnsAtRandomByTheStreamsOrder)
{
    Wurmel* wurmel = Crawler();
    wurmel->mPatrolRange = 0;
    sWurmelRandomIdx_5BC20C = 0;
    // Each frame draws the turn's byte and, when it does not turn, the cry's.
    s32 index = 0;
    s32 turns = 0;
    for (s32 frame = 0; frame < 256; ++frame)
    {
        // A turn or cry from the frame before would still be the current motion, and these draws
        // are expected of an idle crawler.
        wurmel->mCurrentMotion = Wurmel::eIdle_3;
        wurmel->mNextMotion = -1;
        sGnFrame_5C1B84 = static_cast<u32>(1001 + frame);
        // A turn needs the low five bits to be zero, 1 value in 32; a cry needs the low six bits
        // of the following byte to be zero, 1 in 64. A turning frame draws no cry byte, so the
        // next frame starts one byte on instead of two.
        const bool turn = (Byte(index) & 0x1F) == 0;
        const bool cry = !turn && (Byte(index + 1) & 0x3F) == 0;
        index += turn ? 1 : 2;
        ASSERT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAwake_4);
        EXPECT_NE(wurmel->mNextMotion, Wurmel::eCrawl_4);
        EXPECT_EQ(wurmel->mCurrentMotion,
                  turn ? Wurmel::eTurnAround_6 : (cry ? Wurmel::ePatrolCry_5 : Wurmel::eIdle_3))
            << "frame " << frame;
        // The local count runs past 255 while the crawler's index is 8 bits wide, hence the cast
        // before comparing.
        EXPECT_EQ(sWurmelRandomIdx_5BC20C, static_cast<u8>(index));
        turns += turn ? 1 : 0;
    }
    // Without at least one turn in the run, the branch that skips the cry's draw would not have
    // been exercised.
    EXPECT_GT(turns, 0);
}

// Three draws follow one another in a single call: the turn, the target, then the wait. The origin
// is set 20 units left of the crawler so that the two directions have different spans.
TEST_F(WurmelBrainsTest, ANewPatrolTargetComesFromOneDrawAndItsWaitFromTheNext)
{
    constexpr s16 kRange = 4 * kBlock;
    for (bool left : {false, true})
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, left);
        wurmel->mPatrolRange = kRange;
        wurmel->mPatrolOriginX = kX - 20;
        wurmel->mPatrolWait = 0;
        // The turn's draw first must not turn it.
        const u8 start = StreamWhere([](u8 r0, u8 r1, u8) { return (r0 & 0x1F) != 0 && r1 > 100; });
        // The second byte over 100 also keeps the target clear of the crawler: at 101 it is 31
        // units away to the right or 47 to the left.
        sWurmelRandomIdx_5BC20C = start;
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAwake_4);
        const s32 r = Byte(start + 1);
        // The byte is scaled over the distance from the crawler to the end of its range on the
        // side it faces. With the origin at 542 and a range of 100, the ends are 442 and 642, so
        // the spans are 120 to the left and 80 to the right. A byte of 0 gives its own place and
        // 255 the very end; the division drops the fraction.
        const s32 expected =
            left ? kX - r * (kX + kRange - (kX - 20)) / 255 : kX + r * (kRange + (kX - 20) - kX) / 255;
        EXPECT_EQ(wurmel->mPatrolTargetX, expected) << (left ? "left" : "right");
        EXPECT_EQ(wurmel->mPatrolWait, Byte(start + 2) & 0x3F);
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eCrawl_4);

        // While it waits, a frame only counts down.
        wurmel->mNextMotion = -1;
        wurmel->mPatrolWait = 3;
        // Rewinding to the same start keeps the turn's draw from turning it in this call too.
        sWurmelRandomIdx_5BC20C = start;
        Think(wurmel, Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mPatrolWait, 2);
        EXPECT_EQ(wurmel->mNextMotion, -1);
        Destroy(wurmel);
    }
}

// A noise beyond the range is pulled in to its edge: with a range of 100, one at 262 gives a
// target of 462 and one at 862 gives 662. With no range the target stays 0 and no crawl follows.
TEST_F(WurmelBrainsTest, ANoiseBecomesThePatrolTargetWithinItsRangeAndTurnsItTowardIt)
{
    const struct
    {
        s16 noiseX;
        s16 range;
        bool left;
        s16 target;
        bool turns;
        s16 next;
    } cases[] = {
        {kX - 30, 100, false, kX - 30, true, Wurmel::eCrawl_4},
        {kX - 300, 100, true, kX - 100, false, Wurmel::eCrawl_4},
        {kX + 300, 100, true, kX + 100, true, Wurmel::eCrawl_4},
        // No range: it only turns toward a noise behind it.
        {kX - 30, 0, false, 0, true, -1},
        {kX + 30, 0, false, 0, false, -1},
    };
    // Rules out both a random turn and a random cry, so a change of the current motion can come
    // from the noise alone.
    const u8 start = StreamWhere([](u8 r0, u8 r1, u8) { return (r0 & 0x1F) != 0 && (r1 & 0x3F) != 0; });
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, c.left);
        wurmel->mPatrolRange = c.range;
        wurmel->mNoiseX = c.noiseX;
        sWurmelRandomIdx_5BC20C = start;
        Think(wurmel, Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mPatrolTargetX, c.target) << c.noiseX << " " << c.range;
        // The turn is made the current motion at once while the crawl waits in mNextMotion, so one
        // call can order both.
        EXPECT_EQ(wurmel->mCurrentMotion, c.turns ? Wurmel::eTurnAround_6 : Wurmel::eIdle_3) << c.noiseX;
        EXPECT_EQ(wurmel->mNextMotion, c.next);
        Destroy(wurmel);
    }
}

// Facing right with its target one unit behind it, the crawler counts as past the target. The
// second half reuses the same crawler for the way back to sleep.
TEST_F(WurmelBrainsTest, ACrawlPastItsTargetStopsAndACalmSleeperGoesBackToSleep)
{
    Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
    wurmel->mPatrolTargetX = kX - 1;
    Think(wurmel, Wurmel::ePatrolAwake_4);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eStopCrawling_8);

    wurmel->mCurrentMotion = Wurmel::eIdle_3;
    wurmel->mWurmelFlags = Wurmel::kSleepsWhenCalm;
    // One is below the anger needed to wake, so the crawler counts as calm; the leftover anger is
    // wiped as it decides to sleep.
    wurmel->mAnger = 1;
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolGoingToSleep_3);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eFallingAsleep_2);
    EXPECT_EQ(wurmel->mAnger, 0);

    // It settles down, then sleeps with its anger gone.
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolGoingToSleep_3), Wurmel::ePatrolGoingToSleep_3);
    wurmel->mCurrentMotion = Wurmel::eFallingAsleep_2;
    // Four is above the anger that would wake it, yet anger gained while settling down is dropped
    // and does not stop the sleep.
    wurmel->mAnger = 4;
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolGoingToSleep_3), Wurmel::ePatrolAsleep_1);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eSleeping_0);
    EXPECT_EQ(wurmel->mAnger, 0);
}

// Uses the Think that keeps the sub-state, because the alert is a count over successive calls: ten
// stay in it and the eleventh starts the chase.
TEST_F(WurmelBrainsTest, TheHeroSeenOnItsLevelAlertsItForTenFramesThenTheChaseStarts)
{
    Wurmel* wurmel = Crawler();
    wurmel->mAttackAnger = 4;
    wurmel->mBrainSubState = Wurmel::ePatrolAwake_4;
    Jex* hero = Hero(kX + 100);
    wurmel->mTargetId = hero->mObjectId;
    EXPECT_EQ(Think(wurmel), Wurmel::ePatrolAlert_8);
    // Seeing the hero lifts the anger to one over the attack anger, here 4 + 1.
    EXPECT_EQ(wurmel->mAnger, 5);
    for (s32 frame = 1; frame <= 10; ++frame)
    {
        EXPECT_EQ(Think(wurmel), Wurmel::ePatrolAlert_8) << "frame " << frame;
        EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainPatrol_0);
    }
    // The patrol, chase and scared brains all start at sub-state 0, so the number alone does not
    // tell them apart. The brain index has to be checked with it.
    EXPECT_EQ(Think(wurmel), Wurmel::eChaseStart_0) << "the 11th frame";
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainChasing_1);

    // A hero who turns invisible during the count-down ends the alert.
    wurmel->mBrainIndex = Wurmel::eBrainPatrol_0;
    wurmel->mAlertCounter = 3;
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAlert_8), Wurmel::ePatrolStart_0);
    EXPECT_EQ(wurmel->mTargetId, -1);
}

// The wall at 612 stands between the crawler at 562 and the hero at 662. The world has to be made
// before the crawler, which otherwise makes a plain one for itself.
TEST_F(WurmelBrainsTest, AHeroBehindAWallIsNotSeenButInStrikingRangeAngersItTowardTheChase)
{
    World({LivingWorld::Wall(kX + 50, kY - 80, kY)});
    Wurmel* wurmel = Crawler();
    wurmel->mTargetId = Hero(kX + 100)->mObjectId;
    sWurmelRandomIdx_5BC20C = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x1F) != 0; });
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAwake_4);
    // This call brings the anger to 2, equal to the attack anger and not yet enough to raise the
    // alert.
    EXPECT_EQ(wurmel->mAnger, 2) << "in striking range, not seen";
    wurmel->mAnger = 1;
    wurmel->mAnger = 3;
    // With the wall still in place, an anger of 3 exceeds the attack anger of 2 and raises the
    // alert without sight of the hero.
    EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAlert_8);
}

// A steered Vorn at 200 units hands the crawler to the scared brain, while an uncontrolled one at
// the same distance changes nothing. The uncontrolled one matters from 50 units in, and the
// crawler then gets away within the patrol brain.
TEST_F(WurmelBrainsTest, ASteeredVornEightBlocksAwayScaresItAnUncontrolledOneOnlyAngersItClose)
{
    for (const bool farther : {false, true})
    {
        Wurmel* wurmel = Crawler();
        LivingWorld::Living* vorn = Steered(MivoTypes::eVorn_112, kX + 8 * kBlock + (farther ? 1 : 0));
        const s16 subState = Think(wurmel, Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mBrainIndex, farther ? Wurmel::eBrainPatrol_0 : Wurmel::eBrainScared_2) << farther;
        if (!farther)
        {
            EXPECT_EQ(subState, Wurmel::eScaredStart_0);
        }
        // Cleared before the creature is destroyed, so that the global does not point at a
        // destroyed object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(vorn);
        Destroy(wurmel);
    }
    sControlledCharacter_5C1B8C = nullptr;
    {
        Wurmel* wurmel = Crawler();
        wurmel->mAttackAnger = 6;
        LivingWorld::Living* far = Creature(MivoTypes::eVorn_112, kX + 8 * kBlock);
        sWurmelRandomIdx_5BC20C = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x1F) != 0; });
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainPatrol_0);
        EXPECT_EQ(wurmel->mAnger, 0);
        Destroy(far);
        // The chosen stream position rules out a turn but not a cry, so the motion is made idle
        // again before the next call.
        wurmel->mCurrentMotion = Wurmel::eIdle_3;

        // Just beyond two blocks in front it does not mind it.
        LivingWorld::Living* close = Creature(MivoTypes::eVorn_112, kX + 2 * kBlock + 1);
        sWurmelRandomIdx_5BC20C = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x1F) != 0; });
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mAnger, 0);
        wurmel->mCurrentMotion = Wurmel::eIdle_3;

        // Within two blocks in front: angered to halfway to attack, it turns away from it.
        close->mPosX = FP(kX + 2 * kBlock);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolFacingAway_5);
        // Halfway from 2 to the attack anger of 6: 2 + (6 - 2) / 2 is 4.
        EXPECT_EQ(wurmel->mAnger, 4);
        // The place of the creature is kept as the thing to face away from, and it is cleared
        // again once the crawler has its back to it.
        EXPECT_EQ(wurmel->mScaryNoiseX, kX + 2 * kBlock);
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);

        // Turned, it crawls away.
        wurmel->mCurrentMotion = Wurmel::eIdle_3;
        // No turning motion runs here, so the new facing is set by hand; the sub-state waits for
        // it before it crawls.
        BeastTestKit::Face(wurmel, true);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolFacingAway_5), Wurmel::ePatrolCrawlingAway_6);
        EXPECT_EQ(wurmel->mScaryNoiseX, -1);
        EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4);
        // Until the creature is five blocks off it keeps crawling; then it stops.
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolCrawlingAway_6), Wurmel::ePatrolCrawlingAway_6);
        // Five blocks are 125 units; at 126 the creature is far enough off.
        close->mPosX = FP(kX + 5 * kBlock + 1);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolCrawlingAway_6), Wurmel::ePatrolStopping_7);
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eIdle_3);
    }
}

// Three blocks are 75 units, inclusive. A raw unit is the smallest step of the fixed-point
// position, so the second round is the nearest distance that must fail.
TEST_F(WurmelBrainsTest, AChaseThrowsAtThreeBlocksOnItsLevelAndNotOneRawUnitFarther)
{
    for (s32 extra : {0, 1})
    {
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        Jex* hero = Hero(kX + 3 * kBlock);
        hero->mPosX = FP_FromRaw(hero->mPosX.fpValue + extra);
        wurmel->mTargetId = hero->mObjectId;
        const s16 result = Think(wurmel, Wurmel::eChaseHunting_1);
        EXPECT_EQ(result == Wurmel::eChaseThrown_10, extra == 0) << extra;
        EXPECT_EQ(wurmel->mNextMotion, extra == 0 ? Wurmel::eExtendTongue_14 : Wurmel::eCrawl_4);
        // A throw takes the claim by writing the crawler's own id into the shared global, and a
        // crawler that does not throw leaves it at -1.
        EXPECT_EQ(current_target_object_id_551840, extra == 0 ? wurmel->mObjectId : -1);
        // The claim must be free for the second round, or the claim and not the distance could be
        // what prevents the throw.
        current_target_object_id_551840 = -1;
        Destroy(hero);
        Destroy(wurmel);
    }
}

// The second crawler stands at 537 and the hero at 612, exactly the 75 units of a throw, so
// nothing but the claim held by the first keeps it from throwing.
TEST_F(WurmelBrainsTest, OnlyTheHolderOfTheClaimThrows)
{
    Wurmel* first = Crawler();
    Wurmel* second = Crawler(Wurmel::eIdle_3, false, FP(1), kX - kBlock);
    Jex* hero = Hero(kX + 2 * kBlock);
    for (Wurmel* w : {first, second})
    {
        w->mBrainIndex = Wurmel::eBrainChasing_1;
        w->mTargetId = hero->mObjectId;
    }
    EXPECT_EQ(Think(first, Wurmel::eChaseHunting_1), Wurmel::eChaseThrown_10);
    EXPECT_NE(Think(second, Wurmel::eChaseHunting_1), Wurmel::eChaseThrown_10);
    EXPECT_NE(second->mNextMotion, Wurmel::eExtendTongue_14);
    EXPECT_EQ(current_target_object_id_551840, first->mObjectId);

    // The throw taken, the first waits; once idle again it lets the claim go and the second may throw.
    first->mCurrentMotion = Wurmel::eExtendTongue_14;
    // The sub-state moves on once the tongue motion is the current one, and the claim is still
    // held while the strike plays out.
    EXPECT_EQ(Think(first, Wurmel::eChaseThrown_10), Wurmel::eChaseAfterStrike_11);
    EXPECT_EQ(Think(first, Wurmel::eChaseAfterStrike_11), Wurmel::eChaseAfterStrike_11);
    first->mCurrentMotion = Wurmel::eIdle_3;
    // Being idle again is what frees the claim. A path that left this sub-state without freeing it
    // would keep every other crawler from throwing.
    EXPECT_EQ(Think(first, Wurmel::eChaseAfterStrike_11), Wurmel::eChaseHunting_1);
    EXPECT_EQ(current_target_object_id_551840, -1);
    second->mNextMotion = -1;
    EXPECT_EQ(Think(second, Wurmel::eChaseHunting_1), Wurmel::eChaseThrown_10);
}

// Six blocks are 150 units. The height counts as in reach because of the hero's hanging motion;
// prey that merely stands 60 above is handled by other branches of the hunt.
TEST_F(WurmelBrainsTest, AHeroHangingFromALedgeUpToSixBlocksAboveIsStruck)
{
    for (s32 above : {150, 151})
    {
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        Jex* hero = Hero(kX + 2 * kBlock, kY - above);
        hero->mCurrentMotion = kLedgeHang;
        wurmel->mTargetId = hero->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseHunting_1) == Wurmel::eChaseThrown_10, above == 150) << above;
        // Freed by hand, so that the miss at 151 is down to the height and not to a claim left
        // from the round at 150.
        current_target_object_id_551840 = -1;
        Destroy(hero);
        Destroy(wurmel);
    }
}

// The hero at 751 units is just out of sight and at 750 he is seen. With a limit of 0 the first
// call that misses him ends the chase, and with 1 the crawler goes on searching.
TEST_F(WurmelBrainsTest, ASearchThatNeverSeesThePreyGivesUpAfterItsCountAtAttackAngerLessOne)
{
    for (s16 limit : {0, 1})
    {
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        wurmel->mAttackAnger = 5;
        wurmel->mChaseGiveUpLimit = limit;
        Jex* hero = Hero(kX + 751);
        wurmel->mTargetId = hero->mObjectId;
        sWurmelRandomIdx_5BC20C = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x3F) != 0; });
        const s16 result = Think(wurmel, Wurmel::eChaseSearch_2);
        EXPECT_EQ(result, limit == 0 ? s16{Wurmel::ePatrolStart_0} : s16{Wurmel::eChaseSearch_2}) << limit;
        EXPECT_EQ(wurmel->mBrainIndex, limit == 0 ? Wurmel::eBrainPatrol_0 : Wurmel::eBrainChasing_1);
        // Giving up leaves 5 - 1, or 4, so the crawler goes back to patrol just short of
        // attacking; while it still searches, the anger is untouched.
        EXPECT_EQ(wurmel->mAnger, limit == 0 ? 4 : 0);
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eCrawl_4);
        // Seen again, the chase goes on.
        hero->mPosX = FP(kX + 750);
        // In the round with limit 0 the crawler is already back in patrol, so the chase is set
        // again for both rounds.
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseSearch_2), Wurmel::eChaseHunting_1);
        Destroy(hero);
        Destroy(wurmel);
    }
}

// The crawler is given no target; the chase's first step has to find the worker by itself. It also
// clears the count of misses left from an earlier chase.
TEST_F(WurmelBrainsTest, TheChaseStartsWithItsCryAndAVornAheadFrightensItIntoTurningAway)
{
    Wurmel* wurmel = Crawler();
    wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
    wurmel->mChaseGiveUpCounter = 4;
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 150);
    // Drops what was recorded so far, so the list compared below holds just the sounds of this one
    // call.
    mSounds->Clear();
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseStart_0), Wurmel::eChaseHunting_1);
    EXPECT_EQ(wurmel->mTargetId, worker->mObjectId);
    EXPECT_EQ(wurmel->mChaseGiveUpCounter, 0);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eCrawl_4);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{static_cast<s32>(WurmelSound::kPatrolCry)});

    // A Vorn five blocks ahead: it turns from idle, cries in fright and backs off.
    wurmel->mNextMotion = -1;
    Creature(MivoTypes::eVorn_112, kX + 5 * kBlock);
    mSounds->Clear();
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseHunting_1), Wurmel::eChaseTurnAway_6);
    // The chase queues the turn as the next motion, and the sub-state that follows waits to see it
    // as the current one.
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eTurnAround_6);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{static_cast<s32>(WurmelSound::kScared)});
    wurmel->mCurrentMotion = Wurmel::eTurnAround_6;
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseTurnAway_6), Wurmel::eChaseCrawlingAway_7);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eCrawl_4);
}

// A ledge 60 over the floor whose hoist record starts at left, as wide as a block.
Fixtures::PathRecordDesc LedgeAt(s16 left)
{
    // From left to left + 24 is 25 columns, one block. With left at 550 the record ends at 574 and
    // its middle, 562, lies on the grid column that becomes mHoistX.
    return Fixtures::HoistRecord(left, static_cast<s16>(kY - 60), static_cast<s16>(left + 24), kY);
}

// The steps are alike in each brain: find the ledge and note its place, become idle facing it,
// raise the head, then wait for the climb's end. The brains differ in the motion that ends the
// wait: idle for the patrol, settling on the ground for the chase and the flight.
TEST_F(WurmelBrainsTest, EachBrainFacesALedgeItFindsClimbsItAndGoesOn)
{
    // Patrol: a ledge over its own column.
    {
        WorldWith({LedgeAt(kX - 12)});
        Wurmel* wurmel = Crawler();
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolAwake_4), Wurmel::ePatrolFacingLedge_9);
        EXPECT_EQ(wurmel->mNextMotion, -1) << "already idle";
        EXPECT_EQ(wurmel->mHoistX, kX);
        EXPECT_EQ(wurmel->mHoistY, kY - 60);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolFacingLedge_9), Wurmel::ePatrolClimbing_10);
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eRaiseHead_11);
        wurmel->mCurrentMotion = Wurmel::eClimb_12;
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolClimbing_10), Wurmel::ePatrolClimbing_10);
        wurmel->mCurrentMotion = Wurmel::eIdle_3;
        // Moved a little so that the check below can tell the new patrol origin from the old
        // position.
        wurmel->mPosX = FP(kX + 4);
        EXPECT_EQ(Think(wurmel, Wurmel::ePatrolClimbing_10), Wurmel::ePatrolAwake_4);
        EXPECT_EQ(wurmel->mPatrolOriginX, kX + 4);
        Destroy(wurmel);
    }
    // Chase: prey up on a ledge a block ahead; the ledge behind it makes it turn first.
    for (bool ledgeBehind : {false, true})
    {
        // The record starts at 525 behind the crawler or at 575 ahead, which gives hoist places of
        // 537 and 587. The prey stays at 587 in both rounds, so only the ledge changes sides.
        WorldWith({LedgeAt(ledgeBehind ? kX - 12 - kBlock : kX - 12 + kBlock)});
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        Jex* hero = Hero(kX + kBlock, kY - 60);
        wurmel->mTargetId = hero->mObjectId;
        const s16 result = Think(wurmel, Wurmel::eChaseHunting_1);
        if (ledgeBehind)
        {
            EXPECT_EQ(result, Wurmel::eChaseHunting_1);
            // With the ledge behind it, the crawler turns at once and stays in the hunt, to
            // approach the ledge from the next calls.
            EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
            EXPECT_EQ(wurmel->mHoistX, kX - kBlock);
        }
        else
        {
            EXPECT_EQ(result, Wurmel::eChaseFacingLedge_14);
            EXPECT_EQ(wurmel->mHoistX, kX + kBlock);
            EXPECT_EQ(wurmel->mNextMotion, Wurmel::eIdle_3);
            EXPECT_EQ(Think(wurmel, Wurmel::eChaseFacingLedge_14), Wurmel::eChaseClimbing_15);
            wurmel->mCurrentMotion = Wurmel::eSettleOnGround_13;
            EXPECT_EQ(Think(wurmel, Wurmel::eChaseClimbing_15), Wurmel::eChaseIdleAfterClimb_16);
            wurmel->mCurrentMotion = Wurmel::eIdle_3;
            EXPECT_EQ(Think(wurmel, Wurmel::eChaseIdleAfterClimb_16), Wurmel::eChaseHunting_1);
        }
        Destroy(hero);
        Destroy(wurmel);
    }
    // Flight: a ledge a block ahead, aimed at twelve in from its corner.
    {
        WorldWith({LedgeAt(kX - 12 + kBlock)});
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
        wurmel->mBrainIndex = Wurmel::eBrainScared_2;
        // The Vorn is on the left and the crawler faces right, so the flight heads straight for
        // the ledge.
        LivingWorld::Living* vorn = Steered(MivoTypes::eVorn_112, kX - 100);
        wurmel->mScaryCreatureId = vorn->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredRunning_1), Wurmel::eScaredFacingLedge_10);
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eStopCrawling_8);
        EXPECT_EQ(wurmel->mHoistX, kX + kBlock);
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredFacingLedge_10), Wurmel::eScaredFacingLedge_10) << "not idle yet";
        wurmel->mCurrentMotion = Wurmel::eIdle_3;
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredFacingLedge_10), Wurmel::eScaredClimbing_11);
        wurmel->mCurrentMotion = Wurmel::eSettleOnGround_13;
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredClimbing_11), Wurmel::eScaredEnd_9);
    }
}

// Facing, velocity and prey all point left, so the blocked side must be the left one. The door
// spans 532 to 542, ahead of the crawler, while the stopper reaches from 532 to 567 and covers the
// crawler's own place at 562.
TEST_F(WurmelBrainsTest, AMovingChaseStoppedByADoorOrAStopperWaitsAtTheSideItWasMovingTo)
{
    constexpr s16 kSwitch = 9;
    SwitchStates_Set_465FF0(kSwitch, 1);
    const struct
    {
        const char* what;
        Fixtures::PathRecordDesc record;
        s16 result;
    } cases[] = {
        {"a closed slam door", Fixtures::SlamDoorRecord(kX - 30, kY - 60, kX - 20, kY, 0, 0, kSwitch, 0, 0),
         Wurmel::eChaseBlocked_4},
        {"a stopper", Fixtures::EnemyStopperRecordWithSwitch(kX - 30, kY - 30, kX + 5, kY, 0, kSwitch),
         Wurmel::eChaseBlockedWaiting_5},
    };
    for (const auto& c : cases)
    {
        // The world is made anew for each case, so the crawler must be made after it to stand on
        // that world's floor.
        WorldWith({c.record});
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4, true);
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        wurmel->mVelocityX = FP(-3);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX - 150);
        wurmel->mTargetId = worker->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseHunting_1), c.result) << c.what;
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eStopCrawling_8) << c.what;
        // The flag remembers the side for the waiting sub-states, which compare the prey and the
        // obstacle with that side.
        EXPECT_NE(wurmel->mWurmelFlags & Wurmel::kBlockedLeft, 0) << c.what;
        Destroy(worker);
        Destroy(wurmel);
    }
}

// The prey is 60 units up with no ledge to climb. Up to 12 units to the side it counts as straight
// above and the chase ends; at 13 the crawler keeps trying.
TEST_F(WurmelBrainsTest, PreyStraightAboveOutOfReachEndsTheChase)
{
    for (s32 dx : {12, 13})
    {
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + dx, kY - 60);
        wurmel->mTargetId = worker->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseHunting_1) == Wurmel::eChaseGiveUp_13, dx < 13) << dx;
        Destroy(worker);
        Destroy(wurmel);
    }
}

TEST_F(WurmelBrainsTest, GivingUpReturnsToPatrolHalfwayToAttackAnger)
{
    Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
    wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
    wurmel->mAttackAnger = 7;
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseGiveUp_13), Wurmel::ePatrolStart_0);
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainPatrol_0);
    // The halving is in whole numbers: (7 - 2) / 2 is 2, so the anger ends at 4.
    EXPECT_EQ(wurmel->mAnger, 2 + (7 - 2) / 2);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eIdle_3);

    // Without prey the chase gives up at once.
    wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseStart_0), Wurmel::eChaseGiveUp_13);
}

// Blocked on its left, it waits while the prey is at 560 or farther left. One raw unit nearer, the
// prey no longer counts as beyond the blocked side and the hunt resumes.
TEST_F(WurmelBrainsTest, ABlockedChaseWaitsWhileThePreyStaysTwoUnitsBeyondTheBlockedSide)
{
    const struct
    {
        FixedPoint preyX;
        s16 result;
    } cases[] = {
        {FP(kX - 2), Wurmel::eChaseBlockedWaiting_5},
        {FP(kX - 100), Wurmel::eChaseBlockedWaiting_5},
        {FP_FromRaw(FP(kX - 2).fpValue + 1), Wurmel::eChaseHunting_1},
        {FP(kX + 40), Wurmel::eChaseHunting_1},
    };
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, true);
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        wurmel->mWurmelFlags = Wurmel::kBlockedLeft;
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX);
        worker->mPosX = c.preyX;
        wurmel->mTargetId = worker->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseBlockedWaiting_5), c.result) << c.preyX.fpValue;
        Destroy(worker);
        Destroy(wurmel);
    }
}

TEST_F(WurmelBrainsTest, TheBlockedChaseLooksForItsObstacleOnTheSideItWasBlockedOn)
{
    // A wall on its left only; the prey right of it keeps a chase blocked on the left waiting.
    World({LivingWorld::Wall(kX - 15, kY - 80, kY)});
    for (bool blockedLeft : {true, false})
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, true);
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        // Without the flag the blocked side is the right one, where there is no wall, so the hunt
        // resumes although the crawler faces the wall on its left.
        wurmel->mWurmelFlags = blockedLeft ? Wurmel::kBlockedLeft : 0;
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 60);
        wurmel->mTargetId = worker->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseBlocked_4), blockedLeft ? Wurmel::eChaseBlocked_4 : Wurmel::eChaseHunting_1)
            << blockedLeft;
        // The flag is used up by this call in both rounds, even when the crawler stays blocked.
        EXPECT_EQ(wurmel->mWurmelFlags & Wurmel::kBlockedLeft, 0);
        Destroy(worker);
        Destroy(wurmel);
    }
}

TEST_F(WurmelBrainsTest, NearAVornTheChaseGoesOnTowardPreyAwayFromItOrElseTurnsAndCriesByTheStreamsOrder)
{
    // Three starts, one for each outcome of the two draws: a turn, which uses one byte, then a cry
    // or nothing, which use two.
    const u8 turn = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x1F) == 0; });
    const u8 cry = StreamWhere([](u8 r0, u8 r1, u8) { return (r0 & 0x1F) != 0 && (r1 & 0x3F) == 0; });
    const u8 neither = StreamWhere([](u8 r0, u8 r1, u8) { return (r0 & 0x1F) != 0 && (r1 & 0x3F) != 0; });
    const struct
    {
        s32 preyDx;
        u8 start;
        s16 result;
        s16 motion;
        s32 draws;
        // Rows that leave this out get a Vorn at 140 units, between five blocks (125) and six
        // (150).
        s32 vornDx = 140;
    } cases[] = {
        // The Vorn 140 to the right (within six blocks, not five), facing away from it.
        {-50, neither, Wurmel::eChaseHunting_1, Wurmel::eIdle_3, 0},
        {0, neither, Wurmel::eChaseHunting_1, Wurmel::eIdle_3, 0},
        {50, turn, Wurmel::eChaseScaryNear_9, Wurmel::eTurnAround_6, 1},
        {50, cry, Wurmel::eChaseScaryNear_9, Wurmel::ePatrolCry_5, 2},
        {50, neither, Wurmel::eChaseScaryNear_9, Wurmel::eIdle_3, 2},
        // Six blocks away it still counts; beyond them the chase goes on.
        {50, neither, Wurmel::eChaseScaryNear_9, Wurmel::eIdle_3, 2, 6 * kBlock},
        {50, neither, Wurmel::eChaseHunting_1, Wurmel::eIdle_3, 0, 6 * kBlock + 1},
    };
    // The crawler faces left with the Vorn on its right. Prey at -50 or at its own place does not
    // lead toward the Vorn, so the hunt goes on without a draw; prey at +50 does, and it holds
    // back.
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, true);
        wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
        LivingWorld::Living* vorn = Creature(MivoTypes::eVorn_112, kX + c.vornDx);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + c.preyDx);
        wurmel->mTargetId = worker->mObjectId;
        sWurmelRandomIdx_5BC20C = c.start;
        EXPECT_EQ(Think(wurmel, Wurmel::eChaseScaryNear_9), c.result) << c.preyDx;
        EXPECT_EQ(wurmel->mCurrentMotion, c.motion) << c.preyDx;
        // Checks the number of bytes drawn as well as the result; the cast wraps the sum as the
        // 8-bit index does.
        EXPECT_EQ(sWurmelRandomIdx_5BC20C, static_cast<u8>(c.start + c.draws)) << c.preyDx;
        Destroy(worker);
        Destroy(vorn);
        Destroy(wurmel);
    }
}

// The way out on the left is closed by a wall 15 units off and the steered Vorn stands on the
// right. In one call the crawler changes brain and starts to turn, and the 0 it returns is the
// scared brain's start.
TEST_F(WurmelBrainsTest, AChaseNearASteeredVornWithNoWayAheadTurnsToTheScaredBrain)
{
    World({LivingWorld::Wall(kX - 15, kY - 80, kY)});
    Wurmel* wurmel = Crawler(Wurmel::eIdle_3, true);
    wurmel->mBrainIndex = Wurmel::eBrainChasing_1;
    Steered(MivoTypes::eVorn_112, kX + 100);
    EXPECT_EQ(Think(wurmel, Wurmel::eChaseScaryNear_9), Wurmel::eScaredStart_0);
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainScared_2);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eTurnAround_6);
}

TEST_F(WurmelBrainsTest, CorneredItStrikesTheSteeredCreatureAtThreeBlocksAndWaitsOneRawUnitFarther)
{
    for (s32 extra : {0, 1})
    {
        Wurmel* wurmel = Crawler();
        wurmel->mBrainIndex = Wurmel::eBrainScared_2;
        // Blocked on the left with the creature on its right, the crawler has nowhere to run,
        // which is what lets it strike.
        wurmel->mWurmelFlags = Wurmel::kBlockedLeft;
        LivingWorld::Living* spindrel = Steered(MivoTypes::eSpindrel_96, kX + 3 * kBlock);
        // Three blocks are 75 units, inclusive; the second round adds the smallest step the
        // position can hold.
        spindrel->mPosX = FP_FromRaw(spindrel->mPosX.fpValue + extra);
        wurmel->mScaryCreatureId = spindrel->mObjectId;
        sWurmelRandomIdx_5BC20C = StreamWhere([](u8 r0, u8, u8) { return (r0 & 0x1F) != 0; });
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredCornered_4),
                  extra == 0 ? Wurmel::eScaredPreparing_5 : Wurmel::eScaredCornered_4);
        // The creature it fears becomes its target only when it is close enough to strike.
        EXPECT_EQ(wurmel->mTargetId, extra == 0 ? spindrel->mObjectId : -1);
        if (extra == 0)
        {
            EXPECT_EQ(Think(wurmel, Wurmel::eScaredPreparing_5), Wurmel::eScaredStrikeThrown_6);
            EXPECT_EQ(wurmel->mNextMotion, Wurmel::eExtendTongue_14);
            EXPECT_EQ(current_target_object_id_551840, wurmel->mObjectId);
            // The strike is not played out here, so the claim it took is given back by hand.
            current_target_object_id_551840 = -1;
        }
        // On the side it is not blocked on, it runs.
        wurmel->mWurmelFlags = 0;
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredCornered_4), Wurmel::eScaredRunning_1);
        Destroy(spindrel);
        Destroy(wurmel);
    }
}

TEST_F(WurmelBrainsTest, TheFlightEndsInPatrolWhenThePlayerStopsSteeringTheCreature)
{
    Wurmel* wurmel = Crawler(Wurmel::eCrawl_4);
    wurmel->mBrainIndex = Wurmel::eBrainScared_2;
    // The Vorn is behind the crawler, which faces right and already crawls, so the flight needs no
    // turn first.
    LivingWorld::Living* vorn = Steered(MivoTypes::eVorn_112, kX - 100);
    wurmel->mScaryCreatureId = vorn->mObjectId;
    mSounds->Clear();
    EXPECT_EQ(Think(wurmel, Wurmel::eScaredStart_0), Wurmel::eScaredRunning_1);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{static_cast<s32>(WurmelSound::kScared)});
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eCrawl_4) << "it faces away and crawls on";
    EXPECT_EQ(Think(wurmel, Wurmel::eScaredRunning_1), Wurmel::eScaredRunning_1);

    // Steering goes back to the active hero. The Vorn is still there and just as near, so the end
    // of the flight depends on who is steered and not on distance.
    sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    EXPECT_EQ(Think(wurmel, Wurmel::eScaredRunning_1), Wurmel::eScaredEnd_9);
    // The flight's last sub-state forgets the creature, queues the idle motion and hands over to
    // the patrol's start.
    EXPECT_EQ(Think(wurmel, Wurmel::eScaredEnd_9), Wurmel::ePatrolStart_0);
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainPatrol_0);
    EXPECT_EQ(wurmel->mScaryCreatureId, -1);
    EXPECT_EQ(wurmel->mNextMotion, Wurmel::eIdle_3);
}

// A wall leads to a sub-state of its own, while a drop counts as cornered at once. In both cases
// the crawler is told to stop and the left side is marked as blocked.
TEST_F(WurmelBrainsTest, RunningIntoAWallOrADropStopsTheFlightOnThatSide)
{
    const struct
    {
        bool wall;
        s16 result;
    } cases[] = {
        {true, Wurmel::eScaredBlockedByWall_3},
        {false, Wurmel::eScaredCornered_4},
    };
    for (const auto& c : cases)
    {
        if (c.wall)
        {
            World({LivingWorld::Wall(kX - 15, kY - 80, kY)});
        }
        else
        {
            // World would add its floor from 400 to 700 and there would be no drop. This floor
            // starts at 557, five units left of the crawler, and being the first line it is also
            // the one the crawler stands on.
            BareWorld({LivingWorld::Floor(kX - 5, kFloorRight, kY)});
        }
        Wurmel* wurmel = Crawler(Wurmel::eCrawl_4, true);
        wurmel->mBrainIndex = Wurmel::eBrainScared_2;
        wurmel->mVelocityX = FP(-3);
        LivingWorld::Living* vorn = Steered(MivoTypes::eVorn_112, kX + 100);
        wurmel->mScaryCreatureId = vorn->mObjectId;
        EXPECT_EQ(Think(wurmel, Wurmel::eScaredRunning_1), c.result) << c.wall;
        EXPECT_EQ(wurmel->mNextMotion, Wurmel::eStopCrawling_8);
        EXPECT_NE(wurmel->mWurmelFlags & Wurmel::kBlockedLeft, 0);
        Destroy(vorn);
        Destroy(wurmel);
    }
}

// A half-size crawler is gone in half the shrinking frames, 23 against 46, so the scale falls by
// the same step whatever the starting size.
TEST_F(WurmelBrainsTest, AKilledCrawlerSmokesThenShrinksAndDarkensUntilItIsGone)
{
    const struct
    {
        FixedPoint scale;
        s32 shrinkingFrames;
    } cases[] = {{FP(1), 46}, {LivingWorld::Half(), 23}};
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, false, c.scale);
        wurmel->mBrainIndex = Wurmel::eBrainDeath_3;
        wurmel->mRed = wurmel->mGreen = wurmel->mBlue = 127;
        const s32 death = 2000;
        // The timer holds the frame on which the dying ends, 127 after the death. The earliest
        // shrinking at death + 48 is 79 frames before it.
        wurmel->mDeathTimer = death + 127;
        // A made-up id, set so that the check after the loop can show that a dying crawler lets go
        // of its target.
        wurmel->mTargetId = 9;
        s32 frame = death;
        s32 shrinking = 0;
        // The limit of 400 frames ends the loop even if the crawler is never marked dead; the
        // count of shrinking frames is compared afterwards.
        while (!wurmel->mFlags.Get(BaseGameObject::kDead) && frame < death + 400)
        {
            // The clock is moved by hand before each call because the brain measures its progress
            // against the frame number.
            At(frame);
            const FixedPoint before = wurmel->mSpriteScale;
            EXPECT_EQ(Think(wurmel, 0), Wurmel::kDeathBrainResult);
            if (wurmel->mSpriteScale != before)
            {
                EXPECT_GE(frame, death + 48) << "it shrinks only in the last 80 frames";
                ++shrinking;
            }
            ++frame;
        }
        EXPECT_EQ(wurmel->mTargetId, -1);
        EXPECT_EQ(shrinking, c.shrinkingFrames);
        // Each shrinking frame takes 2 from the colour: the full-size crawler ends at 127 - 92 =
        // 35 and the half-size one at 127 - 46 = 81.
        EXPECT_EQ(wurmel->mRed, 127 - 2 * c.shrinkingFrames);
        EXPECT_EQ(wurmel->mBlue, wurmel->mRed);
    }
}

} // namespace WurmelBrainsTests
