/*
 * Runs the guard's six brains one frame at a time in a small built world and checks the sub-state,
 * motion, timer, sounds and effects they leave behind. A test builds a guard, often forces a brain
 * and sub-state to start midway, then calls Think, which sets the global frame, resets the active
 * events and runs the brain alone. As the guard's whole update is not run, a queued motion stays
 * readable in mNextMotion, and AtLastFrameOf plays a motion forward where a brain waits for its
 * end. The frame counter, switches, random seed, pad, music controller and controlled character
 * are globals shared with the guard, so they must be set before the brain thinks.
 */
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Creatures/CrawlingGrox/CrawlingGroxWorld.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace CrawlingGroxBrainsTests {

namespace {

using namespace CrawlingGroxWorld;
using Music = MusicController::MusicTypes;
using Brain = CrawlingGrox::TCrawlingGroxBrainFn;

// Sub-state numbers mean something different in each brain, so a test that forces a brain midway
// sets mBrainSubState with it. Sub-state 2, for instance, waits for the waking motion in
// kSleeping, crawls in kPanic, counts down the release in kPossessed and bursts on the next
// thought in kKilled.
constexpr Brain kSleeping = &CrawlingGrox::Brain_0_Sleeping_419DE0;
constexpr Brain kIdle = &CrawlingGrox::Brain_1_Idle_419F60;
constexpr Brain kPanic = &CrawlingGrox::Brain_2_PanicGetALocker_419FE0;
constexpr Brain kPossessed = &CrawlingGrox::Brain_3_Possessed_41A5B0;
constexpr Brain kKilled = &CrawlingGrox::Brain_4_GetKilled_41A880;
constexpr Brain kTransformed = &CrawlingGrox::Brain_5_Transformed_41ADF0;

// The switch that guards built by Guard listen to. SetUp turns it off, so a value left by another
// test cannot wake a sleeper early.
constexpr s16 kPanicSwitch = 40;
// An index into sGroxVoxcallEntries_560868, the same numbering that Words reports.
constexpr s16 kWordPanic = 10;
// The frame the tests start from. Expected timers are written as offsets from it, and a deadline
// of kNow - 1 is one that has just passed.
constexpr s32 kNow = 1000;

// Adds to the world what the brains reach for outside the guard: a music controller, the pieces'
// animation for a burst, a cleared panic switch and a known frame.
class CrawlingGroxBrainsTest : public CrawlingGroxWorldTest
{
protected:
    void SetUp() override
    {
        CrawlingGroxWorldTest::SetUp();
        // MusicAsked reads through the global controller pointer, so the controller has to exist
        // before a test looks at it.
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({27, 28, 29})).bytes,
                  static_cast<u32>(Fixtures::kGroxGibsResourceId));
        SwitchStates_Set_465FF0(kPanicSwitch, 0);
        At(kNow);
    }

    void TearDown() override
    {
        // Tests may have put another hero in place or handed control to a guard. Both pointers are
        // put back before the base class takes the world down, so neither is left on an object
        // that has gone.
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
        CrawlingGroxWorldTest::TearDown();
    }

    // Start state 0 gives a sleeping guard and 2 an idle one. Scale 1 is half size, and the floor
    // is made for the same scale as the guard. mOtherRecords has to be filled before this call,
    // since the world is built here.
    CrawlingGrox* Guard(s16 scale = 0, s16 startState = 0)
    {
        Fixtures::CrawlingGroxFields f;
        f.scale = scale;
        f.startState = startState;
        f.panicSwitchId = kPanicSwitch;
        return Build(RecordOverFloor(f), {Floor(scale == 1)}, mOtherRecords);
    }

    static void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }

    // The brain alone, in a frame of its own.
    static void Think(CrawlingGrox* guard, s32 frame)
    {
        At(frame);
        Events_Reset_Active_422DA0();
        guard->RunBrain();
    }

    // The guard showing the last frame of the motion.
    static void AtLastFrameOf(CrawlingGrox* guard, s16 motion)
    {
        StartMotion(guard, motion);
        // The step moves every listed animation, not just the guard's. The limit of 100 steps
        // keeps a motion that never reaches its last frame from hanging the test; the assertion
        // below then reports it.
        for (s32 i = 0; i < 100 && !guard->OnLastFrame(); ++i)
        {
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        }
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
        // after a failure here.
        ASSERT_TRUE(guard->OnLastFrame());
        ASSERT_EQ(guard->mCurrentMotion, motion);
    }

    // The flip flag is the guard's facing: set for left, clear for right.
    static void Face(CrawlingGrox* guard, bool left)
    {
        if (left)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    static void Chant(bool held) { Hold(held ? InputCommands::eChant : 0u); }

    static Music MusicAsked() { return pMusicController_5C3020->mKind; }

    // The words the guard said since the sounds were last cleared, with their volumes.
    std::vector<std::pair<s16, s16>> Words() const
    {
        std::vector<std::pair<s16, s16>> words;
        for (const auto& d : mSounds->Definitions())
        {
            // A sound counts as a word when its definition lies inside the voice table, and its
            // distance from the table's start is the word's number. Other sounds of the same frame
            // are passed over. Only the left volume is kept.
            if (d.def >= &sGroxVoxcallEntries_560868[0] && d.def < &sGroxVoxcallEntries_560868[kGroxSpeakCount])
            {
                words.emplace_back(static_cast<s16>(d.def - &sGroxVoxcallEntries_560868[0]), d.left);
            }
        }
        return words;
    }

    // Read from the table, so that a test expecting the default does not repeat the number.
    static s16 DefaultVolume(s16 word) { return sGroxVoxcallEntries_560868[word].mDefaultVolume; }

    // A stand-in attacker of the type.
    BaseGameObject* Attacker(MivoTypes type) { return Make(FP(kStartX), FP(kFloorY), FP(1), type); }

    static bool Comforted(CrawlingGrox* guard)
    {
        // The reset comes first so that an event the guard has just raised can be read. The next
        // call resets again, so one comfort is not reported twice: a later hit on a dying guard
        // answers false.
        Events_Reset_Active_422DA0();
        return Event_Get_422C00(kEventTallekComfort) == guard;
    }

    // One list of records per map cell. Index 1 is the cell the guard stands in; left empty, the
    // world holds the guard's own record alone.
    std::vector<std::vector<Fixtures::PathRecordDesc>> mOtherRecords;
};

