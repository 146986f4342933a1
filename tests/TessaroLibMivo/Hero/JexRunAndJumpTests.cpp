// The hero's running, sneaking, hopping, running-jump and rolling motions in the small world.
#include "Hero/Jex.hpp"

#include "Core/Grid.hpp"
#include "Effects/Shadow.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JexRunAndJumpTests {

namespace {

using namespace JexTesting;
using LivingWorld::Half;

constexpr s32 kHeroX = 512;
// Units per frame, with 25 units to a grid block at full size: a run crosses a block in 4 frames
// (6.25), a walk in 9 (about 2.78) and a sneak in 10 (2.5).
const FixedPoint kRun = FP_Divide(FP(25), FP(4));
const FixedPoint kWalk = FP_Divide(FP(25), FP(9));
const FixedPoint kSneak = FP_Divide(FP(25), FP(10));

class JexRunTest : public JexTest
{
protected:
    // The hero standing at x on the test's lines, facing as asked and controlled.
    Jex* Hero(std::vector<Fixtures::PathLineDesc> lines = {}, bool facingLeft = false, s32 x = kHeroX)
    {
        Jex* hero = StandingHero(x, std::move(lines));
        Face(hero, facingLeft);
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    // Changes the flip flag alone. The velocity keeps its sign, so facing and movement can be set
    // to disagree.
    static void Face(Jex* hero, bool left)
    {
        if (left)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    // One frame of doing nothing that ends in the motion, so that its handler next sees the frame.
    void Enter(Jex* hero, s16 motion, s16 frame, FixedPoint velocityX = FixedPoint{})
    {
        // The held buttons are taken away for the set-up frame, so that they cannot start a motion
        // of their own, and are given back at the end. A test may therefore call Hold before
        // Enter.
        const u32 held = Input().mPads[0].mHeld;
        Hold(0);
        hero->mCurrentMotion = 36;
        hero->mSavedMotion = motion;
        hero->mSavedMotionFrame = frame;
        // The saved motion and frame take effect through this flag while Frame runs. The velocity
        // is written only after that, so the set-up frame cannot alter it.
        hero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(hero);
        hero->mVelocityX = velocityX;
        Hold(held);
        // A fatal check ends only this helper and not the test that called it, so after a failure
        // here the results that follow mean little.
        ASSERT_EQ(hero->mCurrentMotion, motion);
        ASSERT_EQ(hero->mAnimation.mCurrentFrame, frame);
    }

    // Frames until the motion changes, at most the count; the motion it ends in.
    s16 UntilMotionChanges(Jex* hero, s32 frames)
    {
        // If the count runs out, the motion he started in is returned, so a motion that never ends
        // makes the caller's comparison fail instead of hanging the test.
        const s16 motion = hero->mCurrentMotion;
        for (s32 i = 0; i < frames && hero->mCurrentMotion == motion; ++i)
        {
            Frame(hero);
        }
        return hero->mCurrentMotion;
    }

    static bool AtLast(const Jex* hero)
    {
        return (hero->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
    }
};

// ---- Running ---------------------------------------------------------------------------------------------

TEST_F(JexRunTest, ARunStartsFromStandingAndLoopsAtAQuarterBlock)
{
    Jex* hero = Hero();
    Hold(Cmd::eRight | Cmd::eRun);
    Frame(hero);
    // Motion 39 is the start of the run and 33 its loop; the full speed is there from the first
    // frame of the start.
    ASSERT_EQ(hero->mCurrentMotion, 39);
    EXPECT_EQ(hero->mVelocityX, kRun);
    EXPECT_EQ(UntilMotionChanges(hero, 20), 33);
    for (s32 i = 0; i < 20; ++i)
    {
        const FixedPoint before = hero->mPosX;
        const s16 frame = hero->mAnimation.mCurrentFrame;
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, 33) << i;
        // The steps out of frames 0, 4, 8 and 12 are left out, so the quarter block is required
        // only of those in between. The margin of 8 raw steps covers fixed-point rounding.
        if (frame % 4 != 0)
        {
            EXPECT_NEAR(FP_Subtract(hero->mPosX, before).fpValue, kRun.fpValue, 8) << i;
        }
    }
}

TEST_F(JexRunTest, AtAFootFrameTheDirectionBeatsAJumpAndAJumpBeatsAFart)
{
    struct Case
    {
        const char* what;
        u32 held;
        s16 frame;
        s16 motion;
    };
    // At frames 4 and 12 a foot is down and the whole held word counts, in the order direction,
    // jump, fart, run. At frames 0 and 8 a jump is still taken but a fart waits. Leaving for a
    // walk uses 50 from frame 4 and 51 from frame 12, one for each foot.
    const Case cases[] = {
        {"opposite direction over jump and fart", Cmd::eLeft | Cmd::eJump | Cmd::eFart, 4, 26},
        {"jump over fart", Cmd::eRight | Cmd::eRun | Cmd::eJump | Cmd::eFart, 4, 30},
        {"fart rolls", Cmd::eRight | Cmd::eRun | Cmd::eFart, 12, 38},
        {"run held runs on", Cmd::eRight | Cmd::eRun, 4, 33},
        {"direction without run walks from frame 4", Cmd::eRight, 4, 50},
        {"direction without run walks from frame 12", Cmd::eRight, 12, 51},
        {"nothing held slides", 0, 12, 25},
        {"a latched jump at frame 0", Cmd::eRight | Cmd::eRun | Cmd::eJump, 0, 30},
        {"a latched jump at frame 8", Cmd::eRight | Cmd::eRun | Cmd::eJump, 8, 30},
        {"a fart at frame 8 waits", Cmd::eRight | Cmd::eRun | Cmd::eFart, 8, 33},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero();
        Hold(c.held);
        Enter(hero, 33, c.frame, kRun);
        // Emptied after Enter, so that the result depends on the buttons held in this one frame.
        hero->mInputLatch = 0;
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.what;
        // These motions use up the input that started them. A latch left full could set off a
        // second action from the same press.
        if (c.motion == 30 || c.motion == 38 || c.motion == 25 || c.motion == 26)
        {
            EXPECT_EQ(hero->mInputLatch, 0) << c.what;
        }
        Destroy(hero);
    }
}

TEST_F(JexRunTest, RunningWithoutRunNearAWallIsKnockedBackNotWalked)
{
    // The wall stands within a grid block ahead, at either test height; one further away lets him walk.
    struct Case
    {
        s16 wallX;
        s16 top;
        s16 bottom;
        s16 motion;
    };
    // The first wall spans 40 to 60 above the floor and the second 5 to 25, so each is met by just
    // one of the two test heights, and either is enough for the knockback. At 20 units they lie
    // within the 25-unit block; at 40 the way is free.
    const Case cases[] = {
        {kHeroX + 20, kFloorY - 60, kFloorY - 40, 71},
        {kHeroX + 20, kFloorY - 25, kFloorY - 5, 71},
        {kHeroX + 40, kFloorY - 60, kFloorY - 5, 50},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY), Wall(c.wallX, c.top, c.bottom)});
        Hold(Cmd::eRight);
        Enter(hero, 33, 4, kRun);
        hero->mVelocityX = kRun;
        // Only the foot frame's test is asked: the step itself is clear of the wall.
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.wallX << " " << c.top;
        Destroy(hero);
    }
}

