// The hero in the wells in the small world: the step-in, the wait and the launch, the flight and
// its landing, and the express wells' targets.
#include "Hero/Jex.hpp"

#include "Core/SwitchStates.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexWellsTests {

namespace {

using namespace JexTesting;
using LivingWorld::Half;

// The well under the hero spans x 500-540; its centre is 520. The camera is cell (1, 0).
constexpr s16 kWellLeft = 500;
constexpr s16 kWellRight = 540;
constexpr s16 kWellCentre = 520;
// Five units left of the centre, so that the step-in has a way to go: 520 - 515 = 5, which is five
// frames at one unit a frame.
constexpr s16 kHeroX = 515;
constexpr s16 kWellSwitch = 9;
// SetUp makes this the current camera, so an express well aimed at camera 4 on the current level
// and path leads to a well in the same picture.
constexpr s16 kCamera = 4;
constexpr s16 kCameraX = kCellX;
constexpr s16 kCameraY = 0;

using Records = std::vector<std::vector<Fixtures::PathRecordDesc>>;

Fixtures::PathRecordDesc LocalWell(s16 left, s16 right, const Fixtures::LocalWellFields& fields)
{
    // The box reaches 5 below the floor. A hero whom an express well moves to another well is put
    // on that bottom edge, which is why the tests expect his y at kFloorY + 5 and not at the
    // floor.
    return Fixtures::LocalWellRecord(left, kFloorY - 40, right, kFloorY + 5, fields);
}

Fixtures::PathRecordDesc ExpressWell(s16 left, s16 right, const Fixtures::ExpressWellFields& fields)
{
    return Fixtures::ExpressWellRecord(left, kFloorY - 40, right, kFloorY + 5, fields);
}

class JexWellsTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        gMap_5C3030.currentCamera = kCamera;
    }

    // A hero standing in the camera's cell over the records, at full or half size.
    Jex* Hero(const std::vector<Fixtures::PathRecordDesc>& cellRecords, bool half = false, s16 x = kHeroX)
    {
        // One list of records per cell. Index 1 is the camera's cell (1, 0), and the other eight
        // stay empty, so a search can find just the records the test passed in.
        Records records(9);
        records[1] = cellRecords;
        Jex* hero = StandingHero(x, {LivingWorld::Floor(0, 1125, kFloorY, half)}, records);
        // Each call makes the new hero the controlled one, so a loop that destroys its hero and
        // calls this again never goes on with the old pointer.
        sControlledCharacter_5C1B8C = hero;
        if (half)
        {
            // The two fields have to agree: half the sprite scale goes with mScale 0, full size
            // with mScale 1. The floor above was made with the same flag.
            hero->mSpriteScale = Half();
            hero->mScale = 0;
        }
        return hero;
    }

    // The motion entered through the deferred switch, so that its animation is set.
    void Enter(Jex* hero, s16 motion)
    {
        // The hero is put in another motion with the wanted one saved, and the next frame makes
        // the switch. Writing mCurrentMotion alone would leave the old animation running. A failed
        // ASSERT here ends this helper only, not the test that called it.
        hero->mCurrentMotion = 36;
        hero->mSavedMotion = motion;
        hero->mSavedMotionFrame = 0;
        hero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, motion);
    }

    // Frames while the motion is the one given, at most the count; the frames run.
    s32 While(Jex* hero, s16 motion, s32 frames)
    {
        // The frame on which the motion changes is counted too. A result equal to the limit can
        // also mean that the motion never ended, so callers check the motion afterwards.
        s32 n = 0;
        while (n < frames && hero->mCurrentMotion == motion)
        {
            Frame(hero);
            ++n;
        }
        return n;
    }
};