// The delay is read back from the timer the brain sets, not assumed. With a draw of 20 and the
// switch seen at frame 1001, the timer is 1021 and the guard is told to rise at 1022, the first
// frame past it.
TEST_F(CrawlingGroxBrainsTest, ASleeperWakesRFramesAfterItsPanicSwitchIsSeenAndRisesOnTheAwakeLayer)
{
    struct Case
    {
        s16 scale;
        u8 seed;
        s16 layer;
    };
    // A full-size guard rises on render layer 27 and a half-size one on layer 8. The seeds differ
    // so that the wait is tried with different draws.
    const Case cases[] = {{0, 3, 27}, {1, 40, 8}, {0, 200, 27}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seed " << static_cast<s32>(c.seed));
        SwitchStates_Set_465FF0(kPanicSwitch, 0);
        CrawlingGrox* guard = Guard(c.scale);
        ASSERT_TRUE(guard->BrainIs(kSleeping));
        Think(guard, kNow);
        EXPECT_EQ(guard->mBrainSubState, 0);

        SwitchStates_Set_465FF0(kPanicSwitch, 1);
        sRandomSeed_5D1E10 = c.seed;
        const s32 seen = kNow + 1;
        Think(guard, seen);
        ASSERT_EQ(guard->mBrainSubState, 1);
        const s32 r = guard->mBrainTimer - seen;
        EXPECT_GE(r, 15);
        EXPECT_LE(r, 45);
        s32 woke = -1;
        // Sixty frames outlast the longest wait of 45, so a guard that never wakes leaves woke at
        // -1 and fails the check after the loop.
        for (s32 frame = seen + 1; frame < seen + 60 && woke < 0; ++frame)
        {
            Think(guard, frame);
            woke = guard->mNextMotion == 2 ? frame : -1;
        }
        EXPECT_EQ(woke, seen + r + 1);
        EXPECT_EQ(guard->mBrainSubState, 2);

        Think(guard, woke + 1);
        EXPECT_TRUE(guard->BrainIs(kSleeping)) << "waits for the waking up to end";
        AtLastFrameOf(guard, 2);
        Think(guard, woke + 2);
        EXPECT_TRUE(guard->BrainIs(kPanic));
        EXPECT_EQ(guard->mBrainSubState, 0);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mAnimation.mRenderLayer, c.layer);
        Destroy(guard);
    }
}

// Over every seed the wait before waking runs from 15 to 45 frames.
TEST_F(CrawlingGroxBrainsTest, TheWaitBeforeWakingRunsFrom15To45)
{
    CrawlingGrox* guard = Guard();
    SwitchStates_Set_465FF0(kPanicSwitch, 1);
    s32 least = 1000;
    s32 most = -1000;
    // The seed is a single byte, so 256 rounds try all of its values.
    for (s32 seed = 0; seed < 256; seed++)
    {
        // The last round left the guard already counting down, so the brain and its sub-state are
        // put back to make it see the switch and draw again.
        guard->SetBrain(kSleeping);
        guard->mBrainSubState = 0;
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        Think(guard, kNow);
        ASSERT_EQ(guard->mBrainSubState, 1);
        least = std::min(least, guard->mBrainTimer - kNow);
        most = std::max(most, guard->mBrainTimer - kNow);
    }
    // Both ends must be reached exactly, so a range that became narrower fails here just as a
    // wider one does.
    EXPECT_EQ(least, 15);
    EXPECT_EQ(most, 45);
    Destroy(guard);
}

// Unlike a sleeper, an idle guard draws no delay: the first frame that finds the switch on changes
// the brain. The sub-state goes to 0 so that the panic begins at its own first step.
TEST_F(CrawlingGroxBrainsTest, AnIdleGuardPanicsAtOnceWhenItsSwitchIsSet)
{
    CrawlingGrox* guard = Guard(0, 2);
    ASSERT_TRUE(guard->BrainIs(kIdle));
    Think(guard, kNow);
    EXPECT_TRUE(guard->BrainIs(kIdle));
    SwitchStates_Set_465FF0(kPanicSwitch, 1);
    Think(guard, kNow + 1);
    EXPECT_TRUE(guard->BrainIs(kPanic));
    EXPECT_EQ(guard->mBrainSubState, 0);
}

TEST_F(CrawlingGroxBrainsTest, EachBrainAsksForItsMusicOnlyNearTheCamera)
{
    struct Case
    {
        Brain brain;
        s16 subState;
        Music music;
    };
    const Case cases[] = {
        {kSleeping, 0, Music::eNone_0},  {kIdle, 0, Music::ePatrol_4},       {kPanic, 1, Music::eChase_8},
        {kPossessed, 0, Music::ePossessed_9}, {kKilled, 3, Music::eNone_0}, {kTransformed, 0, Music::eNone_0},
    };
    CrawlingGrox* guard = Guard();
    // A timer far ahead keeps the timed waits from running out in the one frame each case thinks.
    guard->mBrainTimer = kNow + 500;
    for (const bool near : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "sub-state " << c.subState << (near ? " near" : " far"));
            // Far: two cells below the camera, out of its neighbours.
            guard->mPosY = FP(near ? kFloorY : kFloorY + 2 * LivingWorld::kCellHeight);
            // No case expects this kind, so a brain that asks for nothing leaves it there to be
            // seen. The owner is cleared with it, so that each case starts from the same
            // controller state and not from the previous request.
            pMusicController_5C3020->mKind = Music::eCreatureChase_7;
            pMusicController_5C3020->mOwnerId = -1;
            guard->SetBrain(c.brain);
            guard->mBrainSubState = c.subState;
            // The guard is named as its own replacement, so the changed brain finds a living
            // object under that id and does not end the guard.
            guard->mTransformedId = guard->mObjectId;
            Think(guard, kNow);
            EXPECT_EQ(MusicAsked(), near ? c.music : Music::eCreatureChase_7);
        }
    }
}

TEST_F(CrawlingGroxBrainsTest, APanicSetsOffTurningFirstWhenFacingAwayFromItsCrawlDirection)
{
    struct Case
    {
        s16 direction;
        bool facesLeft;
        s16 nextMotion;
        s16 subState;
    };
    // Direction 1 is right and 0 is left. A guard facing left with direction 1 queues the turn,
    // motion 11, and waits in sub-state 3; facing right it queues the crawl, motion 3, and goes
    // straight to sub-state 2.
    const Case cases[] = {{1, true, 11, 3}, {1, false, 3, 2}, {0, false, 11, 3}, {0, true, 3, 2}};
    CrawlingGrox* guard = Guard();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << (c.facesLeft ? " facing left" : ""));
        guard->SetBrain(kPanic);
        guard->mBrainSubState = 0;
        guard->mCrawlDirection = c.direction;
        guard->Set_AnimAndMotion_419890(0, 1);
        Face(guard, c.facesLeft);
        Think(guard, kNow);
        EXPECT_EQ(guard->mNextMotion, c.nextMotion);
        EXPECT_EQ(guard->mBrainSubState, c.subState);
    }
    // The turn ends in the crawl.
    guard->mBrainSubState = 3;
    // Cleared so that a motion queued in this frame can be told from the one the last case left.
    guard->mNextMotion = -1;
    Think(guard, kNow + 1);
    EXPECT_EQ(guard->mNextMotion, -1) << "still turning";
    AtLastFrameOf(guard, 11);
    Think(guard, kNow + 2);
    EXPECT_EQ(guard->mNextMotion, 3);
    EXPECT_EQ(guard->mBrainSubState, 2);
}