TEST_F(JexRunTest, TheSlidingStopTurnsEarlyAndRestartsMovementAtFrame15)
{
    // Opposite direction before frame 9: the run turn takes over at the same frame.
    Jex* hero = Hero();
    Enter(hero, 25, 8, kRun);
    Hold(Cmd::eLeft);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 26);
    EXPECT_EQ(hero->mAnimation.mCurrentFrame, 8);
    Destroy(hero);

    // From frame 9 the stop plays on.
    hero = Hero();
    Enter(hero, 25, 9, kRun);
    Hold(Cmd::eLeft);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 25);
    Destroy(hero);

    // At frame 15 a held direction moves him at once; nothing held stands him.
    struct Case
    {
        u32 held;
        s16 motion;
    };
    // Motion 39 starts a run, 6 starts a walk and 0 stands, all straight from the slide without
    // waiting for its end.
    for (const Case& c : {Case{Cmd::eRight | Cmd::eRun, 39}, Case{Cmd::eRight, 6}, Case{0, 0}})
    {
        hero = Hero();
        Enter(hero, 25, 15, FP(2));
        Hold(c.held);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.held;
        Destroy(hero);
    }
}

TEST_F(JexRunTest, ASlideBelowOneWholeUnitDoesNotMoveButPlaysOn)
{
    Jex* hero = Hero();
    // The slowing comes first and the rest is what counts: 1.2 - 0.375 = 0.825 is below one, so he
    // stays put although the velocity is still updated. Further down, 3 - 0.375 = 2.625 does move
    // him.
    Enter(hero, 25, 3, FP_FromDouble(1.2));
    const FixedPoint x = hero->mPosX;
    Frame(hero);
    EXPECT_EQ(hero->mPosX, x);
    EXPECT_EQ(hero->mVelocityX, FP_Subtract(FP_FromDouble(1.2), FP_FromDouble(0.375)));
    EXPECT_EQ(hero->mAnimation.mCurrentFrame, 4);
    EXPECT_EQ(hero->mCurrentMotion, 25);

    // A whole unit still moves.
    hero->mVelocityX = FP(3);
    Frame(hero);
    EXPECT_NEAR(FP_Subtract(hero->mPosX, x).fpValue, FP_Subtract(FP(3), FP_FromDouble(0.375)).fpValue, 8);
}

