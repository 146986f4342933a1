/*
 * Checks how living objects move through the world: between cameras and paths, through the air,
 * along floors, walls and platforms, and out of the screen with the camera following. Each test
 * lays out a small set of lines, platforms or path records, places an object, makes one call and
 * compares position, velocity, collision line and platform with values worked out by hand. Much of
 * the state is global, such as the map, the active hero and the controlled character, so the tests
 * set what a case depends on before the call. Calls that end the process run in a child.
 */
#include "Core/BaseZaduzGameObject.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace LivingMovementTests {

namespace {

using LivingWorld::Floor;
using LivingWorld::Half;
using LivingWorld::Living;
using LivingWorld::Wall;

using LivingMovementTest = LivingWorldTest;

// The camera entered: cell (2, 1), a multiple of 375 across.
constexpr s16 kEnteredX = 750;
constexpr s16 kEnteredY = 260;

// ---- Path transitions ------------------------------------------------------------------------------

TEST_F(LivingMovementTest, APathTransitionPlacesTheObjectByTheSideItLeaves)
{
    struct Case
    {
        const char* what;
        CameraPos side;
        FixedPoint scale;
        s32 x;
        s32 y;
        // Offsets are given after snapping, which works on the world position: x -30 leaves 750 -
        // 30 = 720, and that snaps to 712, an offset of -38. The row without a side never uses the
        // entered camera, so its offsets only undo the additions made in the checks below.
        s32 expectedDx; // from the entered camera's x
        s32 expectedDy; // from its y
    };
    // The frame is 20 high. Columns: 12 and 362 at full size, 6 (5 snapped) and 370 (369 snapped)
    // at half size.
    const Case cases[] = {
        {"up keeps x modulo 375 and enters at the bottom", CameraPos::eCamTop_1, FP(1), 462, 100, 87, 236 + 20},
        {"up with a negative x keeps the remainder's sign", CameraPos::eCamTop_1, FP(1), -30, 100, -38, 256},
        {"down enters at the top", CameraPos::eCamBottom_2, FP(1), 462, 500, 87, 4},
        {"left enters at the last column", CameraPos::eCamLeft_3, FP(1), 380, 300, 362, 40},
        {"left at half size", CameraPos::eCamLeft_3, Half(), 380, 300, 370, 40},
        {"right enters at the first column", CameraPos::eCamRight_4, FP(1), 740, 300, 12, 40},
        {"right at half size", CameraPos::eCamRight_4, Half(), 740, 300, 6, 40},
        {"no side changes nothing but the grid", CameraPos::eCamCurrent_0, FP(1), 463, 123, 462 - kEnteredX,
         123 - kEnteredY},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(c.y), c.scale);
        // The animation's scale is kept equal to the object's, since a difference between the two
        // counts as a plane change and alters the x velocity.
        obj->mAnimation.mSpriteScale = c.scale;
        obj->vOnPathTransition(kEnteredX, kEnteredY, c.side);
        EXPECT_EQ(obj->mPosX.fpValue, FP(kEnteredX + c.expectedDx).fpValue) << c.what;
        // Sideways moves keep the height within the cell: y 300 is 40 into a cell 260 high, so the
        // object arrives at 260 + 40. Going up puts it at 236 plus the frame's height, going down
        // at 4.
        EXPECT_EQ(obj->mPosY.fpValue, FP(kEnteredY + c.expectedDy).fpValue) << c.what;
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, AStandingObjectFindsTheFloorWithin40OrFalls)
{
    // Floors of the entered camera, one for each case.
    UseWorld({Floor(750, 800, 330), Floor(800, 850, 341)}, {});
    struct Case
    {
        s32 x;
        s32 floorIndex; // -1: no floor expected
        s32 expectedY;
    };
    // Entered from the left side at y 300 (40 into the cell): the floor 30 below is found, one 41
    // below is not.
    for (const Case& c : {Case{762, 0, 330}, Case{812, -1, 300}})
    {
        // The object enters at the first column, 12 right of the camera's x, so passing c.x - 12
        // as that x lands it exactly on c.x, over the floor meant for the case.
        Living* obj = Make(FP(c.x - 375), FP(300));
        obj->mAnimation.mSpriteScale = FP(1);
        obj->mCollisionLine = LineAt(1);
        obj->vOnPathTransition(static_cast<s16>(c.x - 12), kEnteredY, CameraPos::eCamRight_4);
        EXPECT_EQ(obj->mPosX.fpValue, FP(c.x).fpValue);
        EXPECT_EQ(obj->mPosY.fpValue, FP(c.expectedY).fpValue) << "x " << c.x;
        EXPECT_EQ(obj->mCollisionLine, c.floorIndex < 0 ? nullptr : LineAt(c.floorIndex)) << "x " << c.x;
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, AFallingObjectKeepsItsHeightAboveTheFloorItLeft)
{
    // Falling at y 150 over the floor it left at 200; the entered camera's floor lies 30 lower at
    // x 762, and 41 lower at x 812.
    UseWorld({Floor(750, 800, 230), Floor(800, 850, 241)}, {});
    struct Case
    {
        s32 x;
        s32 expectedY;
    };
    // The object hangs 50 above its last floor. A floor at 230 is 30 below the old 200, so y
    // becomes 230 - 50 = 180; one at 241 is out of reach, and y stays at 150.
    for (const Case& c : {Case{762, 180}, Case{812, 150}})
    {
        Living* obj = Make(FP(300), FP(150));
        obj->mAnimation.mSpriteScale = FP(1);
        obj->mLastLineY = FP(200);
        obj->vOnPathTransition(static_cast<s16>(c.x - 12), 0, CameraPos::eCamRight_4);
        EXPECT_EQ(obj->mPosY.fpValue, FP(c.expectedY).fpValue) << "x " << c.x;
        EXPECT_EQ(obj->mLastLineY.fpValue, FP(200).fpValue) << "the cell's y is the same";
        EXPECT_EQ(obj->mCollisionLine, nullptr);
        Destroy(obj);
    }

    // Down into the camera below: the last line's y moves with the object.
    Living* obj = Make(FP(300), FP(250));
    obj->mAnimation.mSpriteScale = FP(1);
    obj->mLastLineY = FP(200);
    obj->vOnPathTransition(375, 260, CameraPos::eCamBottom_2);
    EXPECT_EQ(obj->mPosY.fpValue, FP(264).fpValue);
    // Entering at the top moves y from 250 to 264, so the last line moves by the same 14, from 200
    // to 214, and the height of the fall is kept.
    EXPECT_EQ(obj->mLastLineY.fpValue, FP(214).fpValue);
}

TEST_F(LivingMovementTest, TheHeroRollingOrCrouchingIntoLevel2Path2LandsOnItsSpot)
{
    UseWorld({Floor(750, 850, 300)}, {});
    struct Case
    {
        const char* what;
        bool hero;
        s16 level;
        s16 path;
        s16 motion;
        bool fixed;
    };
    // Each row that expects no fixed spot differs from the rolling row in one value, so each
    // condition is shown to be needed by itself.
    const Case cases[] = {
        {"rolling", true, 2, 2, 23, true},
        {"crouching", true, 2, 2, 17, true},
        {"walking", true, 2, 2, 1, false},
        {"another path", true, 2, 1, 23, false},
        {"another level", true, 3, 2, 23, false},
        {"not the hero", false, 2, 2, 23, false},
    };
    for (const Case& c : cases)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->mSpriteScale = FP(1);
        hero->mPosX = FP(380);
        hero->mPosY = FP(300);
        hero->mVelocityX = FP(3);
        hero->mVelocityY = FP(1);
        hero->mCollisionLine = LineAt(0);
        hero->mCurrentMotion = c.motion;
        // The object is a Jex in all rows, so being the hero depends on this pointer and not on
        // the class. In the last row the pointer names another object.
        sActiveHero_5C1B68 = c.hero ? hero : spJex_554D5C;
        gMap_5C3030.currentLevel = c.level;
        gMap_5C3030.currentPath = c.path;

        hero->vOnPathTransition(kEnteredX, kEnteredY, CameraPos::eCamRight_4);
        if (c.fixed)
        {
            // The spot is fixed in world units and does not depend on the camera entered. The line
            // and both velocities are dropped with it, so the hero arrives in the air and at rest.
            EXPECT_EQ(hero->mPosX.fpValue, FP(1011).fpValue) << c.what;
            EXPECT_EQ(hero->mPosY.fpValue, FP(784).fpValue) << c.what;
            EXPECT_EQ(hero->mCollisionLine, nullptr) << c.what;
            EXPECT_EQ(hero->mVelocityX.fpValue, 0) << c.what;
            EXPECT_EQ(hero->mVelocityY.fpValue, 0) << c.what;
        }
        else
        {
            // The normal transition applies: first column, 750 + 12, and the same floor at 300
            // found again, with the velocity kept.
            EXPECT_EQ(hero->mPosX.fpValue, FP(762).fpValue) << c.what;
            EXPECT_EQ(hero->mCollisionLine, LineAt(0)) << c.what;
            EXPECT_EQ(hero->mVelocityX.fpValue, FP(3).fpValue) << c.what;
        }
        Destroy(hero);
    }
}

TEST_F(LivingMovementTest, APlaneChangeDoublesOrHalvesTheXVelocity)
{
    struct Case
    {
        FixedPoint scale;
        // The scale the object was last drawn at. Going from half to full size turns 3.5 into 7,
        // and from full to half into 1.75; equal scales leave it alone.
        FixedPoint lastRenderScale;
        s32 expectedRaw;
    };
    const s32 velocity = FP_FromDouble(3.5).fpValue;
    const Case cases[] = {
        {FP(1), Half(), 2 * velocity},
        {Half(), FP(1), velocity / 2},
        {FP(1), FP(1), velocity},
        {Half(), Half(), velocity},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(380), FP(300), c.scale);
        obj->mVelocityX = FP_FromRaw(velocity);
        obj->mAnimation.mSpriteScale = c.lastRenderScale;
        obj->vOnPathTransition(kEnteredX, kEnteredY, CameraPos::eCamRight_4);
        // Raw values are compared, so the doubling and halving must be exact.
        EXPECT_EQ(obj->mVelocityX.fpValue, c.expectedRaw);
        Destroy(obj);
    }
}