TEST_F(CrawlingGroxBrainsTest, OffItsLineAPanickingGuardWaitsInTheAirUntilItIsIdleAgain)
{
    CrawlingGrox* guard = Guard();
    guard->SetBrain(kPanic);
    for (const s16 from : {0, 2, 5, 8, 10})
    {
        SCOPED_TRACE(from);
        guard->mBrainSubState = from;
        // Without a line under it the guard is in the air. Whichever of these sub-states it was
        // in, it must drop that plan and wait in 1.
        guard->mCollisionLine = nullptr;
        guard->Set_AnimAndMotion_419890(5, 1);
        Think(guard, kNow);
        EXPECT_EQ(guard->mBrainSubState, 1);
    }
    // The line is still null here, so it is the idle motion that ends the wait. Sub-state 0 then
    // starts the panic over, with a new look at the direction.
    guard->Set_AnimAndMotion_419890(0, 1);
    Think(guard, kNow + 1);
    EXPECT_EQ(guard->mBrainSubState, 0);
}

// What blocks the crawl a step ahead: a wall, a shut slam door, a stopper set against the guard.
TEST_F(CrawlingGroxBrainsTest, AnObstacleIsAWallAShutSlamDoorOrAStopperSetForTheGuardsWay)
{
    // The payload starts at byte 16 of the record, so a, b and c land at bytes 16, 18 and 20. That
    // is why a slam door passes its switch as c and a stopper passes it as b.
    const auto record = [](u16 kind, s16 a, s16 b, s16 c) {
        Fixtures::PathRecordDesc desc{kind, 0, 0, kStartX - 5, kFloorY - 20, kStartX + 40, kFloorY + 5, {}};
        desc.payload.assign(8, 0);
        std::memcpy(desc.payload.data(), &a, 2);
        std::memcpy(desc.payload.data() + 2, &b, 2);
        std::memcpy(desc.payload.data() + 4, &c, 2);
        return desc;
    };
    // A switch of its own, so that opening a door or setting a stopper does not also touch the
    // panic switch.
    constexpr s16 kDoorSwitch = 41;
    // Slam door: shut-when at 16, switch at 20. Stopper: direction at 16, switch at 18.
    struct Case
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> lines;
        std::vector<Fixtures::PathRecordDesc> records;
        s8 switchValue;
        bool facesLeft;
        s16 blocked;
    };
    // The wall stands 30 to the right of the guard, so turning the guard left is enough to put it
    // behind.
    const Fixtures::PathLineDesc wallAhead = LivingWorld::Wall(kStartX + 30, kFloorY - 50, kFloorY);
    // A slam door blocks when its first value differs from its switch: 1 with the switch off is
    // shut, 1 with it on is open, and 0 is the reverse. A stopper acts only while its switch is
    // on; of its directions, 1 and 2 stop a guard facing right and 0 lets it pass.
    const Case cases[] = {
        {"nothing", {Floor()}, {}, 0, false, 0},
        {"a wall within a step and a half", {Floor(), wallAhead}, {}, 0, false, 1},
        {"the wall behind", {Floor(), wallAhead}, {}, 0, true, 0},
        {"slam door shut while its switch is off", {Floor()}, {record(85, 1, 0, kDoorSwitch)}, 0, false, 1},
        {"slam door of that kind opened", {Floor()}, {record(85, 1, 0, kDoorSwitch)}, 1, false, 0},
        {"slam door shut while its switch is on", {Floor()}, {record(85, 0, 0, kDoorSwitch)}, 1, false, 1},
        {"slam door of that kind opened by off", {Floor()}, {record(85, 0, 0, kDoorSwitch)}, 0, false, 0},
        {"stopper against the right, facing right", {Floor()}, {record(47, 1, kDoorSwitch, 0)}, 1, false, 1},
        {"stopper against the right, switched off", {Floor()}, {record(47, 1, kDoorSwitch, 0)}, 0, false, 0},
        {"stopper against the left, facing right", {Floor()}, {record(47, 0, kDoorSwitch, 0)}, 1, false, 0},
        {"stopper both ways", {Floor()}, {record(47, 2, kDoorSwitch, 0)}, 1, false, 1},
        // The wall ray is 30 above the feet.
        {"a wall from 30 up", {Floor(), LivingWorld::Wall(kStartX + 30, kFloorY - 50, kFloorY - 30)}, {}, 0, false, 1},
        {"a wall from 31 up", {Floor(), LivingWorld::Wall(kStartX + 30, kFloorY - 50, kFloorY - 31)}, {}, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kDoorSwitch, c.switchValue);
        // Emptied for each case, so that a door or stopper from the case before does not block
        // this one.
        mOtherRecords.assign(LivingWorld::kCellsAcross * LivingWorld::kCellsDown, {});
        mOtherRecords[1] = c.records;
        Fixtures::CrawlingGroxFields f;
        f.panicSwitchId = kPanicSwitch;
        CrawlingGrox* guard = Build(RecordOverFloor(f), c.lines, mOtherRecords);
        Face(guard, c.facesLeft);
        EXPECT_EQ(guard->HandleEnemyStopper_41C740(FixedPoint{}), c.blocked);

        // Crawling into it: the guard waits, turns away and wanders.
        guard->SetBrain(kPanic);
        guard->mBrainSubState = 2;
        // The next speech lies in the future, so the crawl cannot branch into speaking, which
        // would change the sub-state for another reason.
        guard->mNextSpeechTime = kNow + 100;
        guard->mNextMotion = -1;
        sRandomSeed_5D1E10 = 7;
        Think(guard, kNow);
        if (c.blocked)
        {
            EXPECT_EQ(guard->mBrainSubState, 7);
            EXPECT_EQ(guard->mNextMotion, 11);
            // The wait is 30 frames plus the low four bits of one random byte, so 30 to 45. With
            // the seed at 7 the byte is entry 7, which also means that nothing else may draw
            // before it in this frame.
            EXPECT_EQ(guard->mBrainTimer, kNow + 30 + (sRandomBytes_546744[7] & 15));
        }
        else
        {
            EXPECT_EQ(guard->mBrainSubState, 2);
            EXPECT_EQ(guard->mNextMotion, -1);
        }
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxBrainsTest, OnTheWayItSpeaksRarelyAndAtMostOnceInSixtyFrames)
{
    CrawlingGrox* guard = Guard();
    guard->SetBrain(kPanic);
    struct Case
    {
        s16 from;
        bool rareByte;
        s32 lastSpoke;
        s16 to;
        s16 byte = -1; // the exact byte drawn, when given
    };
    // Speaking takes both a byte below 10 and a frame later than mNextSpeechTime: kNow - 1 allows
    // it at kNow, while kNow itself does not. The crawl, 2, speaks in sub-state 4 and the wander,
    // 8, in sub-state 9, so that each can find its way back.
    const Case cases[] = {
        {2, true, kNow - 1, 4}, {2, false, kNow - 1, 2}, {2, true, kNow, 2},
        {8, true, kNow - 1, 9}, {8, false, kNow - 1, 8},
        // A byte below 10 speaks.
        {2, true, kNow - 1, 4, 9}, {2, false, kNow - 1, 2, 10}, {8, true, kNow - 1, 9, 9}, {8, false, kNow - 1, 8, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.rareByte ? " rare byte" : "") << " last "
                                        << c.lastSpoke);
        guard->mBrainSubState = c.from;
        // Kept ahead so that the wander in sub-state 8 does not run out and turn in the same
        // frame.
        guard->mBrainTimer = kNow + 100;
        guard->mNextSpeechTime = c.lastSpoke;
        guard->mNextMotion = -1;
        guard->mSpeakWord = CrawlingGrox::kNoWord;
        // Where a case names a byte, the seed is placed on exactly that one, which tests the bound
        // itself: 9 speaks and 10 does not. Otherwise a byte on the wanted side of 10 will do.
        NextRandomIs([&](u8 b) { return c.byte >= 0 ? b == c.byte : (b < 10) == c.rareByte; });
        Think(guard, kNow);
        EXPECT_EQ(guard->mBrainSubState, c.to);
        const bool speaks = c.to != c.from;
        EXPECT_EQ(guard->mNextMotion, speaks ? 8 : -1);
        EXPECT_EQ(guard->mSpeakWord, speaks ? kWordPanic : CrawlingGrox::kNoWord);
        // Having spoken, the guard moves the deadline 60 frames on. A draw that stays silent
        // leaves it alone, so the next frame may try again.
        EXPECT_EQ(guard->mNextSpeechTime, speaks ? kNow + 60 : c.lastSpoke);
    }

    // After the word: on unless a wall is a step ahead (35 high whatever the size).
    struct After
    {
        s16 from;
        bool wall;
        s16 nextMotion;
        s16 to;
        s16 wallBottom = 0; // above the floor
        s16 scale = 0;
    };
    // From 4 the guard goes back to its crawl, 2, or turns away into 7; from 9 it goes back to the
    // wander, 8, or turns through 3. A wall that ends 35 above the floor still blocks and one that
    // ends at 36 is passed under, with the same two numbers at half size.
    const After afters[] = {{4, false, 3, 2},         {4, true, 11, 7},        {9, false, 3, 8},
                            {9, true, 11, 3},         {4, true, 11, 7, 35},    {4, true, 3, 2, 36},
                            {4, true, 11, 7, 35, 1},  {4, true, 3, 2, 36, 1}};
    for (const After& a : afters)
    {
        SCOPED_TRACE(testing::Message() << "after " << a.from << (a.wall ? " at a wall from " : "") << a.wallBottom
                                        << (a.scale ? " at half size" : ""));
        std::vector<Fixtures::PathLineDesc> lines = {Floor(a.scale == 1)};
        if (a.wall)
        {
            lines.push_back(LivingWorld::Wall(kStartX + 10, kFloorY - 50, static_cast<s16>(kFloorY - a.wallBottom),
                                              a.scale == 1));
        }
        Fixtures::CrawlingGroxFields f;
        f.panicSwitchId = kPanicSwitch;
        f.scale = a.scale;
        // Lines belong to the world and not to the guard, so each case builds its own world and
        // guard.
        CrawlingGrox* g = Build(RecordOverFloor(f), lines);
        g->SetBrain(kPanic);
        g->mBrainSubState = a.from;
        StartMotion(g, 8);
        Think(g, kNow);
        EXPECT_EQ(g->mBrainSubState, a.from) << "the word still playing";
        AtLastFrameOf(g, 8);
        Think(g, kNow + 1);
        EXPECT_EQ(g->mNextMotion, a.nextMotion);
        EXPECT_EQ(g->mBrainSubState, a.to);
        Destroy(g);
    }
}