TEST_F(JexWellsTest, ALocalWellTakesTheHeroToItsCentreAndLaunchesHim16FramesAfterTheStepIn)
{
    struct Case
    {
        bool half;
        s16 wellLayer;
        s16 flightLayer;
    };
    // The layers differ with the size: 22 in the well and 32 in flight at full size, 3 and 13 at
    // half size.
    const Case cases[] = {{false, 22, 32}, {true, 3, 13}};
    for (const Case& c : cases)
    {
        Fixtures::LocalWellFields fields;
        fields.scale = c.half ? 1 : 0;
        // The target lies to the right of the well and above it, hence the positive x and negative
        // y velocity expected at the launch.
        fields.offX = 700;
        fields.offY = 120;
        // Half a unit a frame at half size.
        Jex* hero = Hero({LocalWell(kWellLeft, kWellRight, fields)}, c.half, c.half ? kWellCentre - 2 : kHeroX);
        Enter(hero, 78);
        // Both sizes need frames past the 11th to reach the centre: five steps of one unit from
        // 515, or four steps of half a unit from 518.
        const s32 stepIn = While(hero, 78, 40);
        EXPECT_GT(stepIn, 11) << stepIn;
        ASSERT_EQ(hero->mCurrentMotion, 79);
        EXPECT_EQ(hero->mMotionCounter, 15);
        EXPECT_EQ(FP_GetExponent(hero->mPosX), kWellCentre) << "one step a frame from frame 11";
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.wellLayer);

        // The counter enters motion 79 at 15 and is 0 after 15 frames. The next frame launches him
        // and leaves it at -1, which makes 16 frames in all.
        const s32 wait = While(hero, 79, 40);
        EXPECT_EQ(wait, 16) << "15 frames of counting, the launch on the 16th";
        ASSERT_EQ(hero->mCurrentMotion, 80);
        EXPECT_EQ(hero->mMotionCounter, -1);
        // In flight he stands on no line. A line kept here would hold him to the floor he has just
        // left.
        EXPECT_EQ(hero->mCollisionLine, nullptr);
        EXPECT_LT(hero->mVelocityY, FixedPoint{});
        EXPECT_GT(hero->mVelocityX, FixedPoint{});
        EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "he faces the flight";
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.wellLayer);

        // Rising, the fall's pull of 1.8 per frame at full size.
        const FixedPoint before = hero->mVelocityY;
        Frame(hero);
        // Compared as raw 16.16 values: 1.8 * 65536 = 117964.8, cut to 117964, and half of that,
        // 58982, at half size.
        EXPECT_EQ(hero->mVelocityY.fpValue - before.fpValue, c.half ? 58982 : 117964);
        While(hero, 80, 200);
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.flightLayer) << "the flight layer once he is out";
        Destroy(hero);
    }
}

TEST_F(JexWellsTest, TheSwitchPicksTheDestinationWhenTheHeroIsLaunchedNotWhenHeEnters)
{
    for (bool onAtLaunch : {false, true})
    {
        Fixtures::LocalWellFields fields;
        fields.switchId = kWellSwitch;
        fields.offX = 650;
        fields.offY = 150;
        fields.onX = 420;
        fields.onY = 100;
        Jex* hero = Hero({LocalWell(kWellLeft, kWellRight, fields)});
        // The switch starts opposite to its state at the launch. If the destination were chosen on
        // entry, the velocities compared below would belong to the other point.
        SwitchStates_Set_465FF0(kWellSwitch, onAtLaunch ? 0 : 1);
        Enter(hero, 78);
        While(hero, 78, 40);
        ASSERT_EQ(hero->mCurrentMotion, 79);
        SwitchStates_Set_465FF0(kWellSwitch, onAtLaunch ? 1 : 0);
        // Stops when the count is 0 with the hero still in the well, so the very next frame is the
        // launch. His position is read in between, because the shot is worked out from there.
        while (hero->mMotionCounter > 0)
        {
            Frame(hero);
        }
        const s16 x = static_cast<s16>(FP_GetExponent(hero->mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(hero->mPosY));
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, 80);
        // Saved first, because the call below writes its result into the same two fields. The
        // expected shot comes from the same calculation, so what is tested is which point was
        // chosen.
        const FixedPoint vx = hero->mVelocityX;
        const FixedPoint vy = hero->mVelocityY;
        hero->Calc_Well_Velocity_45C530(x, y, onAtLaunch ? 420 : 650, onAtLaunch ? 100 : 150);
        EXPECT_EQ(vx, hero->mVelocityX) << onAtLaunch;
        EXPECT_EQ(vy, hero->mVelocityY) << onAtLaunch;
        // From the centre at 520 the on point at 420 is to the left, which flips him, and the off
        // point at 650 is to the right.
        EXPECT_EQ((hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, onAtLaunch)
            << "the on point lies behind him";
        Destroy(hero);
        // Switch states are global and outlive the hero, so the switch is put back for whatever
        // runs next.
        SwitchStates_Set_465FF0(kWellSwitch, 0);
    }
}

TEST_F(JexWellsTest, ALandingTheFallRatesFatalIsSoftAfterAWellShot)
{
    struct Case
    {
        s16 motion;
        s16 lands;
    };
    // Motions 80 and 77 land in 16 with full health. Motion 85 ends in 84 with no health left, as
    // this test sets no eSoftLanding for it.
    const Case cases[] = {{80, 16}, {77, 16}, {85, 84}};
    for (const Case& c : cases)
    {
        Jex* hero = Hero({});
        hero->mCurrentMotion = c.motion;
        hero->mCollisionLine = nullptr;
        hero->mPosY = FP(kFloorY - 6);
        hero->mLastLineY = FP(kFloorY - 400);
        hero->mVelocityY = FP(8);
        hero->mVelocityX = FixedPoint{};
        for (s32 i = 0; i < 10 && hero->mCurrentMotion == c.motion; ++i)
        {
            Frame(hero);
        }
        EXPECT_EQ(hero->mCurrentMotion, c.lands) << c.motion;
        EXPECT_EQ(hero->mHealth, c.lands == 16 ? FP(1) : FP(0)) << c.motion;
        Destroy(hero);
    }
}

TEST_F(JexWellsTest, AnExpressWellAimedAtThisCameraMovesTheHeroAtOnceAndLaunchesFromTheTarget)
{
    Fixtures::ExpressWellFields express;
    // The order is level, path, camera and well id. The first three name the place where the hero
    // already is, and 7 is the id of the local well below.
    express.off = {0, 1, kCamera, 7};
    Fixtures::LocalWellFields target;
    target.wellId = 7;
    target.offX = 400;
    target.offY = 100;
    Jex* hero = Hero({ExpressWell(kWellLeft, kWellRight, express), LocalWell(640, 700, target)});
    Enter(hero, 81);
    While(hero, 81, 40);
    ASSERT_EQ(hero->mCurrentMotion, 82) << "an express well";
    // Noted before the frame that moves him, to show that no change of camera was asked for.
    const s16 nextCamera = gMap_5C3030.nextCamera;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 79);
    // The middle of the target well: (640 + 700) / 2 = 670.
    EXPECT_EQ(hero->mPosX, FP(670));
    EXPECT_EQ(hero->mPosY, FP(kFloorY + 5));
    EXPECT_EQ(hero->mMotionCounter, 15) << "the count goes on";
    EXPECT_TRUE(hero->mJexFlags & Jex::eDroppedIntoWell);
    EXPECT_EQ(gMap_5C3030.nextCamera, nextCamera) << "no camera change";
    // This slot holds the id of the well he is to come out of. After a real camera change, motion
    // 83 searches for it.
    EXPECT_EQ(hero->mDestination[13], 7);

    EXPECT_EQ(While(hero, 79, 40), 16);
    EXPECT_EQ(hero->mCurrentMotion, 80);
    // The shot now follows the target's own record: its point at 400 is left of 670.
    EXPECT_LT(hero->mVelocityX, FixedPoint{}) << "the target's shot, back to the left";
    EXPECT_FALSE(hero->mJexFlags & Jex::eDroppedIntoWell);
}