TEST(LivingMovementFatalTest, LeavingUpwardsInDeadModeIsFatal)
{
    Fixtures::TempDir dir;
    // The transition ends the process with a signal, so it runs in a child and only the output
    // reaches the checks.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        Living obj;
        obj.mAnimation.mAnimFlags = AnimationBase::eBit22_DeadMode;
        obj.mSpriteScale = FP(1);
        obj.vOnPathTransition_408320(kEnteredX, kEnteredY, CameraPos::eCamTop_1);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_GE(Fixtures::FindLine(child.Lines(),
                                 "Impossible case BaseZaduzGameObject::vOnPathTransition_408320 AnimFlags::eBit22_DeadMode"),
              0)
        << child.output;
}

// ---- Falling -------------------------------------------------------------------------------------------

TEST_F(LivingMovementTest, FallsAreCappedAt20TimesTheScale)
{
    for (const FixedPoint scale : {FP(1), Half()})
    {
        Living* obj = Make(FP(400), FP(0), scale);
        FixedPoint fastest{};
        // At full size 40 frames of 1.8 would add up to 72, far past the cap of 20. No line is
        // laid out, so each frame must also report no hit.
        for (s32 frame = 0; frame < 40; ++frame)
        {
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            ASSERT_EQ(obj->InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8)), 0);
            fastest = FP_Greater(obj->mVelocityY, fastest) ? obj->mVelocityY : fastest;
        }
        EXPECT_EQ(fastest.fpValue, FP_Multiply(scale, FP(20)).fpValue);
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, AFallMeetsTheLineItCrossesOrAPlatformOneStepAhead)
{
    // Full-size floor at 200 under x 400..450, a platform's line at 200 under 500..550, a floor 30
    // below the start under 600..650; a half-size floor under 400..450 that full size objects pass,
    // and a half-size platform's line under 700..750.
    UseWorld({Floor(400, 450, 200), Fixtures::PlatformLine(500, 200, 550), Floor(600, 650, 215),
              Floor(400, 450, 195, true), Fixtures::PlatformLine(700, 200, 750, true)},
             {});
    struct Case
    {
        // Rows with a velocity of 15 move from 190 to 205, which crosses the floor at 200 but not
        // the one at 215, although the next step would reach 220. The platform row goes from 180
        // to 195 and is caught because the step after that would end at 210. At half size 196 and
        // then 202 do the same.
        const char* what;
        FixedPoint scale;
        s32 x;
        s32 y;
        s32 velocityY; // before this frame's acceleration of 0
        s16 result;
        s32 lineIndex;
        s32 hitY;
    };
    const Case cases[] = {
        {"lands on the floor it crosses", FP(1), 420, 190, 15, 1, 0, 200},
        {"a floor one step ahead is not taken yet", FP(1), 620, 190, 15, 0, -1, 0},
        {"a platform one step ahead is", FP(1), 520, 180, 15, 1, 1, 200},
        {"a half-size platform is not for a full-size object", FP(1), 720, 190, 15, 0, -1, 0},
        {"a half-size platform one step ahead", Half(), 720, 190, 6, 1, 4, 200},
        {"nothing below", FP(1), 800, 190, 15, 0, -1, 0},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(c.y), c.scale);
        obj->mVelocityY = FP(c.velocityY);
        // The line starts out as a real one, so a null after a miss shows that the call cleared
        // it.
        PathLine* line = LineAt(2);
        FixedPoint hitX;
        FixedPoint hitY;
        EXPECT_EQ(obj->InAirCollision_408810(&line, &hitX, &hitY, FixedPoint{}), c.result) << c.what;
        EXPECT_EQ(line, c.lineIndex < 0 ? nullptr : LineAt(c.lineIndex)) << c.what;
        if (c.result)
        {
            // Rays work in 256ths of their own length, so a hit lies within a fraction of a unit.
            EXPECT_NEAR(FP_GetDouble(hitY), c.hitY, 0.5) << c.what;
        }
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, ASlowFallingWorkerLooksFourUnitsAheadForAPlatform)
{
    // A platform line 3 below the object once it has moved.
    UseWorld({Fixtures::PlatformLine(400, 203, 450)}, {});
    struct Case
    {
        const char* what;
        MivoTypes type;
        s32 velocityY;
        s16 result;
    };
    // Falling at 1, an object moves to 201, and a look one step ahead ends at 202, short of the
    // line at 203. The guard therefore misses it, while four units take the worker's look to 205.
    // A rising worker gets no such help.
    const Case cases[] = {
        {"worker falling 1 a frame", MivoTypes::eTallek_110, 1, 1},
        {"worker standing still", MivoTypes::eTallek_110, 0, 1},
        {"worker rising", MivoTypes::eTallek_110, -1, 0},
        {"guard falling 1 a frame", MivoTypes::eGrox_125, 1, 0},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(420), FP(200), FP(1), c.type);
        obj->mVelocityY = FP(c.velocityY);
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        EXPECT_EQ(obj->InAirCollision_408810(&line, &hitX, &hitY, FixedPoint{}), c.result) << c.what;
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, OnlyTheHeroFeelsAWallAboveItsFeet)
{
    // A wall from 150 down to 195 at x 500: a step from 495 to 505 at feet height 200 passes under
    // it, the ray 10 higher meets it.
    UseWorld({Wall(500, 150, 195)}, {});
    // Both objects are Jex and make the same move, from 495 to 505 across the wall's x. Only the
    // pointer to the active hero differs, so the higher ray, at y 190, belongs to the hero alone.
    for (const bool isHero : {true, false})
    {
        auto* obj = mivo_new<Jex>();
        obj->ctor_408240(0);
        obj->mSpriteScale = FP(1);
        obj->mPosX = FP(495);
        obj->mPosY = FP(200);
        obj->mVelocityX = FP(10);
        sActiveHero_5C1B68 = isHero ? obj : spJex_554D5C;
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        EXPECT_EQ(obj->InAirCollision_408810(&line, &hitX, &hitY, FixedPoint{}), isHero ? 1 : 0);
        EXPECT_EQ(line, isHero ? LineAt(0) : nullptr);
        Destroy(obj);
    }
}

