/*
 * Checks the boss's motions one handler at a time: walking, jumping, falling, knockbacks, blocked
 * ways and the changes from one motion to the next. A test puts the boss on a floor or in the air,
 * starts a motion, and then either forces an animation frame and calls the handler, or runs whole
 * frames until the motion changes. The handlers choose by animation frame, next motion, speed,
 * held keys and the controlled character, so the tests write these directly. The controlled
 * character is a global and is emptied after each case that uses it.
 */
#include "TessaroLibMivo/Creatures/Bostrel/BostrelWorld.hpp"

#include "Core/StaticData.hpp"
#include "Input/InputCommands.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace BostrelMotionsTests {

using namespace BostrelTesting;

namespace {

// On a full-size grid line of the camera's cell (375 + 12 + 25n), so that snapping keeps it.
constexpr s16 kGridX = 487;
// 25 / 6 in 16.16.
constexpr s32 kWallPushRaw = 273066;
// 0.35 in 16.16, rounded down: what the ground takes off a knockback's speed in each frame.
constexpr s32 kSlowDownRaw = 0x5999;

constexpr u32 kLeft = InputCommands::eLeft;
constexpr u32 kRight = InputCommands::eRight;
constexpr u32 kRun = InputCommands::eRun;
constexpr u32 kJump = InputCommands::eJump;

} // namespace

// Adds a boss standing on a grid line and a frame counter to the shared fixture, so that a test
// can expect exact positions.
class BostrelMotionTest : public BostrelTest
{
protected:
    // A boss at kGridX on a floor from 380 to floorRight, facing as asked.
    Bostrel* OnGrid(bool facingLeft = false, s16 floorRight = 740, const std::vector<Fixtures::PathLineDesc>& more = {},
                    const std::vector<Fixtures::PathRecordDesc>& records = {}, s16 scale = 0)
    {
        // Direction 1 faces left. Scale 1 is the half-size boss, and the floor is built for the
        // same scale so that it can stand on it.
        Fixtures::BostrelFields f;
        f.startDirection = facingLeft ? 1 : 0;
        f.scale = scale;
        std::vector<Fixtures::PathLineDesc> lines{LivingWorld::Floor(380, floorRight, kY, scale == 1)};
        lines.insert(lines.end(), more.begin(), more.end());
        // The range reaches 10 to either side, so kGridX is its middle.
        return Build(f, lines, records, kGridX - 10, kGridX + 10);
    }

