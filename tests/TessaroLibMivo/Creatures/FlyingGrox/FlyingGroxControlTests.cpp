/*
 * Tests how a FlyingGrox guard picks motions, takes the player's input, speaks and enters
 * possession. Most cases write the guard's state directly, call one handler and compare fields, so
 * a result does not depend on earlier frames. The later scenario runs whole frames and joins the
 * same steps: input queues a word or sets a direction, the motion handlers act on it, and the
 * recorded sounds and the voxcall show what came out. Guards are often reused across the rows of a
 * table, so each row must reset every field it depends on.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "Animation/AnimationBase.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace FlyingGroxControlTests {

namespace {

using Cmd = InputCommands::Enum;
using Fixtures::FlyingGroxFields;

// Raw fixed point with 16 fraction bits: 0x10000 is 1.0 and -0x10000 is -1.0. The same constants
// serve for both axes, so the sign means left or right in dx and up or down in dy.
constexpr s32 kR = 0x10000;  // toward the right, or down
constexpr s32 kL = -0x10000; // toward the left, or up
constexpr s32 kZ = 0;

constexpr bool kFacesLeft = true;
constexpr bool kFacesRight = false;

// Adds to the world fixture a way to put the guard into an exact state, to run a single motion
// handler, and to read back which words were played.
class FlyingGroxControlTest : public FlyingGroxWorldTest
{
protected:
    // The guard in the motion on the frame (the last one when last is set), facing and travelling
    // as asked, with bob table 2 five steps in unless another is given.
    void Pose(FlyingGrox* guard, s16 motion, s16 frame, bool last, bool facesLeft, s32 dx, s32 dy, s16 bob = 2)
    {
        // The motion is started first so that the frame, flags, direction and bob written below
        // replace anything the start leaves in them.
        StartMotion(guard, motion);
        // Frames count from 0, so the last is the frame count less one. The frame argument is
        // ignored when last is set.
        guard->mAnimation.mCurrentFrame = last ? static_cast<s16>(FlyingGroxWorld::FramesOf(motion) - 1) : frame;
        if (last)
        {
            // The frame number and the flag are set together because no animation step runs here
            // to raise the flag. The other branch clears it explicitly, since a reused guard may
            // still carry it from the previous row.
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
        // Facing left is the flipped state of the animation, so the flip bit is the whole facing
        // state that the motions read and change here.
        if (facesLeft)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        guard->mMoveDirX = FP_FromRaw(dx);
        guard->mMoveDirY = FP_FromRaw(dy);
        guard->mBobTableIndex = bob;
        // A step other than 0 lets the checks tell a bob left alone (still 5) from one started
        // again (0), even when the table index is the same.
        guard->mBobStep = 5;
    }

    // Calls the handler of the current motion through the member function table. Neither the
    // movement step nor the animation runs, so one call is exactly one decision. The motion number
    // must be a valid index, as nothing checks it.
    static void RunMotion(FlyingGrox* guard)
    {
        (guard->*sFlyingGrox_motion_table_5523A0[guard->mCurrentMotion])();
    }

    // The words played since the last clear, and their pitches.
    std::vector<s32> WordsSaid() const
    {
        std::vector<s32> words;
        for (const auto& d : SpeechPlayed())
        {
            // The distance from the start of the table is the word number. This is valid only for
            // pointers into that table, which SpeechPlayed ensures.
            words.push_back(static_cast<s32>(d.def - &sGroxVoxcallEntries_560868[0]));
        }
        return words;
    }

    std::vector<s16> WordPitches() const
    {
        std::vector<s16> pitches;
        for (const auto& d : SpeechPlayed())
        {
            // Pitches come in the same order as WordsSaid, so entry n of both lists belongs to the
            // same sound.
            pitches.push_back(d.pitchMin);
        }
        return pitches;
    }

private:
    std::vector<Fixtures::SoundCalls::Definition> SpeechPlayed() const
    {
        std::vector<Fixtures::SoundCalls::Definition> speech;
        for (const auto& d : mSounds->Definitions())
        {
            // Keeps the sounds whose definition lies inside the voxcall table and drops all other
            // effects. The end is exclusive: the entry at kGroxSpeakCount would be one past the
            // last word.
            if (d.def >= &sGroxVoxcallEntries_560868[0] && d.def < &sGroxVoxcallEntries_560868[kGroxSpeakCount])
            {
                speech.push_back(d);
            }
        }
        return speech;
    }
};

// What the bob does in a case: kept as it was (table 2, step 5), stopped, or a table started.
enum class Bob
{
    // Table index and step are both as Pose left them.
    eKept,
    // Only the table index goes to 0; the step keeps its old value.
    eStopped,
    // This and the next two set the table index to the number in the name and the step to 0.
    eStarted1,
    eStarted2,
    eStarted3,
};

// Each row is one handler call. The turning motions flip the facing before they choose: motion 15
// on its last frame, facing right with travel to the right, first turns left, then finds the
// travel behind it and starts 15 again. Facing left at the start, it turns right, agrees with the
// travel and goes on to 1.
TEST_F(FlyingGroxControlTest, EachMotionChoosesTheNextFromTheTravelDirectionFacingAndFrame)
{
    // For rows where the frame number does not matter. With kLast, Pose replaces it by the
    // motion's real last frame.
    constexpr s16 kAny = 0;
    constexpr bool kLast = true;
    constexpr bool kMid = false;
    const struct
    {
        s16 motion;
        // Raw values. The bump rows probe the limit of about 0.1 with 0xCCC (about 0.05), 0x1999
        // (about 0.1) and 0x8000 (0.5). At 0x1999 on both axes motion 19 goes on, so that value is
        // still within the sideways limit and still counts as pushing.
        s32 dx;
        s32 dy;
        bool facesLeft;
        // Matters for motion 2, which can leave early: with travel to the right and facing left,
        // frame 3 stays in 2 while frame 4 goes to 25.
        s16 frame;
        bool last;
        s16 next;
        Bob bob;
        // Differs from facesLeft when the call itself completed a turn. Motion 2 cut short toward
        // 25 keeps the old facing, because 25 does the turning at its own end.
        bool facesLeftAfter;
        // Table 2 unless the row says otherwise. The first row gives 0, no bob playing, and so
        // expects table 2 started at step 0; the second has table 2 playing and expects it
        // untouched at step 5.
        s16 bobBefore = 2;
    } cases[] = {
        // Hovering: the hover bob starts only when none plays.
        {0, kZ, kZ, kFacesRight, kAny, kMid, 0, Bob::eStarted2, kFacesRight, 0},
        {0, kZ, kZ, kFacesRight, kAny, kMid, 0, Bob::eKept, kFacesRight},
        {0, kR, kZ, kFacesRight, kAny, kMid, 16, Bob::eStarted1, kFacesRight},
        {0, kL, kZ, kFacesRight, kAny, kMid, 2, Bob::eKept, kFacesRight},
        {0, kZ, kR, kFacesRight, kAny, kMid, 17, Bob::eKept, kFacesRight},
        {0, kZ, kL, kFacesRight, kAny, kMid, 11, Bob::eKept, kFacesRight},
        // Sideways.
        {1, kR, kL, kFacesRight, kAny, kMid, 24, Bob::eKept, kFacesRight},
        {1, kR, kR, kFacesRight, kAny, kMid, 12, Bob::eKept, kFacesRight},
        {1, kZ, kZ, kFacesRight, kAny, kMid, 10, Bob::eKept, kFacesRight},
        {1, kL, kZ, kFacesRight, kAny, kMid, 15, Bob::eStarted3, kFacesRight},
        {1, kR, kZ, kFacesRight, kAny, kMid, 1, Bob::eKept, kFacesRight},
        // The turn from a hover, cut short on frame 4 for sideways travel.
        {2, kR, kZ, kFacesLeft, 4, kMid, 25, Bob::eKept, kFacesLeft},
        {2, kR, kZ, kFacesRight, 4, kMid, 15, Bob::eKept, kFacesLeft},
        {2, kR, kL, kFacesLeft, 4, kMid, 24, Bob::eStopped, kFacesRight},
        {2, kL, kR, kFacesRight, 4, kMid, 12, Bob::eStopped, kFacesLeft},
        {2, kZ, kZ, kFacesRight, 4, kMid, 2, Bob::eKept, kFacesRight},
        {2, kR, kZ, kFacesLeft, 3, kMid, 2, Bob::eKept, kFacesLeft},
        {2, kZ, kZ, kFacesRight, kAny, kLast, 0, Bob::eKept, kFacesLeft},
        {2, kZ, kL, kFacesRight, kAny, kLast, 11, Bob::eKept, kFacesLeft},
        {2, kZ, kR, kFacesRight, kAny, kLast, 17, Bob::eKept, kFacesLeft},
        // Down, and its turn.
        {3, kR, kR, kFacesRight, kAny, kMid, 3, Bob::eKept, kFacesRight},
        {3, kR, kZ, kFacesRight, kAny, kMid, 14, Bob::eKept, kFacesRight},
        {3, kZ, kZ, kFacesRight, kAny, kMid, 18, Bob::eKept, kFacesRight},
        {3, kZ, kL, kFacesRight, kAny, kMid, 18, Bob::eKept, kFacesRight},
        {3, kL, kR, kFacesRight, kAny, kMid, 4, Bob::eKept, kFacesRight},
        {4, kR, kR, kFacesLeft, kAny, kMid, 4, Bob::eKept, kFacesLeft},
        {4, kR, kR, kFacesLeft, kAny, kLast, 3, Bob::eKept, kFacesRight},
        {4, kZ, kZ, kFacesLeft, kAny, kLast, 18, Bob::eKept, kFacesRight},
        {4, kL, kZ, kFacesRight, kAny, kLast, 14, Bob::eKept, kFacesLeft},
        {4, kL, kZ, kFacesLeft, kAny, kLast, 4, Bob::eKept, kFacesRight},
        // Up, and its turn.
        {5, kR, kL, kFacesRight, kAny, kMid, 5, Bob::eKept, kFacesRight},
        {5, kR, kZ, kFacesRight, kAny, kMid, 13, Bob::eKept, kFacesRight},
        {5, kZ, kZ, kFacesRight, kAny, kMid, 21, Bob::eKept, kFacesRight},
        {5, kZ, kR, kFacesRight, kAny, kMid, 21, Bob::eKept, kFacesRight},
        {5, kL, kL, kFacesRight, kAny, kMid, 6, Bob::eKept, kFacesRight},
        {6, kR, kL, kFacesLeft, kAny, kMid, 6, Bob::eKept, kFacesLeft},
        {6, kR, kL, kFacesLeft, kAny, kLast, 5, Bob::eKept, kFacesRight},
        {6, kZ, kZ, kFacesLeft, kAny, kLast, 21, Bob::eKept, kFacesRight},
        {6, kR, kZ, kFacesLeft, kAny, kLast, 13, Bob::eKept, kFacesRight},
        {6, kL, kZ, kFacesLeft, kAny, kLast, 6, Bob::eKept, kFacesRight},
        // Stopping from sideways.
        {10, kR, kZ, kFacesRight, kAny, kMid, 10, Bob::eKept, kFacesRight},
        {10, kR, kZ, kFacesRight, kAny, kLast, 0, Bob::eKept, kFacesRight},
        // Starting upward: only rightward travel turns.
        {11, kR, kZ, kFacesRight, kAny, kMid, 11, Bob::eKept, kFacesRight},
        {11, kR, kZ, kFacesRight, kAny, kLast, 5, Bob::eKept, kFacesRight},
        {11, kR, kZ, kFacesLeft, kAny, kLast, 6, Bob::eKept, kFacesLeft},
        {11, kZ, kZ, kFacesRight, kAny, kLast, 21, Bob::eKept, kFacesRight},
        {11, kL, kZ, kFacesLeft, kAny, kLast, 21, Bob::eKept, kFacesLeft},
        {11, kL, kL, kFacesRight, kAny, kLast, 5, Bob::eKept, kFacesRight},
        // Into downward flight.
        {12, kR, kZ, kFacesRight, kAny, kLast, 3, Bob::eKept, kFacesRight},
        {12, kL, kZ, kFacesRight, kAny, kLast, 4, Bob::eKept, kFacesRight},
        {12, kZ, kZ, kFacesRight, kAny, kLast, 18, Bob::eKept, kFacesRight},
        {12, kZ, kR, kFacesRight, kAny, kLast, 3, Bob::eKept, kFacesRight},
        {17, kZ, kZ, kFacesRight, kAny, kLast, 18, Bob::eKept, kFacesRight},
        {17, kL, kZ, kFacesLeft, kAny, kLast, 3, Bob::eKept, kFacesLeft},
        {17, kZ, kR, kFacesRight, kAny, kMid, 17, Bob::eKept, kFacesRight},
        // Out of upward or downward flight into sideways.
        {13, kZ, kZ, kFacesRight, kAny, kMid, 13, Bob::eKept, kFacesRight},
        {13, kZ, kZ, kFacesRight, kAny, kLast, 1, Bob::eKept, kFacesRight},
        {13, kZ, kR, kFacesRight, kAny, kLast, 12, Bob::eKept, kFacesRight},
        {14, kZ, kL, kFacesRight, kAny, kLast, 24, Bob::eStopped, kFacesRight},
        {14, kZ, kR, kFacesRight, kAny, kLast, 12, Bob::eStopped, kFacesRight},
        {14, kL, kZ, kFacesLeft, kAny, kLast, 10, Bob::eKept, kFacesLeft},
        {14, kZ, kZ, kFacesRight, kAny, kLast, 10, Bob::eKept, kFacesRight},
        {14, kR, kZ, kFacesRight, kAny, kLast, 1, Bob::eKept, kFacesRight},
        {14, kR, kZ, kFacesLeft, kAny, kLast, 15, Bob::eKept, kFacesLeft},
        // The quick turn turns, then chooses from sideways flight.
        {15, kR, kZ, kFacesLeft, kAny, kMid, 15, Bob::eKept, kFacesLeft},
        {15, kR, kZ, kFacesLeft, kAny, kLast, 1, Bob::eKept, kFacesRight},
        {15, kR, kZ, kFacesRight, kAny, kLast, 15, Bob::eKept, kFacesLeft},
        {15, kZ, kL, kFacesRight, kAny, kLast, 24, Bob::eStopped, kFacesLeft},
        {15, kZ, kZ, kFacesRight, kAny, kLast, 10, Bob::eKept, kFacesLeft},
        {16, kR, kZ, kFacesRight, kAny, kMid, 16, Bob::eKept, kFacesRight},
        {16, kR, kZ, kFacesRight, kAny, kLast, 1, Bob::eKept, kFacesRight},
        {16, kZ, kR, kFacesRight, kAny, kLast, 12, Bob::eStopped, kFacesRight},
        // Stopping from downward or upward flight.
        {18, kZ, kZ, kFacesRight, kAny, kLast, 0, Bob::eKept, kFacesRight},
        {18, kZ, kL, kFacesRight, kAny, kLast, 11, Bob::eKept, kFacesRight},
        {21, kZ, kZ, kFacesRight, kAny, kLast, 0, Bob::eKept, kFacesRight},
        {21, kZ, kR, kFacesRight, kAny, kLast, 17, Bob::eKept, kFacesRight},
        // The bumps end once the player steers sideways more than 0.1 or stops pushing into the line.
        {19, 0xCCC, 0x8000, kFacesRight, kAny, kMid, 19, Bob::eKept, kFacesRight},
        {19, 0x8000, 0x8000, kFacesRight, kAny, kMid, 18, Bob::eKept, kFacesRight},
        {19, -0x8000, 0x8000, kFacesRight, kAny, kMid, 18, Bob::eKept, kFacesRight},
        {19, kZ, 0xCCC, kFacesRight, kAny, kMid, 18, Bob::eKept, kFacesRight},
        {19, 0x1999, 0x1999, kFacesRight, kAny, kMid, 19, Bob::eKept, kFacesRight},
        {20, 0xCCC, -0x8000, kFacesRight, kAny, kMid, 20, Bob::eKept, kFacesRight},
        {20, 0x8000, -0x8000, kFacesRight, kAny, kMid, 0, Bob::eKept, kFacesRight},
        {20, -0x8000, -0x8000, kFacesRight, kAny, kMid, 0, Bob::eKept, kFacesRight},
        {20, kZ, -0xCCC, kFacesRight, kAny, kMid, 0, Bob::eKept, kFacesRight},
        {20, -0x1999, -0x1999, kFacesRight, kAny, kMid, 20, Bob::eKept, kFacesRight},
        // Turning while rising or sinking.
        {22, kZ, kZ, kFacesRight, kAny, kMid, 22, Bob::eKept, kFacesRight},
        {22, kZ, kZ, kFacesRight, kAny, kLast, 5, Bob::eKept, kFacesLeft},
        {23, kZ, kZ, kFacesLeft, kAny, kLast, 3, Bob::eKept, kFacesRight},
        // Sideways into upward flight.
        {24, kR, kZ, kFacesRight, kAny, kLast, 5, Bob::eKept, kFacesRight},
        {24, kL, kZ, kFacesRight, kAny, kLast, 6, Bob::eKept, kFacesRight},
        {24, kZ, kZ, kFacesRight, kAny, kLast, 21, Bob::eKept, kFacesRight},
        {24, kZ, kL, kFacesRight, kAny, kLast, 5, Bob::eKept, kFacesRight},
        // The end of the turn into sideways flight turns toward the travel.
        {25, kR, kZ, kFacesLeft, kAny, kMid, 25, Bob::eKept, kFacesLeft},
        {25, kR, kZ, kFacesLeft, kAny, kLast, 1, Bob::eKept, kFacesRight},
        {25, kL, kZ, kFacesLeft, kAny, kLast, 15, Bob::eKept, kFacesRight},
        {25, kZ, kZ, kFacesLeft, kAny, kLast, 10, Bob::eKept, kFacesRight},
        {25, kZ, kL, kFacesLeft, kAny, kLast, 24, Bob::eStopped, kFacesRight},
        {25, kZ, kR, kFacesLeft, kAny, kLast, 12, Bob::eStopped, kFacesRight},
    };
    // One guard serves all rows. That works because Pose rewrites the motion, frame, both flags,
    // direction and bob before each call.
    FlyingGrox* guard = BuildOnChain();
    for (const auto& c : cases)
    {
        Pose(guard, c.motion, c.frame, c.last, c.facesLeft, c.dx, c.dy, c.bobBefore);
        RunMotion(guard);
        // Names the row in a failure message, as all rows share the same checks.
        const std::string what = "motion " + std::to_string(c.motion) + " dx " + std::to_string(c.dx) + " dy " +
                                 std::to_string(c.dy) + (c.facesLeft ? " left" : " right") + " frame " +
                                 std::to_string(c.frame) + (c.last ? " last" : "");
        EXPECT_EQ(guard->mCurrentMotion, c.next) << what;
        EXPECT_EQ(guard->FacesLeft(), c.facesLeftAfter) << what;
        // The expected bob starts from what Pose wrote, so the kept case needs no change and the
        // stopped case changes the index alone.
        s16 index = c.bobBefore;
        s32 step = 5;
        switch (c.bob)
        {
            case Bob::eKept: break;
            case Bob::eStopped: index = 0; break;
            case Bob::eStarted1: index = 1, step = 0; break;
            case Bob::eStarted2: index = 2, step = 0; break;
            case Bob::eStarted3: index = 3, step = 0; break;
        }
        EXPECT_EQ(guard->mBobTableIndex, index) << what;
        EXPECT_EQ(guard->mBobStep, step) << what;
    }
    Destroy(guard);
}

// Shows that the hover bob repeats without a gap or a skipped step: ten offsets, one frame at 0,
// then the first offset again.
TEST_F(FlyingGroxControlTest, AStillHoveringGuardStaysInItsMotionAndReplaysTheHoverBob)
{
    // The hover bob's offsets, then the frame on which the table is over.
    const std::vector<s32> period = {74785, 85101, 79944, 59312, 23209, -34563, -82422, -98373, -82422, -34563, 0};
    FlyingGrox* guard = BuildOnChain();
    StartMotion(guard, 0);
    // No bob plays at the start, so the first handler call has to start it.
    guard->mBobTableIndex = 0;
    std::vector<s32> offsets;
    // Three periods of 11 frames, 33 in all, so the restart is seen twice.
    for (s32 i = 0; i < 3 * static_cast<s32>(period.size()); ++i)
    {
        // The motion comes before the movement. The handler starts the bob when none plays and the
        // movement then yields its first offset in the same frame; the other order would shift the
        // sequence by a frame.
        RunMotion(guard);
        guard->Movement_4396E0();
        EXPECT_EQ(guard->mCurrentMotion, 0);
        offsets.push_back(guard->mBobOffset.fpValue);
    }
    std::vector<s32> expected;
    for (s32 i = 0; i < 3; ++i)
    {
        expected.insert(expected.end(), period.begin(), period.end());
    }
    EXPECT_EQ(offsets, expected);
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, SteeringAddsTheAccelerationOnTheHeldAxesCutByTheDiagonal)
{
    // 2.0 in raw fixed point.
    constexpr s32 kA = 0x20000;
    // 2 x 0.707.
    constexpr s32 kD = 0x169FA;
    // The diagonal value follows from the raw arithmetic: 0.707 is 46333 in raw form, rounded
    // down, and twice that is 92666, or 0x169FA. The cut applies when both axes are steered, so up
    // with left and right held is still a diagonal to the left.
    const struct
    {
        u32 held;
        s32 dx;
        s32 dy;
    } cases[] = {
        {Cmd::eUp | Cmd::eLeft, -kD, -kD},
        {Cmd::eUp | Cmd::eRight, kD, -kD},
        {Cmd::eUp, 0, -kA},
        {Cmd::eDown | Cmd::eLeft, -kD, kD},
        {Cmd::eDown | Cmd::eRight, kD, kD},
        {Cmd::eDown, 0, kA},
        {Cmd::eLeft, -kA, 0},
        {Cmd::eRight, kA, 0},
        {0, 0, 0},
        // Up wins over down, and left over right.
        {Cmd::eUp | Cmd::eDown, 0, -kA},
        {Cmd::eLeft | Cmd::eRight, -kA, 0},
        {Cmd::eUp | Cmd::eLeft | Cmd::eRight, -kD, -kD},
    };
    FlyingGrox* guard = BuildOnChain();
    // Set by hand so that the expected values do not depend on the guard's scale or on possession.
    guard->mAcceleration = FP_FromRaw(kA);
    for (const auto& c : cases)
    {
        // A direction left over from before must not survive. Starting from 9 on both axes, a row
        // with nothing held has to give 0, and one with only up held has to give 0 on the other
        // axis.
        guard->mMoveDirX = FP(9);
        guard->mMoveDirY = FP(9);
        Hold(c.held);
        guard->HandlePlayerControls_439340();
        EXPECT_EQ(guard->mMoveDirX.fpValue, c.dx) << c.held;
        EXPECT_EQ(guard->mMoveDirY.fpValue, c.dy) << c.held;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, TheThrowAndActionCommandsRequestForOneFrameWhenPressed)
{
    FlyingGrox* guard = BuildOnChain();
    // The turn request is included although neither command raises it, so that its clearing is
    // checked too.
    const u16 kRequests = FlyingGrox::kThrowRequested | FlyingGrox::kTurnRequested | FlyingGrox::kLeverRequested;
    const struct
    {
        u32 held;
        u32 pressed;
        u16 requests;
    } cases[] = {
        {Cmd::eThrow, Cmd::eThrow, FlyingGrox::kThrowRequested},
        {Cmd::eAction, Cmd::eAction, FlyingGrox::kLeverRequested},
        {Cmd::eThrow | Cmd::eAction, Cmd::eThrow | Cmd::eAction,
         FlyingGrox::kThrowRequested | FlyingGrox::kLeverRequested},
        // Held from an earlier frame: nothing.
        {Cmd::eThrow | Cmd::eAction, 0, 0},
    };
    for (const auto& c : cases)
    {
        // All three requests are raised beforehand. The handler must drop the stale ones and raise
        // only those pressed now, so the row with both commands held but not pressed ends with
        // none.
        guard->mFlyFlags |= kRequests;
        Hold(c.held, c.pressed);
        guard->HandlePlayerControls_439340();
        EXPECT_EQ(guard->mFlyFlags & kRequests, c.requests) << c.pressed;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, TheFirstPressedSpeechCommandQueuesItsWordAndADemoSwapsTwo)
{
    // Stands for no word in the table and is never compared with the guard's own word field.
    constexpr s32 kNone = -1;
    const struct
    {
        u32 pressed;
        // In a demo the words of two commands change places: eVoxcall3 gives 2 instead of 8, and
        // eVoxcall4 gives 8 instead of 2. The word of eVoxcall8 stays 3.
        bool demo;
        s32 word;
    } cases[] = {
        {Cmd::eVoxcall1, false, 0},
        {Cmd::eVoxcall3, false, 8},
        {Cmd::eVoxcall3, true, 2},
        {Cmd::eVoxcall4, false, 2},
        {Cmd::eVoxcall4, true, 8},
        {Cmd::eVoxcall2, false, 1},
        {Cmd::eVoxcall6, false, 5},
        {Cmd::eVoxcall7, false, 6},
        {Cmd::eVoxcall5, false, 7},
        {Cmd::eVoxcall8, false, 3},
        {Cmd::eVoxcall8, true, 3},
        // The order of the tests, not of the bits, decides.
        {Cmd::eVoxcall8 | Cmd::eVoxcall3, false, 8},
        {Cmd::eVoxcall2 | Cmd::eVoxcall4, false, 2},
        {Cmd::eVoxcall5 | Cmd::eVoxcall6, false, 5},
        {0, false, kNone},
        {Cmd::eChant | Cmd::eThrow, false, kNone},
    };
    FlyingGrox* guard = BuildOnChain();
    for (const auto& c : cases)
    {
        // A pending word would block the next one, so both flags are cleared before each row.
        guard->mFlyFlags &= ~(FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested);
        // Neither value is one the handler would write: 77 must stay when no word is queued, and
        // the pitch of 300 must become 0 when one is.
        guard->mSpeechWord = 77;
        guard->mSpeechPitch = 300;
        // The demo state is a global, so it is written for every row and put back to 0 after the
        // loop.
        sInputObject_5BD4E0.mDemoFlags = c.demo ? InputObject::eDemoPlaying : 0;
        Hold(c.pressed, c.pressed);
        guard->HandlePlayerControls_439340();
        const u16 speech = guard->mFlyFlags & (FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested);
        if (c.word == kNone)
        {
            EXPECT_EQ(speech, 0) << c.pressed;
            EXPECT_EQ(guard->mSpeechWord, 77) << c.pressed;
        }
        else
        {
            EXPECT_EQ(speech, FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested) << c.pressed;
            EXPECT_EQ(guard->mSpeechWord, c.word) << c.pressed << (c.demo ? " in a demo" : "");
            EXPECT_EQ(guard->mSpeechPitch, 0) << c.pressed;
        }
    }
    sInputObject_5BD4E0.mDemoFlags = 0;
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, AWordQueuedAlreadyTakesNoOtherFromThePadNorFromSay)
{
    FlyingGrox* guard = BuildOnChain();
    // Say sets the word, the pitch and both speech flags at once, unlike the pad, which always
    // queues at pitch 0.
    guard->Say_436A50(static_cast<GroxSpeak>(9), 40);
    EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested),
              FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested);
    EXPECT_EQ(guard->mSpeechWord, 9);
    EXPECT_EQ(guard->mSpeechPitch, 40);

    // The movement step takes the request; the word stays queued for the speech motion.
    guard->mFlyFlags &= ~FlyingGrox::kSpeakRequested;
    // Only the pending flag is left now, and it alone must keep the pad from replacing word 9 or
    // raising the request again.
    Hold(Cmd::eVoxcall1, Cmd::eVoxcall1);
    guard->HandlePlayerControls_439340();
    EXPECT_EQ(guard->mSpeechWord, 9);
    EXPECT_EQ(guard->mSpeechPitch, 40);
    EXPECT_EQ(guard->mFlyFlags & FlyingGrox::kSpeakRequested, 0);

    // While the guard speaks, a word to say is dropped, pending or not.
    StartMotion(guard, 8);
    // With the pending flag cleared, the speech motion is the only thing left that can make Say
    // drop the word.
    guard->mFlyFlags &= ~FlyingGrox::kSpeechPending;
    guard->Say_436A50(static_cast<GroxSpeak>(3), 10);
    EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kSpeechPending | FlyingGrox::kSpeakRequested), 0);
    EXPECT_EQ(guard->mSpeechWord, 9);

    // Out of the speech motion Say queues again, a word pending or not.
    StartMotion(guard, 0);
    // The pending flag stops the pad but not Say: word 3 at pitch 10 replaces the queued word 9.
    guard->mFlyFlags |= FlyingGrox::kSpeechPending;
    guard->Say_436A50(static_cast<GroxSpeak>(3), 10);
    EXPECT_EQ(guard->mSpeechWord, 3);
    EXPECT_EQ(guard->mSpeechPitch, 10);
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, TheSpeechMotionSaysTheWordOnItsFrameOneAndThePossessedGuardIsHeard)
{
    constexpr s16 kNoEvent = -1;
    const struct
    {
        u8 word;
        // The value the voxcall must record for the word, or kNoEvent when the word is spoken but
        // not passed on to the voxcall.
        s16 event;
    } cases[] = {
        {0, 27}, {1, 28}, {2, 29}, {3, 8}, {4, kNoEvent}, {5, 5}, {6, 6}, {7, 7}, {8, 31}, {9, kNoEvent}, {14, kNoEvent},
    };
    FlyingGrox* guard = BuildOnChain();
    Voxcall* voxcall = MakeVoxcall();
    // The same words are run under both brains, since the brain decides whether the voxcall hears
    // them. The sound is expected either way.
    for (const bool possessed : {true, false})
    {
        if (possessed)
        {
            guard->SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
        }
        else
        {
            guard->SetBrain(&FlyingGrox::Brain_2_Moving_4356D0);
        }
        for (const auto& c : cases)
        {
            const std::string what = "word " + std::to_string(c.word) + (possessed ? " possessed" : "");
            StartMotion(guard, 8);
            guard->mFlyFlags |= FlyingGrox::kSpeechPending;
            guard->mSpeechWord = c.word;
            guard->mSpeechPitch = 123;
            // The voxcall is shared by all rows, so its write position is compared with the one
            // from just before the word, not with a fixed number.
            const s32 writePos = voxcall->mWritePos;
            mSounds->Clear();
            Events_Reset_Active_422DA0();

            // Frame 0: nothing yet.
            RunMotion(guard);
            EXPECT_TRUE(WordsSaid().empty()) << what;

            // The frame is moved by hand, as RunMotion does not advance the animation.
            guard->mAnimation.mCurrentFrame = 1;
            RunMotion(guard);
            EXPECT_EQ(guard->mFlyFlags & FlyingGrox::kSpeechPending, 0) << what;
            EXPECT_EQ(WordsSaid(), std::vector<s32>{c.word}) << what;
            EXPECT_EQ(WordPitches(), std::vector<s16>{123}) << what;
            if (possessed && c.event != kNoEvent)
            {
                // A moved write position proves that this word was recorded; the last word alone
                // could be left from an earlier row.
                EXPECT_NE(voxcall->mWritePos, writePos) << what;
                EXPECT_EQ(voxcall->mLastWord, c.event) << what;
            }
            else
            {
                EXPECT_EQ(voxcall->mWritePos, writePos) << what;
            }
            // The speaking event is looked up after a reset, where it must still be found. It is
            // expected for every word and under both brains, even where the voxcall stays as it
            // was.
            Events_Reset_Active_422DA0();
            EXPECT_EQ(Event_Get_422C00(kEventSpeaking), guard) << what;
            EXPECT_EQ(guard->mCurrentMotion, 8);

            // Said once: frame 1 again says nothing; the last frame returns to the hover.
            mSounds->Clear();
            // Still on frame 1, but the pending flag was cleared when the word was said, and that
            // is what prevents a repeat.
            RunMotion(guard);
            EXPECT_TRUE(WordsSaid().empty()) << what;
            // The frame number is still 1, so it is the flag that ends the motion.
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
            RunMotion(guard);
            EXPECT_EQ(guard->mCurrentMotion, 0) << what;
        }
    }
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, PossessionTakesTheCameraToReturnToAndTheFreeFlightSpeedsAtTheGuardsScale)
{
    // In decimal, scale 0 gives 5.5, 0.25 and about 0.7, and scale 1 gives half of each. The
    // halved acceleration is rounded down: 0xB333 is 45875, whose half is 22937.5, stored as 22937
    // or 0x5999.
    const struct
    {
        s16 scale;
        s32 maxSpeed;
        s32 deceleration;
        s32 acceleration;
    } cases[] = {
        {0, 0x58000, 0x4000, 0xB333},
        {1, 0x2C000, 0x2000, 0x5999},
    };
    for (const auto& c : cases)
    {
        // Three different numbers, so that a level, path or camera stored in the wrong field would
        // show.
        gMap_5C3030.currentLevel = 3;
        gMap_5C3030.currentPath = 4;
        gMap_5C3030.currentCamera = 5;
        FlyingGroxFields fields;
        fields.scale = c.scale;
        // Matches neither expected top speed, so the value checked has to come from the
        // possession.
        fields.maxVelocity = 2;
        // The scale is given when the guard is built, so each row needs a guard of its own.
        FlyingGrox* guard = BuildOnChain(fields);
        guard->vPossessed();
        EXPECT_NE(guard->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
        EXPECT_NE(guard->mFlyFlags & FlyingGrox::kSpeechPending, 0);
        EXPECT_EQ(guard->mReturnLevel, 3);
        EXPECT_EQ(guard->mReturnPath, 4);
        EXPECT_EQ(guard->mReturnCamera, 5);
        EXPECT_EQ(guard->mMaxSpeed.fpValue, c.maxSpeed) << c.scale;
        EXPECT_EQ(guard->mDeceleration.fpValue, c.deceleration) << c.scale;
        EXPECT_EQ(guard->mAcceleration.fpValue, c.acceleration) << c.scale;

        // The greeting waits in the queue: the player's words are not taken yet.
        Hold(Cmd::eVoxcall1, Cmd::eVoxcall1);
        // Comparing with the word from just before the press avoids relying on which greeting was
        // queued.
        const u8 word = guard->mSpeechWord;
        guard->HandlePlayerControls_439340();
        EXPECT_EQ(guard->mSpeechWord, word);
        EXPECT_EQ(guard->mFlyFlags & FlyingGrox::kSpeakRequested, 0);
        Destroy(guard);
    }
}

// Follows a possession through whole frames: the shaking, the greeting, a word from the player,
// then flight. Each stage starts from the motion the one before it ended in.
TEST_F(FlyingGroxControlTest, APossessedGuardGreetsBeforeTakingWordsAndTurnsToFlyWhereThePlayerSteers)
{
    sGnFrame_5C1B84 = 100;
    FlyingGrox* guard = BuildOnChain();
    Voxcall* voxcall = MakeVoxcall();
    // The motions expected at the end include a turn, so the guard has to face left to begin with.
    ASSERT_TRUE(guard->FacesLeft());
    // One game frame: the input is set and the frame counter raised before the guard runs, so that
    // it sees both.
    const auto tick = [&](u32 held, u32 pressed = 0) {
        Hold(held, pressed);
        sGnFrame_5C1B84++;
        Frame(guard);
    };

    guard->vPossessed();
    Steer(guard);
    EXPECT_EQ(WordsSaid(), std::vector<s32>{10});
    mSounds->Clear();

    // While it shakes, and until its greeting is said, the player's words are not taken.
    s32 shaking = 0;
    // The limit makes a guard that never reaches the possessed brain fail the count below instead
    // of hanging the test.
    while (!guard->BrainIs(&FlyingGrox::Brain_12_Possessed_436040) && shaking < 100)
    {
        tick(Cmd::eVoxcall3, Cmd::eVoxcall3);
        shaking++;
    }
    // The number of frames from the first steer to the possessed brain. The speech motion must
    // already be running by then, before the greeting is heard.
    EXPECT_EQ(shaking, 36);
    EXPECT_EQ(guard->mCurrentMotion, 8);
    for (s32 i = 0; i < 10 && WordsSaid().empty(); ++i)
    {
        tick(Cmd::eVoxcall3, Cmd::eVoxcall3);
    }
    // Pressing eVoxcall3 would have queued word 8, so hearing word 0 alone shows that none of the
    // presses was taken.
    ASSERT_EQ(WordsSaid(), std::vector<s32>{0});
    EXPECT_EQ(WordPitches(), std::vector<s16>{511});
    EXPECT_EQ(voxcall->mLastWord, 27);
    // No input while the speech motion plays out, so that nothing new is queued before the hover
    // returns.
    for (s32 i = 0; i < 20 && guard->mCurrentMotion != 0; ++i)
    {
        tick(0);
    }
    ASSERT_EQ(guard->mCurrentMotion, 0);

    // Now a word pressed is said, and heard.
    mSounds->Clear();
    // A single frame with the press is enough: the word is queued and the speech motion starts
    // within it.
    tick(Cmd::eVoxcall3, Cmd::eVoxcall3);
    EXPECT_EQ(guard->mCurrentMotion, 8);
    for (s32 i = 0; i < 20 && guard->mCurrentMotion != 0; ++i)
    {
        tick(0);
    }
    EXPECT_EQ(WordsSaid(), std::vector<s32>{8});
    EXPECT_EQ(voxcall->mLastWord, 31);

    // Steered right: it turns from the hover into sideways flight and flies off to the right.
    const FixedPoint startX = guard->mPosX;
    std::vector<s16> motions;
    for (s32 i = 0; i < 30; ++i)
    {
        tick(Cmd::eRight);
        // Records a motion only when it differs from the one before, so the list does not depend
        // on how many frames each lasts.
        if (motions.empty() || motions.back() != guard->mCurrentMotion)
        {
            motions.push_back(guard->mCurrentMotion);
        }
    }
    // Travel to the right while facing left starts the hover turn, 2. That is cut short into 25,
    // which turns the guard to the right at its end and leads into sideways flight, 1.
    EXPECT_EQ(motions, (std::vector<s16>{2, 25, 1}));
    EXPECT_FALSE(guard->FacesLeft());
    EXPECT_GT(guard->mPosX, startX + FP(60));
    Destroy(guard);
}

TEST_F(FlyingGroxControlTest, TheShakingMotionSaysItIsNotImplementedOnceAndChangesNothing)
{
    FlyingGrox* guard = BuildOnChain();
    StartMotion(guard, 9);
    // Has to exist before the first run of the motion to catch its message.
    Fixtures::LogCapture log;
    for (s32 i = 0; i < 3; ++i)
    {
        // Travel on both axes and the last frame, conditions on which other motions move on.
        // Motion 9 must stay where it is.
        guard->mMoveDirX = FP(1);
        guard->mMoveDirY = FP(1);
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        RunMotion(guard);
        EXPECT_EQ(guard->mCurrentMotion, 9);
    }
    const std::vector<std::string> lines = log.Lines();
    // Counts exact lines over three runs, so a message on every run would give 3 and fail.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FlyingGrox::M_Possession_9_434290 [W] Not implemented"), 1);
    Destroy(guard);
}

} // namespace

} // namespace FlyingGroxControlTests