// ---- Lines and walls -----------------------------------------------------------------------------------

TEST_F(LivingMovementTest, AStandingObjectFindsItsLineAgainOrLosesIt)
{
    UseWorld({Floor(400, 450, 205), Floor(500, 550, 215)}, {});
    struct Case
    {
        const char* what;
        s32 x;
        bool standing;
        s32 expectedY;
        s32 lineIndex;
    };
    const Case cases[] = {
        {"a floor within the distance", 420, true, 205, 0},
        {"no floor within the distance", 520, true, 200, -1},
        {"an airborne object is left alone", 420, false, 200, -1},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(200));
        obj->mCollisionLine = c.standing ? LineAt(1) : nullptr;
        obj->vCheckCollisionLineStillValid(10);
        EXPECT_EQ(obj->mPosY.fpValue, FP(c.expectedY).fpValue) << c.what;
        EXPECT_EQ(obj->mCollisionLine, c.lineIndex < 0 ? nullptr : LineAt(c.lineIndex)) << c.what;
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, AnObjectOnAPlatformsLineRidesEveryPlatformUnderIt)
{
    // Two platforms whose boxes hold the rider's x, of which only the first has its line under the
    // rider, and a third beside them; the rider rode a fourth before.
    LivingWorld::Platform* first = MakePlatform(395, 200, 405, 230);
    LivingWorld::Platform* beside = MakePlatform(440, 200, 450, 230);
    LivingWorld::Platform* second = MakePlatform(397, 200, 407, 230);
    // The line is moved far away while the box stays at 397..407, so the ray can only meet the
    // first platform's line, yet the rider at 400 is still inside the second box.
    second->mPlatformCollisionLine->mRect = PSX_RECT{900, 200, 910, 200};
    LivingWorld::Platform* old = MakePlatform(600, 300, 610, 330);
    Living* rider = Make(FP(400), FP(198));
    rider->mCollisionLine = old->mPlatformCollisionLine;
    // Riding takes both halves: the platform counts the rider, and the rider holds the platform's
    // id. Setting both lets the test see the old platform's count go back to 0.
    old->vAddCount(rider);
    rider->mPlatformId = old->mObjectId;

    rider->vCheckCollisionLineStillValid(10);
    EXPECT_EQ(old->mCount, 0) << "the old platform is left first";
    EXPECT_NEAR(FP_GetDouble(rider->mPosY), 200, 0.5) << "on the line, to a ray's precision";
    EXPECT_EQ(rider->mCollisionLine, first->mPlatformCollisionLine);
    EXPECT_EQ(first->mCount, 1);
    EXPECT_EQ(second->mCount, 1);
    EXPECT_EQ(beside->mCount, 0);
    // Both platforms count the rider, but it has room for one id, so the platform met last in the
    // walk is the one it names.
    EXPECT_EQ(rider->mPlatformId, second->mObjectId) << "the walk goes on and the later platform's id stays";
}