    // Frames until the motion changes; the frames taken, or -1 past the limit.
    static s32 UntilMotionChanges(Bostrel* boss, s32 limit = 40)
    {
        // The motion is read once at the start, so one that restarts itself does not count as a
        // change. A change in the first frame gives 1, not 0.
        const s16 motion = boss->mCurrentMotion;
        for (s32 i = 1; i <= limit; ++i)
        {
            Frame(boss);
            if (boss->mCurrentMotion != motion)
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BostrelMotionTest, TheWalkTableMovesOneBlockOverItsFirstNineFramesAndMoreOverTheCycle)
{
    // Nine frames cover one 25-unit block and the whole cycle a little over two. Facing left
    // mirrors the distances and scale 1 halves them.
    const struct
    {
        s16 scale;
        bool facingLeft;
        double firstNine;
        double cycle;
    } cases[] = {{0, false, 25.003753662109375, 53.93058776855469},
                 {0, true, -25.003753662109375, -53.93058776855469},
                 {1, false, 25.003753662109375 / 2, 53.93058776855469 / 2}};
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid(c.facingLeft, 740, {}, {}, c.scale);
        boss->SetAnim_43F9C0(1, 1);
        const FixedPoint start = boss->mPosX;
        FixedPoint afterNine{};
        for (s16 frame = 0; frame < 18; frame++)
        {
            // The frame picks the step from the walk table, so it is set by hand and the
            // animation's own timing plays no part.
            boss->mAnimation.mCurrentFrame = frame;
            ASSERT_EQ(boss->DoMovement_444190(), 1) << frame;
            if (frame == 8)
            {
                afterNine = boss->mPosX - start;
            }
        }
        const std::string what = std::to_string(c.scale) + "/" + std::to_string(c.facingLeft);
        // Full-size steps must add up exactly. Halved ones may each lose a raw unit to rounding,
        // at most 18/65536 or about 0.0003 over the cycle, so they get a tolerance of 0.001.
        if (c.scale == 0)
        {
            EXPECT_EQ(afterNine, FP_FromDouble(c.firstNine)) << what;
            EXPECT_EQ(boss->mPosX - start, FP_FromDouble(c.cycle)) << what;
        }
        else
        {
            EXPECT_NEAR(FP_GetDouble(afterNine), c.firstNine, 0.001) << what;
            EXPECT_NEAR(FP_GetDouble(boss->mPosX - start), c.cycle, 0.001) << what;
        }
        // A frame past the table moves nothing.
        boss->mAnimation.mCurrentFrame = 18;
        boss->DoMovement_444190();
        EXPECT_EQ(boss->mVelocityX, FixedPoint{}) << what;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AWallAheadKnocksTheWalkerBackAndTheGroundSlowsItTillBelowOne)
{
    for (const bool facingLeft : {false, true})
    {
        // Two units ahead, so close that the step of a single frame runs into it.
        const s16 wallX = facingLeft ? kGridX - 2 : kGridX + 2;
        Bostrel* boss = OnGrid(facingLeft, 740, {LivingWorld::Wall(wallX, kY - 100, kY)});
        boss->SetAnim_43F9C0(1, 1);
        boss->mAnimation.mCurrentFrame = 1;
        // Both start at values other than zero, so that the zeroes below show the knockback
        // cleared them.
        boss->mVelocityY = FP(3);
        boss->mFallDeceleration = FP(1);
        EXPECT_EQ(boss->DoMovement_444190(), 0);
        // The push goes against the facing: to the left for a boss facing right.
        const s32 sign = facingLeft ? 1 : -1;
        EXPECT_EQ(boss->mCurrentMotion, 3);
        EXPECT_EQ(boss->mVelocityX.fpValue, sign * kWallPushRaw);
        EXPECT_EQ(boss->mVelocityY, FixedPoint{});
        EXPECT_EQ(boss->mFallDeceleration, FixedPoint{});
        EXPECT_EQ(X(boss), kGridX);

        for (s32 frame = 0; frame < 11; frame++)
        {
            Frame(boss);
            // Slowing stops once the speed is below 1. After nine frames it is 66633 raw, about
            // 1.02, so a tenth cut follows and leaves 43696, about 0.67; the eleventh frame keeps
            // that.
            const s32 slowed = std::min(frame + 1, 10);
            ASSERT_EQ(boss->mVelocityX.fpValue, sign * (kWallPushRaw - slowed * kSlowDownRaw)) << frame;
            ASSERT_EQ(boss->mCurrentMotion, 3) << frame;
        }
        // At the knockback's last frame a living boss gets up.
        EXPECT_GT(UntilMotionChanges(boss), 0);
        EXPECT_EQ(boss->mCurrentMotion, 20);
        EXPECT_EQ(boss->mNextMotion, -1);
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AFallOfSevenBlocksLandsAndAnyLongerKills)
{
    // Seven blocks are 7 * 25 = 175 at full size and 7 * 13 = 91 at half size. Exactly that ends
    // in the landing, motion 9; one unit more ends in motion 8 and the death brain.
    const struct
    {
        s16 scale;
        s16 drop;
        s16 motion;
    } cases[] = {{0, 175, 9}, {0, 176, 8}, {1, 91, 9}, {1, 92, 8}};
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.scale = c.scale;
        Bostrel* boss = Build(f, {LivingWorld::Floor(380, 740, static_cast<s16>(kY + c.drop), c.scale == 1)});
        // The floor lies too far below for the boss to be put on it, which is what the fall needs.
        ASSERT_EQ(boss->mCollisionLine, nullptr);
        // It never stood on a line here, so the height from which it falls is given by hand.
        boss->mLastLineY = FP(kY);
        boss->SetAnim_43F9C0(7, 1);
        ASSERT_GT(UntilMotionChanges(boss, 80), 0);
        const std::string what = std::to_string(c.scale) + "/" + std::to_string(c.drop);
        EXPECT_EQ(boss->mCurrentMotion, c.motion) << what;
        EXPECT_NEAR(FP_GetDouble(boss->mPosY), kY + c.drop, 0.5) << what;
        EXPECT_NE(boss->mCollisionLine, nullptr) << what;
        EXPECT_EQ(boss->mVelocityY, FixedPoint{}) << what;
        EXPECT_EQ(boss->BrainIs(&Bostrel::Brain_4_Death_442010), c.motion == 8) << what;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AKnockedBackBossKeepsItsMotionWhenItLands)
{
    Bostrel* boss = Build({}, {LivingWorld::Floor(380, 740, kY + 100)});
    ASSERT_EQ(boss->mCollisionLine, nullptr);
    boss->mLastLineY = FP(kY);
    boss->SetAnim_43F9C0(3, 1);
    // Stops in the frame that finds the floor, so the motion is checked at the landing itself and
    // not after it.
    for (s32 i = 0; i < 30 && !boss->mCollisionLine; i++)
    {
        Frame(boss);
    }
    ASSERT_NE(boss->mCollisionLine, nullptr);
    // A falling boss would go to 9 here; the knockback plays on instead.
    EXPECT_EQ(boss->mCurrentMotion, 3);
    Destroy(boss);
}

TEST_F(BostrelMotionTest, RunningOffTheEndOfTheLineFallsByTheMotion)
{
    // Motions 1, 14, 15 and 18 belong to the walk and end in 6; 4, 16, 17 and 19 belong to the
    // jump and end in 5. The others here have no fall of their own and go straight to 7.
    const struct
    {
        s16 motion;
        s16 fall;
    } cases[] = {{1, 6},  {14, 6}, {15, 6}, {18, 6}, {4, 5}, {16, 5},
                 {17, 5}, {19, 5}, {0, 7},  {11, 7}, {3, 7}, {24, 7}};
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid(false, kGridX + 2);
        boss->SetAnim_43F9C0(c.motion, 1);
        // A waiting motion must not survive the fall, so one is set here and -1 is expected.
        boss->mNextMotion = 2;
        // The line ends 2 units on and the speed is 5. The whole step is still taken, so the boss
        // ends at kGridX + 5 and not at the line's end.
        boss->mVelocityX = FP(5);
        boss->FollowLine_443EB0();
        EXPECT_EQ(boss->mCurrentMotion, c.fall) << c.motion;
        EXPECT_EQ(boss->mNextMotion, -1) << c.motion;
        EXPECT_EQ(boss->mCollisionLine, nullptr) << c.motion;
        EXPECT_EQ(X(boss), kGridX + 5) << c.motion;
        EXPECT_EQ(boss->mLastLineY, FP(kY)) << c.motion;
        EXPECT_EQ(boss->mFallDeceleration, FP(1)) << c.motion;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, SlamDoorsStoppersBoundsAndWallsBlockTheWayAhead)
{
    constexpr s16 kSwitch = 11;
    using Fixtures::PathRecordDesc;
    // Turns distances ahead of the boss into x positions. Facing left both the signs and the order
    // change, so that x1 stays the smaller: 10 to 15 ahead is 497 to 502 on the right and 472 to
    // 477 on the left.
    const auto ahead = [](bool left, s16 from, s16 to) {
        return std::pair<s16, s16>{static_cast<s16>(left ? kGridX - to : kGridX + from),
                                   static_cast<s16>(left ? kGridX - from : kGridX + to)};
    };
    // The switch inverts the door: one that starts closed blocks while it is off, and one that
    // starts open blocks while it is on.
    const auto door = [&](bool left, s16 startClosed) {
        const auto [x1, x2] = ahead(left, 10, 15);
        return Fixtures::SlamDoorRecord(x1, kY - 20, x2, kY, startClosed, 0, kSwitch);
    };
    // Direction 0 stops those going left, 1 those going right and 2 both, in each case only while
    // the switch is on.
    const auto stopper = [&](bool left, s16 direction, s16 from = 10) {
        const auto [x1, x2] = ahead(left, from, static_cast<s16>(from + 5));
        return Fixtures::EnemyStopperRecordWithSwitch(x1, kY - 20, x2, kY, direction, kSwitch);
    };
    // A bound stops only a boss heading for its own side, and only when the caller asks for bounds
    // to be tested.
    const auto bound = [&](bool left, bool rightBound) {
        const auto [x1, x2] = ahead(left, 10, 15);
        return rightBound ? Fixtures::RightBoundRecord(x1, kY - 20, x2, kY) : Fixtures::LeftBoundRecord(x1, kY - 20, x2, kY);
    };
    // Most rows stand still, in motion 0. The stopper 75 to 80 units ahead is tried twice, since a
    // jump (motion 4) has to look three blocks on and a standing boss does not.
    const struct
    {
        const char* what;
        bool facingLeft;
        PathRecordDesc record;
        bool switchOn;
        s16 checkBounds;
        s16 motion;
        s16 blocked;
    } cases[] = {
        {"door closed while off", false, door(false, 1), false, 0, 0, 1},
        {"door closed while off, on", false, door(false, 1), true, 0, 0, 0},
        {"door open while off", false, door(false, 0), false, 0, 0, 0},
        {"door open while off, on", false, door(false, 0), true, 0, 0, 1},
        {"door behind", false, door(true, 1), false, 0, 0, 0},
        {"door ahead on the left", true, door(true, 1), false, 0, 0, 1},
        {"stopper right, facing right", false, stopper(false, 1), true, 0, 0, 1},
        {"stopper right, off", false, stopper(false, 1), false, 0, 0, 0},
        {"stopper left, facing right", false, stopper(false, 0), true, 0, 0, 0},
        {"stopper both, facing right", false, stopper(false, 2), true, 0, 0, 1},
        {"stopper left, facing left", true, stopper(true, 0), true, 0, 0, 1},
        {"stopper right, facing left", true, stopper(true, 1), true, 0, 0, 0},
        {"stopper both, facing left", true, stopper(true, 2), true, 0, 0, 1},
        {"stopper three blocks on", false, stopper(false, 2, 75), true, 0, 0, 0},
        {"stopper three blocks on, jumping", false, stopper(false, 2, 75), true, 0, 4, 1},
        {"right bound, bounds tested", false, bound(false, true), false, 1, 0, 1},
        {"right bound, bounds not tested", false, bound(false, true), false, 0, 0, 0},
        {"left bound facing right", false, bound(false, false), false, 1, 0, 0},
        {"left bound facing left", true, bound(true, false), false, 1, 0, 1},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid(c.facingLeft, 740, {}, {c.record});
        if (c.switchOn)
        {
            SwitchStates_Do_Operation_465F00(kSwitch, SwitchOp::eSetTrue_0);
        }
        // Written directly, without starting the animation, because the motion number is enough
        // for the check.
        boss->mCurrentMotion = c.motion;
        EXPECT_EQ(boss->PathBlocked_4442F0(FixedPoint{}, c.checkBounds), c.blocked) << c.what;
        // The rows share one switch, so it is turned off again before the next.
        SwitchStates_Do_Operation_465F00(kSwitch, SwitchOp::eSetFalse_1);
        Destroy(boss);
    }

    for (const bool facingLeft : {false, true})
    {
        // 24 is just inside one 25-unit block, and no record is needed for a wall to block.
        const s16 wallX = facingLeft ? kGridX - 24 : kGridX + 24;
        Bostrel* boss = OnGrid(facingLeft, 740, {LivingWorld::Wall(wallX, kY - 100, kY)});
        EXPECT_EQ(boss->PathBlocked_4442F0(FixedPoint{}, 0), 1) << facingLeft;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AJumpWithoutAFloorMovesByItsTablesAndFallsOnItsTenthFrame)
{
    // The expected path is summed from the tables the jump itself reads. The two checks on the
    // sums then notice a change in the tables, which the comparison of positions alone would let
    // through.
    FixedPoint sumX{};
    FixedPoint sumY{};
    for (std::size_t i = 0; i < sBostrelJumpVelX.size(); i++)
    {
        sumX += sBostrelJumpVelX[i];
        sumY += sBostrelJumpVelY[i];
    }
    EXPECT_NEAR(FP_GetDouble(sumX), 94.67, 0.01);
    // Y grows downwards, so the jump ends 5 units below where it began.
    EXPECT_NEAR(FP_GetDouble(sumY), 5.0, 0.001);
    for (const bool facingLeft : {false, true})
    {
        Fixtures::BostrelFields f;
        f.startDirection = facingLeft ? 1 : 0;
        Bostrel* boss = Build(f);
        boss->SetAnim_43F9C0(4, 1);
        const FixedPoint x = boss->mPosX;
        const FixedPoint y = boss->mPosY;
        for (s16 frame = 0; frame < 10; frame++)
        {
            // Checked before each call, so the motion may change only in the tenth, the one with
            // frame 9.
            ASSERT_EQ(boss->mCurrentMotion, 4) << frame;
            boss->mAnimation.mCurrentFrame = frame;
            boss->M_Jump_4_443030();
        }
        // The take-off height is kept as the start of the fall, so a drop after a jump is measured
        // from the ground and not from the top of the leap.
        EXPECT_EQ(boss->mLastLineY, y);
        EXPECT_EQ(boss->mPosX - x, facingLeft ? FP_Negate(sumX) : sumX) << facingLeft;
        EXPECT_EQ(boss->mPosY - y, sumY) << facingLeft;
        EXPECT_EQ(boss->mCurrentMotion, 7) << facingLeft;
        Destroy(boss);
    }
}

// The jump's leap is sound effect 28 at 50 and pitch -900; the fall to death's effect 64 at 85.
TEST_F(BostrelMotionTest, TheJumpAndTheFallToDeathSoundOnTheirFirstFrame)
{
    const struct
    {
        s16 motion;
        s16 frame;
        // An empty list means silence: on frame 1 neither motion may play its sound again.
        std::vector<std::tuple<s32, s16, s16>> heard; // effect, volume, lowest pitch
    } cases[] = {
        {4, 0, {{28, 50, -900}}},
        {4, 1, {}},
        {8, 0, {{64, 85, 0x7FFF}}},
        {8, 1, {}},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid();
        boss->SetAnim_43F9C0(c.motion, 1);
        boss->mAnimation.mCurrentFrame = c.frame;
        // Made after the motion is set, so that it records just what the one handler call below
        // plays.
        Fixtures::SoundCalls sounds;
        (boss->*sBostrel_motion_table[c.motion])();
        std::vector<std::tuple<s32, s16, s16>> heard;
        for (const auto& d : sounds.Definitions())
        {
            // The distance from the start of the table is the effect's number.
            heard.emplace_back(static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]), d.left, d.pitchMin);
        }
        EXPECT_EQ(heard, c.heard) << c.motion << " frame " << c.frame;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AJumpIntoAWallIsAKnockbackAwayFromIt)
{
    for (const bool facingLeft : {false, true})
    {
        // Five units ahead, within reach of the jump's first step.
        const s16 wallX = facingLeft ? kGridX - 5 : kGridX + 5;
        Bostrel* boss = OnGrid(facingLeft, 740, {LivingWorld::Wall(wallX, kY - 100, kY)});
        boss->SetAnim_43F9C0(4, 1);
        boss->mAnimation.mCurrentFrame = 0;
        boss->M_Jump_4_443030();
        EXPECT_EQ(boss->mCurrentMotion, 3) << facingLeft;
        EXPECT_EQ(boss->mVelocityX.fpValue, (facingLeft ? 1 : -1) * kWallPushRaw) << facingLeft;
        EXPECT_EQ(boss->mVelocityY, FixedPoint{}) << facingLeft;
        // The push is the one a walker gets, but here the fall deceleration becomes 0.35, where a
        // walker's is set to 0.
        EXPECT_EQ(boss->mFallDeceleration.fpValue, 0x5999) << facingLeft;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, AJumpMeetingAFloorFromItsSecondFrameOnLandsAndPlaysOn)
{
    Bostrel* boss = Build({}, {LivingWorld::Floor(380, 740, kY + 2)});
    // The boss is taken off its floor and lifted 2 units, as if the jump had already begun.
    boss->mCollisionLine = nullptr;
    boss->mPosY = FP(kY);
    boss->SetAnim_43F9C0(4, 1);
    // The step goes from kY to kY + 3 and so crosses the floor at kY + 2, where the boss must
    // stop.
    boss->mAnimation.mCurrentFrame = 5; // falling 3 a frame
    boss->M_Jump_4_443030();
    EXPECT_NE(boss->mCollisionLine, nullptr);
    EXPECT_NEAR(FP_GetDouble(boss->mPosY), kY + 2, 0.5);
    EXPECT_EQ(boss->mCurrentMotion, 4);
    // Standing now, the last frames of the table leave it where it is.
    boss->mAnimation.mCurrentFrame = 9;
    const FixedPoint x = boss->mPosX;
    boss->M_Jump_4_443030();
    EXPECT_EQ(boss->mCurrentMotion, 4);
    EXPECT_EQ(boss->mPosX, x);
    Destroy(boss);
}

TEST_F(BostrelMotionTest, OnTheJumpsSixteenthFrameTheHeldKeysOrTheBrainDecide)
{
    // Motion 17 ends the jump, 19 goes on into a walk and 4 jumps again. With the player in
    // control the keys choose and a leftover next motion is dropped, as in "nothing held". With
    // the brain in control a next motion of 1 is used up, -1 repeats the jump, and others are kept
    // for after 17.
    const struct
    {
        const char* what;
        bool controlled;
        FixedPoint health;
        u32 held;
        s32 vx;
        s16 next;
        s16 motion;
        s16 nextAfter;
    } cases[] = {
        {"left held moving right", true, FP(1), kLeft, 1, -1, 17, -1},
        {"right held moving left", true, FP(1), kRight, -1, -1, 17, -1},
        {"on the way", true, FP(1), kRight, 1, -1, 19, -1},
        {"on the way running", true, FP(1), kRight | kRun, 1, -1, 4, -1},
        {"nothing held", true, FP(1), 0, 1, 5, 17, -1},
        {"jump held", true, FP(1), kJump, 1, -1, 4, -1},
        {"brain walks on", false, FP(1), 0, 1, 1, 19, -1},
        {"brain stands", false, FP(1), 0, 1, 0, 17, 0},
        {"brain speaks", false, FP(1), 0, 1, 23, 17, 23},
        {"brain has nothing", false, FP(1), 0, 1, -1, 4, -1},
        {"dead under control", true, FixedPoint{}, kRight | kRun, 1, 2, 17, 2},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid();
        if (c.controlled)
        {
            sControlledCharacter_5C1B8C = boss;
        }
        boss->mHealth = c.health;
        boss->SetAnim_43F9C0(4, 1);
        // Frames count from 0, so 15 is the sixteenth.
        boss->mAnimation.mCurrentFrame = 15;
        boss->mNextMotion = c.next;
        // The sign of the speed, not the facing, tells which way the jump goes: every boss here
        // faces right, even the one moving left.
        boss->mVelocityX = FP(c.vx);
        Pad().mHeld = c.held;
        boss->M_Jump_4_443030();
        EXPECT_EQ(boss->mCurrentMotion, c.motion) << c.what;
        EXPECT_EQ(boss->mNextMotion, c.nextAfter) << c.what;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, TheWalkStepsSpeedsIntoAJumpAndStopsOnItsStoppingFrames)
{
    // The step can end in two places, halfway through the cycle on frame 8 and at its end on frame
    // 17, with stopping motions 24 and 15. A jump starts on frames 0 and 9, right after them, by
    // way of motion 18.
    const struct
    {
        const char* what;
        bool controlled;
        u32 held;
        s16 frame;
        s16 next;
        s16 motion;
        s16 nextAfter;
    } cases[] = {
        {"brain jumps on frame 0", false, 0, 0, 4, 18, 4},
        {"brain jumps on frame 9", false, 0, 9, 4, 18, 4},
        {"brain walks on", false, 0, 9, -1, 1, -1},
        {"brain stands after a step", false, 0, 8, 0, 24, 0},
        {"brain speaks after the cycle", false, 0, 17, 11, 15, 11},
        {"brain turns after a step", false, 0, 8, 2, 24, 2},
        {"brain walks through frame 8", false, 0, 8, 14, 1, 14},
        {"player runs into a jump", true, kRight | kRun, 0, -1, 18, -1},
        {"player lets go", true, 0, 8, 5, 24, -1},
        {"player turns back", true, kLeft, 17, 5, 15, -1},
        {"player walks on", true, kRight, 17, 5, 1, 5},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid();
        if (c.controlled)
        {
            sControlledCharacter_5C1B8C = boss;
        }
        boss->SetAnim_43F9C0(1, 1);
        boss->mAnimation.mCurrentFrame = c.frame;
        boss->mNextMotion = c.next;
        Pad().mHeld = c.held;
        boss->M_Walk_1_442D30();
        EXPECT_EQ(boss->mCurrentMotion, c.motion) << c.what;
        EXPECT_EQ(boss->mNextMotion, c.nextAfter) << c.what;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, FootstepsAreCountedOnFrames2_6_10And14)
{
    Bostrel* boss = OnGrid();
    boss->SetAnim_43F9C0(1, 1);
    boss->mStepCount = 0;
    std::vector<s16> counts;
    for (s16 frame = 0; frame < 18; frame++)
    {
        boss->mAnimation.mCurrentFrame = frame;
        boss->M_Walk_1_442D30();
        // Read after the handler, so a step on frame 2 already shows at index 2.
        counts.push_back(boss->mStepCount);
    }
    EXPECT_EQ(counts, (std::vector<s16>{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}));
    Destroy(boss);
}

TEST_F(BostrelMotionTest, MotionsThatEndInAnotherAtTheirLastFrame)
{
    // Motion 2 turns the boss and 20 gets it up from a knockback facing the other way. 20 leads to
    // 22 and that to 0, and these two drop the waiting motion; the others keep it.
    const struct
    {
        s16 motion;
        s16 then;
        bool flips;
        bool keepsNext;
    } cases[] = {{2, 0, true, true},   {14, 1, false, true}, {19, 1, false, true}, {16, 4, false, true},
                 {18, 4, false, true}, {20, 22, true, false}, {22, 0, false, false}};
    for (const auto& c : cases)
    {
        Bostrel* boss = OnGrid();
        boss->SetAnim_43F9C0(c.motion, 1);
        // A marker that none of these motions would set, so keeping it and clearing it can be told
        // apart.
        boss->mNextMotion = 9;
        boss->mVelocityX = FP(2);
        const u16 frames = Fixtures::BostrelFramesOfMotion(c.motion).frames;
        // The motion's handler sees the last frame in the frame after the animation reached it.
        EXPECT_EQ(UntilMotionChanges(boss), frames + 1) << c.motion;
        EXPECT_EQ(boss->mCurrentMotion, c.then) << c.motion;
        EXPECT_EQ(FacesLeft(boss), c.flips) << c.motion;
        EXPECT_EQ(boss->mNextMotion, c.keepsNext ? 9 : -1) << c.motion;
        // The turn also stops the boss, or it would slide off in its new direction at the old
        // speed.
        if (c.motion == 2)
        {
            EXPECT_EQ(boss->mVelocityX, FixedPoint{});
        }
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, TheWalkAndJumpToFallEndInTheFallWhileInTheAir)
{
    for (const s16 motion : {5, 6})
    {
        // No floor at all, so nothing can end the fall early.
        Bostrel* boss = Build({});
        ASSERT_EQ(boss->mCollisionLine, nullptr);
        boss->SetAnim_43F9C0(motion, 1);
        boss->mNextMotion = 2;
        EXPECT_EQ(UntilMotionChanges(boss), Fixtures::BostrelFramesOfMotion(motion).frames + 1) << motion;
        EXPECT_EQ(boss->mCurrentMotion, 7) << motion;
        EXPECT_EQ(boss->mNextMotion, -1) << motion;
        // Y grows downwards, so a larger value shows that it was already dropping while the motion
        // played.
        EXPECT_GT(boss->mPosY, FP(kY)) << motion;
        Destroy(boss);
    }
}

TEST_F(BostrelMotionTest, ALyingBossWithoutHealthStaysKnockedBack)
{
    Bostrel* boss = OnGrid();
    boss->mHealth = FixedPoint{};
    boss->SetAnim_43F9C0(3, 1);
    // With health left, motion 3 ends in 20, as after the walk into a wall. Without it the boss
    // must still be lying when the 30 frames are over.
    EXPECT_EQ(UntilMotionChanges(boss, 30), -1);
    Destroy(boss);
}

TEST_F(BostrelMotionTest, LeavingAPlatformOnFootFallsAfterTheWalkToFall)
{
    Bostrel* boss = OnGrid(false, kGridX + 2);
    LivingWorld::Platform* platform = MakePlatform(kGridX - 40, kY - 30, kGridX + 40, kY);
    // The platform is known to the boss by its id alone; FollowLine has to find it and sign the
    // boss off when the line ends.
    boss->mPlatformId = platform->mObjectId;
    boss->SetAnim_43F9C0(1, 1);
    // As in the test of the line's end, 5 carries it past the 2 units that are left. There motion
    // 1 gave 6; here the platform gives 6 first, and falling from 6 gives 7.
    boss->mVelocityX = FP(5);
    boss->FollowLine_443EB0();
    // The platform's going made it walk off (6), and the fall that follows is the plain one.
    EXPECT_EQ(boss->mCurrentMotion, 7);
    EXPECT_EQ(boss->mPlatformId, -1);
    Destroy(boss);
}

} // namespace BostrelMotionsTests