TEST_F(JexRunTest, TheRunTurnEndsInARunOrAWalkTheOtherWay)
{
    struct Case
    {
        u32 held;
        s16 turnEnd;
        FixedPoint speed;
        s16 result;
    };
    // The run button, read at the last frame of the turn, picks both the closing motion and the
    // speed: 52 leads to the run loop 33, 53 to the walk loop 1.
    for (const Case& c : {Case{Cmd::eLeft | Cmd::eRun, 52, kRun, 33}, Case{Cmd::eLeft, 53, kWalk, 1}})
    {
        // Facing right, skidding right: at the run turn's last frame the velocity points left.
        Jex* hero = Hero();
        Enter(hero, 26, 11, FP_FromDouble(0.5));
        Hold(c.held);
        ASSERT_TRUE(AtLast(hero));
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, c.turnEnd) << c.held;
        // During the closing motion he already moves left while the sprite still faces right. The
        // flip comes at its end, so until then the facing flag must not be used to tell which way
        // he moves.
        EXPECT_EQ(hero->mVelocityX, FP_Negate(c.speed)) << c.held;
        EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "not flipped yet";
        EXPECT_EQ(UntilMotionChanges(hero, 12), c.result) << c.held;
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "facing left at the end";
        Destroy(hero);
    }
}

// ---- Sneaking and the transitions ------------------------------------------------------------------------

TEST_F(JexRunTest, TheSneakStopsOneBlockBeforeAWallAndAtOnceWithinItsStep)
{
    struct Case
    {
        const char* what;
        s16 wallX;
        s16 top;
        s16 frame;
        s16 motion;
    };
    // A wall 20 units ahead is within the block and brings the stop that fits the foot, 47 from
    // frame 3 and 46 from frame 13. One at 30 is ignored. A wall 2 units ahead is inside the
    // 2.5-unit step itself, so he stands at once, even at frame 5, where the walk-off stops are
    // not chosen.
    const Case cases[] = {
        {"wall within a block at feet together", kHeroX + 20, kFloorY - 30, 3, 47},
        {"wall within a block at frame 13", kHeroX + 20, kFloorY - 30, 13, 46},
        {"wall further than a block", kHeroX + 30, kFloorY - 60, 3, 40},
        {"upper wall within the step", kHeroX + 2, kFloorY - 60, 5, 0},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY), Wall(c.wallX, c.top, static_cast<s16>(c.top + 20))});
        Hold(Cmd::eRight | Cmd::eSneak);
        Enter(hero, 40, c.frame, kSneak);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.what;
        Destroy(hero);
    }
}

