// The possessed beast's brain, the player's walk, run, eat and stamp from a stand, control given back,
// and the two deaths with their timings.
#include "TessaroLibMivo/Creatures/Vorn/HandBuiltVorn.hpp"
#include "Input/InputCommands.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace VornPossessionTests {

namespace {

using namespace HandBuiltVorn;
using namespace InputCommands;

// Sub-states of the possessed brain. Think hands back the sub-state the brain goes to next, so
// these two values also serve as its expected results.
constexpr s16 kTakingOver = 0;
constexpr s16 kControlled = 1;

// 25 / 3.5 and 25 / 7 in 16.16 at full size.
constexpr s32 kRunStartRaw = 468114;
// Only whole raw units count: 25 / 7 * 65536 is 234057.14, kept as 234057. The tests compare raw
// values for equality, with no tolerance.
constexpr s32 kWalkStartRaw = 234057;

constexpr s32 kSmokeSound = 79;

class VornPossessionTest : public HandBuiltVornTest
{
protected:
    // A beast the player steers, in the possessed brain's sub-state, taken over in the map's camera.
    Vorn* Possessed(s16 sub = kControlled, FixedPoint x = FP(kX), bool left = false)
    {
        Vorn* vorn = Beast(x, left);
        vorn->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        vorn->SetBrain(&Vorn::Brain_5_Possessed_4A6180);
        vorn->mBrainSubState = sub;
        // The return level and path are the current ones, so giving control back changes only the
        // camera. Camera 7 is the number the hero's death test looks for in nextCamera.
        vorn->mReturnLevel = gMap_5C3030.currentLevel;
        vorn->mReturnPath = gMap_5C3030.currentPath;
        vorn->mReturnCamera = 7;
        sControlledCharacter_5C1B8C = vorn;
        return vorn;
    }

    // Counts only effects with the smoke id, so other sounds made in the same frame do not matter.
    static s32 SmokeSounds(const Fixtures::SoundCalls& sounds)
    {
        s32 count = 0;
        for (const auto& e : sounds.Effects())
        {
            count += e.id == kSmokeSound ? 1 : 0;
        }
        return count;
    }
};

TEST_F(VornPossessionTest, TheTakeOverLasts35FramesThenThePlayerSteers)
{
    Jex* hero = Hero(kX - 100);
    Vorn* vorn = Possessed(kTakingOver);
    const s32 end = Now() + 35;
    vorn->mTimer = end;
    // The timer is compared strictly: on the end frame itself the take-over still holds and no
    // next motion is chosen. One frame later the beast is told to stand and the player steers.
    At(end);
    EXPECT_EQ(Think(vorn), kTakingOver);
    EXPECT_EQ(vorn->mNextMotion, -1);
    At(end + 1);
    EXPECT_EQ(Think(vorn), kControlled);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    // A second Think with no time passed shows that the controlled sub-state holds and the brain
    // stays the possessed one.
    EXPECT_EQ(Think(vorn), kControlled);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainPossessed_5));
    sActiveHero_5C1B68 = spJex_554D5C;
    (void)hero;
}

TEST_F(VornPossessionTest, TheHerosDeathGivesControlAndTheCameraBackAtOnce)
{
    // The second motion is the chant out already under way, which must go on to its end motion
    // instead of being cut off to a stand.
    for (const s16 motion : {Vorn::eStand_0, Vorn::eGetDepossessedBegin_28})
    {
        SCOPED_TRACE(motion);
        Jex* hero = Hero(kX - 100);
        Vorn* vorn = Possessed(kControlled);
        vorn->mCurrentMotion = motion;
        // Responses and changeState start at values other than the expected ones, so the checks
        // below can pass only if this one Think call wrote them.
        vorn->mResponses = 3;
        gMap_5C3030.changeState = 0;
        hero->mHealth = FixedPoint{};
        EXPECT_EQ(Think(vorn), 0);
        EXPECT_EQ(sControlledCharacter_5C1B8C, hero);
        EXPECT_EQ(vorn->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
        EXPECT_EQ(vorn->mResponses, 0);
        EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainPatrol_0));
        EXPECT_EQ(gMap_5C3030.changeState, 2);
        EXPECT_EQ(gMap_5C3030.nextCamera, 7);
        EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
        // Caught in the chant out, it finishes it.
        EXPECT_EQ(vorn->mCurrentMotion, motion == Vorn::eStand_0 ? Vorn::eStand_0 : Vorn::eGetDepossessedEnd_29);
        // The active hero is put back before this pass's hero is destroyed. The next pass builds
        // its own pair.
        sActiveHero_5C1B68 = spJex_554D5C;
        Destroy(vorn);
        Destroy(hero);
    }
}