TEST_F(LivingMovementTest, BoardingAnswersOneWhetherOrNotTheObjectIsOnThePlatform)
{
    // The platform's box: x 395..405, y 200..220.
    LivingWorld::Platform* platform = MakePlatform(395, 200, 405, 230);
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool boards;
    };
    const Case cases[] = {
        {"on the left edge", 395, 200, true},
        {"on the right edge", 405, 200, true},
        {"one left of it", 394, 200, false},
        {"one right of it", 406, 200, false},
        {"at its bottom", 400, 220, true},
        {"one below its bottom", 400, 221, false},
        {"far above it", 400, 50, true},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(c.y));
        // Earlier rows may have added to the count, so it is read afresh and only the change is
        // compared.
        const s32 count = platform->mCount;
        EXPECT_EQ(obj->OnTrapDoorIntersection_408BA0(platform), 1) << c.what;
        EXPECT_EQ(platform->mCount, count + (c.boards ? 1 : 0)) << c.what;
        // The box is tested at both sides, edges included, and at the bottom, but not at the top:
        // y 50 boards while 221 does not. The return value is 1 in either case, so the id is what
        // tells a caller whether the object boarded.
        EXPECT_EQ(obj->mPlatformId, c.boards ? platform->mObjectId : -1) << c.what;
        // The id is cleared so that the object no longer names the platform when it is destroyed.
        obj->mPlatformId = -1;
        Destroy(obj);
    }
}

