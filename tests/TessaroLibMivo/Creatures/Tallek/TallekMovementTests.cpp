/*
 * Drives a worker through its motions on small built worlds and checks the motion numbers, raw
 * fixed-point speeds, positions, sounds and counters that come out. Build makes the worker, Start
 * puts it into a motion with the matching animation, and then a test either calls one handler
 * directly or steps the update with Frame until the motion changes. Facing is set by hand through
 * the animation's flip flag, because the signs of the gait speeds depend on it. Most tests run a
 * table of cases and destroy the worker at the end of a case, so that nothing carries over. Tests
 * that change globals such as the level, the bullet-proof switch or the rescue count put them
 * back.
 */
#include "Core/SwitchStates.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace TallekMovementTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

// Raw value of 1.0, since the low 16 bits of fpValue are the fraction: 0x64000 is 6.25 and 0x6000
// is 0.375.
constexpr s32 kUnit = 0x10000;
// Not checked: the distance a long slide covers.
constexpr s32 kAnyDistance = -1;
using Fields = Fixtures::TallekFields;
constexpr u16 kNoSubState = 99;

// Shared base of the movement tests. The helpers write the worker's fields directly, so a motion
// can be examined without first leading the worker into it.
class TallekMovementTest : public TallekWorldTest
{
protected:
    // The worker in the motion with its animation, as a motion change in the update leaves it.
    static void Start(Tallek* worker, s16 motion, FixedPoint xVelocity = {})
    {
        // A sub-state that no job brain knows: the chiseller's brain then leaves the body alone.
        worker->mBrainSubState = kNoSubState;
        // The motion has to be set before vUpdateAnimRes, which picks the animation from it.
        // AnimateAll then steps the whole animation list, not just this worker's.
        worker->mCurrentMotion = motion;
        // -1 stands for no request. A test that wants one sets mNextMotion after Start, because
        // this line wipes an earlier value.
        worker->mNextMotion = -1;
        worker->mVelocityX = xVelocity;
        worker->vUpdateAnimRes();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // The flip flag alone decides the facing. The sign of the velocity can disagree with it for a
    // while, as in motion 26, where the worker already runs left but is not flipped yet.
    static bool FacesLeft(const Tallek* worker)
    {
        return (worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }
};

// A portal that counts the workers it is told were saved.
class SavingPortal : public TallekWorld::TellPortal
{
public:
    void vQelSaved_499A50() override { ++mSaved; }
    s32 mSaved = 0;
};

// The expected speeds are a block width divided by 9, 4 and 10. At full size the block is 25: 25/9
// = 2.78 (0x2C71C), 25/4 = 6.25 (0x64000), 25/10 = 2.5 (0x28000). At half size it is 13, not 12.5:
// 13/4 = 3.25 (0x34000).
TEST_F(TallekMovementTest, GaitSpeedsAreFractionsOfTheBlockPointingTheWayTheWorkerFaces)
{
    const struct
    {
        bool half;
        s32 walk;
        s32 run;
        s32 sneak;
    } cases[] = {
        {false, 0x2C71C, 0x64000, 0x28000},
        {true, 0x171C7, 0x34000, 0x14CCC},
    };
    for (const auto& c : cases)
    {
        Fields fields;
        // Scale 1 is the half-size worker, and the floor is built for the same size.
        fields.scale = c.half ? 1 : 0;
        Tallek* worker = Build(fields, {TallekWorld::WideFloor(c.half)});
        ASSERT_NE(worker, nullptr);
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        EXPECT_EQ(worker->WalkSpeed().fpValue, c.walk) << c.half;
        EXPECT_EQ(worker->RunSpeed().fpValue, c.run) << c.half;
        EXPECT_EQ(worker->SneakSpeed().fpValue, c.sneak) << c.half;
        // Flipping the same worker must change just the sign, so the speeds are worked out from
        // the flag on every call rather than stored.
        worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        EXPECT_EQ(worker->WalkSpeed().fpValue, -c.walk) << c.half;
        EXPECT_EQ(worker->RunSpeed().fpValue, -c.run) << c.half;
        EXPECT_EQ(worker->SneakSpeed().fpValue, -c.sneak) << c.half;
        Destroy(worker);
    }
}

TEST_F(TallekMovementTest, StandingStartsWhatTheNextMotionAsksWithItsSpeed)
{
    // A request names the gait, and standing answers with the motion that starts it: 1 gives 7 at
    // walking speed, 21 gives 37 at running speed, 27 gives 32 at sneaking speed. Requests 11, 14
    // and 15 all go through 17 at rest, but 11 and 14 stay pending for a later motion while 15 is
    // used up. 50, 2 and 3 are entered directly.
    const struct
    {
        s16 next;
        s16 motion;
        s32 xVelocity;
        s16 nextAfter;
    } cases[] = {
        {-1, 0, 0, -1},       {1, 7, 0x2C71C, -1}, {11, 17, 0, 11},  {14, 17, 0, 14}, {15, 17, 0, -1},
        {21, 37, 0x64000, -1}, {27, 32, 0x28000, -1}, {50, 50, 0, -1}, {2, 2, 0, -1},  {3, 3, 0, -1},
    };
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    for (const auto& c : cases)
    {
        // Made anew in each round, so that the sequence started by request 50 is not still in the
        // list when the next case expects an empty one.
        Fixtures::SoundCalls sounds;
        Start(worker, 0);
        worker->mNextMotion = c.next;
        // One direct call of the handler, without the update around it, so the values checked are
        // those the handler itself left.
        worker->M_Idle_0_4724E0();
        EXPECT_EQ(worker->mCurrentMotion, c.motion) << c.next;
        EXPECT_EQ(worker->mVelocityX.fpValue, c.xVelocity) << c.next;
        EXPECT_EQ(worker->mNextMotion, c.nextAfter) << c.next;
        const std::vector<Fixtures::SoundCalls::PlayedSequence> chant = {{11, 0, 1}};
        EXPECT_EQ(sounds.PlayedSequences(), c.next == 50 ? chant : std::vector<Fixtures::SoundCalls::PlayedSequence>{})
            << c.next;
    }
}

// The loops take a request only at their own frames: the frame the handler saw when the motion
// changed, and what it changed to.
TEST_F(TallekMovementTest, LoopsTakeRequestsOnlyAtTheirTransitionFrames)
{
    const struct
    {
        const char* what;
        s16 loop;
        s16 next;
        s16 askAt;
        s16 changesAt;
        s16 becomes;
        s16 nextAfter;
    } cases[] = {
        {"walk stop", 1, 0, 0, 2, 9, -1},
        {"walk stop later", 1, 0, 3, 11, 8, -1},
        {"walk turn", 1, 2, 0, 2, 8, 2},
        {"walk turn later", 1, 2, 3, 11, 9, 2},
        {"walk to run", 1, 21, 0, 5, 20, -1},
        {"walk to run later", 1, 21, 6, 14, 19, -1},
        {"walk to sneak", 1, 27, 0, 5, 28, -1},
        {"walk to sneak later", 1, 27, 6, 14, 30, -1},
        {"run stop", 21, 0, 1, 4, 24, -1},
        {"run to walk", 21, 1, 1, 4, 23, -1},
        {"run to walk later", 21, 1, 5, 12, 22, -1},
        {"run turn", 21, 25, 5, 12, 25, -1},
        {"run jump at a foot", 21, 36, 1, 4, 35, -1},
        {"run jump between feet", 21, 36, 5, 8, 35, -1},
        {"sneak stop", 27, 0, 0, 3, 34, -1},
        {"sneak stop later", 27, 0, 4, 13, 33, -1},
        {"sneak to walk", 27, 1, 0, 6, 29, -1},
        {"sneak to walk later", 27, 1, 7, 16, 31, -1},
    };
    for (const auto& c : cases)
    {
        // A new worker for every row, so that the stride starts from the beginning and no request
        // is left over.
        Tallek* worker = Build();
        ASSERT_NE(worker, nullptr) << c.what;
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        // The loop runs at the speed of its own gait: 1 walks, 21 runs, and what remains in the
        // table is the sneak, 27.
        const FixedPoint speed =
            c.loop == 1 ? worker->WalkSpeed() : (c.loop == 21 ? worker->RunSpeed() : worker->SneakSpeed());
        Start(worker, c.loop, speed);
        // Stays -1 when the loop is not left within 40 steps. No row expects -1, so a request that
        // is ignored fails the check.
        s32 seen = -1;
        for (s32 i = 0; i < 40; ++i)
        {
            // Read before the step: once the motion has changed, the frame counter belongs to the
            // new animation and no longer tells where the loop was left.
            const s32 frame = worker->mAnimation.mCurrentFrame;
            // The request is placed once the loop reaches askAt, and not again while it is still
            // pending, so the handler has to keep it until its own frame.
            if (frame == c.askAt && worker->mNextMotion == -1)
            {
                worker->mNextMotion = c.next;
            }
            Frame(worker);
            if (worker->mCurrentMotion != c.loop)
            {
                seen = frame;
                break;
            }
        }
        EXPECT_EQ(seen, c.changesAt) << c.what;
        EXPECT_EQ(worker->mCurrentMotion, c.becomes) << c.what;
        EXPECT_EQ(worker->mNextMotion, c.nextAfter) << c.what;
        Destroy(worker);
    }
}

// These transitions end in the middle of a stride, so the loop must be entered at a matching frame
// instead of its first. Entered at 0, the legs would jump. The animation table is compared as
// well, because the frame number means nothing without the animation it belongs to.
TEST_F(TallekMovementTest, MidStrideTransitionsHandOverAtTheLoopsFrame)
{
    const struct
    {
        s16 transition;
        s16 loop;
        s16 frame;
        s32 loopAnim;
    } cases[] = {
        {20, 21, 8, 275},
        {23, 1, 9, 375},
        {30, 27, 10, 346},
        {31, 1, 9, 375},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        ASSERT_NE(worker, nullptr);
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        // Walking speed serves for all four transitions, as the speed is not what is checked here.
        Start(worker, c.transition, worker->WalkSpeed());
        for (s32 i = 0; i < 30 && worker->mCurrentMotion == c.transition; ++i)
        {
            Frame(worker);
        }
        EXPECT_EQ(worker->mCurrentMotion, c.loop) << c.transition;
        EXPECT_EQ(worker->mAnimation.mFrameTableOffset, LivingWorld::TableOf(c.loopAnim)) << c.transition;
        EXPECT_EQ(worker->mAnimation.mCurrentFrame, c.frame) << c.transition;
        // The flag has been consumed by now. Left set, it would show that the change of motion was
        // still waiting to be applied.
        EXPECT_EQ(worker->mApplyPendingMotion, 0) << c.transition;
        Destroy(worker);
    }
}

// Whole requests followed through the update: the motions passed, in order, and how it ends.
TEST_F(TallekMovementTest, RequestsLeadThroughTheirMotionsToWhereTheyEnd)
{
    const struct
    {
        const char* what;
        s16 start;
        s16 next;
        std::vector<s16> motions;
        bool turned;
    } cases[] = {
        {"turn asked while walking: stop, then turn from standing", 1, 2, {1, 8, 0, 2, 0}, true},
        {"turn asked while running: slide, turn, run back", 21, 25, {21, 25, 26, 21}, true},
        {"stop asked while running: slide to a stop", 21, 0, {21, 24, 0}, false},
        {"stop asked while sneaking", 27, 0, {27, 34, 0}, false},
        {"crouch and stand up", 15, 0, {15, 18, 0}, false},
        {"get up from ducking", 53, 15, {53, 54, 15}, false},
        {"hoist up and land", 39, -1, {39, 40, 41, 0}, false},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        ASSERT_NE(worker, nullptr) << c.what;
        const FixedPoint floorY = worker->mPosY;
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        const FixedPoint speed = c.start == 21 ? worker->RunSpeed() : (c.start == 1 ? worker->WalkSpeed() : worker->SneakSpeed());
        // Only the three loops start with a speed. Motions such as crouching or hoisting start at
        // rest, although a speed was worked out for them above.
        Start(worker, c.start, c.start == 1 || c.start == 21 || c.start == 27 ? speed : FixedPoint{});
        worker->mNextMotion = c.next;
        std::vector<s16> motions = {c.start};
        // Stops as soon as as many motions were seen as expected, so what follows the last one is
        // not looked at. The limit of 120 steps ends a case that gets stuck, and the shorter list
        // then fails the comparison.
        for (s32 i = 0; i < 120 && motions.size() < c.motions.size(); ++i)
        {
            Frame(worker);
            // Only changes are recorded, so a motion that lasts many frames appears once.
            if (worker->mCurrentMotion != motions.back())
            {
                motions.push_back(worker->mCurrentMotion);
            }
        }
        EXPECT_EQ(motions, c.motions) << c.what;
        EXPECT_EQ(FacesLeft(worker), c.turned) << c.what;
        EXPECT_EQ(worker->mNextMotion, -1) << c.what;
        // Whatever the path, the worker must end attached to a line and at its old height. This
        // matters most for the hoist, which goes up and has to come back down.
        EXPECT_NE(worker->mCollisionLine, nullptr) << c.what;
        EXPECT_NEAR(FP_GetDouble(worker->mPosY), FP_GetDouble(floorY), 0.5) << c.what;
        Destroy(worker);
    }
}

// In motion 26 the speed is already the full -6.25 while the flip flag still says right. The flag
// follows by the time the run 21 is back, which the request table above checks as turned.
TEST_F(TallekMovementTest, TurningWhileRunningRunsBackAtFullSpeed)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    Start(worker, 25, worker->RunSpeed());
    for (s32 i = 0; i < 30 && worker->mCurrentMotion == 25; ++i)
    {
        Frame(worker);
    }
    ASSERT_EQ(worker->mCurrentMotion, 26);
    EXPECT_EQ(worker->mVelocityX.fpValue, -0x64000);
    EXPECT_FALSE(FacesLeft(worker));
}

TEST_F(TallekMovementTest, WalkingOffTheEndOfALineStepsOffAndLandsBelow)
{
    // The upper floor ends at 530 and the lower one, 50 further down, goes on to 740, so the
    // worker has something to land on after it steps off.
    Tallek* worker = Build({}, {LivingWorld::Floor(390, 530, kFloorY), LivingWorld::Floor(390, 740, kFloorY + 50)});
    ASSERT_NE(worker, nullptr);
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    Start(worker, 1, worker->WalkSpeed());
    // One unit before the end: the next walking step of 2.78 leads to 531.78, past 530, so a
    // single call has to find the line gone.
    worker->mPosX = FP(529);
    const FixedPoint floorY = worker->mPosY;
    worker->MoveOnLine_4720D0();
    EXPECT_EQ(worker->mCurrentMotion, 48);
    EXPECT_EQ(worker->mCollisionLine, nullptr);
    // 0x4CCC is about 0.3, the amount by which the sideways speed is to shrink during the
    // step-off.
    EXPECT_EQ(worker->mXVelocitySlowBy.fpValue, 0x4CCC);
    EXPECT_EQ(worker->mPosX, FP(529) + worker->WalkSpeed());
    // The height of the line just left is remembered, because the fall is later measured from it:
    // here 50, well under the fatal 180.
    EXPECT_EQ(worker->mLastLineY, floorY);

    // The motion was changed by a direct call, outside the update, so the animation has to be
    // brought into line with it before stepping on.
    worker->vUpdateAnimRes();
    // Motion 48 may pass into 49 on the way down, so the loop goes on through both and ends at the
    // landing or after 40 steps.
    for (s32 i = 0; i < 40 && (worker->mCurrentMotion == 48 || worker->mCurrentMotion == 49); ++i)
    {
        Frame(worker);
    }
    EXPECT_EQ(worker->mCurrentMotion, 42);
    EXPECT_EQ(worker->mSavedMotion, 49);
    EXPECT_NEAR(FP_GetDouble(worker->mPosY), kFloorY + 50, 0.5);
    EXPECT_GT(worker->mHealth, FixedPoint{});
}

TEST_F(TallekMovementTest, SlowingDownStopsAtZeroAndMovesOnlyWholeSpeeds)
{
    const struct
    {
        const char* what;
        s32 velocity;
        s32 amount;
        s32 calls;
        s32 after;
        s32 moved;
    } cases[] = {
        // 16 x 0.375 leaves 0.25, which the 17th clears.
        {"a run slides to a stop", 0x64000, 0x6000, 17, 0, kAnyDistance},
        {"not a call earlier", 0x64000, 0x6000, 16, 0x4000, kAnyDistance},
        {"below one the worker stays", 0x13333, 0x6000, 1, 0xD333, 0},
        {"one and above moves it", 0x30000, 0x6000, 1, 0x2A000, 0x2A000},
        {"leftwards likewise", -0x30000, 0x6000, 1, -0x2A000, -0x2A000},
        {"a leftward overshoot keeps its small speed", -0x4000, 0x6000, 1, 0x2000, 0},
        {"which the next call clears", -0x4000, 0x6000, 2, 0, 0},
        {"standing still", 0, 0x6000, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        ASSERT_NE(worker, nullptr) << c.what;
        Start(worker, 24, FP_FromRaw(c.velocity));
        // The distance is measured over all calls of the case together, from the place where Start
        // left the worker.
        const FixedPoint x = worker->mPosX;
        s32 calls = 0;
        for (; calls < c.calls; ++calls)
        {
            worker->ReduceXVelocityBy_472260(FP_FromRaw(c.amount));
        }
        EXPECT_EQ(worker->mVelocityX.fpValue, c.after) << c.what;
        if (c.moved != kAnyDistance)
        {
            EXPECT_EQ((worker->mPosX - x).fpValue, c.moved) << c.what;
        }
        Destroy(worker);
    }
}

// The columns are 25 apart, so the final snap hides small differences and only the column shows
// whether there was a push. Unpushed, 501 snaps to 512. About 12 back brings it to roughly 489,
// which snaps to 487. Likewise 520 snaps to 512 unpushed and to 537 after the push.
TEST_F(TallekMovementTest, KnockbackPushesOnlyAWorkerMovingRightHalfABlock)
{
    // Grid columns of the camera's cell at 487, 512 and 537: the push decides which one the snap
    // puts the worker on.
    const struct
    {
        const char* what;
        s16 x;
        bool facesLeft;
        s32 velocity;
        s16 endX;
    } cases[] = {
        {"facing right, moving right: back half a block less the step", 501, false, 0x2C71C, 487},
        {"facing left, moving right: on half a block and the step", 520, true, 0x10000, 537},
        {"standing still", 501, false, 0, 512},
        {"moving left facing right", 501, false, -0x2C71C, 512},
        {"moving left facing left", 520, true, -0x2C71C, 512},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        ASSERT_NE(worker, nullptr) << c.what;
        Start(worker, 1, FP_FromRaw(c.velocity));
        if (c.facesLeft)
        {
            worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        worker->mPosX = FP(c.x);
        // Any value but zero will do. It is there so that the check below can show that the
        // vertical speed is cleared too.
        worker->mVelocityY = FP(-3);
        worker->ToKnockback_473190();
        EXPECT_EQ(worker->mPosX, FP(c.endX)) << c.what;
        EXPECT_EQ(worker->mVelocityX, FixedPoint{}) << c.what;
        EXPECT_EQ(worker->mVelocityY, FixedPoint{}) << c.what;
        EXPECT_EQ(worker->mCurrentMotion, 46) << c.what;
        Destroy(worker);
    }
}

// The wall stands 2 units ahead of the worker and reaches 100 up from the floor. The loops 1, 21
// and 27 end in the knockback 46, while motions that only lead into a gait fall back to standing
// 0. Both lose their speed.
TEST_F(TallekMovementTest, AWallAheadKnocksTheWalkerBackAndStopsTheStarter)
{
    const struct
    {
        s16 motion;
        s16 after;
    } cases[] = {{1, 46}, {21, 46}, {27, 46}, {7, 0}, {19, 0}, {37, 0}, {32, 0}};
    for (const auto& c : cases)
    {
        Tallek* worker = Build({}, {TallekWorld::WideFloor(), LivingWorld::Wall(kX + 2, kFloorY - 100, kFloorY)});
        ASSERT_NE(worker, nullptr) << c.motion;
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        // The three motions that belong to the run get its speed. The sneaking ones use the
        // walking speed, which is enough to meet a wall this close.
        Start(worker, c.motion, c.motion == 21 || c.motion == 19 || c.motion == 37 ? worker->RunSpeed() : worker->WalkSpeed());
        (worker->*sTallek_motion_table[c.motion])();
        EXPECT_EQ(worker->mCurrentMotion, c.after) << c.motion;
        EXPECT_EQ(worker->mVelocityX, FixedPoint{}) << c.motion;
        Destroy(worker);
    }
}

TEST_F(TallekMovementTest, TheFloorAndThePlatformAreLetGoOfOnce)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    LivingWorld::Platform* platform = MakePlatform(480, kFloorY - 5, 545, kFloorY + 5);
    // Puts the worker back on the platform with one rider counted. The flags of the previous step
    // are cleared, as a leftover kHitPending would suppress the step-off. Starting from 1 also
    // exposes a double release, which would leave -1.
    const auto ride = [&] {
        worker->mPlatformId = platform->mObjectId;
        platform->mCount = 1;
        worker->mLivingFlags &= static_cast<u16>(~(BaseZaduzGameObject::kMotionChanged | BaseZaduzGameObject::kHitPending));
        Start(worker, 0);
    };

    // The trap door opening: the worker steps off, unless a hit is being resolved.
    ride();
    worker->vOnTrapDoorOpen();
    EXPECT_EQ(worker->mCurrentMotion, 48);
    EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(worker->mPlatformId, -1);
    ride();
    // With a hit pending the motion is left to the hit, but the platform still has to be released.
    worker->mLivingFlags |= BaseZaduzGameObject::kHitPending;
    worker->vOnTrapDoorOpen();
    EXPECT_EQ(worker->mCurrentMotion, 0);
    EXPECT_EQ(platform->mCount, 0);
    // Without a platform nothing happens.
    worker->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kHitPending);
    worker->vOnTrapDoorOpen();
    EXPECT_EQ(worker->mCurrentMotion, 0);

    // With its line the floor is there; without it the worker falls, and moving on finds no line
    // either: the platform counts its rider off once.
    ride();
    worker->CheckFloorGone_472320();
    EXPECT_EQ(worker->mCurrentMotion, 0);
    EXPECT_EQ(platform->mCount, 1);
    // Kept so that the worker can be given its line back at the end, after the pointer was cleared
    // for the checks.
    PathLine* line = worker->mCollisionLine;
    worker->mCollisionLine = nullptr;
    // Finding the floor gone while in place starts the fall 49. Finding it gone while moving along
    // the line, as below, starts the step-off 48. Both release the platform.
    worker->CheckFloorGone_472320();
    EXPECT_EQ(worker->mCurrentMotion, 49);
    EXPECT_EQ(platform->mCount, 0);
    ride();
    worker->mCollisionLine = nullptr;
    worker->MoveOnLine_4720D0();
    EXPECT_EQ(worker->mCurrentMotion, 48);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(worker->mPlatformId, -1);
    worker->mCollisionLine = line;
}

// The height is the distance from mLastLineY to the landing point, and the limit itself already
// kills: 180 at full size, 90 at half size. A soft landing record lifts the limit but does not
// help a worker without health. Bullet-proof does the reverse: it lets a short fall of a worker
// without health land, but not a long one.
TEST_F(TallekMovementTest, AFallKillsFromItsHeightUnlessSoftOrShort)
{
    const struct
    {
        const char* what;
        s16 height;
        s32 health;
        bool softRecord;
        bool bulletProof;
        bool lands;
        bool half;
    } cases[] = {
        {"exactly the fatal height kills", 180, kUnit, false, false, false, false},
        {"a little less lands", 179, kUnit, false, false, true, false},
        {"at half size half the height kills", 90, kUnit, false, false, false, true},
        {"and a little less lands", 89, kUnit, false, false, true, true},
        {"a soft landing saves from any height", 400, kUnit, true, false, true, false},
        {"but not a dead worker", 100, 0, true, false, false, false},
        {"bullet-proof lands a dead worker's short fall", 100, 0, false, true, true, false},
        {"bullet-proof does not shorten a long fall", 180, kUnit, false, true, false, false},
    };
    // A global that outlives the test, kept here and put back after the last case.
    const s16 savedBulletProof = gJexBulletProof_5C1BDA;
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathRecordDesc> others;
        if (c.softRecord)
        {
            // The record spans 20 to either side of the drop and from 30 above the floor to 5
            // below it, so the landing point lies inside.
            others.push_back({static_cast<u16>(TlvTypes::SoftLanding_75), 0, 0, kX - 20, kFloorY - 30, kX + 20,
                              kFloorY + 5, {}});
        }
        Fields fields;
        fields.scale = c.half ? 1 : 0;
        Tallek* worker = Build(fields, {TallekWorld::WideFloor(c.half)}, others);
        ASSERT_NE(worker, nullptr) << c.what;
        // The real drop is just 10 units. The height the landing judges is set through mLastLineY,
        // so a fall of 400 needs no tall world.
        const auto fall = [worker](FixedPoint lastLineY) {
            Start(worker, 49);
            // Without this the worker would still be attached to the floor it was built on.
            worker->mCollisionLine = nullptr;
            worker->mPosX = FP(kX);
            worker->mPosY = FP(kFloorY - 10);
            worker->mVelocityY = FixedPoint{};
            worker->mLastLineY = lastLineY;
            for (s32 i = 0; i < 20 && worker->mCurrentMotion == 49; ++i)
            {
                worker->M_Fall_49_472C60();
            }
        };
        // The same fall from the same place meets the floor at the same point.
        gJexBulletProof_5C1BDA = 0;
        // A trial fall that finds the exact landing point. The second fall counts its height back
        // from there, so that 180 means exactly 180 and not 180 give or take a fraction; otherwise
        // the cases 179 and 180 could not be told apart.
        fall(FP(kFloorY - 10));
        ASSERT_EQ(worker->mCurrentMotion, 42) << c.what;
        const FixedPoint landedY = worker->mPosY;

        gJexBulletProof_5C1BDA = c.bulletProof ? 1 : 0;
        worker->mHealth = FP_FromRaw(c.health);
        // Set beforehand so that the outcome shows: a landing must keep the flag, a death must
        // clear it and change the brain index from 1 to 5.
        worker->mBrainFlags |= Tallek::kPersistsOffscreen;
        worker->mBrainIndex = 1;
        fall(landedY - FP(c.height));
        EXPECT_EQ(worker->mPosY, landedY) << c.what;
        EXPECT_NEAR(FP_GetDouble(landedY), kFloorY, 0.5) << c.what;
        EXPECT_NE(worker->mCollisionLine, nullptr) << c.what;
        EXPECT_EQ(worker->mSavedMotion, 49) << c.what;
        if (c.lands)
        {
            EXPECT_EQ(worker->mCurrentMotion, 42) << c.what;
            EXPECT_EQ(worker->mHealth.fpValue, c.health) << c.what;
            EXPECT_TRUE(worker->mBrainFlags & Tallek::kPersistsOffscreen) << c.what;
        }
        else
        {
            EXPECT_EQ(worker->mCurrentMotion, 45) << c.what;
            EXPECT_EQ(worker->mHealth, FixedPoint{}) << c.what;
            EXPECT_EQ(worker->mBrainIndex, 5) << c.what;
            // The death brain's timer is an absolute frame number, 90 frames after the current
            // one.
            EXPECT_EQ(worker->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) + 90) << c.what;
            EXPECT_FALSE(worker->mBrainFlags & Tallek::kPersistsOffscreen) << c.what;
        }
        Destroy(worker);
    }
    gJexBulletProof_5C1BDA = savedBulletProof;
}