TEST_F(JexRunTest, TheSneakLoopsOnItsOwnVelocityAndLeavesForAWalkAtAFootFrame)
{
    Jex* hero = Hero();
    Hold(Cmd::eRight | Cmd::eSneak);
    Enter(hero, 40, 4, FP(1));
    const FixedPoint x = hero->mPosX;
    Frame(hero);
    EXPECT_NEAR(FP_Subtract(hero->mPosX, x).fpValue, FP(1).fpValue, 8) << "the sneak keeps the velocity it has";
    // Sneak is let go at frame 5, yet nothing happens until the handler sees frame 6, where the
    // change to a walk begins with motion 42.
    Hold(Cmd::eRight);
    Frame(hero);
    ASSERT_EQ(hero->mAnimation.mCurrentFrame, 6);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 42);
}

TEST_F(JexRunTest, MidStrideTransitionsReachTheirTargetAtTheOtherFoot)
{
    struct Case
    {
        s16 motion;
        u32 held;
        s16 target;
        s16 targetFrame;
    };
    // The first four enter their target in the middle of its loop, at frame 8, 9 or 10, so that
    // the legs go on with the foot that is due. Starting them at frame 0 would repeat a step.
    const Case cases[] = {
        {43, Cmd::eRight | Cmd::eSneak, 40, 10},
        {44, Cmd::eRight, 1, 9},
        {49, Cmd::eRight | Cmd::eRun, 33, 8},
        {51, Cmd::eRight, 1, 9},
        // Their partners start the target at its beginning.
        {41, Cmd::eRight | Cmd::eSneak, 40, 0},
        {48, Cmd::eRight | Cmd::eRun, 33, 0},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero();
        Hold(c.held);
        Enter(hero, c.motion, 7, kWalk);
        ASSERT_TRUE(AtLast(hero));
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.target) << c.motion;
        EXPECT_EQ(hero->mAnimation.mCurrentFrame, c.targetFrame) << c.motion;
        Destroy(hero);
    }
}

TEST_F(JexRunTest, TransitionsSetTheirSpeedAndAWallAtTheLastFrameStillStandsHim)
{
    struct Case
    {
        s16 motion;
        FixedPoint speed;
    };
    for (const Case& c : {Case{41, kSneak}, Case{42, kWalk}, Case{48, kRun}, Case{50, kWalk}})
    {
        Jex* hero = Hero({}, true);
        // Enter leaves the velocity at zero, so the speed seen after this frame was set by the
        // transition itself. It is negative because he faces left.
        Enter(hero, c.motion, 2);
        Frame(hero);
        EXPECT_EQ(hero->mVelocityX, FP_Negate(c.speed)) << c.motion;
        Destroy(hero);

        // The wall is 2 units ahead, less than even the slowest of these speeds, 2.5, so the step
        // of the last frame would run into it.
        hero = Hero({Floor(0, 1125, kFloorY), Wall(kHeroX + 2, kFloorY - 30, kFloorY - 10)});
        Enter(hero, c.motion, 7);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, 0) << c.motion;
        Destroy(hero);
    }
}

// ---- Hops ------------------------------------------------------------------------------------------------