TEST_F(CrawlingGroxBrainsTest, AtAFreeLockerItClaimsItAndAtAClaimedOneItWandersOff)
{
    // The guard takes a record of type 104 for a locker. It reaches 20 to either side of the
    // guard, which therefore already stands at it when the crawl thinks.
    Fixtures::PathRecordDesc locker{104, 0, 0, kStartX - 20, kFloorY - 40, kStartX + 20, kFloorY + 5, {}};
    locker.payload.assign(64, 0);
    mOtherRecords.assign(LivingWorld::kCellsAcross * LivingWorld::kCellsDown, {});
    mOtherRecords[1] = {locker};
    CrawlingGrox* guard = Guard();
    guard->SetBrain(kPanic);
    guard->mBrainSubState = 2;
    guard->Set_AnimAndMotion_419890(3, 1);
    guard->mNextSpeechTime = kNow + 100;
    Think(guard, kNow);
    EXPECT_EQ(guard->mBrainSubState, 5);
    ASSERT_NE(guard->mLockerTlv, nullptr);
    EXPECT_EQ(guard->mLockerTlv->mTlvType, static_cast<TlvTypes>(104));
    EXPECT_EQ(guard->mCurrentMotion, 0) << "stopped to idle";
    // The claim is kept in the record itself: mTlvState is 0 while the locker is free and 1 once
    // it is taken. Writing it through this pointer plays the part of another guard.
    Path_TLV* record = guard->mLockerTlv;

    // Claimed by another: a wait and a wander, straight on or turned by the draw's low bit.
    for (const bool odd : {true, false})
    {
        SCOPED_TRACE(odd ? "odd draw" : "even draw");
        record->mTlvState = 1;
        guard->mBrainSubState = 5;
        guard->mNextMotion = -1;
        guard->mLockerTlv = nullptr;
        // One draw decides the way: an odd byte wanders straight on in sub-state 8 with no new
        // motion, an even one queues the turn and goes to 7.
        NextRandomIs([&](u8 b) { return ((b & 1) != 0) == odd; });
        const u8 seed = sRandomSeed_5D1E10;
        Think(guard, kNow + 1);
        EXPECT_EQ(guard->mLockerTlv, record) << "looked up again";
        EXPECT_EQ(guard->mBrainSubState, odd ? 8 : 7);
        EXPECT_EQ(guard->mNextMotion, odd ? -1 : 11);
        // The way was decided by the byte at seed, so the wait uses the one after it. The cast
        // wraps 255 + 1 to 0, the start of the 256-byte table.
        EXPECT_EQ(guard->mBrainTimer, kNow + 1 + 30 + (sRandomBytes_546744[static_cast<u8>(seed + 1)] & 15));
        EXPECT_EQ(record->mTlvState, 1);
    }

    // Free: claimed for the change, which the using motion carries out.
    record->mTlvState = 0;
    guard->mBrainSubState = 5;
    // The claim is made only from motion 0. A guard still crawling must leave the record free, or
    // the locker would be taken before the guard has stopped at it.
    StartMotion(guard, 3);
    Think(guard, kNow + 2);
    EXPECT_NE(guard->mBrainSubState, 6) << "not while still moving";
    EXPECT_EQ(record->mTlvState, 0);
    guard->mBrainSubState = 5;
    guard->Set_AnimAndMotion_419890(0, 1);
    Think(guard, kNow + 3);
    EXPECT_EQ(guard->mBrainSubState, 6);
    EXPECT_EQ(record->mTlvState, 1);
    EXPECT_EQ(guard->mNextMotion, 1);
    EXPECT_EQ(guard->mBrainTimer, kNow + 3 + 20);
    // Losing the pointer during the wait does not lose the locker: the brain finds the record
    // again, and its own claim on it does not send it wandering.
    guard->mLockerTlv = nullptr;
    Think(guard, kNow + 4);
    EXPECT_EQ(guard->mBrainSubState, 6);
    EXPECT_EQ(guard->mLockerTlv, record);
}