// With the camera the worker stands in, so that its sounds are heard.
class TallekHeardTest : public TallekMovementTest
{
protected:
    // The camera goes into the current slot with the level and path the map has now, since the
    // sounds are checked against the camera the worker stands in.
    void SetUp() override
    {
        TallekMovementTest::SetUp();
        mCamera = mivo_new<Camera>();
        mCamera->ctor_480DD0();
        mCamera->cameraLevel = gMap_5C3030.currentLevel;
        mCamera->cameraPath = gMap_5C3030.currentPath;
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
        mSavedLevel = gMap_5C3030.currentLevel;
    }

    // The slot is emptied before the camera is freed, so the map holds no pointer to released
    // memory. The camera was built by hand with mivo_new and its ctor, so it is taken down by hand
    // in the reverse order.
    void TearDown() override
    {
        gMap_5C3030.currentLevel = mSavedLevel;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
        mCamera->dtor_480E00();
        mivo_delete_free_495540(mCamera);
        TallekMovementTest::TearDown();
    }

    Camera* mCamera = nullptr;
    s16 mSavedLevel = 0;
};

// All levels from 0 to 14 are tried, and frames 6 and 8 beside 7, so that a thud on a neighbouring
// frame or in a wrong level fails too.
TEST_F(TallekHeardTest, KnockedWorkersThudOnlyInTheLevelsWithHardFloors)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    for (s16 level = 0; level <= 14; ++level)
    {
        const bool thuds = level == 1 || level == 5 || level == 6 || level == 8 || level == 9;
        // The level is held in three places, the map, the worker and the camera, and they are
        // changed together. If they differed, the worker would no longer be in the camera's level.
        gMap_5C3030.currentLevel = level;
        worker->mLevelId = level;
        mCamera->cameraLevel = level;
        for (const s16 motion : {45, 46})
        {
            Start(worker, motion);
            for (const s16 frame : {6, 7, 8})
            {
                Fixtures::SoundCalls sounds;
                // The frame is set by hand after Start, so one call of the handler is enough to
                // try it.
                worker->mAnimation.mCurrentFrame = frame;
                (worker->*sTallek_motion_table[motion])();
                bool thud = false;
                for (const auto& played : sounds.Definitions())
                {
                    thud = thud || (played.def == &sEnvironmentSfx_table[2] && played.pitchMin == -200 &&
                                    played.left == 80);
                }
                EXPECT_EQ(thud, thuds && frame == 7) << "level " << level << " motion " << motion << " frame " << frame;
            }
        }
        // Being knocked down knocks twice: environment sound 13, whose entry is 2 on hard floors
        // and 9 elsewhere.
        Start(worker, 1);
        Fixtures::SoundCalls sounds;
        worker->ToKnockback_473190();
        std::vector<s32> entries;
        for (const auto& played : sounds.Definitions())
        {
            // The difference of the two pointers is the index in the sound table.
            entries.push_back(static_cast<s32>(played.def - &sEnvironmentSfx_table[0]));
        }
        // The round brackets make a vector of two equal entries, one for each knock. Braces would
        // make a list of 2 and the entry number.
        EXPECT_EQ(entries, (std::vector<s32>(2, thuds ? 2 : 9))) << "level " << level;
    }
}