TEST_F(JexRunTest, AHopNextToAWallIsKnockedBackAtFrameNineWithoutMoving)
{
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 top;
        s16 bottom;
        bool knocked;
    };
    // The reach of the test is 17 times the scale: 17 units at full size and 8.5 at half. The wall
    // 12 units ahead is inside the first and outside the second, so the half-size hero moves his
    // 8.5 units freely.
    const Case cases[] = {
        {"upper height", FP(1), kFloorY - 60, kFloorY - 40, true},
        {"lower height", FP(1), kFloorY - 25, kFloorY - 15, true},
        {"half scale, beyond 17 x 0.5", Half(), kFloorY - 30, kFloorY - 5, false},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY), Wall(kHeroX + 12, c.top, c.bottom)});
        hero->mSpriteScale = c.scale;
        Enter(hero, 27, 9);
        const FixedPoint x = hero->mPosX;
        Frame(hero);
        if (c.knocked)
        {
            EXPECT_EQ(hero->mPosX, x) << c.what;
            EXPECT_EQ(hero->mVelocityX, FixedPoint{}) << c.what;
        }
        else
        {
            EXPECT_EQ(hero->mPosX, FP_Add(x, FP_Multiply(c.scale, FP(17)))) << c.what;
        }
        Destroy(hero);
    }
}

TEST_F(JexRunTest, AHopTakesOffLandsAndChainsFromFrameFive)
{
    Jex* hero = Hero();
    Enter(hero, 27, 11);
    const FixedPoint x = hero->mPosX;
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 28);
    // The take-off sets the speed, 13.57 across and 2.7 upwards, and makes its first step in the
    // same frame. He has no line from then on, and mLastLineY keeps the height of the floor he
    // left.
    EXPECT_EQ(hero->mVelocityX, FP_FromDouble(13.57));
    EXPECT_EQ(hero->mPosX, FP_Add(x, FP_FromDouble(13.57)));
    EXPECT_EQ(hero->mPosY, FP_Add(FP(kFloorY), FP_FromDouble(-2.7)));
    EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
    EXPECT_EQ(hero->mCollisionLine, nullptr);

    // The landing puts him exactly on the floor line and stops him, whatever height and speed the
    // last step of the flight would have given.
    EXPECT_EQ(UntilMotionChanges(hero, 8), 29);
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
    EXPECT_NE(hero->mCollisionLine, nullptr);

    // Jump held at the landing's frame 2: another hop from its frame 5.
    Hold(Cmd::eJump);
    for (s32 i = 0; i < 4 && hero->mAnimation.mCurrentFrame != 2; ++i)
    {
        Frame(hero);
    }
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 27);
    // A chained hop skips the first five frames of the take-off, which belong to a start from
    // standing.
    EXPECT_EQ(hero->mAnimation.mCurrentFrame, 5);
}

TEST_F(JexRunTest, AHopStillInTheAirAtItsEndFalls)
{
    // The floor is 200 units down, so the flight runs out before he can land.
    Jex* hero = Hero({Floor(0, 1125, kFloorY + 200)});
    hero->mCollisionLine = nullptr;
    Enter(hero, 28, 7, FP(9));
    // Enter has run a whole frame, so the height is set again to give the handler a known start.
    hero->mPosY = FP(kFloorY);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 96);
    // The fall keeps half of the speed, 9 / 2 = 4.5, and the deceleration of 0.55 is there to wear
    // down the rest.
    EXPECT_EQ(hero->mVelocityX, FP_FromRaw(FP(9).fpValue / 2));
    EXPECT_EQ(hero->mXDeceleration, FP_FromDouble(0.55));
}

// ---- Running jumps ---------------------------------------------------------------------------------------

