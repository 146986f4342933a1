// The hero's movement operations: stepping along the floor and off its end, braking, starting to
// move from standing, stopping, riding and working a lift, and the ceiling test.
#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace HeskJexMovementTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::Jex;
using Hesk::LiftPoint;

// A lift with a fixed rectangle, that counts the riders it lets go and being asked to go.
class TestLift : public LiftPoint
{
public:
    // Copies mRect into the caller's rectangle and hands the same pointer back, so where the lift
    // lies depends on the test alone, whatever position it was made at.
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        *out = mRect;
        return out;
    }
    // The base call names PlatformBase, so an override in LiftPoint itself would be bypassed here.
    void VRemove(Hesk::BaseZaduzGameObject* rider) override
    {
        ++mRemoved;
        PlatformBase::VRemove(rider);
    }
    // Replaces the lift's own reaction entirely, leaving only the count that FollowingTheLift
    // reads to see that a dead lift was told.
    void VOnPickUpOrSlapped() override { ++mPickedUp; }
    // All zero unless Lift() is given a rectangle; the tests that leave it so put the hero on the
    // lift through Ride().
    PSX_RECT mRect = {};
    s32 mRemoved = 0;
    s32 mPickedUp = 0;
};

// Adds lifts to the motion fixture, along with the clearing up they need: the platform list, the
// hero's pointer to his lift and the global bee counts.
class HeskJexMovementTest : public HeskJexMotionTest
{
protected:
    void TearDown() override
    {
        // WorkingALift writes these two globals. Left above 0 they would reach later tests, where
        // a hero on a lift goes into motion 141 whatever else is set.
        Hesk::gBeeInstanceCount_5076B0 = 0;
        Hesk::gBeesNearJex_5076AC = 0;
        HeskJexMotionTest::TearDown();
    }

    void BeforeDestroy(Hesk::BaseGameObject* obj) override
    {
        // Done before the object goes, so the global list keeps no pointer to a destroyed lift.
        // Heroes pass through here too, although Lift() is what pushes objects onto the list.
        Hesk::ObjListPlatforms_50766C->Remove_Item(obj);
        if (auto* hero = dynamic_cast<Jex*>(obj))
        {
            // The tests' lifts are not reference counted by a delete pass.
            hero->mPlatform = nullptr;
        }
    }

    // Makes a lift that nobody rides yet. Its type id and its place in the platform list are set
    // by hand here, so that the hero's step can come upon it as a platform.
    TestLift* Lift(PSX_RECT rect = {})
    {
        TestLift* lift = Make<TestLift>(0, 0);
        lift->mTypeId = Hesk::Types::eLiftPoint_51;
        lift->mRect = rect;
        Hesk::ObjListPlatforms_50766C->Push_Back(lift);
        return lift;
    }

    // Puts the hero on the platform without a step. The pointer, the reference count and VAdd
    // belong together: they give the state that a real step onto a lift leaves, with mRefCount and
    // mRiderCount both at 1.
    static void Ride(Jex* hero, Hesk::PlatformBase* platform)
    {
        hero->mPlatform = platform;
        platform->mRefCount++;
        platform->VAdd(hero);
    }
};

// ---- Starting to move ----