TEST_F(VornPossessionTest, ThePlayersWalkRunEatAndStampFromAStand)
{
    const struct
    {
        const char* what;
        u32 held;
        bool facingLeft;
        bool wallAhead;
        // What PlayerControlled_4A76A0 returns: true when the input began a motion, a turn
        // included, and false when the beast stays standing.
        bool started;
        s16 motion;
        // Signed raw 16.16 speed, negative to the left. A turn starts with none, even though a
        // direction is held.
        s32 velocityRaw;
    } cases[] = {
        {"right, facing right", eRight, false, false, true, Vorn::eStandToWalk_9, kWalkStartRaw},
        {"right and run", eRight | eRun, false, false, true, Vorn::eStandToRun_10, kRunStartRaw},
        {"right, facing left: turns", eRight, true, false, true, Vorn::eTurn_3, 0},
        {"right, a wall ahead", eRight, false, true, false, Vorn::eStand_0, 0},
        {"left, facing left", eLeft, true, false, true, Vorn::eStandToWalk_9, -kWalkStartRaw},
        {"left and run", eLeft | eRun, true, false, true, Vorn::eStandToRun_10, -kRunStartRaw},
        {"left, facing right: turns", eLeft, false, false, true, Vorn::eTurn_3, 0},
        {"right and left: right wins", eRight | eLeft, false, false, true, Vorn::eStandToWalk_9, kWalkStartRaw},
        {"up: eats", eUp, false, false, true, Vorn::eStandToFeed_35, 0},
        {"down: stamps", eDown, false, false, true, Vorn::eStamp_21, 0},
        {"nothing", 0, false, false, false, Vorn::eStand_0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The lines are laid anew for each case, before the beast is made. The wall stands 20 to
        // the right, so it blocks only a beast heading right.
        World(c.wallAhead ? std::vector<Fixtures::PathLineDesc>{LivingWorld::Wall(kX + 20, 100, 200)}
                          : std::vector<Fixtures::PathLineDesc>{});
        Vorn* vorn = Possessed(kControlled, FP(kX), c.facingLeft);
        Pad(c.held);
        EXPECT_EQ(vorn->PlayerControlled_4A76A0(), c.started);
        EXPECT_EQ(vorn->mCurrentMotion, c.motion);
        EXPECT_EQ(vorn->mVelocityX.fpValue, c.velocityRaw);
        Destroy(vorn);
    }
}

TEST_F(VornPossessionTest, ADeathTakes90FramesFullSizeForTheFirst10AndSmokesUntil24BeforeTheEnd)
{
    Vorn* vorn = Beast();
    vorn->mRed = 127;
    vorn->mGreen = 127;
    vorn->mBlue = 127;
    vorn->SetBrain(&Vorn::Brain_3_Death_4A62B0);
    const s32 start = 1000;
    At(start);
    vorn->mTimer = start + 90;
    const FixedPoint shrink = FP_FromDouble(0.008);

    // With the start at 1000 and the timer at 1090, frame 1010 is still full size, 1011 has shrunk
    // one step and 1091 has shrunk 81, leaving a scale of about 0.352 and red at -35.
    s32 lastSmokeFrame = 0;
    for (s32 frame = start + 1; frame <= start + 91; ++frame)
    {
        SCOPED_TRACE(frame - start);
        At(frame);
        // Cleared each frame, so a smoke sound found below belongs to this frame alone.
        mSounds->Clear();
        EXPECT_EQ(Think(vorn), 0);
        const s32 shrunk = frame - start > 10 ? frame - start - 10 : 0;
        EXPECT_EQ(vorn->mSpriteScale, FP(1) - shrink * FP(shrunk));
        EXPECT_EQ(vorn->mRed, 127 - 2 * shrunk);
        if (SmokeSounds(*mSounds) > 0)
        {
            lastSmokeFrame = frame;
        }
        // The beast is marked dead only once the timer has passed: not at 1090, but at 1091.
        EXPECT_EQ(vorn->mFlags.Get(BaseGameObject::kDead), frame > start + 90);
    }
    // Smoke comes every fifth frame while the frame is before the end less 24.
    EXPECT_EQ(lastSmokeFrame, start + 65);
}

TEST_F(VornPossessionTest, TheColoursGoBelowNothingButTheSizeDoesNot)
{
    const struct
    {
        const char* what;
        Vorn::Brain brain;
        FixedPoint scale;
        // The size lost in one Think. The shrink death's step is halved at half size, while the
        // plain death's step stays at 0.008.
        FixedPoint step;
    } cases[] = {
        {"death at half size", Vorn::eBrainDeath_3, LivingWorld::Half(), FP_FromDouble(0.008)},
        {"shrink death at full size", Vorn::eBrainShrinkDeath_4, FP(1), FP_FromDouble(0.06)},
        {"shrink death at half size", Vorn::eBrainShrinkDeath_4, LivingWorld::Half(), FP_FromDouble(0.03)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = Beast(FP(kX), false, c.scale);
        vorn->mRed = 10;
        vorn->SetBrain(sVorn_brain_table[c.brain]);
        vorn->mTimer = Now() + 10 + 80;
        // Eleven frames on is the first frame on which the plain death shrinks. The shrink death
        // also loses just one step here, so it shrinks by Think calls and not by frames passed.
        At(Now() + 11);
        Think(vorn);
        EXPECT_EQ(vorn->mSpriteScale, c.scale - c.step);
        // With the call above this makes 81 steps, more than enough for each case: 0.5 at 0.008
        // runs out on the 63rd, and both shrink deaths on the 17th. The size must then stop at
        // zero.
        for (s32 i = 0; i < 80; ++i)
        {
            At(Now() + 1);
            Think(vorn);
            EXPECT_GE(vorn->mSpriteScale, FixedPoint{});
        }
        EXPECT_EQ(vorn->mSpriteScale, FixedPoint{});
        if (c.brain == Vorn::eBrainDeath_3)
        {
            // Red has no such floor: 10 - 162 = -152.
            EXPECT_EQ(vorn->mRed, 10 - 2 * 81);
        }
        Destroy(vorn);
    }
}

TEST_F(VornPossessionTest, AShrinkDeathEndsAfterItsTimer)
{
    Vorn* vorn = Beast();
    vorn->SetBrain(&Vorn::Brain_4_ShrinkDeath_4A6420);
    vorn->mTimer = Now() + 90;
    // Unlike the plain death, this one shrinks from its first frame, with no wait at full size.
    At(Now() + 1);
    Think(vorn);
    EXPECT_EQ(vorn->mSpriteScale, FP(1) - FP_FromDouble(0.06));
    // The clock jumps, so only three Think calls are made and the size is still well above zero.
    // It is the timer that ends the beast, one frame after it runs out.
    At(vorn->mTimer);
    Think(vorn);
    EXPECT_FALSE(vorn->mFlags.Get(BaseGameObject::kDead));
    At(vorn->mTimer + 1);
    Think(vorn);
    EXPECT_TRUE(vorn->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace VornPossessionTests