TEST_F(JexRunTest, ALowWallAtTheUnscaledHeightTenKnocksBackARunningJump)
{
    // The lower test stays at 10 above the feet at either scale. Scaled by a half it would be at 5
    // and pass under a wall that spans 8 to 12, so the half-size case would show such a change.
    struct Case
    {
        FixedPoint scale;
        s16 top;
        s16 bottom;
    };
    // Clear of the upper test (50, or 25 at half scale), crossing 10 above the feet.
    for (const Case& c : {Case{FP(1), kFloorY - 12, kFloorY - 8}, Case{Half(), kFloorY - 12, kFloorY - 8}})
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY), Wall(kHeroX + 4, c.top, c.bottom)});
        hero->mSpriteScale = c.scale;
        Enter(hero, 30, 2, kRun);
        const FixedPoint x = hero->mPosX;
        Frame(hero);
        // Knocked back: the knockback's own step and snap to the grid, not the jump's.
        EXPECT_EQ(hero->mCurrentMotion, 71) << FP_GetDouble(c.scale);
        // The knockback snaps the whole part of the position after one run step: from 512 that is
        // 512 + 6.25 = 518.25, of which 518 goes to the grid.
        EXPECT_EQ(hero->mPosX, FP(SnapToXGrid_449930(c.scale, FP_GetExponent(FP_Add(x, kRun)))))
            << FP_GetDouble(c.scale);
        Destroy(hero);
    }
}

TEST_F(JexRunTest, ARunningJumpClearsAGapAndLandsRunning)
{
    // Within the hero's camera cell, so that no camera change comes into it.
    constexpr s16 kStartX = 412;
    // A gap of 16 units, far enough from the start that he can get from standing into the run
    // before he takes off.
    constexpr s16 kGapLeft = 540;
    constexpr s16 kGapRight = 556;
    Jex* hero = Hero({Floor(0, kGapLeft, kFloorY), Floor(kGapRight, 1125, kFloorY)}, false, kStartX);
    Hold(Cmd::eRight | Cmd::eRun);
    std::vector<s16> motions;
    bool jumped = false;
    for (s32 i = 0; i < 80 && motions.size() < 7; ++i)
    {
        // Jump is held once he runs, and let go once the jump has begun.
        jumped = jumped || hero->mCurrentMotion == 30;
        // The flag stays set once the jump is seen, so the run after the landing does not lead
        // into a second jump.
        Hold(Cmd::eRight | Cmd::eRun | (hero->mCurrentMotion == 33 && !jumped ? Cmd::eJump : 0u));
        Frame(hero);
        // Only changes are noted, so a motion that lasts many frames appears once and the list
        // does not depend on exact frame counts.
        if (motions.empty() || motions.back() != hero->mCurrentMotion)
        {
            motions.push_back(hero->mCurrentMotion);
            if (hero->mCurrentMotion == 32)
            {
                EXPECT_GT(FP_GetExponent(hero->mPosX), kGapRight);
                EXPECT_EQ(hero->mPosY, FP(kFloorY));
                EXPECT_NE(hero->mCollisionLine, nullptr);
            }
        }
    }
    // Run start, run loop, take-off, flight, landing, the landing's way into a run, and the run
    // loop again.
    EXPECT_EQ(motions, (std::vector<s16>{39, 33, 30, 31, 32, 54, 33}));
}