TEST_F(CrawlingGroxBrainsTest, TheWanderEndsInATurnAndAHitGuardShakesItselfBackToIdle)
{
    CrawlingGrox* guard = Guard();
    guard->SetBrain(kPanic);
    guard->mBrainSubState = 8;
    // The wander ends on the first frame past its timer, so the thought at kNow + 1 changes
    // nothing and the one at kNow + 2 queues the turn.
    guard->mBrainTimer = kNow + 1;
    guard->mNextSpeechTime = kNow + 100;
    guard->mNextMotion = -1;
    Think(guard, kNow + 1);
    EXPECT_EQ(guard->mBrainSubState, 8);
    Think(guard, kNow + 2);
    EXPECT_EQ(guard->mBrainSubState, 3);
    EXPECT_EQ(guard->mNextMotion, 11);

    // Turning away ends in the wander.
    guard->mBrainSubState = 7;
    AtLastFrameOf(guard, 11);
    Think(guard, kNow + 3);
    EXPECT_EQ(guard->mBrainSubState, 8);
    EXPECT_EQ(guard->mNextMotion, 3);

    // A hit guard holds motion 7 until its timer has passed, then plays motion 14 to its last
    // frame, all in sub-state 10. Only then is it idle in sub-state 0, from where the panic sets
    // off again.
    guard->mBrainSubState = 10;
    guard->mBrainTimer = kNow + 10;
    StartMotion(guard, 7);
    Think(guard, kNow + 10);
    EXPECT_EQ(guard->mCurrentMotion, 7);
    Think(guard, kNow + 11);
    EXPECT_EQ(guard->mCurrentMotion, 14);
    EXPECT_EQ(guard->mBrainSubState, 10);
    AtLastFrameOf(guard, 14);
    Think(guard, kNow + 12);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mBrainSubState, 0);
}