// All three conditions are needed for the change: the motion 45, health above zero and a request
// for 18. With no health the request is ignored and the worker stays down.
TEST_F(TallekMovementTest, AKnockedDownWorkerGetsUpOnlyWhenAliveAndAsked)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    const struct
    {
        s32 health;
        s16 next;
        s16 after;
    } cases[] = {{kUnit, -1, 45}, {kUnit, 18, 18}, {0, 18, 45}};
    for (const auto& c : cases)
    {
        Start(worker, 45);
        worker->mHealth = FP_FromRaw(c.health);
        worker->mNextMotion = c.next;
        worker->M_KnockForward_45_474180();
        EXPECT_EQ(worker->mCurrentMotion, c.after) << c.health << " " << c.next;
    }
}

// The tested range reaches two motions past either end of 40 to 45, so that both edges of the
// answer are checked.
TEST_F(TallekMovementTest, TheHerosSneakingMotionsAreTold)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    for (s16 motion = 38; motion <= 47; ++motion)
    {
        mHero->mCurrentMotion = motion;
        EXPECT_EQ(worker->IsMotionUnknown_4730F0(), motion >= 40 && motion <= 45 ? 1 : 0) << motion;
    }
}

// The rescue counter is global and is put back afterwards. Hollet number 3 chooses the entry of
// the per-hollet table in which the rescue is counted.
class TallekRescueTest : public TallekMovementTest
{
protected:
    void SetUp() override
    {
        TallekMovementTest::SetUp();
        mSavedRescued = sRescuedTalleks_5C1BC2;
        sHolletNumber_5C1A20 = 3;
    }