TEST_F(JexRunTest, TheRunningJumpLandingFollowsTheHeldWord)
{
    struct Case
    {
        const char* what;
        u32 held;
        s32 latch;
        bool facingLeft;
        s16 motion;
        FixedPoint velocity;
        s16 wallX; // 0: none
    };
    // A direction with a latched jump beats the turn: left while facing right gives 30 and not 26.
    // Jump and hop keep the 3 he arrived with. The others set a speed of their own, walking speed
    // for 55 and run speed for 54, 25 and 26, with the sign taken from the way he faces, since he
    // arrives with +3 even when facing left.
    const Case cases[] = {
        {"left with jump", Cmd::eLeft, Cmd::eJump, false, 30, FP(3), 0},
        {"right and run", Cmd::eRight | Cmd::eRun, 0, false, 54, kRun, 0},
        {"right walks", Cmd::eRight, 0, false, 55, kWalk, 0},
        {"right against a wall slides", Cmd::eRight, 0, false, 25, kRun, kHeroX + 20},
        {"left while facing right turns", Cmd::eLeft, 0, false, 26, kRun, 0},
        {"right while facing left turns", Cmd::eRight, 0, true, 26, FP_Negate(kRun), 0},
        {"left and run facing left", Cmd::eLeft | Cmd::eRun, 0, true, 54, FP_Negate(kRun), 0},
        {"nothing but a latched jump hops", 0, Cmd::eJump, false, 27, FP(3), 0},
        {"nothing slides", 0, 0, true, 25, FP_Negate(kRun), 0},
    };
    for (const Case& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (c.wallX)
        {
            // Placed 20 units ahead and so within a block, which turns the walk into a slide.
            lines.push_back(Wall(c.wallX, kFloorY - 60, kFloorY - 40));
        }
        Jex* hero = Hero(lines, c.facingLeft);
        Hold(c.held);
        Enter(hero, 32, 7, FP(3));
        // Written after Enter, so that the set-up frame cannot use it up.
        hero->mInputLatch = c.latch;
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.what;
        EXPECT_EQ(hero->mVelocityX, c.velocity) << c.what;
        if (c.latch)
        {
            EXPECT_EQ(hero->mInputLatch, 0) << c.what;
        }
        Destroy(hero);
    }
}

TEST_F(JexRunTest, ALandingOnAHalfPlanePlatformLineDoesNotAttach)
{
    struct Case
    {
        FixedPoint scale;
        bool attached;
    };
    for (const Case& c : {Case{FP(1), true}, Case{Half(), false}})
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY + 200)});
        // Its line runs from 482 to 542; its box, which boarding asks for, from 507 to 517.
        LivingWorld::Platform* platform = MakePlatform(482, kFloorY, 542, kFloorY + 30, c.scale);
        hero->mSpriteScale = c.scale;
        // Scale and plane are separate fields that have to agree: 1 for full size and 0 for half.
        hero->mScale = FP_Equal(c.scale, FP(1)) ? 1 : 0;
        hero->mCollisionLine = nullptr;
        Enter(hero, 31, 3, FP(1));
        // Two units above the platform's line and moving down at 2 per frame, so the next frame
        // brings him onto it.
        hero->mPosY = FP(kFloorY - 2);
        hero->mVelocityY = FP(2);
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, 32) << FP_GetDouble(c.scale);
        // In both cases he comes to rest on the platform's line. What differs is the link to the
        // platform: without mPlatformId the half-size hero stands on the line but is not aboard.
        EXPECT_EQ(hero->mCollisionLine, platform->mPlatformCollisionLine);
        EXPECT_EQ(hero->mPlatformId == platform->mObjectId, c.attached) << FP_GetDouble(c.scale);
        hero->mPlatformId = -1;
        Destroy(hero);
        Destroy(platform);
    }
}

TEST_F(JexRunTest, WithAPortalRecordedTheAirborneMotionsOnlyFlyIntoIt)
{
    for (const s16 motion : {28, 31})
    {
        Jex* hero = Hero({Floor(0, 1125, kFloorY + 200)});
        hero->mCollisionLine = nullptr;
        Enter(hero, motion, 1, FP(5));
        // A recorded id takes the place of the motion's own flight. This one names no portal, so
        // nothing moves him and he hangs still in spite of his speed of 5.
        hero->mBirdPortalId = 12345;
        const FixedPoint x = hero->mPosX;
        const FixedPoint y = hero->mPosY;
        Frame(hero);
        EXPECT_EQ(hero->mPosX, x) << motion;
        EXPECT_EQ(hero->mPosY, y) << motion;
        EXPECT_EQ(hero->mCurrentMotion, motion);
        hero->mBirdPortalId = -1;
        Destroy(hero);
    }
}

// ---- Rolls -----------------------------------------------------------------------------------------------