TEST_F(CrawlingGroxBrainsTest, SevenBeatingsLeaveHealth0x170FAndTheEighthBurstsIt)
{
    // The puffs of the burst need their animation in the heap before the guard dies.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kSmokeParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kSmokeParticleAnimId).mResourceId));
    CrawlingGrox* guard = Guard(0, 2);
    BaseGameObject* grox = Attacker(MivoTypes::eGrox_125);
    for (s32 beating = 1; beating <= 7; ++beating)
    {
        SCOPED_TRACE(beating);
        mSounds->Clear();
        EXPECT_EQ(guard->vTakeDamage(grox), 1);
        // Health is a 16.16 number and one beating takes 0x2147, about 0.13. Seven take 0xE8F1 of
        // 0x10000, which leaves 0x170F; that is less than another 0x2147, so the eighth kills.
        EXPECT_EQ(guard->mHealth.fpValue, 0x10000 - beating * 0x2147);
        EXPECT_TRUE(guard->BrainIs(kPanic));
        EXPECT_EQ(guard->mBrainSubState, 10);
        EXPECT_EQ(guard->mCurrentMotion, 7);
        EXPECT_EQ(guard->mBrainTimer, kNow + 20);
        EXPECT_EQ(Words(), (std::vector<std::pair<s16, s16>>{{kWordPanic, DefaultVolume(kWordPanic)}}));
        EXPECT_FALSE(Comforted(guard));
    }
    EXPECT_EQ(guard->mHealth.fpValue, 0x170F);

    // The beating that kills answers 0 where those survived answered 1. It only changes the brain:
    // the pieces, blood and sounds come when the new brain first thinks.
    EXPECT_EQ(guard->vTakeDamage(grox), 0);
    EXPECT_TRUE(guard->BrainIs(kKilled));
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_FALSE(Comforted(guard));

    // The burst in the next update, and the end 40 frames on.
    mSounds->Clear();
    Think(guard, kNow + 1);
    EXPECT_EQ(guard->mBrainSubState, 3);
    EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
    const auto blood = LivingWorld::ListedOf<Blood>();
    ASSERT_EQ(blood.size(), 1u);
    // Blood of 20 drops and three grey puffs, 30 above the guard.
    const Fixtures::BloodAsked asked = Fixtures::AskedOf(*blood[0]);
    EXPECT_EQ(asked.y, guard->mPosY - FP(30));
    EXPECT_EQ(asked.count, 20);
    const auto puffs = LivingWorld::ListedOf<Particle>();
    ASSERT_EQ(puffs.size(), 3u);
    // Y grows downwards, so the first puff starts 3 lower than the blood.
    EXPECT_EQ(puffs[0]->mPosY, guard->mPosY - FP(30) + FP(3));
    for (Particle* puff : puffs)
    {
        EXPECT_EQ(puff->mRed, 128);
        EXPECT_EQ(puff->mGreen, 128);
        EXPECT_EQ(puff->mBlue, 128);
    }
    // The burst guard stays as a hidden object that no longer animates until its timer has passed.
    EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
    EXPECT_EQ(guard->mHealth, FixedPoint{});
    EXPECT_EQ(guard->mCurrentMotion, 12);
    std::vector<Fixtures::SoundCalls::Definition> burst;
    for (const auto& d : mSounds->Definitions())
    {
        // Only the two sounds checked below are picked out, in the order they were played, so
        // other sounds of the burst do not disturb the count.
        if (d.def == &sSfxEntries_55C2A0[64] || d.def == &sSfxEntries_55C2A0[47])
        {
            burst.push_back(d);
        }
    }
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].def, &sSfxEntries_55C2A0[64]);
    EXPECT_EQ(burst[0].left, 128);
    EXPECT_EQ(burst[1].def, &sSfxEntries_55C2A0[47]);
    EXPECT_EQ(burst[1].left, 90);
    // The burst came at kNow + 1, so its 40 frames end at kNow + 41. The guard is still there on
    // that frame and is marked dead on the next.
    Think(guard, kNow + 41);
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    Think(guard, kNow + 42);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(CrawlingGroxBrainsTest, PossessionShakesThenHandsOverAndTheChantLetGoCancelsTheRelease)
{
    CrawlingGrox* guard = Guard(0, 2);
    // The guard remembers where the map was when it was possessed. The three numbers differ, so a
    // mix-up between level, path and camera would show.
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.currentCamera = 3;
    Chant(true);
    guard->vPossessed();
    Steer(guard);
    EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_EQ(guard->mPossessedDuringChant, 1);
    EXPECT_EQ(guard->mCurrentMotion, 12);
    EXPECT_TRUE(guard->BrainIs(kPossessed));
    EXPECT_EQ(guard->mBrainSubState, 0);
    EXPECT_EQ(guard->mBrainTimer, kNow + 35);
    EXPECT_EQ(guard->mReturnLevel, 0);
    EXPECT_EQ(guard->mReturnPath, 1);
    EXPECT_EQ(guard->mReturnCamera, 3);

    // Possession set the timer to kNow + 35. The guard shakes through that frame and is ready for
    // the pad one frame later.
    Think(guard, kNow + 35);
    EXPECT_EQ(guard->mBrainSubState, 0);
    Think(guard, kNow + 36);
    EXPECT_EQ(guard->mBrainSubState, 1);
    EXPECT_EQ(guard->mCurrentMotion, 14);

    // The chant still held from the possession does not release it.
    Think(guard, kNow + 37);
    EXPECT_EQ(guard->mBrainSubState, 1);
    // Cleared by hand to stand for the chant having been let go since the possession. The same
    // held chant then counts as a new one and starts the release.
    guard->mPossessedDuringChant = 0;
    mSounds->Clear();
    Think(guard, kNow + 38);
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_EQ(guard->mCurrentMotion, 12);
    EXPECT_EQ(guard->mBrainTimer, kNow + 38 + 30);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].def, &sSfxEntries_55C2A0[17]);

    // Let go within the 30 frames: control goes on.
    Chant(false);
    Think(guard, kNow + 60);
    EXPECT_EQ(guard->mBrainSubState, 1);
    EXPECT_EQ(guard->mCurrentMotion, 14);
    EXPECT_EQ(sControlledCharacter_5C1B8C, guard);
    EXPECT_TRUE(guard->BrainIs(kPossessed));

    // Held through: the hero has control back and the guard bursts in its next update.
    Chant(true);
    Think(guard, kNow + 61);
    ASSERT_EQ(guard->mBrainSubState, 2);
    // The second release began at kNow + 61, so its timer is kNow + 91. Up to and including that
    // frame the guard must stay possessed; kNow + 92 lets it go.
    for (s32 frame = kNow + 62; frame <= kNow + 61 + 30; ++frame)
    {
        Think(guard, frame);
        ASSERT_TRUE(guard->BrainIs(kPossessed)) << frame;
    }
    Think(guard, kNow + 61 + 31);
    EXPECT_TRUE(guard->BrainIs(kKilled));
    EXPECT_EQ(guard->mBrainSubState, 2);
    // Control, the possessed flag and the music are all given back in the frame that changes the
    // brain, one frame before the guard bursts.
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
    EXPECT_FALSE(guard->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_EQ(MusicAsked(), Music::eNone_0);
    Think(guard, kNow + 61 + 32);
    EXPECT_EQ(guard->mBrainSubState, 3);
    EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
}

// A hero of no motions of his own, for his health alone.
class BareHero : public Jex
{
};

TEST_F(CrawlingGroxBrainsTest, AFallenHeroEndsTheReleaseAtOnceAndTheHeroStandInDoesNot)
{
    auto* hero = mivo_new<BareHero>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    for (const bool real : {false, true})
    {
        SCOPED_TRACE(real ? "a fallen hero" : "the stand-in");
        // His health is 0 in both rounds, but in the first he is not the active hero, so his fall
        // must not matter.
        hero->mHealth = FixedPoint{};
        sActiveHero_5C1B68 = real ? hero : spJex_554D5C;
        CrawlingGrox* guard = Guard(0, 2);
        Steer(guard);
        guard->SetBrain(kPossessed);
        guard->mBrainSubState = 2;
        // The timer is 30 frames away and the chant is held, so at kNow + 1 nothing but the hero's
        // fall can end the release.
        guard->mBrainTimer = kNow + 30;
        Chant(true);
        Think(guard, kNow + 1);
        EXPECT_EQ(guard->BrainIs(kKilled), real);
        EXPECT_EQ(sControlledCharacter_5C1B8C == guard, !real);
        Destroy(guard);
    }
    // The global is moved off this hero before he is destroyed, so that it does not point at freed
    // memory.
    sActiveHero_5C1B68 = spJex_554D5C;
    Destroy(hero);
}