    void TearDown() override
    {
        sRescuedTalleks_5C1BC2 = mSavedRescued;
        TallekMovementTest::TearDown();
    }

    s16 mSavedRescued = 0;
};

// The take-off 35 passes into the leap 36, and every step of the flight then checks that the
// worker is rescued exactly when the left edge of its rectangle was beyond 600. One step too early
// fails as surely as one too late.
TEST_F(TallekRescueTest, TheLeapIsRescuedOnTheFirstFrameItsRectangleHasPassedThePortal)
{
    constexpr s16 kPortalX = 600;
    constexpr u16 kRescueSwitch = 9;
    auto* portal = mivo_new<SavingPortal>();
    portal->Make(FP(kPortalX), FP(kFloorY), 0);
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    // The leap finds its portal by object id, and the rescue switch is set through an id of its
    // own.
    worker->mBirdPortalId = portal->mObjectId;
    worker->mRescueSwitchId = kRescueSwitch;
    const s16 rescued = sRescuedTalleks_5C1BC2;
    const s8 perHollet = sSavedKilledQelsPerHollet_5C1B50[3];

    // The take-off: at its end the leap's speeds, off the line.
    Start(worker, 35, worker->RunSpeed());
    for (s32 i = 0; i < 20 && worker->mCurrentMotion == 35; ++i)
    {
        Frame(worker);
    }
    ASSERT_EQ(worker->mCurrentMotion, 36);
    // 0x79999 is 7.6 to the right and -0x99999 is 9.6 upwards.
    EXPECT_EQ(worker->mVelocityX.fpValue, 0x79999);
    EXPECT_EQ(worker->mVelocityY.fpValue, -0x99999);
    EXPECT_EQ(worker->mCollisionLine, nullptr);

    Fixtures::SoundCalls sounds;
    bool done = false;
    s32 flown = 0;
    for (s32 i = 0; i < 40 && !done; ++i, ++flown)
    {
        // The rectangle is taken before the step, because it is compared with what the update then
        // does from that same position.
        PSX_RECT rect{};
        worker->vGetBoundingRect(&rect, 1);
        const bool passed = rect.x > kPortalX;
        const FixedPoint vy = worker->mVelocityY;
        Frame(worker);
        done = worker->mFlags.Get(BaseGameObject::kDead);
        ASSERT_EQ(done, passed) << "frame " << i << " left edge " << rect.x;
        EXPECT_EQ(SwitchStates_Get_466020(kRescueSwitch), done ? 1 : 0) << i;
        EXPECT_EQ(portal->mSaved, done ? 1 : 0) << i;
        if (done)
        {
            // Stopped, then this frame's gravity.
            EXPECT_EQ(worker->mVelocityX, FixedPoint{});
            // The rescue clears both speeds and the step still adds its gravity of 1.8, so the
            // value is exactly one gravity step whatever the speed was before.
            EXPECT_EQ(worker->mVelocityY.fpValue, 0x1CCCC);
        }
        else
        {
            EXPECT_EQ(worker->mVelocityY.fpValue, vy.fpValue + 0x1CCCC) << i;
        }
    }
    ASSERT_TRUE(done);
    // Past frame 5, so that the flight's sound was played.
    EXPECT_GT(flown, 5);
    EXPECT_EQ(sRescuedTalleks_5C1BC2, rescued + 1);
    EXPECT_EQ(sSavedKilledQelsPerHollet_5C1B50[3], perHollet + 1);
    // Both flags must be gone after a rescue; one of them left set makes the masked value differ
    // from zero.
    EXPECT_EQ(worker->mBrainFlags & (Tallek::kCanBeRebuilt | Tallek::kPersistsOffscreen), 0);
    EXPECT_EQ(sounds.Sequences(), (std::vector<Fixtures::SoundCalls::Sequence>{{31, 1, 127, 127}}));
    ASSERT_EQ(LivingWorld::ListedOf<MusicTrigger>().size(), 1u);
    // Music type 5: silence.
    EXPECT_EQ(static_cast<s32>(LivingWorld::ListedOf<MusicTrigger>()[0]->mMusicKind), 2);
    bool flightSound = false;
    for (const auto& e : sounds.Effects())
    {
        flightSound = flightSound || (e == Fixtures::SoundCalls::Effect{17, 40, 2400, kUnit});
    }
    EXPECT_TRUE(flightSound);
}

TEST_F(TallekRescueTest, ALeapWithoutItsPortalFliesOnUnrescued)
{
    Tallek* worker = Build();
    ASSERT_NE(worker, nullptr);
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    // The id belongs to no object, so the search for the portal comes back empty.
    worker->mBirdPortalId = 0x7777;
    Start(worker, 36, FP_FromRaw(0x79999));
    // The leap is entered directly and not through the take-off, which would have let go of the
    // line.
    worker->mCollisionLine = nullptr;
    const s16 rescued = sRescuedTalleks_5C1BC2;
    const FixedPoint x = worker->mPosX;
    for (s32 i = 0; i < 10; ++i)
    {
        Frame(worker);
    }
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(worker->mCurrentMotion, 36);
    // The sideways speed stays constant in flight, so ten steps cover ten times 7.6. The vertical
    // speed starts at zero here and gains 1.8 a step, 18 in all.
    EXPECT_EQ(worker->mPosX, x + FP_FromRaw(0x79999 * 10));
    EXPECT_EQ(worker->mVelocityY.fpValue, 10 * 0x1CCCC);
    EXPECT_EQ(sRescuedTalleks_5C1BC2, rescued);
}

} // namespace

} // namespace TallekMovementTests