TEST_F(JexRunTest, ARollHandsOverOnlyAfterNineFramesAndNeverUnderACeiling)
{
    struct Case
    {
        const char* what;
        s32 framesSinceStart;
        bool ceiling;
        s16 motion;
    };
    // The age has to be more than nine frames, so 9 is too soon and 10 is enough. A ceiling keeps
    // him rolling however old the roll is, since he has no room to stand up.
    const Case cases[] = {
        {"too soon", 9, false, 23},
        {"after nine frames", 10, false, 39},
        {"under a ceiling", 30, true, 23},
    };
    for (const Case& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (c.ceiling)
        {
            lines.push_back(LivingWorld::Line(400, kFloorY - 30, 700, kFloorY - 30, 3));
        }
        Jex* hero = Hero(lines);
        Hold(Cmd::eRight | Cmd::eRun);
        Enter(hero, 23, 5, kRun);
        // Backdating the start of the animation gives the roll its age without playing those
        // frames.
        hero->mAnimSetFrame = static_cast<s32>(sGnFrame_5C1B84) - c.framesSinceStart;
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.what;
        Destroy(hero);
    }
}

TEST_F(JexRunTest, ARollEndsInACrouchWhenTheDirectionIsLetGo)
{
    // At these three frames the handler checks whether the direction is still held. Nothing is
    // held here, so he stops in the crouch, motion 17.
    for (const s16 frame : {0, 4, 8})
    {
        Jex* hero = Hero();
        Enter(hero, 23, frame, kRun);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, 17) << frame;
        EXPECT_EQ(hero->mVelocityX, FixedPoint{}) << frame;
        Destroy(hero);
    }
    // Between those frames it rolls on.
    Jex* hero = Hero();
    Enter(hero, 23, 2, kRun);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 23);
}

TEST_F(JexRunTest, AReleasedButtonInTheRollMovesHimOnceItMay)
{
    Jex* hero = Hero();
    Hold(Cmd::eRight);
    // Frame 1 is none of the frames at which a roll ends for a released direction, so the change
    // below comes from the released button. An age of 20 is past the nine-frame limit.
    Enter(hero, 23, 1, kRun);
    hero->mAnimSetFrame = static_cast<s32>(sGnFrame_5C1B84) - 20;
    Input().mPads[0].mReleased = Cmd::eThrow;
    Frame(hero);
    // Right is held without run, so he leaves the roll in a walk. The second latch is emptied with
    // it, so the button acts once.
    EXPECT_EQ(hero->mCurrentMotion, 6);
    EXPECT_EQ(hero->mInputLatch2, 0);
}

TEST_F(JexRunTest, ARollBeginsAtAQuarterBlockAndLoops)
{
    Jex* hero = Hero({}, true);
    Hold(Cmd::eLeft);
    Enter(hero, 38, 0);
    // Motion 38 is the start of the roll and 23 its loop. He enters with no speed, so the quarter
    // block per frame is set by the start itself.
    Frame(hero);
    EXPECT_EQ(hero->mVelocityX, FP_Negate(kRun));
    EXPECT_EQ(UntilMotionChanges(hero, 10), 23);
}

TEST_F(JexRunTest, MotionTwentyFourWarnsAndStillRolls)
{
    Jex* hero = Hero();
    Enter(hero, 24, 7, kRun);
    // Capturing begins after Enter, so the warning has to come from the one frame that runs the
    // handler.
    Fixtures::LogCapture log;
    Frame(hero);
    EXPECT_TRUE(log.Contains("Jex::Motion_24_453D00 [W] never expected Motion_24_453D00 (roll loop end) to be called"))
        << (log.Lines().empty() ? std::string() : log.Lines().back());
    // With nothing held the result is the one the roll loop gives at its check frames: a crouch
    // with no speed left.
    EXPECT_EQ(hero->mCurrentMotion, 17);
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
}

} // namespace

} // namespace JexRunAndJumpTests
