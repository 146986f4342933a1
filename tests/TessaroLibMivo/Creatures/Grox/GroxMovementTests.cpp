/*
 * Checks the guard's movement on a floor line: speeds at both sizes, which requests start from
 * standing, where footfalls sound and cycles change, and what walls and line ends do. Most tests
 * place a guard, force a motion and frame, set a request or held buttons, run one frame and
 * compare motion, speed and sounds. A request waits in mNextMotion and becomes -1 once standing
 * movement has taken it up. Speeds are raw fixed-point numbers with 16 fraction bits, and the
 * random seed serves as a counter of draws. A steered guard follows the buttons, so tests that
 * steer one clear the controlled character before destroying it.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Math/Math.hpp"

#include <gtest/gtest.h>

#include <string>

namespace GroxMovementTests {

namespace {

using namespace GroxWorld;
using LivingWorld::Floor;
using LivingWorld::Wall;

// Adds nothing to the shared world; it only gives these tests a suite name of their own.
class GroxMovementTest : public GroxWorldTest
{
};

TEST_F(GroxMovementTest, SpeedsAtBothSizes)
{
    const struct
    {
        bool half;
        s16 next;
        // The B in the table is the grid column, 25 units at full size and 13 at half. Walking
        // takes nine frames a column, 25 / 9 = 2.78 or 0x2C71C; running takes four, 25 / 4 = 6.25
        // or 0x64000.
        s32 velocity;
        s16 motion;
    } cases[] = {
        {false, 2, 0x2C71C, 1}, {true, 2, 0x171C7, 1}, // walk B / 9
        {false, 4, 0x64000, 3}, {true, 4, 0x34000, 3}, // run B / 4
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard(kGuardX, false, c.half);
        guard->mNextMotion = c.next;
        EXPECT_EQ(guard->MainMovement_4B4720(), 1);
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << c.half << " " << c.next;
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mNextMotion, -1);
        Destroy(guard);
    }

    const struct
    {
        bool half;
        s32 step;
        s32 slide;
        // What is really taken off when 0x22000 (2.125) is asked for. At half size SlowDown halves
        // the amount to 1.0625, so callers pass the full-size value at either size. The step is a
        // sixth of a column, 25 / 6 or 13 / 6.
        s32 braking;
    } speeds[] = {{false, 0x42AAA, 0xD3333, 0x22000}, {true, 0x22AAA, 0x69999, 0x11000}};
    for (const auto& s : speeds)
    {
        Grox* guard = MakeGuard(kGuardX, false, s.half);
        EXPECT_EQ(guard->StepSpeed().fpValue, s.step) << s.half;
        EXPECT_EQ(guard->SlideSpeed().fpValue, s.slide) << s.half;
        guard->mVelocityX = Raw(0x50000);
        guard->SlowDown_4B6450(Raw(0x22000));
        EXPECT_EQ(guard->mVelocityX.fpValue, 0x50000 - s.braking) << s.half;
        Destroy(guard);
    }
}

TEST_F(GroxMovementTest, ToStandDrawsOnceForATimerTwoToThreeSecondsAhead)
{
    Grox* guard = MakeGuard();
    sGnFrame_5C1B84 = 1000;
    for (u8 seed : {0, 17, 200})
    {
        // The expected number is drawn from the same seed first and the seed then put back, so
        // ToStand draws that very number.
        sRandomSeed_5D1E10 = seed;
        const s16 expected = Math_RandomRange_496AB0(0, 60);
        sRandomSeed_5D1E10 = seed;
        // Every field that standing must reset starts out different from zero, or the checks below
        // would pass without a reset.
        guard->mVelocityX = FP(3);
        guard->mVelocityY = FP(2);
        guard->mFallDeceleration = FP(1);
        guard->mBufferedInput = 0x400;
        guard->mCurrentMotion = 4;
        guard->ToStand_4B4A20();
        // One draw moves the seed on by one, so this proves there was exactly one.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 1));
        // 120 frames plus 0 to 60 more: between 1120 and 1180 here.
        EXPECT_EQ(guard->mMotionTimer, 1000 + 120 + expected);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        EXPECT_EQ(guard->mFallDeceleration.fpValue, 0);
        EXPECT_EQ(guard->mBufferedInput, 0u);
    }
    Destroy(guard);
}

TEST_F(GroxMovementTest, AnIdleGuardDrawsEveryFrameAndNeverReloads)
{
    Grox* guard = MakeGuard();
    guard->mNextMotion = -1;
    // The timer is already due, and still the guard does not reload, because no request is
    // waiting. Compare the test with a walk held up by a wall.
    guard->mMotionTimer = 0;
    sRandomSeed_5D1E10 = 40;
    for (s32 i = 0; i < 300; i++)
    {
        Frame(guard);
        ++sGnFrame_5C1B84;
        ASSERT_EQ(guard->mCurrentMotion, 0) << i;
    }
    // The seed is a single byte: 40 + 300 = 340 wraps to 84.
    EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(40 + 300));
    Destroy(guard);
}

// The frame that ends motion 18 moves the seed from 90 to 92. Replacing the two draws by one would
// shift every random number that follows.
TEST_F(GroxMovementTest, WalkToStandCanDrawTwiceInOneFrame)
{
    Grox* guard = MakeGuard();
    StartMotion(guard, 18);
    guard->mNextMotion = -1;
    // Stops with the last frame of the motion still to run, so the next Frame call is the one that
    // changes to standing.
    FramesUntil(guard, static_cast<s16>(FramesOf(18) - 1));
    sRandomSeed_5D1E10 = 90;
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(sRandomSeed_5D1E10, 92);
    Destroy(guard);
}

// MainMovement returns 1 when it takes the request and 0 when it leaves the guard standing. A walk
// (2) is refused at a wall one block ahead and its request is kept, while a run (4) starts there
// all the same. Requests 7 and 3 start nothing and also stay waiting.
TEST_F(GroxMovementTest, TheNextMotionDecidesWhatStartsFromStanding)
{
    sGnFrame_5C1B84 = 500;
    const struct
    {
        s16 next;
        bool wallOneBlockAhead;
        s16 result;
        s16 motion;
        s16 nextAfter;
        s32 timer; // 0: not set here
    } cases[] = {
        {5, false, 1, 5, -1, 0},    {2, false, 1, 1, -1, 0},  {2, true, 0, 0, 2, 0},  {4, true, 1, 3, -1, 0},
        {6, false, 1, 6, -1, 560},  {42, false, 1, 42, -1, 560}, {12, false, 1, 12, -1, 0}, {45, false, 1, 45, -1, 0},
        {14, false, 1, 14, -1, 0},  {46, false, 1, 46, -1, 0}, {51, false, 1, 51, -1, 0}, {-1, false, 0, 0, -1, 0},
        {7, false, 0, 0, 7, 0},     {3, false, 0, 0, 3, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(380, 745, kFloorY)};
        if (c.wallOneBlockAhead)
        {
            // 20 units ahead, inside the 25 of one full-size column.
            lines.push_back(Wall(kGuardX + 20, kFloorY - 100, kFloorY));
        }
        Grox* guard = MakeGuard(kGuardX, false, false, lines);
        guard->mCurrentMotion = 0;
        guard->mNextMotion = c.next;
        guard->mMotionTimer = 0;
        // Lets the two cases with a timer, 6 and 42, show that they also clear the vertical speed.
        guard->mVelocityY = FP(1);
        const std::string what = std::to_string(c.next) + (c.wallOneBlockAhead ? " at a wall" : "");
        EXPECT_EQ(guard->MainMovement_4B4720(), c.result) << what;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(guard->mNextMotion, c.nextAfter) << what;
        // The timer is the current frame plus 60, so 500 gives 560.
        if (c.timer)
        {
            EXPECT_EQ(guard->mMotionTimer, c.timer) << what;
            EXPECT_EQ(guard->mVelocityY.fpValue, 0) << what;
        }
        Destroy(guard);
    }
}

TEST_F(GroxMovementTest, AStartLeadsIntoItsCycleAtItsLastFrame)
{
    const struct
    {
        s16 next;
        s16 start;
        s16 cycle;
    } cases[] = {{2, 1, 2}, {4, 3, 4}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard(400);
        guard->mNextMotion = c.next;
        // This frame only changes from standing to the start motion. The position is read after
        // it, so that the distance below counts just the frames of the start.
        Frame(guard);
        ASSERT_EQ(guard->mCurrentMotion, c.start) << c.next;
        const s32 x = guard->mPosX.fpValue;
        for (s32 i = 0; i < FramesOf(c.start); i++)
        {
            EXPECT_EQ(guard->mCurrentMotion, c.start) << c.next << " " << i;
            Frame(guard);
        }
        EXPECT_EQ(guard->mCurrentMotion, c.cycle) << c.next;
        // The speed is the same in each frame of the start, so the distance is simply frames times
        // speed.
        EXPECT_EQ(guard->mPosX.fpValue, x + FramesOf(c.start) * guard->mVelocityX.fpValue) << c.next;
        Destroy(guard);
    }
}

// The word is played in both cases; listening to a boss only holds back the speaking event, so
// that other creatures do not react to it.
TEST_F(GroxMovementTest, ASpeechRequestIsSaidAndHeardUnlessTheGuardObeysABoss)
{
    const struct
    {
        bool obeying;
        bool heard;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard();
        if (c.obeying)
        {
            // The brain function itself is the mark of obeying, so setting it is all the case
            // needs.
            guard->SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
        }
        guard->mNextMotion = 25;
        mSounds->Clear();
        Events_Reset_Active_422DA0();
        EXPECT_EQ(guard->MainMovement_4B4720(), 1);
        EXPECT_EQ(guard->mCurrentMotion, 25);
        EXPECT_EQ(guard->mNextMotion, -1);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        EXPECT_EQ(mSounds->Definitions()[0].def, &sGroxVoxcallEntries_560868[5]);
        // The reset stands between the movement and the query: an event raised by the movement is
        // still found after it.
        Events_Reset_Active_422DA0();
        // The event is looked up by its sender, so a quiet guard gives something other than its
        // own pointer.
        EXPECT_EQ(Event_Get_422C00(kEventSpeaking) == guard, c.heard) << c.obeying;
        Destroy(guard);
    }
}

TEST_F(GroxMovementTest, AStepSoundsAtItsStartAndEndsStandingOnTheGrid)
{
    Grox* guard = MakeGuard(400);
    StartMotion(guard, 14);
    // Set by hand because the motion is started directly and not through a request from standing.
    guard->mVelocityX = guard->StepSpeed();
    std::vector<s32> sounds;
    for (s32 i = 0; i < FramesOf(14); i++)
    {
        ASSERT_EQ(guard->mCurrentMotion, 14) << i;
        mSounds->Clear();
        Frame(guard);
        sounds.push_back(BodySoundsPlayed(2));
    }
    // One sound in the first of six frames and silence in the rest.
    EXPECT_EQ(sounds, (std::vector<s32>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0);
    // Six steps of 4.17 from 412 and back onto the grid: the next column.
    EXPECT_EQ(FP_GetExponent(guard->mPosX), 437);
    Destroy(guard);
}

// The walk is refused as long as the wall is there, but its request stays. That waiting request is
// what lets the timer lead to motion 12, which a guard without a request never reaches.
TEST_F(GroxMovementTest, AWalkRequestedOneBlockFromAWallWaitsAndTheGuardReloads)
{
    Grox* guard = MakeGuard(kGuardX, false, false,
                            {Floor(380, 745, kFloorY), Wall(kGuardX + 20, kFloorY - 100, kFloorY)});
    guard->mNextMotion = 2;
    // Three frames pass with nothing but waiting; the fourth finds the timer due.
    guard->mMotionTimer = 3;
    for (s32 i = 0; i < 3; i++)
    {
        Frame(guard);
        ++sGnFrame_5C1B84;
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mNextMotion, 2);
    }
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 12);
    Destroy(guard);
}

// Frames 5 and 14 are the footfalls and frame 11 is where the walk may stop. Any request that ends
// the walk first goes through motion 18, so even request 6 does not start at once.
TEST_F(GroxMovementTest, WalkingFootfallsAndTheStopDecision)
{
    struct Case
    {
        bool steered;
        u32 held;
        s16 frame;
        s16 next;
        s16 motion;
        s16 pendingMotion; // -1: none
        // The run joins at the frame where the same foot is down: walk frame 5 goes to run frame
        // 5, walk frame 14 to run frame 13.
        s16 pendingFrame;
        s32 velocity;
    };
    const Case cases[] = {
        // A guard nobody steers: the footfalls sound and it walks on; at frame 11 a request stops it.
        {false, 0, 5, -1, 2, -1, 0, 0x2C71C},
        {false, 0, 14, -1, 2, -1, 0, 0x2C71C},
        {false, 0, 11, -1, 2, -1, 0, 0x2C71C},
        {false, 0, 11, 0, 18, -1, 0, 0x2C71C},
        {false, 0, 11, 6, 18, -1, 0, 0x2C71C},
        // The steered guard: run held at a footfall goes into the run at the matching frame.
        {true, Cmd::eRight | Cmd::eRun, 5, -1, 2, 4, 5, 0x64000},
        {true, Cmd::eRight | Cmd::eRun, 14, -1, 2, 4, 13, 0x64000},
        {true, Cmd::eRight, 5, -1, 2, -1, 0, 0x2C71C},
        {true, Cmd::eRight, 11, -1, 2, -1, 0, 0x2C71C},
        {true, 0, 11, -1, 18, -1, 0, 0x2C71C},
        {true, Cmd::eLeft, 11, -1, 18, -1, 0, 0x2C71C},
    };
    for (const Case& c : cases)
    {
        Grox* guard = MakeGuard(400);
        if (c.steered)
        {
            Steer(guard);
        }
        StartMotion(guard, 2);
        guard->mVelocityX = guard->WalkSpeed();
        guard->mNextMotion = -1;
        // Held while the guard is brought to the tested frame, since a steered guard without it
        // would stop at frame 11 on the way to 14.
        Hold(Cmd::eRight);
        FramesUntil(guard, c.frame);
        Hold(c.held);
        guard->mNextMotion = c.next;
        // Both fields are set against the expected result, so a change can only come from the one
        // frame under test.
        guard->mStepSnapDone = 0;
        guard->mBufferedInput = 0x400;
        mSounds->Clear();
        sGnFrame_5C1B84 = 100;
        Frame(guard);
        const std::string what = std::to_string(c.steered) + " held " + std::to_string(c.held) + " frame " +
                                 std::to_string(c.frame) + " next " + std::to_string(c.next);
        // Sound and step snap belong together: both happen at a footfall and neither at frame 11.
        const bool footfall = c.frame == 5 || c.frame == 14;
        EXPECT_EQ(BodySoundsPlayed(2), footfall ? 1 : 0) << what;
        EXPECT_EQ(guard->mStepSnapDone, footfall ? 1 : 0) << what;
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << what;
        if (c.pendingMotion != -1)
        {
            // The update took the run over at the footfall's frame.
            EXPECT_EQ(guard->mCurrentMotion, c.pendingMotion) << what;
            EXPECT_EQ(guard->mAnimation.mCurrentFrame, c.pendingFrame) << what;
        }
        else
        {
            EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        }
        if (c.next == 6)
        {
            // 100 + 60: the timer for motion 6 is set when the request is seen, although the guard
            // is still stopping in 18.
            EXPECT_EQ(guard->mMotionTimer, 160) << what;
        }
        if (c.steered && (footfall || c.frame == 11))
        {
            // A steered guard drops its buffered input at each frame that reads the buttons.
            EXPECT_EQ(guard->mBufferedInput, 0u) << what;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxMovementTest, RunningFootfalls)
{
    struct Case
    {
        bool steered;
        u32 held;
        s16 frame;
        s16 next;
        s16 motion;
        s32 velocity;
        // Frame at which the walk takes over when run is released: 4 leads to 6 and 12 to 15,
        // again matching the feet.
        s16 pendingFrame; // -1: no pending walk
    };
    const Case cases[] = {
        {false, 0, 4, -1, 4, 0x64000, -1},
        {false, 0, 12, 2, 2, 0x2C71C, -1},
        {false, 0, 4, 6, 6, 0x64000, -1},
        {false, 0, 12, 0, 8, 0xD3333, -1},
        {true, Cmd::eRight | Cmd::eRun, 4, -1, 4, 0x64000, -1},
        {true, Cmd::eRight, 4, -1, 4, 0x2C71C, 6},
        {true, Cmd::eRight, 12, -1, 4, 0x2C71C, 15},
        {true, Cmd::eLeft, 12, -1, 9, 0xD3333, -1},
        {true, 0, 4, -1, 8, 0xD3333, -1},
    };
    for (const Case& c : cases)
    {
        Grox* guard = MakeGuard(400);
        if (c.steered)
        {
            Steer(guard);
        }
        StartMotion(guard, 4);
        guard->mNextMotion = -1;
        // Keeps a steered guard running up to the tested footfall; the case's own buttons count
        // from there.
        Hold(Cmd::eRight | Cmd::eRun);
        FramesUntil(guard, c.frame);
        Hold(c.held);
        guard->mNextMotion = c.next;
        mSounds->Clear();
        Frame(guard);
        const std::string what = std::to_string(c.steered) + " held " + std::to_string(c.held) + " frame " +
                                 std::to_string(c.frame) + " next " + std::to_string(c.next);
        EXPECT_EQ(BodySoundsPlayed(3), 1) << what;
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << what;
        if (c.pendingFrame != -1)
        {
            EXPECT_EQ(guard->mCurrentMotion, 2) << what;
            EXPECT_EQ(guard->mAnimation.mCurrentFrame, c.pendingFrame) << what;
        }
        else
        {
            EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

// Each frame moves first and brakes by 2.125 afterwards. From 13.2 that gives 11.075, 8.95, 6.825,
// 4.7, 2.575 and 0.45, where braking ends.
TEST_F(GroxMovementTest, ASlideBrakesUntilLessThanAUnitIsLeftThenHands)
{
    Grox* guard = MakeGuard(400);
    StartMotion(guard, 8);
    guard->mVelocityX = guard->SlideSpeed();
    // Stored at the start and left alone during the slide; the slide looks at it only on its last
    // frame.
    guard->mNextMotion = 5;
    const s32 startX = guard->mPosX.fpValue;
    std::vector<s32> speeds;
    for (s32 i = 0; i < FramesOf(8) - 1; i++)
    {
        Frame(guard);
        speeds.push_back(guard->mVelocityX.fpValue);
    }
    // The rest of 0.45 (0x07333) stays in the field but no longer moves the guard, so the distance
    // below ends with 0x29333.
    const std::vector<s32> expected = {0xB1333, 0x8F333, 0x6D333, 0x4B333, 0x29333, 0x07333, 0x07333, 0x07333, 0x07333};
    EXPECT_EQ(speeds, expected);
    // It moved by each speed before braking: 13.2 + 11.075 + 8.95 + 6.825 + 4.7 + 2.575.
    EXPECT_EQ(guard->mPosX.fpValue - startX, 0xD3333 + 0xB1333 + 0x8F333 + 0x6D333 + 0x4B333 + 0x29333);
    EXPECT_EQ(guard->mCurrentMotion, 8);
    // The last frame hands over to the request that waited.
    mSounds->Clear();
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 5);
    EXPECT_EQ(guard->mNextMotion, -1);
    Destroy(guard);
}

TEST_F(GroxMovementTest, OffTheEndOfItsLineTheGuardStartsToFall)
{
    const struct
    {
        bool half;
        s32 speed;
        // Falling limits the speed to a whole number of units: 6.25 becomes 6 at full size and
        // 3.25 becomes 3 at half, in either direction. A walk's 2.78 lies below the limit and is
        // kept.
        s32 clamped;
    } cases[] = {{false, 0x64000, 0x60000}, {true, 0x34000, 0x30000}, {false, -0x64000, -0x60000},
                 {false, 0x2C71C, 0x2C71C}};
    for (const auto& c : cases)
    {
        // The line ends ahead of the guard in the direction it moves: at 520 going right, at 505
        // going left.
        const s16 end = c.speed > 0 ? 520 : 505;
        Grox* guard = MakeGuard(kGuardX, c.speed < 0, c.half,
                                {c.speed > 0 ? Floor(380, end, kFloorY, c.half) : Floor(end, 745, kFloorY, c.half)});
        // One unit inside the end, so that even the slowest case steps off the line in a single
        // move.
        guard->mPosX = FP(c.speed > 0 ? end - 1 : end + 1);
        guard->mVelocityX = Raw(c.speed);
        guard->mCurrentMotion = 4;
        const s32 x = guard->mPosX.fpValue;
        guard->MoveOnLine_4B4C40();
        EXPECT_EQ(guard->mCollisionLine, nullptr);
        EXPECT_EQ(guard->mCurrentMotion, 39) << c.speed;
        // About 0.3 in fixed point, the same at both sizes.
        EXPECT_EQ(guard->mFallDeceleration.fpValue, 0x4CCC);
        // The step over the edge is made at the unlimited speed; the limit applies from the next
        // frame on.
        EXPECT_EQ(guard->mPosX.fpValue, x + c.speed) << c.speed;
        // The height of the line just left is remembered as the place where the fall began.
        EXPECT_EQ(guard->mLastLineY.fpValue, guard->mPosY.fpValue);
        EXPECT_EQ(guard->mVelocityX.fpValue, c.clamped) << c.speed;
        Destroy(guard);
    }

    // Without a line at all: out to fall.
    Grox* guard = MakeGuard();
    guard->mCollisionLine = nullptr;
    guard->mPosY = FP(150);
    guard->MoveOnLine_4B4C40();
    // Motion 38 and not 39: there was no line to step off, so the fall starts from the present
    // height.
    EXPECT_EQ(guard->mCurrentMotion, 38);
    EXPECT_EQ(FP_GetExponent(guard->mLastLineY), 150);
    Destroy(guard);
}

TEST_F(GroxMovementTest, APlatformIdNamingNothingIsNoPlatform)
{
    Grox* guard = MakeGuard();
    // The lookup finds no object, and the guard must then move along its own line by its full
    // speed as if it had no platform.
    guard->mPlatformId = 12345;
    guard->mVelocityX = FP(2);
    guard->mCurrentMotion = 2;
    const s32 x = guard->mPosX.fpValue;
    guard->MoveOnLine_4B4C40();
    EXPECT_EQ(guard->mPosX.fpValue, x + FP(2).fpValue);
    EXPECT_EQ(guard->mCurrentMotion, 2);
    Destroy(guard);
}

// Hitting a wall turns the run speed round, 6.25 to -6.25, to throw the guard back. With a wall
// close behind there is no room and the speed becomes 0, and a waiting request 44 leaves the speed
// as it was. Motion 34 follows in all three cases.
TEST_F(GroxMovementTest, RunningIntoAWallKnocksTheGuardBackUnlessASecondWallIsBehind)
{
    const struct
    {
        bool secondWall;
        s16 next;
        s32 velocity;
    } cases[] = {{false, -1, -0x64000}, {true, -1, 0}, {false, 44, 0x64000}};
    for (const auto& c : cases)
    {
        // The wall is 5 units ahead and a run covers 6.25 in a frame, so the first frame already
        // meets it.
        std::vector<Fixtures::PathLineDesc> lines = {Floor(380, 745, kFloorY), Wall(kGuardX + 5, kFloorY - 100, kFloorY)};
        if (c.secondWall)
        {
            // 45 units behind, within the reach that is searched before the guard is thrown back.
            lines.push_back(Wall(kGuardX - 45, kFloorY - 100, kFloorY));
        }
        Grox* guard = MakeGuard(kGuardX, false, false, lines);
        StartMotion(guard, 4);
        guard->mNextMotion = c.next;
        guard->mVelocityY = FP(-2);
        sGnFrame_5C1B84 = 70;
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 34) << c.secondWall << " " << c.next;
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << c.secondWall << " " << c.next;
        // Ten frames after the hit at frame 70.
        EXPECT_EQ(guard->mMotionTimer, 80);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        // The step into the wall was taken back and the guard put back on its grid column.
        EXPECT_EQ(guard->mPosX.fpValue, FP(kGuardX).fpValue);
        Destroy(guard);
    }

    // In the air there is no floor to be thrown along.
    Grox* guard = MakeGuard();
    // Without a collision line the push is left out and the sideways speed is simply taken away.
    guard->mCollisionLine = nullptr;
    guard->mVelocityX = FP(3);
    guard->FallKnockBackOrSmash_4B4A90();
    EXPECT_EQ(guard->mVelocityX.fpValue, 0);
    EXPECT_EQ(guard->mCurrentMotion, 34);
    Destroy(guard);
}

// The facing is changed only when the turn is over, and motion 0 follows in the same frame.
TEST_F(GroxMovementTest, ATurnSoundsOnEveryFrameAndEndsFacingTheOtherWay)
{
    Grox* guard = MakeGuard();
    StartMotion(guard, 5);
    guard->mNextMotion = -1;
    for (s32 i = 0; i < FramesOf(5); i++)
    {
        EXPECT_EQ(guard->mCurrentMotion, 5) << i;
        // Emptied before each frame, so the count of 1 is per frame and not a total.
        mSounds->Clear();
        Frame(guard);
        EXPECT_EQ(BodySoundsPlayed(1), 1) << i;
    }
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_TRUE(guard->FacesLeft());
    Destroy(guard);
}

// The speed turns before the picture does. After the slide the guard already moves left, while its
// facing flips only on the last frame of motion 10 or 11. Code that takes the direction from the
// facing is wrong in between.
TEST_F(GroxMovementTest, SlidingTurnThenWalkOrRunTheOtherWay)
{
    const struct
    {
        u32 held;
        s16 motion;
        s16 cycle;
        s32 velocity;
    } cases[] = {{Cmd::eLeft, 10, 2, -0x2C71C}, {Cmd::eLeft | Cmd::eRun, 11, 4, -0x64000}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard(400);
        Steer(guard);
        StartMotion(guard, 9);
        // The slide's starting speed, given by hand because the motion is not entered from a run
        // here.
        guard->mVelocityX = guard->SlideSpeed();
        Hold(c.held);
        // Only the buttons held at the slide's last frame matter for the choice between 10 and 11.
        FramesUntil(guard, static_cast<s16>(FramesOf(9) - 1));
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity);
        EXPECT_FALSE(guard->FacesLeft());
        FramesUntil(guard, static_cast<s16>(FramesOf(c.motion) - 1));
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.cycle);
        EXPECT_TRUE(guard->FacesLeft());
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxMovementTest, FacingSameLevelAndTheHeroInADoor)
{
    Grox* guard = MakeGuard();
    // Someone at exactly the same x is faced from either side. During turn 5 the old direction
    // counts up to frame 5 and the opposite one from frame 6, although the flip flag has not
    // changed yet.
    const struct
    {
        bool facingLeft;
        s16 motion;
        s16 frame;
        s32 otherX;
        bool faced;
    } facing[] = {
        {false, 0, 0, kGuardX, true},      {true, 0, 0, kGuardX, true},       {false, 0, 0, kGuardX + 1, true},
        {false, 0, 0, kGuardX - 1, false}, {true, 0, 0, kGuardX - 1, true},   {false, 5, 5, kGuardX - 1, false},
        {false, 5, 6, kGuardX - 1, true},  {false, 5, 6, kGuardX + 1, false}, {true, 5, 7, kGuardX + 1, true},
    };
    for (const auto& f : facing)
    {
        LivingWorld::Living* other = Make(FP(f.otherX), FP(kFloorY));
        // The flag is written directly, so each case has its facing without playing a turn.
        guard->mAnimation.mAnimFlags = f.facingLeft ? (guard->mAnimation.mAnimFlags | AnimationBase::eBit5_FlipX)
                                                    : (guard->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX);
        guard->mCurrentMotion = f.motion;
        guard->mAnimation.mCurrentFrame = f.frame;
        EXPECT_EQ(guard->vIsFacingMe(other) != 0, f.faced)
            << f.facingLeft << " motion " << f.motion << " frame " << f.frame << " x " << f.otherX;
        Destroy(other);
    }
    // Back to standing, so a half-finished turn does not run into the checks below.
    guard->mCurrentMotion = 0;
    guard->mAnimation.mCurrentFrame = 0;

    // The guard's box spans 40 above its feet, the other's 20 above its own.
    const struct
    {
        // The other may stand up to 10 below the guard's feet or 40 above them; one unit more is
        // another level. At half scale it is never on the same level, even at equal height.
        s32 y;
        FixedPoint scale;
        bool same;
    } levels[] = {{kFloorY, FP(1), true},      {kFloorY + 10, FP(1), true}, {kFloorY + 11, FP(1), false},
                  {kFloorY - 40, FP(1), true}, {kFloorY - 41, FP(1), false}, {kFloorY, LivingWorld::Half(), false}};
    for (const auto& l : levels)
    {
        LivingWorld::Living* other = Make(FP(kGuardX), FP(l.y), l.scale);
        // Scale is kept in two places, the size and this flag, and both have to tell the same
        // story for the comparison.
        other->mScale = FP_Equal(l.scale, FP(1)) ? 1 : 0;
        EXPECT_EQ(guard->vOnSameYLevel(other) != 0, l.same) << l.y;
        Destroy(other);
    }
    // Nobody is never on the guard's level, and the call must accept null.
    EXPECT_EQ(guard->vOnSameYLevel(nullptr), 0);

    // In motion 114 the hero counts as entering from frame 8, in motion 115 up to frame 3. The
    // type matters only for 114: a guard in that motion is refused, while one in 115 is accepted.
    const struct
    {
        MivoTypes type;
        s16 motion;
        s16 frame;
        bool entering;
    } doors[] = {
        {MivoTypes::eJex_69, 114, 8, true},   {MivoTypes::eJex_69, 114, 7, false}, {MivoTypes::eGrox_125, 114, 8, false},
        {MivoTypes::eJex_69, 115, 3, true},   {MivoTypes::eGrox_125, 115, 3, true}, {MivoTypes::eJex_69, 115, 4, false},
        {MivoTypes::eJex_69, 0, 9, false},
    };
    for (const auto& d : doors)
    {
        LivingWorld::Living* other = Make(FP(kGuardX), FP(kFloorY), FP(1), d.type);
        other->mCurrentMotion = d.motion;
        other->mAnimation.mCurrentFrame = d.frame;
        EXPECT_EQ(Grox::IsJexEnteringDoor_4BB990(other), d.entering)
            << static_cast<int>(d.type) << " motion " << d.motion << " frame " << d.frame;
        Destroy(other);
    }
    EXPECT_FALSE(Grox::IsJexEnteringDoor_4BB990(nullptr));
    Destroy(guard);
}

// Away from the camera the guard survives if a keep point lies near it, if it is chasing, or if it
// is in a motion such as 7 or 38. Walking in motion 2 does not save it.
TEST_F(GroxMovementTest, OffScreenTheGuardGoesUnlessAKeepPointOrItsMotionKeepsIt)
{
    const struct
    {
        // Only this many points are read. With a count of 1 the second point is ignored.
        s16 count;
        s16 pointX;
        s16 chasing;
        s16 motion;
        bool dies;
    } cases[] = {
        {0, 0, 0, 0, true},    {1, 100, 0, 0, true},  {2, 500, 0, 0, false}, {1, 100, 1, 0, false},
        {1, 100, 0, 7, false}, {1, 100, 0, 38, false}, {1, 100, 0, 2, true},
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard();
        // The guard itself two cameras to the left.
        guard->mPosX = FP(20);
        guard->mKeepZaduzPointCount = c.count;
        // The first point lies where the guard is, off screen, so it cannot keep the guard; only
        // the second one at x 500 can.
        guard->mKeepZaduzPoints[0] = PSX_Point{20, kFloorY};
        guard->mKeepZaduzPoints[1] = PSX_Point{c.pointX, kFloorY};
        guard->mIsChasing = c.chasing;
        guard->mCurrentMotion = c.motion;
        // Death is only a flag here: the object stays valid until Destroy, which is why it can
        // still be read.
        guard->ShouldStillBeZaduz_4BBC00();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dies)
            << c.count << " " << c.pointX << " " << c.chasing << " " << c.motion;
        Destroy(guard);
    }

    Grox* guard = MakeGuard();
    // With no keep points at all, being on screen is enough.
    guard->mKeepZaduzPointCount = 0;
    guard->ShouldStillBeZaduz_4BBC00();
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    Destroy(guard);
}

} // namespace

} // namespace GroxMovementTests