TEST_F(JexWellsTest, AnExpressWellAsksForItsTargetCameraWithItsMovieByItsSwitch)
{
    struct Case
    {
        bool switchOn;
        s16 movie;
        CameraSwapEffects effect;
    };
    // With the switch off the record has no movie and the change is instant. With it on, movie 12
    // selects the effect that plays one.
    const Case cases[] = {{false, 0, CameraSwapEffects::eInstantChange_0}, {true, 12, CameraSwapEffects::ePlay1FMV_5}};
    for (const Case& c : cases)
    {
        Fixtures::ExpressWellFields express;
        express.switchId = kWellSwitch;
        // Camera 4 is also the current camera's number, yet a change is asked for: level and path
        // have to match as well before the hero is moved on the spot.
        express.off = {2, 3, 4, 5};
        express.on = {6, 7, 8, 9};
        express.movieId = c.movie;
        Jex* hero = Hero({ExpressWell(kWellLeft, kWellRight, express)});
        SwitchStates_Set_465FF0(kWellSwitch, c.switchOn ? 1 : 0);
        hero->mCurrentMotion = 82;
        hero->mMotionCounter = 15;
        // Called directly, so that one call shows the whole request, with no other frame work in
        // between.
        hero->Motion_82_InsideWellExpress_45CC80();
        EXPECT_EQ(hero->mCurrentMotion, 83);
        EXPECT_EQ(hero->mMotionCounter, 1);
        EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "not drawn during the change";
        EXPECT_EQ(gMap_5C3030.nextLevel, c.switchOn ? 6 : 2);
        EXPECT_EQ(gMap_5C3030.nextPath, c.switchOn ? 7 : 3);
        EXPECT_EQ(gMap_5C3030.nextCamera, c.switchOn ? 8 : 4);
        EXPECT_EQ(hero->mDestination[13], c.switchOn ? 9 : 5);
        EXPECT_EQ(gMap_5C3030.swapEffect, c.effect);
        EXPECT_EQ(gMap_5C3030.movieId, static_cast<u16>(c.movie));
        Destroy(hero);
        SwitchStates_Set_465FF0(kWellSwitch, 0);
    }
}