TEST_F(HeskJexMovementTest, StartingToMoveFromStanding)
{
    // Speeds are the grid width over a divisor: 25 at full size and 13 at half, over 9 to walk, 4
    // to run and 10 to sneak. Running right is 25 / 4 = 6.25, and walking at half size is 13 / 9,
    // about 1.44.
    const struct Case
    {
        const char* what;
        u16 held;
        bool facingLeft;
        FixedPoint scale;
        std::vector<Fixtures::HeskPathLine> walls;
        // 1 when he sets off, turns or crouches, 0 otherwise. A push also answers 0 although the
        // motion becomes 72, so 0 does not mean that the motion was left alone.
        s16 result;
        s16 motion;
        FixedPoint speed;
        // Stays false in the rows that leave it out; the pushing rows expect exactly one sound.
        bool pushSound = false;
    } cases[] = {
        {"walk right", Keys::kRight, false, kFullScale, {}, 1, 6, FP(25) / FP(9)},
        {"walk left", Keys::kLeft, true, kFullScale, {}, 1, 6, -(FP(25) / FP(9))},
        {"run", Keys::kRight | Keys::kRun, false, kFullScale, {}, 1, 41, FP(25) / FP(4)},
        {"run beats sneak", Keys::kRight | Keys::kRun | Keys::kSneak, false, kFullScale, {}, 1, 41, FP(25) / FP(4)},
        {"sneak", Keys::kLeft | Keys::kSneak, true, kFullScale, {}, 1, 47, -(FP(25) / FP(10))},
        {"walk at half size", Keys::kRight, false, kHalfScale, {}, 1, 6, FP(13) / FP(9)},
        {"against the facing turns", Keys::kLeft, false, kFullScale, {}, 1, 2, FixedPoint{}},
        {"both ways facing right turns", Keys::kLeft | Keys::kRight, false, kFullScale, {}, 1, 2, FixedPoint{}},
        {"both ways facing left turns", Keys::kLeft | Keys::kRight, true, kFullScale, {}, 1, 2, FixedPoint{}},
        {"nothing held", Keys::kRun, false, kFullScale, {}, 0, 0, FixedPoint{}},
        {"a wall down to the floor pushes", Keys::kRight, false, kFullScale,
         {Wall(kHeroX + 20, kFloorY - 80, kFloorY)}, 0, 72, FixedPoint{}, true},
        {"a wall only low down pushes", Keys::kRight | Keys::kRun, false, kFullScale,
         {Wall(kHeroX + 20, kFloorY - 30, kFloorY)}, 0, 72, FixedPoint{}, true},
        {"a wall between 20 and 50 up crouches", Keys::kRight, false, kFullScale,
         {Wall(kHeroX + 20, kFloorY - 70, kFloorY - 30)}, 1, 21, FP(25) / FP(9)},
        {"a wall beyond one grid", Keys::kRight, false, kFullScale, {Wall(kHeroX + 26, kFloorY - 80, kFloorY)}, 1, 6,
         FP(25) / FP(9)},
        {"a half size wall at half size", Keys::kRight, false, kHalfScale,
         {Wall(kHeroX + 10, kFloorY - 40, kFloorY, 5)}, 0, 72, FixedPoint{}, true},
        {"a full size wall at half size", Keys::kRight, false, kHalfScale,
         {Wall(kHeroX + 10, kFloorY - 40, kFloorY, 1)}, 1, 6, FP(13) / FP(9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The floor goes first and keeps slot 0; the case's walls follow it.
        std::vector<Fixtures::HeskPathLine> lines = {Floor()};
        lines.insert(lines.end(), c.walls.begin(), c.walls.end());
        LoadPath(lines, {});
        // Clears what earlier cases played, so the sound count below belongs to this case alone.
        ForgetAll();
        Jex* hero = Hero(c.scale);
        Face(hero, c.facingLeft);
        // Not 0 on purpose: each row expects 0 afterwards, even the one where nothing is held and
        // he stays standing.
        hero->mSpeedY = FP(3);
        Hold(c.held);
        EXPECT_EQ(hero->ToLeftRightMovement_422AA0(), c.result);
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mSpeedX, c.speed);
        EXPECT_EQ(hero->mSpeedY, FixedPoint{});
        EXPECT_EQ(Played().size(), c.pushSound ? 1u : 0u);
    }
}

// While a possessed creature has the pad, the hero never starts moving from standing.
TEST_F(HeskJexMovementTest, AHeroWithoutThePadDoesNotMove)
{
    Jex* hero = Hero();
    Hesk::sControlledCharacter_50767C = Make<Fixtures::HeskStandingBox>(100, 100);
    // In a hero who had the pad, these buttons would bring on a run or a turn, so an unchanged
    // motion 0 shows that the pad was ignored.
    Hold(Keys::kLeft | Keys::kRun);
    EXPECT_EQ(hero->ToLeftRightMovement_422AA0(), 0);
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

// Each field gets a value that standing still would not give it, so a field the call forgets shows
// up.
TEST_F(HeskJexMovementTest, ToIdleStopsEverything)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 35;
    hero->mSpeedX = FP(6);
    hero->mSpeedY = FP(2);
    hero->mVelXDecay = FP(1);
    hero->mInputBuffer = 0x10;
    hero->mReleasedBuffer = 0x40;
    hero->mNextMotion = 30;
    Hesk::gnFrameCount_507670 = 4321;
    hero->ToIdle_422D50();
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    EXPECT_EQ(hero->mSpeedY, FixedPoint{});
    EXPECT_EQ(hero->mVelXDecay, FixedPoint{});
    // The timer takes the current frame number, not 0: it marks when standing began.
    EXPECT_EQ(hero->mStateTimer, 4321);
    EXPECT_EQ(hero->mInputBuffer, 0);
    EXPECT_EQ(hero->mReleasedBuffer, 0);
    EXPECT_EQ(hero->mNextMotion, 30) << "a request survives";
    EXPECT_EQ(hero->mPosX, FP(kHeroX)) << "no snap";
}

// ---- Stepping along the line ----

TEST_F(HeskJexMovementTest, WalkingOffTheEndFallsInTheMotionsOwnWay)
{
    // The motion he is in picks the fall: 93 from walking, 100 from 24 to 26 and 40, 94 from
    // running, 95 from the rest. Only 70 and 128 also replace the decay.
    const struct
    {
        s16 motion;
        s16 offEdge;
        bool slides;
    } cases[] = {
        {1, 93, false},  {4, 93, false},   {5, 93, false},   {6, 93, false},  {24, 100, false}, {25, 100, false},
        {26, 100, false}, {40, 100, false}, {35, 94, false},  {41, 94, false}, {2, 95, false},   {42, 95, false},
        {70, 95, true},  {128, 95, true},  {0, 95, false},
    };
    // The floor ends at 502, so one step of 5 carries him past it.
    LoadPath({Floor(100, 502)}, {});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        Jex* hero = Hero();
        hero->mCurrentMotion = c.motion;
        hero->mSpeedX = FP(5);
        hero->mInputBuffer = 0x10;
        hero->mLastLineY = FP(0);
        // Differs from 0.67, so a decay that was kept can be told from one that was set.
        hero->mVelXDecay = FP(2);
        hero->MoveForward_422FC0();
        EXPECT_EQ(hero->mCurrentMotion, c.offEdge);
        EXPECT_EQ(hero->mCurrentLine, nullptr);
        // The whole step is taken even though no line is left under him.
        EXPECT_EQ(hero->mPosX, FP(kHeroX + 5));
        EXPECT_EQ(hero->mLastLineY, hero->mPosY);
        EXPECT_EQ(hero->mInputBuffer, 0);
        EXPECT_EQ(hero->mVelXDecay, c.slides ? FP_Rounded(0.67) : FP(2));
    }
}