TEST_F(LivingMovementTest, TheEndOfALineIsWhereNoLineLiesTheGridBlocksAhead)
{
    // A floor from 400 to 500; the object stands on the grid line 462.
    UseWorld({Floor(400, 500, 200)}, {});
    struct Case
    {
        s16 direction;
        s16 blocks;
        s16 expected;
    };
    const Case cases[] = {{0, 1, 0}, {0, 2, 1}, {1, 2, 0}, {1, 3, 1}, {0, 0, 0}};
    Living* obj = Make(FP(462), FP(200));
    for (const Case& c : cases)
    {
        // Direction 0 looks right and 1 left, in blocks of 25. From 462, one block right is 487,
        // still on the floor, and two are 512, past its end at 500. To the left, two blocks reach
        // 412 and three reach 387, before its start at 400.
        EXPECT_EQ(obj->Check_IsOnEndOfLine_408E90(c.direction, c.blocks), c.expected)
            << "direction " << c.direction << ", " << c.blocks << " blocks";
    }
    // Off the grid, the object is snapped first: 470 is taken as 462.
    obj->mPosX = FP(470);
    EXPECT_EQ(obj->Check_IsOnEndOfLine_408E90(0, 1), 0);
    EXPECT_EQ(obj->Check_IsOnEndOfLine_408E90(0, 2), 1);
}