TEST_F(JexWellsTest, TheExpressWellToLevelFivePathOneCameraOneDropsTheHeroFromAbove)
{
    Fixtures::ExpressWellFields express;
    express.off = {5, 1, 1, 3};
    Jex* hero = Hero({ExpressWell(kWellLeft, kWellRight, express)});
    // Flip and speed are set beforehand so that the checks below prove they are cleared, and not
    // merely that they were never set.
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    hero->mVelocityX = FP(2);
    hero->mCurrentMotion = 82;
    hero->Motion_82_InsideWellExpress_45CC80();
    EXPECT_EQ(hero->mCurrentMotion, 85);
    // A fixed place for this one destination, taken from neither the well nor the record's id.
    EXPECT_EQ(hero->mPosX, FP(1187));
    EXPECT_EQ(hero->mPosY, FP(270));
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    // With this flag the long drop in motion 85 does not count as a deadly fall.
    EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
    EXPECT_EQ(hero->mAnimation.mRenderLayer, 32);
    EXPECT_EQ(gMap_5C3030.nextLevel, 5);
    EXPECT_EQ(gMap_5C3030.nextCamera, 1);
}

TEST_F(JexWellsTest, OnArrivalTheHeroComesOutOfTheWellOfTheWantedIdHalfSizeOnlyForScaleOneOrWaitsAboveTheCamerasMiddle)
{
    struct Case
    {
        bool withWell;
        s16 scale;
        bool halfBefore;
    };
    // Only a scale of 1 is half size.
    const Case cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, false}, {true, 2, false},
                          {true, -1, false}, {true, 0, true},  {true, 1, true},  {true, 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.withWell << " " << c.scale << (c.halfBefore ? " from half" : ""));
        // A well with another id comes first in the list, so taking the first well found would put
        // him at 440 and not at 620.
        Fixtures::LocalWellFields other;
        other.wellId = 4;
        Fixtures::ExpressWellFields wanted;
        wanted.wellId = 6;
        wanted.scale = c.scale;
        std::vector<Fixtures::PathRecordDesc> records = {LocalWell(420, 460, other)};
        if (c.withWell)
        {
            records.push_back(ExpressWell(600, 640, wanted));
        }
        Jex* hero = Hero(records, c.halfBefore);
        hero->mDestination[13] = 6;
        hero->mCurrentMotion = 83;
        // Motion 82 leaves him undrawn for the change, and it is up to this motion to show him
        // again.
        hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        // With the well present the first call finds it and the loop ends. Without it the second
        // call has to give the same position and speed, so the wait neither drifts nor gathers
        // speed.
        for (s32 frame = 0; frame < 2; ++frame)
        {
            hero->Motion_83_WellExpressShotOut_45CF70();
            EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            if (c.withWell)
            {
                EXPECT_EQ(hero->mCurrentMotion, 79);
                EXPECT_EQ(hero->mPosX, FP(620));
                EXPECT_EQ(hero->mPosY, FP(kFloorY + 5));
                // The record's scale decides both fields, whatever size he had before: a half-size
                // hero becomes full size at scale 0 or 2.
                EXPECT_EQ(hero->mSpriteScale, c.scale == 1 ? Half() : FP(1));
                EXPECT_EQ(hero->mScale, c.scale == 1 ? 0 : 1);
                EXPECT_TRUE(hero->mJexFlags & Jex::eDroppedIntoWell);
                break;
            }
            EXPECT_EQ(hero->mCurrentMotion, 83) << "the search repeats";
            EXPECT_EQ(hero->mPosX, FP(kCameraX + 184));
            EXPECT_EQ(hero->mPosY, FP(kCameraY + 80));
            // The raw 16.16 value of about -2.68 units a frame.
            EXPECT_EQ(hero->mVelocityX.fpValue, -175636);
            EXPECT_EQ(hero->mVelocityY, FP(-15));
        }
        Destroy(hero);
    }
}

TEST_F(JexWellsTest, AWellRecordTooShortForItsTargetIsFatalNamingTheRecord)
{
    Fixtures::PathRecordDesc shortWell = ExpressWell(kWellLeft, kWellRight, {});
    // Sixteen bytes end before the target fields the motion has to read. The message must give
    // both the record's kind and the reason.
    shortWell.payload.resize(16);
    Jex* hero = Hero({shortWell});
    hero->mCurrentMotion = 82;
    const std::string message = Fixtures::FatalOf([&] { hero->Motion_82_InsideWellExpress_45CC80(); });
    EXPECT_NE(message.find("kind 23"), std::string::npos) << message;
    EXPECT_NE(message.find("too short"), std::string::npos) << message;
}

} // namespace

} // namespace JexWellsTests