// Crosses the joint in both directions, since getting on and getting off must balance the lift's
// counts.
TEST_F(HeskJexMovementTest, StepsAlongTheLineAndOntoAndOffPlatforms)
{
    // Floor from 100 to 510, then a lift's line on to 900.
    Fixtures::HeskPathLine floor = Floor(100, 510);
    // The link is needed both ways: next takes him onto the lift's line, previous brings him back
    // to the floor.
    floor.next = 1;
    Fixtures::HeskPathLine liftLine = Floor(510, 900, 32);
    liftLine.previous = 0;
    LoadPath({floor, liftLine}, {});
    TestLift* lift = Lift(PSX_RECT{505, kFloorY, 900, kFloorY + 20});

    Jex* hero = Hero();
    hero->mCurrentMotion = 1;
    hero->mSpeedX = FP(5);
    hero->MoveForward_422FC0();
    EXPECT_EQ(hero->mCurrentLine, Line(0));
    EXPECT_EQ(hero->mPlatform, nullptr);
    hero->MoveForward_422FC0();
    // Three steps of 5 put him 15 past his start, beyond the joint at 510.
    hero->MoveForward_422FC0();
    EXPECT_EQ(hero->mCurrentLine, Line(1));
    EXPECT_EQ(hero->mPlatform, lift);
    EXPECT_EQ(lift->mRefCount, 1);
    EXPECT_EQ(lift->mRiderCount, 1);
    EXPECT_EQ(hero->mCurrentMotion, 1);

    hero->mSpeedX = -FP(5);
    hero->MoveForward_422FC0();
    // Two steps back leave him 5 past his start, where the first step had him on the floor.
    hero->MoveForward_422FC0();
    EXPECT_EQ(hero->mCurrentLine, Line(0));
    EXPECT_EQ(hero->mPlatform, nullptr);
    EXPECT_EQ(lift->mRefCount, 0);
    EXPECT_EQ(lift->mRemoved, 1);
}

// A line of the other size's type is no floor: he falls off it.
TEST_F(HeskJexMovementTest, TheOtherSizesFloorIsNoFloor)
{
    LoadPath({Floor(100, 900, 4)}, {});
    Jex* hero = Hero();
    hero->mCurrentMotion = 1;
    // He stays far inside 100 to 900, so only the line's type can make him fall.
    hero->mSpeedX = FP(2);
    hero->MoveForward_422FC0();
    EXPECT_EQ(hero->mCurrentMotion, 93);

    // No lift object exists here; the line's type alone is enough to hold him up.
    LoadPath({Floor(100, 900, 36)}, {});
    hero = Hero(kHalfScale);
    hero->mCurrentMotion = 1;
    hero->mSpeedX = FP(2);
    hero->MoveForward_422FC0();
    EXPECT_EQ(hero->mCurrentMotion, 1) << "a half size lift line carries the half size hero";
}