TEST_F(CrawlingGroxBrainsTest, TheChantSparkleTakesItsHeightDrawBeforeItsSideDraw)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    for (const s16 scale : {0, 1})
    {
        SCOPED_TRACE(scale);
        CrawlingGrox* guard = Guard(scale, 2);
        guard->SetBrain(kPossessed);
        guard->mBrainSubState = 2;
        guard->mBrainTimer = kNow + 30;
        Chant(true);
        const u8 seed = 17;
        sRandomSeed_5D1E10 = seed;
        // The test makes the two draws itself from the same seed, height first, to learn where the
        // sparkle must appear and where the seed must end. Swapping them would turn the same bytes
        // into another place. The seed is then wound back for the brain.
        const s16 up = Math_RandomRange_496AB0(0, 30);
        const s16 across = Math_RandomRange_496AB0(-20, 20);
        const u8 after = sRandomSeed_5D1E10;
        sRandomSeed_5D1E10 = seed;
        // Sparkles come on frames that divide by 4: frame 1001 draws nothing, and frame 1004 makes
        // one.
        Think(guard, kNow + 1);
        EXPECT_EQ(sRandomSeed_5D1E10, seed) << "no sparkle off the fourth frames";
        const std::vector<Particle*> before = LivingWorld::ListedOf<Particle>();
        Think(guard, kNow + 4);
        EXPECT_EQ(sRandomSeed_5D1E10, after);
        Particle* sparkle = nullptr;
        for (Particle* p : LivingWorld::ListedOf<Particle>())
        {
            // The new sparkle is the one that was not listed before this thought, since those of
            // the earlier round may still be there.
            sparkle = std::find(before.begin(), before.end(), p) == before.end() ? p : sparkle;
        }
        ASSERT_NE(sparkle, nullptr);
        // Both offsets shrink with the guard, so at half size a height draw of 30 puts the sparkle
        // 15 up.
        EXPECT_EQ(sparkle->mPosX, guard->mPosX + Scaled(guard->mSpriteScale, across));
        EXPECT_EQ(sparkle->mPosY, guard->mPosY - Scaled(guard->mSpriteScale, up));
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxBrainsTest, ABeatingWhilePossessedShakesTwentyFramesThenControlReturns)
{
    CrawlingGrox* guard = Guard(0, 2);
    guard->vPossessed();
    Steer(guard);
    guard->mBrainSubState = 1;
    // The beating sends a possessed guard to sub-state 3 of its own brain and not to the panic, so
    // the player keeps it.
    EXPECT_EQ(guard->vTakeDamage(Attacker(MivoTypes::eGrox_125)), 1);
    EXPECT_TRUE(guard->BrainIs(kPossessed));
    EXPECT_EQ(guard->mBrainSubState, 3);
    EXPECT_EQ(guard->mCurrentMotion, 7);
    s32 shook = -1;
    for (s32 frame = kNow + 1; frame <= kNow + 40 && shook < 0; ++frame)
    {
        Think(guard, frame);
        shook = guard->mCurrentMotion == 14 ? frame : -1;
    }
    // The hit sets a wait of 20 frames, so motion 14 starts at kNow + 21, the first frame past it.
    // Sub-state 3 covers both motions; control returns when the second has shown its last frame.
    EXPECT_EQ(shook, kNow + 21);
    EXPECT_EQ(guard->mBrainSubState, 3);
    AtLastFrameOf(guard, 14);
    Think(guard, kNow + 22);
    EXPECT_EQ(guard->mBrainSubState, 1);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(sControlledCharacter_5C1B8C, guard);
}

TEST_F(CrawlingGroxBrainsTest, DamageByAttackerTypeAndADyingGuardIgnoresItsKillers)
{
    struct Case
    {
        MivoTypes type;
        s16 subState; // -1: no death
        bool comforts;
    };
    const auto t = [](s32 v) { return static_cast<MivoTypes>(v); };
    // The second value is the death sub-state: 2 bursts on the next thought, 4 begins the wait of
    // an eaten guard, and 3 is already hidden with one frame on its timer. Types 39, 1 and 124 do
    // no harm, though 39 still makes the guard say one word.
    const Case cases[] = {
        {t(15), 2, true},  {t(30), 2, true},  {t(46), 2, true},   {t(48), 2, true},  {t(86), 2, true},
        {t(89), 2, true},  {t(107), 2, true}, {t(109), 2, true},  {t(126), 4, true}, {t(150), 3, true},
        {t(39), -1, false}, {t(1), -1, false}, {t(124), -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        BaseGameObject* attacker = Attacker(c.type);
        CrawlingGrox* guard = Guard(0, 2);
        // A crawling panic is the starting point, so that a harmless hit can be seen to leave
        // brain, sub-state and health as they were.
        guard->SetBrain(kPanic);
        guard->mBrainSubState = 2;
        guard->mBrainTimer = 0;
        mSounds->Clear();
        // Clears what earlier hits raised, so that a comfort found after this one belongs to it.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(guard->vTakeDamage(attacker), 1);
        EXPECT_EQ(Comforted(guard), c.comforts);
        EXPECT_EQ(guard->BrainIs(kKilled), c.subState >= 0);
        if (c.subState >= 0)
        {
            EXPECT_EQ(guard->mBrainSubState, c.subState);
        }
        else
        {
            EXPECT_EQ(guard->mBrainSubState, 2);
            EXPECT_EQ(guard->mHealth, FP(1));
        }
        const bool wallWord = static_cast<s32>(c.type) == 39;
        EXPECT_EQ(Words().size(), wallWord ? 1u : 0u);
        if (c.subState == 4)
        {
            EXPECT_EQ(guard->mCurrentMotion, 13);
            EXPECT_EQ(guard->mBrainTimer, kNow + 15);
            EXPECT_EQ(guard->mHealth, FixedPoint{});
        }
        if (c.subState == 3)
        {
            EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            EXPECT_EQ(guard->mBrainTimer, kNow + 1);
        }

        // Already dying: nothing more.
        const s16 subState = guard->mBrainSubState;
        const s32 timer = guard->mBrainTimer;
        const s16 motion = guard->mCurrentMotion;
        if (c.subState >= 0)
        {
            // These types lead to all three death sub-states: 15 and 109 to 2, 126 to 4 and 150 to
            // 3. One way of dying therefore cannot restart or replace another, and a second hit
            // does not push the timer on.
            for (const s32 killer : {15, 109, 126, 150})
            {
                EXPECT_EQ(guard->vTakeDamage(Attacker(t(killer))), 1);
                EXPECT_FALSE(Comforted(guard));
                EXPECT_EQ(guard->mBrainSubState, subState);
                EXPECT_EQ(guard->mBrainTimer, timer);
                EXPECT_EQ(guard->mCurrentMotion, motion);
            }
        }
        Destroy(guard);
    }

    // A guard that has changed takes nothing.
    CrawlingGrox* changed = Guard(0, 2);
    changed->SetBrain(kTransformed);
    // Type 125 is among them because its beating would otherwise take 0x2147 of the health; here
    // the health stays whole.
    for (const s32 any : {15, 39, 125, 126, 150})
    {
        EXPECT_EQ(changed->vTakeDamage(Attacker(t(any))), 1);
        EXPECT_TRUE(changed->BrainIs(kTransformed));
        EXPECT_EQ(changed->mHealth, FP(1));
    }
}

TEST_F(CrawlingGroxBrainsTest, AnEatenGuardWaitsFifteenFramesThenFadesNinetyShrinkingFromEightyBeforeTheEnd)
{
    struct Case
    {
        s16 scale;
        s32 endScaleRaw;
    };
    // The shrinking runs from 79 frames before the timer to the frame after it, in which the guard
    // goes: half size ends below nothing (0.5 - 81 x 0.008).
    const Case cases[] = {{0, 0x10000 - 81 * 0x20C}, {1, 0x8000 - 81 * 0x20C}};
    // The step of 0x20C is the same at both sizes. In raw units full size ends at 65536 - 81 x 524
    // = 23092, about 0.35, and half size at 32768 - 42444 = -9676, about -0.15.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        At(kNow);
        CrawlingGrox* guard = Guard(c.scale, 2);
        guard->mRed = 127;
        guard->mGreen = 127;
        guard->mBlue = 127;
        guard->vTakeDamage(Attacker(MivoTypes::eDurg_126));
        // Being eaten set the timer to kNow + 15, so this frame still waits, and the next one
        // starts the 90 frames of fading.
        Think(guard, kNow + 15);
        EXPECT_EQ(guard->mBrainSubState, 4);
        Think(guard, kNow + 16);
        EXPECT_EQ(guard->mBrainSubState, 1);
        EXPECT_EQ(guard->mBrainTimer, kNow + 16 + 90);
        s32 shrinks = 0;
        s32 frame = kNow + 17;
        for (; frame < kNow + 300 && !guard->mFlags.Get(BaseGameObject::kDead); ++frame)
        {
            const FixedPoint before = guard->mSpriteScale;
            Think(guard, frame);
            shrinks += guard->mSpriteScale != before ? 1 : 0;
        }
        // The loop steps once more after the frame in which the guard dies, hence the - 1. The
        // fade's timer is kNow + 106 and the end comes at kNow + 107; shrinking from kNow + 27 to
        // then makes the 81 steps.
        EXPECT_EQ(frame - 1, kNow + 16 + 91) << "dead the frame after its timer";
        EXPECT_EQ(guard->mSpriteScale.fpValue, c.endScaleRaw);
        EXPECT_EQ(shrinks, 81);
        // Red drops by 2 with each shrinking step. 127 - 162 is -35, so the colour, like the
        // half-size scale, passes below zero.
        EXPECT_EQ(guard->mRed, 127 - 2 * 81);
        if (c.scale == 1)
        {
            // The shrunken guard is drawn without fault.
            guard->mFlags.Clear(BaseGameObject::kDead);
            // The dead mark is taken off first, so that the guard with its negative scale is drawn
            // as a living one would be.
            PrimHeader* ot[8] = {};
            guard->vRender(ot);
        }
        Destroy(guard);
    }
}