TEST_F(LivingMovementTest, AWallIsHitOnlyWithinTheDistanceAtTheHeight)
{
    // A wall at x 480 from 100 to 192; before it a floor-kind line and a half-size wall across the
    // ray's path, which a full-size walls-only ray passes.
    UseWorld({Wall(480, 100, 192), LivingWorld::Line(470, 150, 470, 230, 0), Wall(475, 100, 230, true)}, {});
    struct Case
    {
        s32 height;
        s32 dx;
        s16 expected;
    };
    // The ray runs at feet height minus the given height. Height 10 puts it at 190, inside the
    // wall's 100..192; 150 gives 50, above the wall, and 5 gives 195, below it. From 462 a dx of
    // 19 ends at 481, past the wall at 480, while 17 ends at 479. That short ray still crosses the
    // lines at 470 and 475, so its 0 shows that both are ignored.
    const Case cases[] = {{10, 20, 1}, {10, 19, 1}, {10, 17, 0}, {150, 20, 0}, {5, 20, 0}, {10, -20, 0}};
    Living* obj = Make(FP(462), FP(200));
    for (const Case& c : cases)
    {
        EXPECT_EQ(obj->WallHit_408750(FP(c.height), FP(c.dx)), c.expected) << "height " << c.height << ", dx " << c.dx;
    }
}

// ---- Following the camera -----------------------------------------------------------------------------------

// Every cell holds a path-transition record over the whole of it, so the map takes a change in any
// direction; the camera is the middle cell.
class CameraFollowTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        std::vector<std::vector<Fixtures::PathRecordDesc>> records;
        for (s16 cell = 0; cell < LivingWorld::kCellsAcross * LivingWorld::kCellsDown; ++cell)
        {
            const s16 x = static_cast<s16>(cell % LivingWorld::kCellsAcross * LivingWorld::kCellWidth);
            const s16 y = static_cast<s16>(cell / LivingWorld::kCellsAcross * LivingWorld::kCellHeight);
            // Each record runs to the last unit of its cell, 374 across and 259 down, so
            // neighbouring records touch without overlapping.
            records.push_back({Fixtures::PathTransitionRecord(x, y, static_cast<s16>(x + 374), static_cast<s16>(y + 259),
                                                              0, 1, cell)});
        }
        UseWorld({}, records);
        SetCamera(1, 1);
    }

    // The direction of the pending change, or -1 when none is pending.
    static s32 Requested()
    {
        // Reading a request also clears it, so the next check sees only what was asked for after
        // this one. In the tables below 0 is left, 1 right, 2 up and 3 down.
        const s32 direction = gMap_5C3030.changeState == 1 ? static_cast<s32>(gMap_5C3030.transitionDirection) : -1;
        gMap_5C3030.changeState = 0;
        return direction;
    }

    static constexpr s32 kCameraX = 375;
    static constexpr s32 kCameraY = 260;
};