// The brake slows toward 0 by the step at his scale, never past it, and moves him only while a
// whole unit a frame is left.
TEST_F(HeskJexMovementTest, BrakingNeverPassesZeroAndStopsMovingBelowOneUnit)
{
    // The slowing comes before the move, so he moves by what is left. At half size 3 loses 1 * 0.5
    // and he moves 2.5. At full size 1.4 - 0.5 leaves 0.9: the speed is kept but he stays put. 0.2
    // - 0.5 would pass 0 and gives 0.
    const struct
    {
        FixedPoint scale;
        FixedPoint speed;
        FixedPoint slowDown;
        FixedPoint after;
        FixedPoint moved;
    } cases[] = {
        {kFullScale, FP(3), FP(1), FP(2), FP(2)},
        {kFullScale, -FP(3), FP(1), -FP(2), -FP(2)},
        {kHalfScale, FP(3), FP(1), FP_Rounded(2.5), FP_Rounded(2.5)},
        {kFullScale, FP_Rounded(1.9), FP_Rounded(0.5), FP_Rounded(1.4), FP_Rounded(1.4)},
        {kFullScale, FP_Rounded(1.4), FP_Rounded(0.5), FP_Rounded(0.9), FixedPoint{}},
        {kFullScale, -FP_Rounded(1.4), FP_Rounded(0.5), -FP_Rounded(0.9), FixedPoint{}},
        {kFullScale, FP_Rounded(0.2), FP_Rounded(0.5), FixedPoint{}, FixedPoint{}},
        {kFullScale, -FP_Rounded(0.2), FP_Rounded(0.5), FixedPoint{}, FixedPoint{}},
        {kFullScale, FixedPoint{}, FP(1), FixedPoint{}, FixedPoint{}},
    };
    for (const auto& c : cases)
    {
        Jex* hero = Hero(c.scale);
        hero->mCurrentMotion = 27;
        hero->mSpeedX = c.speed;
        hero->MoveWithVelocity_4257F0(c.slowDown);
        EXPECT_EQ(hero->mSpeedX, c.after);
        EXPECT_EQ(hero->mPosX - FP(kHeroX), c.moved);
    }
}

// ---- Standing, lifts and ceilings ----

TEST_F(HeskJexMovementTest, TheUprightMotions)
{
    const std::set<s16> standing = {0,  1,  2,  4,  5,  6,  7,  8,   9,   10,  11,  12,  13,  14,  27,  28,  35,
                                    36, 37, 38, 41, 42, 43, 44, 45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
                                    55, 58, 101, 140, 142, 143, 144, 150, 151, 159, 160, 161, 164};
    Jex* hero = Hero();
    // Motions missing from the set must answer 0, so both sides are checked. The sweep ends at
    // 164; a motion numbered higher needs this bound raised.
    for (s16 motion = 0; motion < 165; ++motion)
    {
        hero->mCurrentMotion = motion;
        EXPECT_EQ(hero->IsStanding_41FC10(), standing.count(motion) ? 1 : 0) << motion;
    }
}

// The lift's speed is copied to the hero, and a lift that has died is told so through
// VOnPickUpOrSlapped. Without a platform his speed is left as it was.
TEST_F(HeskJexMovementTest, FollowingTheLift)
{
    Jex* hero = Hero();
    hero->mSpeedY = FP(9);
    hero->FollowLift_42EE90();
    EXPECT_EQ(hero->mSpeedY, FP(9)) << "no platform";

    TestLift* lift = Lift();
    Ride(hero, lift);
    lift->mSpeedY = -FP(3);
    hero->FollowLift_42EE90();
    EXPECT_EQ(hero->mSpeedY, -FP(3));
    EXPECT_EQ(lift->mPickedUp, 0);
    lift->SetDead();
    hero->FollowLift_42EE90();
    EXPECT_EQ(lift->mPickedUp, 1);
}