// The fading guard smokes, every fifth frame, until 24 frames before its end.
TEST_F(CrawlingGroxBrainsTest, TheFadingGuardSmokesUntil24FramesBeforeItsEnd)
{
    const struct
    {
        s32 ahead; // the end this many frames after the smoke's frame
        bool smokes;
    } cases[] = {{25, true}, {24, false}, {80, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ahead);
        CrawlingGrox* guard = Guard();
        guard->SetBrain(kKilled);
        guard->mBrainSubState = 1;
        guard->mBrainTimer = 1000 + c.ahead;
        mSounds->Clear();
        // Frame 1000 divides by five, so smoke is due in all cases and only the distance to the
        // end decides. It is recognised by its sound effect, number 79.
        Think(guard, 1000);
        s32 smoke = 0;
        for (const auto& e : mSounds->Effects())
        {
            smoke += e.id == 79 ? 1 : 0;
        }
        EXPECT_EQ(smoke, c.smokes ? 1 : 0);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxBrainsTest, ADeathDropScreamsThriceFadingLandsWithAShakeAndEndsThirtyFramesOn)
{
    constexpr u16 kDeathDrop = 4;
    mOtherRecords.assign(LivingWorld::kCellsAcross * LivingWorld::kCellsDown, {});
    mOtherRecords[1] = {
        Fixtures::PathRecordDesc{kDeathDrop, 0, 0, kStartX - 30, kFloorY - 30, kStartX + 30, kFloorY + 5, {}}};
    CrawlingGrox* guard = Guard(0, 2);
    // The record under the guard is handed over directly, so the death begins without a fall
    // having to be played.
    guard->vOn_TLV_Collision(mPath.TLV_Get_At_4DB290(nullptr, guard->mPosX, guard->mPosY, guard->mPosX, guard->mPosY));
    ASSERT_TRUE(guard->BrainIs(kKilled));
    ASSERT_EQ(guard->mBrainSubState, 5);
    struct Heard
    {
        s32 frame;
        s16 word;
        s16 volume;
        // Lets the whole list of words be compared with the expected one at once.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::vector<s32> sequences;
    std::vector<s32> shakes;
    std::vector<s32> environment;
    s32 frame = kNow + 1;
    for (; frame < kNow + 200 && !guard->mFlags.Get(BaseGameObject::kDead); ++frame)
    {
        // Cleared for each frame, so that whatever is found after the thought belongs to that
        // frame.
        mSounds->Clear();
        // Counted before the thought, as a shake from an earlier frame may still be listed; only a
        // growing count marks a new one.
        const auto shakesBefore = LivingWorld::ListedOf<ScreenShake>().size();
        Think(guard, frame);
        for (const auto& w : Words())
        {
            heard.push_back({frame - kNow, w.first, w.second});
        }
        for (const auto& s : mSounds->Sequences())
        {
            EXPECT_EQ(s, (Fixtures::SoundCalls::Sequence{9, 1, 65, 65}));
            sequences.push_back(frame - kNow);
        }
        if (LivingWorld::ListedOf<ScreenShake>().size() > shakesBefore)
        {
            shakes.push_back(frame - kNow);
        }
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sEnvironmentSfx_table[0] && d.def < &sEnvironmentSfx_table[0] + kEnvironmentSfxCount)
            {
                environment.push_back(frame - kNow);
            }
        }
    }
    // The landing asks for environment sound 15, which is silent.
    EXPECT_TRUE(environment.empty());
    // The words come 15 frames apart, each 30 quieter. The next step would be silent, and frame 60
    // brings the landing instead.
    EXPECT_EQ(heard, (std::vector<Heard>{{15, kWordPanic, 90}, {30, kWordPanic, 60}, {45, kWordPanic, 30}}));
    EXPECT_EQ(sequences, std::vector<s32>{54});
    EXPECT_EQ(shakes, std::vector<s32>{60});
    // The landing at frame 60 starts a wait of 30, and the guard goes on the first frame past it:
    // 60 + 30 + 1 = 91.
    EXPECT_EQ(frame - 1 - kNow, 91);
}

TEST_F(CrawlingGroxBrainsTest, AChangedGuardGoesWhenItsNewGuardIsGone)
{
    CrawlingGrox* guard = Guard(0, 2);
    BaseGameObject* other = Attacker(MivoTypes::eGrox_125);
    guard->SetBrain(kTransformed);
    // The guard keeps an object id and not a pointer, so the other object is looked up anew when
    // the brain thinks.
    guard->mTransformedId = other->mObjectId;
    Think(guard, kNow);
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    // The dead mark alone is enough: the other object has not been removed yet, but the guard
    // already counts it as gone.
    other->mFlags.Set(BaseGameObject::kDead);
    Think(guard, kNow + 1);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));

    CrawlingGrox* lost = Guard(0, 2);
    lost->SetBrain(kTransformed);
    // No object has the id -1, so the guard finds no replacement and goes on its first thought.
    lost->mTransformedId = -1;
    Think(lost, kNow);
    EXPECT_TRUE(lost->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace CrawlingGroxBrainsTests