TEST_F(CameraFollowTest, TheMapFollowsTheControlledObjectOutOfTheCameraSideways)
{
    // Leaving takes two things: x below 375 or above 375 + 368 = 743, and either facing that side
    // or moving towards it. At exactly 375 or 743 the object is still inside.
    struct Case
    {
        const char* what;
        s32 x;
        bool facesLeft;
        s32 velocityX;
        s16 result;
        s32 direction;
    };
    // A scale without a grid, so that x is compared as it is.
    const Case cases[] = {
        {"at the camera's x facing left", kCameraX, true, -1, 0, -1},
        {"one left of it facing left", kCameraX - 1, true, 0, 1, 0},
        {"one left of it facing right, standing", kCameraX - 1, false, 0, 0, -1},
        {"one left of it facing right, moving left", kCameraX - 1, false, -1, 1, 0},
        {"at the camera's x + 368 facing right", kCameraX + 368, false, 1, 0, -1},
        {"one right of that facing right", kCameraX + 369, false, 0, 1, 1},
        {"one right of that facing left, standing", kCameraX + 369, true, 0, 0, -1},
        {"one right of that facing left, moving right", kCameraX + 369, true, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(kCameraY + 100), FP_FromDouble(0.75));
        sControlledCharacter_5C1B8C = obj;
        obj->mAnimation.mAnimFlags = c.facesLeft ? u32{AnimationBase::eBit5_FlipX} : 0u;
        obj->mVelocityX = FP(c.velocityX);
        // The 7 is a marker: when the map accepts the change the object takes over the map's
        // current level, otherwise the marker must still be there.
        obj->mLevelId = 7;
        EXPECT_EQ(obj->MapFollowMe_408D10(1), c.result) << c.what;
        EXPECT_EQ(Requested(), c.direction) << c.what;
        EXPECT_EQ(obj->mLevelId, c.result ? gMap_5C3030.currentLevel : 7) << c.what;
        Destroy(obj);
    }
}

TEST_F(CameraFollowTest, TheMapFollowsOnlyTheControlledObjectAndOnlyWhereACameraIs)
{
    Living* obj = Make(FP(kCameraX - 20), FP(kCameraY + 100));
    obj->mVelocityX = FP(-2);
    EXPECT_EQ(obj->MapFollowMe_408D10(0), 0) << "not the controlled object";
    EXPECT_EQ(Requested(), -1);

    // With the snap the x moves to the grid line, without it it stays.
    sControlledCharacter_5C1B8C = obj;
    EXPECT_EQ(obj->MapFollowMe_408D10(0), 1);
    EXPECT_EQ(obj->mPosX.fpValue, FP(kCameraX - 20).fpValue);
    EXPECT_EQ(Requested(), 0);
    EXPECT_EQ(obj->MapFollowMe_408D10(1), 1);
    // Snapping happens on the world x: 355 - 12 leaves a remainder of 18 by 25, so it moves up to
    // 362. That is still left of the camera, so the same request follows.
    EXPECT_EQ(obj->mPosX.fpValue, FP(362).fpValue);
    EXPECT_EQ(Requested(), 0);

    // No record and no camera to the left: the map refuses and the object keeps its level.
    UseWorld({}, {});
    obj->mLevelId = 7;
    EXPECT_EQ(obj->MapFollowMe_408D10(0), 0);
    EXPECT_EQ(Requested(), -1);
    EXPECT_EQ(obj->mLevelId, 7);
}

TEST_F(CameraFollowTest, ALeavingControlledObjectAsksForTheSideItMovesTo)
{
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        s32 velocityX;
        s32 velocityY;
        s32 direction;
    };
    // The box is 10 wide and 20 high above the position; the camera spans 375..743, 260..500.
    const Case cases[] = {
        {"above, rising", 500, 259, 0, -1, 2},
        {"above, falling", 500, 259, 0, 1, -1},
        {"below, falling", 500, 521, 0, 1, 3},
        {"below, still", 500, 521, 0, 0, -1},
        {"left, moving left", 369, 400, -1, 0, 0},
        {"left, moving right", 369, 400, 1, 0, -1},
        {"right, moving right", 749, 400, 1, 0, 1},
        {"right, still", 749, 400, 0, 0, -1},
        {"inside, moving", 500, 400, 5, 5, -1},
    };
    for (const Case& c : cases)
    {
        Living* obj = Make(FP(c.x), FP(c.y));
        obj->mVelocityX = FP(c.velocityX);
        obj->mVelocityY = FP(c.velocityY);
        // The call is made first with no controlled object, where it must ask for nothing, and
        // then with this one. The position and velocity are the same both times, so only the
        // pointer can make the difference.
        sControlledCharacter_5C1B8C = nullptr;
        obj->SetActiveCameraDelayedFromDir_408C40();
        EXPECT_EQ(Requested(), -1) << c.what << ": not the controlled object";
        sControlledCharacter_5C1B8C = obj;
        obj->SetActiveCameraDelayedFromDir_408C40();
        EXPECT_EQ(Requested(), c.direction) << c.what;
        Destroy(obj);
    }
}

} // namespace

} // namespace LivingMovementTests