TEST_F(HeskJexMovementTest, WorkingALift)
{
    // A positive speed takes the lift down, a negative one up. At frame 3 the motion runs on,
    // while at frame 5 or on the last frame the pad and the stop flags decide. Bees break in at
    // once, even at frame 3.
    const struct Case
    {
        const char* what;
        FixedPoint speed;
        u16 held;
        u16 stops;
        s16 moving;
        s16 frame;
        bool last;
        bool bees;
        s16 result;
        // Whether the lift's speed is set to 0. Reaching the top or bottom also gives 135, but
        // there the lift keeps its speed.
        bool stopped;
    } cases[] = {
        {"mid animation keeps going", FP(4), Keys::kDown, 0, 0, 3, false, false, 131, false},
        {"bees", FP(4), Keys::kDown, 0, 0, 3, false, true, 141, false},
        {"down at the bottom", FP(4), Keys::kDown, LiftPoint::kAtBottom, 0, 5, false, false, 135, false},
        {"down, down held", FP(4), Keys::kDown, 0, 0, 5, false, false, 132, false},
        {"down, up held", FP(4), Keys::kUp, 0, 0, 0, true, false, 131, false},
        {"up at the top", -FP(4), Keys::kUp, LiftPoint::kAtTop, 0, 5, false, false, 135, false},
        {"up, up held", -FP(4), Keys::kUp, 0, 0, 5, false, false, 131, false},
        {"up, down held", -FP(4), Keys::kDown | Keys::kUp, 0, 0, 5, false, false, 131, false},
        {"up while settling at the top", -FP(4), Keys::kUp, LiftPoint::kAtTop | LiftPoint::kSettling, 0, 5, false,
         false, 131, false},
        {"still, a button at a floor lets go", FixedPoint{}, Keys::kAction, LiftPoint::kAtMiddle, 0, 5, false, false,
         134, false},
        {"still, a button while moving holds on", FixedPoint{}, Keys::kAction, LiftPoint::kAtMiddle, 1, 5, false,
         false, 135, true},
        {"still, a button between floors holds on", FixedPoint{}, Keys::kAction, 0, 0, 5, false, false, 135, true},
        {"still, nothing held holds on", FixedPoint{}, 0, LiftPoint::kAtBottom, 0, 5, false, false, 135, true},
        {"down, nothing held stops", FP(4), 0, 0, 0, 5, false, false, 135, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestLift* lift = Lift();
        Jex* hero = Hero();
        Ride(hero, lift);
        hero->mCurrentMotion = 131;
        lift->mStopFlags = c.stops;
        // Together with a floor flag this decides whether a button lets go: at kAtMiddle 0 gives
        // 134, while 1 gives 135 and he holds on.
        lift->mMovingWord = c.moving;
        Hesk::gBeeInstanceCount_5076B0 = c.bees ? 1 : 0;
        Hesk::gBeesNearJex_5076AC = c.bees ? 1 : 0;
        AtFrame(hero, c.frame, c.last);
        Hold(c.held);
        EXPECT_EQ(hero->MoveLiftUpOrDown_42F190(c.speed), c.result);
        EXPECT_EQ(lift->mSpeedY, c.stopped ? FixedPoint{} : c.speed);
        // Holds even in the rows that stop the lift, so his speed is copied before the lift's is
        // cleared.
        EXPECT_EQ(hero->mSpeedY, c.speed) << "he follows the lift as it was moved";
    }
}

TEST_F(HeskJexMovementTest, TheCeilingTestReachesSixtyUnitsAtHisScale)
{
    // The reach is 60 times the scale, so 59 and 61 lie either side of it at full size, 29 and 31
    // at half. The rows at 10 are well within reach but have the other size's ceiling type, which
    // is ignored.
    const struct
    {
        FixedPoint scale;
        s16 ceilingAbove;
        u8 type;
        s16 result;
    } cases[] = {
        {kFullScale, 59, 3, 1}, {kFullScale, 61, 3, 0}, {kFullScale, 10, 7, 0},
        {kHalfScale, 29, 7, 1}, {kHalfScale, 31, 7, 0}, {kHalfScale, 10, 3, 0},
    };
    for (const auto& c : cases)
    {
        // Up is the smaller y. The cast is needed because the subtraction yields an int, which the
        // braces below would refuse to narrow.
        const s16 y = static_cast<s16>(kFloorY - c.ceilingAbove);
        LoadPath({Floor(), Fixtures::HeskPathLine{kHeroX - 50, y, kHeroX + 50, y, c.type, -1, -1}}, {});
        Jex* hero = Hero(c.scale);
        EXPECT_EQ(hero->Is_Ceiling_Above(), c.result) << c.ceilingAbove << " above, type " << static_cast<s32>(c.type);
    }
}

} // namespace

} // namespace HeskJexMovementTests
