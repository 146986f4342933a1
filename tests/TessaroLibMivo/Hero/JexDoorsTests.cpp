// The hero through doors in the small world: the walk in, the camera change the door asks for, the
// target door he comes out of, what he loses on the way; and the mine car's way in and out.
#include "Hero/Jex.hpp"

#include "Core/Grid.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/MineCar.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace JexDoorsTests {

namespace {

using namespace JexTesting;

// The door the hero walks into, in the camera cell (1, 0); the target door in the cell (2, 0).
constexpr s16 kDoorLeft = 500;
constexpr s16 kDoorRight = 530;
constexpr s16 kDoorTop = 150;
constexpr s16 kTargetLeft = 900;
constexpr s16 kTargetRight = 950;
constexpr s16 kTargetTop = 150;
constexpr s16 kDoorNumber = 1;
constexpr s16 kTargetNumber = 2;
constexpr s16 kTargetCamera = 5;
// These two numbers are the resources SetUp hands to JexResourcesInHeap before a test places the
// hero.
constexpr s32 kDoorFile = 45;
constexpr s32 kMineCarFile = 113;

// An open door object of the list whose own rules stay out of the way; closing it shows in its
// state.
class TestDoor : public Door
{
public:
    // Builds the animated base instead of calling Door's own constructor, so no door record is
    // read. The state and the number are then set by hand: the number is what a close-behind looks
    // for, the state is what Closed() reads.
    void Make(s16 number)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eDoor_33);
        mTlvInfo = -1;
        mState = eOpen_0;
        mDoorId = number;
    }
    void vUpdate() override {}
    // Counts eClosing_3 alone. That is enough because vUpdate is empty, so a door told to close
    // stays in that state instead of moving on to another one.
    s32 Closed() const { return mState == eClosing_3 ? 1 : 0; }
};

// The controlled car, in the state and on the surface the test gives it.
class TestCar : public MineCar
{
public:
    // State and direction are written after the constructor has run, so that the test's values are
    // the ones that stand.
    void Make(MineCarStates state, MineCarDirs direction)
    {
        ctor_408240(0);
        SetType(MivoTypes::eMineCar_89);
        mState = state;
        mDirection = direction;
    }
};

// An invisibility that stays, unlike the effect that is not built yet.
class LastingInvisibility : public InvisibleEffect
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        SetType(MivoTypes::eInvisibleEffect_75);
    }
};

// A stock that merely exists. The hero's own mThrowableCount holds the number the test reads; what
// matters about this object is whether gpThrowableArray_5D1E2C points to it.
class StockForTest : public ThrowableArray
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }
};

// The record of the door he enters. It leads to door 2 in camera 5 of level 0, path 1. The default
// effect 2 is a right-to-left wipe, which is not a forced change, and the movie number 7 is there
// to be recognised again in the map's movieId.
Fixtures::DoorFields ToTarget(s16 effect = 2)
{
    Fixtures::DoorFields f;
    f.level = 0;
    f.path = 1;
    f.camera = kTargetCamera;
    f.doorNumber = kDoorNumber;
    f.targetDoor = kTargetNumber;
    f.effect = effect;
    f.movieId = 7;
    return f;
}

// The record of the door he comes out of, pointing back to door 1. Scale, facing and close-behind
// keep the defaults of DoorFields; a test that needs others changes its copy before giving it to
// AtDoor.
Fixtures::DoorFields TargetDoor()
{
    Fixtures::DoorFields f;
    f.doorNumber = kTargetNumber;
    f.targetDoor = kDoorNumber;
    return f;
}

// Drives the door motion in separate steps: AtDoor places the hero and the records, Enter picks
// the state to start from, Frame runs him, and ArriveInCell2 stands in for the map's camera
// change. A test has to keep that order, since the arrival needs the change requested by the frame
// before it.
class JexDoorTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // Reset first, so the set held so far is destroyed before the new one is built. Assigning
        // alone would build the new set while the old one still existed.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{kDoorFile, kMineCarFile});
        // Each test begins without a stock. The pointer is global, so the earlier value is kept
        // here and put back in TearDown, also when a test has pointed it at a stock of its own.
        mSavedStock = gpThrowableArray_5D1E2C;
        gpThrowableArray_5D1E2C = nullptr;
        gMap_5C3030.currentCamera = 1;
    }

    void TearDown() override
    {
        gpThrowableArray_5D1E2C = mSavedStock;
        JexTest::TearDown();
    }

    // The hero standing in the door, which leads to the target door in the next cell; the floor
    // runs under both unless the test gives other lines.
    Jex* AtDoor(const Fixtures::DoorFields& door, const Fixtures::DoorFields& target = TargetDoor(),
                std::vector<Fixtures::PathLineDesc> lines = {})
    {
        // 515 is the middle of the door, which spans 500 to 530. The three lists are the records
        // of the cells 0, 1 and 2: none in the first, the entered door in the second, the target
        // door in the third.
        Jex* hero = StandingHero(515, std::move(lines),
                                 {{},
                                  {Fixtures::DoorRecord(kDoorLeft, kDoorTop, kDoorRight, kFloorY, door)},
                                  {Fixtures::DoorRecord(kTargetLeft, kTargetTop, kTargetRight, kFloorY, target)}});
        sControlledCharacter_5C1B8C = hero;
        // Tests call AtDoor several times in a loop, after a pass may have left the map in the
        // target's camera or with a change still requested. The map therefore goes back to camera
        // 1 and the cell (1, 0) each time.
        gMap_5C3030.currentCamera = 1;
        gMap_5C3030.changeState = 0;
        SetCamera(1, 0);
        return hero;
    }

    // Into the door as the idle motion sends him, at the state of motion 114 given.
    void Enter(Jex* hero, u16 state)
    {
        // No record is carried over from an earlier pass, so the motion starts without a door in
        // hand.
        hero->mPathRecord = nullptr;
        // State 0 begins with the walk in. State 4 skips the walk and both waits, so that the very
        // next frame asks for the camera change.
        hero->mActionState = state;
        hero->mCurrentMotion = 114;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    }

    // The camera change the door asked for, as the end of the frame performs it: the map now
    // shows the cell (2, 0).
    static void ArriveAtTarget()
    {
        // A change must have been requested, otherwise the next level, path and camera would be
        // leftovers. A failed ASSERT leaves this function alone; the caller carries on, with the
        // failure recorded.
        ASSERT_EQ(gMap_5C3030.changeState, 2);
        gMap_5C3030.currentLevel = gMap_5C3030.nextLevel;
        gMap_5C3030.currentPath = gMap_5C3030.nextPath;
        gMap_5C3030.currentCamera = gMap_5C3030.nextCamera;
        // Cleared as a finished change would be, so that a later check of changeState sees new
        // requests and not this one.
        gMap_5C3030.changeState = 0;
    }

    void ArriveInCell2()
    {
        ArriveAtTarget();
        SetCamera(2, 0);
    }

    // Through the door up to the frame that finds the target door (state 5 done).
    void ThroughToTarget(Jex* hero)
    {
        // The first frame runs state 4 and requests the change; the second, after the arrival,
        // runs state 5 and places him at the target door. He is left in state 6, still hidden.
        Enter(hero, 4);
        Frame(hero);
        ArriveInCell2();
        Frame(hero);
    }

    s32 TargetCentre() const
    {
        // 900 + (950 - 900) / 2 = 925, then snapped to the grid for full scale, because the hero
        // is placed on a grid position and not on the door's exact middle.
        return SnapToXGrid_449930(FP(1), kTargetLeft + (kTargetRight - kTargetLeft) / 2);
    }

    ThrowableArray* mSavedStock = nullptr;
};

TEST_F(JexDoorTest, WalksThroughTheDoorAndOutOfTheTargetDoorInTheOtherCamera)
{
    Jex* hero = AtDoor(ToTarget());
    Enter(hero, 0);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 114);

    // The walk in: he is drawn until its last frame.
    s32 frames = 0;
    // The cap of 40 turns a walk that does not end into a failed assertion below instead of an
    // endless loop. The flag is checked before each frame, so the frame that leaves state 0 is the
    // one that hides him.
    while (hero->mActionState == 0 && frames++ < 40)
    {
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        Frame(hero);
    }
    ASSERT_EQ(hero->mActionState, 2);
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_EQ(hero->mWaitUntilFrame, static_cast<s32>(sGnFrame_5C1B84) + 2);

    // Two waits of three frames, then the change.
    const u32 hidden = sGnFrame_5C1B84;
    // Six frames pass between hiding him and state 4, and the map must stay untouched during all
    // of them. The limit of 20 again guards against a state that does not advance.
    while (hero->mActionState != 4 && sGnFrame_5C1B84 < hidden + 20)
    {
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        Frame(hero);
    }
    EXPECT_EQ(sGnFrame_5C1B84 - hidden, 6u);
    // This frame runs state 4: it fills in the map's request, stores the target door's number in
    // the hero and leaves him in state 5 to wait for the new camera.
    Frame(hero);
    EXPECT_EQ(hero->mActionState, 5);
    EXPECT_EQ(gMap_5C3030.doorTransition, 1);
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, kTargetCamera);
    EXPECT_EQ(gMap_5C3030.movieId, 7);
    EXPECT_EQ(hero->mDestination[Jex::kTargetDoorIdEntry], kTargetNumber);

    ArriveInCell2();
    // A wrong level on purpose: the 0 expected after the frame can then come only from the arrival
    // writing it.
    hero->mLevelId = 9;
    Frame(hero);
    EXPECT_EQ(hero->mActionState, 6);
    EXPECT_EQ(gMap_5C3030.doorTransition, 0);
    EXPECT_EQ(hero->mLevelId, 0);
    EXPECT_EQ(hero->mPathId, 1);
    EXPECT_EQ(hero->mPosX, FP(TargetCentre()));
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    EXPECT_EQ(hero->mCollisionLine, LineAt(0));
    EXPECT_EQ(hero->mSpriteScale, FP(1));
    EXPECT_EQ(hero->mScale, 1);
    EXPECT_EQ(hero->mAnimation.mRenderLayer, 32);
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);

    // Thirty frames unseen at the target door, then out of it.
    const u32 arrived = sGnFrame_5C1B84;
    // Hidden for the whole wait. He becomes visible in the frame that switches from motion 114 to
    // 115, 30 frames after the arrival.
    while (hero->mCurrentMotion == 114 && sGnFrame_5C1B84 < arrived + 60)
    {
        EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        Frame(hero);
    }
    EXPECT_EQ(sGnFrame_5C1B84 - arrived, 30u);
    EXPECT_EQ(hero->mCurrentMotion, 115);
    EXPECT_EQ(hero->mActionState, 0);
    EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

    frames = 0;
    while (hero->mCurrentMotion == 115 && frames++ < 40)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
    // The walk out leaves his position unchanged: he ends on the same snapped centre where the
    // arrival put him.
    EXPECT_EQ(hero->mPosX, FP(TargetCentre()));
}

TEST_F(JexDoorTest, TheEffectFieldPicksTheSwapEffectAndTheMoviesForceTheChange)
{
    struct Case
    {
        s16 field;
        CameraSwapEffects effect;
        bool forced;
    };
    // The record's field is not the enum's value, so it can't be cast: field 1 means effect 2,
    // field 2 means effect 1, field 0 means effect 5. The two entries that play a movie, 0 and 8,
    // are the forced ones.
    const Case cases[] = {
        {0, CameraSwapEffects::ePlay1FMV_5, true},
        {1, CameraSwapEffects::eLeftToRight_2, false},
        {2, CameraSwapEffects::eRightToLeft_1, false},
        {3, CameraSwapEffects::eTopToBottom_4, false},
        {4, CameraSwapEffects::eBottomToTop_3, false},
        {5, CameraSwapEffects::eBoxOut_8, false},
        {6, CameraSwapEffects::eVerticalSplit_6, false},
        {7, CameraSwapEffects::eHorizontalSplit_7, false},
        {8, CameraSwapEffects::ePlay1FMVThenInstant_11, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        // To another camera the effect shows; to the camera he is in only a forced change happens.
        Fixtures::DoorFields door = ToTarget(c.field);
        Jex* hero = AtDoor(door);
        Enter(hero, 4);
        Frame(hero);
        EXPECT_EQ(gMap_5C3030.changeState, 2);
        EXPECT_EQ(gMap_5C3030.swapEffect, c.effect);

        // The second half needs a cleared request, because a 0 afterwards has to mean that the
        // door asked for nothing.
        gMap_5C3030.changeState = 0;
        // Now the door leads to the camera he is already in. A wipe is left out, while a movie
        // still requests the change. In both cases he reaches state 5, so a door within one camera
        // still takes him on to its target.
        door.camera = gMap_5C3030.currentCamera;
        hero = AtDoor(door);
        Enter(hero, 4);
        Frame(hero);
        EXPECT_EQ(gMap_5C3030.changeState, c.forced ? 2 : 0);
        EXPECT_EQ(hero->mActionState, 5);
        gMap_5C3030.changeState = 0;
    }
}

TEST_F(JexDoorTest, AnEffectOutsideTheTableIsFatalNamingTheDoor)
{
    // The two values just outside the table, one past its end and one before its start.
    for (const s16 field : {s16{9}, s16{-1}})
    {
        Jex* hero = AtDoor(ToTarget(field));
        Enter(hero, 4);
        const std::string fatal = Fixtures::FatalOf([&] { Frame(hero); });
        // The message identifies the door by its record's top left corner, (500, 150), and by the
        // map's level and path.
        EXPECT_EQ(fatal, "Door record at (500, 150) of level 0 path 1 has effect " + std::to_string(field) +
                             ", not 0 to 8");
        // The effect is checked before the map is touched, so a refused door leaves neither a
        // request nor a door transition behind.
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(gMap_5C3030.doorTransition, 0);
    }
}

TEST_F(JexDoorTest, AMissingTargetDoorIsFatal)
{
    Fixtures::DoorFields door = ToTarget();
    // The records carry the numbers 1 and 2, so 9 matches none. The request itself still succeeds;
    // the error comes in the first frame after the arrival, when the target door is looked for.
    door.targetDoor = 9;
    Jex* hero = AtDoor(door);
    Enter(hero, 4);
    Frame(hero);
    ArriveInCell2();
    EXPECT_EQ(Fixtures::FatalOf([&] { Frame(hero); }),
              "Couldn't find target door. If this is a custom level, check if the level, path and camera is correct.");
}

TEST_F(JexDoorTest, TheTargetDoorGivesScaleAndFacing)
{
    struct Case
    {
        s16 scale;
        s16 facingLeft;
        FixedPoint spriteScale;
        s16 layer;
        s16 scaleKind;
    };
    // Only scale 1 means half size: sprite scale 0.5, layer 13, mScale 0. The row with scale 2
    // shows that another non-zero value still gives full size.
    const Case cases[] = {
        {1, 1, FP_FromDouble(0.5), 13, 0},
        {0, 0, FP(1), 32, 1},
        {2, 1, FP(1), 32, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Fixtures::DoorFields target = TargetDoor();
        target.scale = c.scale;
        target.exitFacingLeft = c.facingLeft;
        // A half-scale floor too, so that the half-scale ray finds one.
        Jex* hero = AtDoor(ToTarget(), target, {Floor(0, 1125, kFloorY), Floor(750, 1125, 190, true)});
        // When he is to come out facing right he starts out flipped, so the arrival has to clear
        // the flag and can't pass by leaving it alone.
        if (c.facingLeft == 0)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        ThroughToTarget(hero);
        EXPECT_EQ(hero->mSpriteScale, c.spriteScale);
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(hero->mScale, c.scaleKind);
        EXPECT_EQ((hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.facingLeft == 1);
        EXPECT_EQ(hero->mCollisionLine, LineAt(c.scaleKind == 1 ? 0 : 1));
        // The ray's hit on a line is kept to within a unit.
        EXPECT_NEAR(hero->mPosY.fpValue, FP(c.scaleKind == 1 ? kFloorY : 190).fpValue, 0x10000);
        gMap_5C3030.changeState = 0;
        SetCamera(1, 0);
    }
}

TEST_F(JexDoorTest, WithoutAFloorUnderTheTargetDoorHeDropsSoftly)
{
    // The floor ends at 740. It carries him at 515 but does not reach the target door, which
    // starts at 900.
    Jex* hero = AtDoor(ToTarget(), TargetDoor(), {Floor(0, 740, kFloorY)});
    // Cleared beforehand, so that the flag seen later was set by the arrival.
    hero->mJexFlags &= static_cast<u16>(~Jex::eSoftLanding);
    ThroughToTarget(hero);
    EXPECT_EQ(hero->mCollisionLine, nullptr);
    EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
    // With no floor found he is put at the door's top edge, 150, and his last line height is set
    // to the same value, so the fall is measured from there.
    EXPECT_EQ(hero->mPosY, FP(kTargetTop));
    EXPECT_EQ(hero->mLastLineY, FP(kTargetTop));
    for (s32 i = 0; i < 30; ++i)
    {
        Frame(hero);
    }
    // After the 30 hidden frames he goes into motion 85 and is shown, instead of walking out with
    // motion 115.
    EXPECT_EQ(hero->mCurrentMotion, 85);
    EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
}

TEST_F(JexDoorTest, ADoorRestoresHealthAndTakesPowerAndInvisibility)
{
    // An effect marked dead is ending by itself: the hero's fields are left to it.
    for (const bool effectDead : {false, true})
    {
        SCOPED_TRACE(effectDead);
        Jex* hero = AtDoor(ToTarget());
        // Health, power and invisibility all start at values the arrival would change, so each
        // check below can tell a change from none.
        hero->mHealth = FP_FromDouble(0.25);
        hero->mHealthRegainFrame = 100000;
        hero->mPowerExpiryFrame = 5000;
        auto* effect = mivo_new<LastingInvisibility>();
        effect->Make();
        if (effectDead)
        {
            effect->mFlags.Set(BaseGameObject::kDead);
        }
        hero->mInvisibleEffectId = effect->mObjectId;
        hero->mInvisibleUntilFrame = 900;
        hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;

        Enter(hero, 4);
        Frame(hero);
        EXPECT_EQ(hero->mHealth, FP_FromDouble(0.25)) << "nothing changes before the arrival";
        EXPECT_EQ(hero->mPowerExpiryFrame, 5000);
        ArriveInCell2();
        Frame(hero);
        EXPECT_EQ(hero->mHealth, FP(1));
        EXPECT_EQ(hero->mPowerExpiryFrame, 0);
        // With a live effect the id becomes -1, the end frame 0 and the flag is cleared. With a
        // dead one all three stay as they were: the effect's id, 900 and the flag set.
        EXPECT_EQ(hero->mInvisibleEffectId, effectDead ? effect->mObjectId : -1);
        EXPECT_EQ(hero->mInvisibleUntilFrame, effectDead ? 900 : 0);
        EXPECT_EQ((hero->mLivingFlags & BaseZaduzGameObject::kInvisible) != 0, effectDead);
    }
}

TEST_F(JexDoorTest, TheTakeThrowablesFieldEmptiesTheStock)
{
    struct Case
    {
        s16 take;
        bool stockExists;
        s8 left;
    };
    // The count drops to 0 only when the record asks for it and a stock exists. Either condition
    // alone leaves the 3.
    const Case cases[] = {{1, true, 0}, {0, true, 3}, {1, false, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.take);
        Fixtures::DoorFields door = ToTarget();
        door.takeThrowables = c.take;
        Jex* hero = AtDoor(door);
        auto* stock = mivo_new<StockForTest>();
        stock->Make();
        gpThrowableArray_5D1E2C = c.stockExists ? stock : nullptr;
        hero->mThrowableCount = 3;
        // One frame from state 4 is enough: throwables are taken when the change is requested,
        // whereas health and power wait for the arrival.
        Enter(hero, 4);
        Frame(hero);
        EXPECT_EQ(hero->mThrowableCount, c.left);
        gMap_5C3030.changeState = 0;
    }
}

TEST_F(JexDoorTest, TheCloseBehindFieldClosesOnlyTheFirstMatchingDoor)
{
    for (const s16 close : {s16{1}, s16{0}})
    {
        SCOPED_TRACE(close);
        Fixtures::DoorFields target = TargetDoor();
        target.closeBehind = close;
        Jex* hero = AtDoor(ToTarget(), target);
        // One door with a number that doesn't match, then two that share the target's number. The
        // search must pass over the 7 and stop after its first match.
        auto* other = mivo_new<TestDoor>();
        other->Make(7);
        auto* first = mivo_new<TestDoor>();
        first->Make(kTargetNumber);
        auto* second = mivo_new<TestDoor>();
        second->Make(kTargetNumber);

        ThroughToTarget(hero);
        s32 frames = 0;
        // Runs on until he stands again, so the whole way out is behind him when the doors are
        // checked.
        while (hero->mCurrentMotion != 0 && frames++ < 80)
        {
            Frame(hero);
        }
        ASSERT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(other->Closed(), 0);
        EXPECT_EQ(first->Closed(), close == 1 ? 1 : 0);
        EXPECT_EQ(second->Closed(), 0);
        SetCamera(1, 0);
    }
}

TEST_F(JexDoorTest, TheTwoFixedExitsLeadToLevel2WhenEnteredTheMatchingWay)
{
    struct Case
    {
        s16 level;
        s16 path;
        s16 camera;
        u16 flags;
        u16 flags2;
        bool fixed;
    };
    // An exit is fixed when level, path, camera and the flag that belongs to them all match. The
    // third and fourth rows swap the flags, the fifth changes only the camera from 14 to 15; all
    // three follow the door's record instead.
    const Case cases[] = {
        {11, 13, 14, Jex::eEnteredFromLevel7, 0, true},
        {7, 11, 2, 0, Jex::eEnteredFromLevel11, true},
        {11, 13, 14, 0, Jex::eEnteredFromLevel11, false},
        {7, 11, 2, Jex::eEnteredFromLevel7, 0, false},
        {11, 13, 15, Jex::eEnteredFromLevel7, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.level << "/" << c.path << "/" << c.camera);
        // Effect 0 plays a movie, so a change is requested in every row, and the next level and
        // camera tell which route was taken.
        Jex* hero = AtDoor(ToTarget(0));
        // Set after AtDoor, which would put the camera back to 1.
        gMap_5C3030.currentLevel = c.level;
        gMap_5C3030.currentPath = c.path;
        gMap_5C3030.currentCamera = c.camera;
        hero->mJexFlags = c.flags;
        hero->mJexFlags2 = c.flags2;
        // Half size at the start, so that the full size expected at a fixed exit is seen to be set
        // by it.
        hero->mSpriteScale = FP_FromDouble(0.5);
        hero->mScale = 0;
        Enter(hero, 4);
        Frame(hero);

        EXPECT_EQ(gMap_5C3030.changeState, 2);
        if (c.fixed)
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 2);
            EXPECT_EQ(gMap_5C3030.nextPath, 3);
            EXPECT_EQ(gMap_5C3030.nextCamera, 10);
            EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::ePlay1FMV_5);
            EXPECT_EQ(gMap_5C3030.movieId, 22);
            // A fixed exit has no target door to look for. He is dropped at (2287, 800) in motion
            // 85, already visible, so the door transition stays off. The movie is 22 and not the
            // record's 7.
            EXPECT_EQ(gMap_5C3030.doorTransition, 0);
            EXPECT_EQ(hero->mCurrentMotion, 85);
            EXPECT_EQ(hero->mPosX, FP(2287));
            EXPECT_EQ(hero->mPosY, FP(800));
            EXPECT_EQ(hero->mVelocityX, FixedPoint{});
            EXPECT_EQ(hero->mVelocityY, FixedPoint{});
            EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
            EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            EXPECT_EQ(hero->mSpriteScale, FP(1));
            EXPECT_EQ(hero->mScale, 1);
            EXPECT_EQ(hero->mAnimation.mRenderLayer, 32);
        }
        else
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 0);
            EXPECT_EQ(gMap_5C3030.nextCamera, kTargetCamera);
            EXPECT_EQ(hero->mActionState, 5);
            EXPECT_EQ(hero->mCurrentMotion, 114);
        }
        gMap_5C3030.changeState = 0;
        gMap_5C3030.doorTransition = 0;
        // AtDoor does not restore level and path, so they are put back here before the next row
        // places its records.
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.currentCamera = 1;
    }
}

TEST_F(JexDoorTest, ADoorObjectKeepsItsRecordsNumberForTheCloseBehind)
{
    // Called for the records it lays down; the hero it returns is not needed.
    AtDoor(ToTarget());
    Path_TLV* record = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(515, kFloorY, 515, kFloorY, TlvTypes::Door_5);
    ASSERT_NE(record, nullptr);
    auto* door = mivo_new<Door>();
    door->ctor_41E250(record, 0);
    EXPECT_EQ(door->mDoorId, kDoorNumber);

    // A record too short for the door's fields is malformed: the fatal error names the first.
    Path_TLV shortRecord = *record;
    // The copy holds the plain Path_TLV alone, without a door's fields behind it. With a length of
    // 16, a field at 22 lies outside the record and must be refused before it is read.
    shortRecord.mLength = 16;
    auto* bare = mivo_new<Door>();
    const std::string fatal = Fixtures::FatalOf([&] { bare->ctor_41E250(&shortRecord, 0); });
    EXPECT_NE(fatal.find("too short for its field at 22"), std::string::npos) << fatal;
    EXPECT_EQ(bare->mDoorId, 0);
    // Refused before its base was built, it never joined the object list that would free it.
    mivo_delete_free_495540(bare);
}

// ---- The mine car ----

class JexMineCarTest : public JexDoorTest
{
protected:
    // The hero in the car (motion 117) over a floor dy below him, the car controlled.
    Jex* InCar(MineCarStates state, MineCarDirs direction, s16 floorBelow)
    {
        Jex* hero = StandingHero(515, {Floor(0, 1125, kFloorY)});
        // Y grows downwards, so subtracting lifts him above the floor: 3 puts the floor three
        // units below him.
        hero->mPosY = FP(kFloorY - floorBelow);
        // Off any line, as he rides in the car, so the way out has to find the floor by itself.
        hero->mCollisionLine = nullptr;
        hero->mCurrentMotion = 117;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        Frame(hero);
        // Hidden by hand, since this helper starts at motion 117 and skips the climb in that would
        // have hidden him.
        hero->mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render);
        auto* car = mivo_new<TestCar>();
        car->Make(state, direction);
        sControlledCharacter_5C1B8C = car;
        return hero;
    }
};

TEST_F(JexMineCarTest, ClimbingInHidesAndFreezesTheHero)
{
    Jex* hero = StandingHero(515);
    hero->mActionState = 0;
    hero->mCurrentMotion = 116;
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    s32 frames = 0;
    while (hero->mCurrentMotion == 116 && frames++ < 40)
    {
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 117);
    EXPECT_EQ(hero->mActionState, 1);
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
}

TEST_F(JexMineCarTest, HeClimbsOutOnlyWithActionFromAParkedCarOnAFloor)
{
    struct Case
    {
        const char* name;
        u32 held;
        MineCarStates state;
        MineCarDirs direction;
        s16 floorBelow;
        bool out;
    };
    // Each later row differs from the first in a single condition, so a wrong result points at
    // that condition. The floor may lie up to 2 units below him; at 3 he stays in.
    const Case cases[] = {
        {"parked on a floor", Cmd::eAction, MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 0, true},
        {"floor 2 below", Cmd::eAction, MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 2, true},
        {"floor 3 below", Cmd::eAction, MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 3, false},
        {"no action", Cmd::eUp, MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 0, false},
        {"moving", Cmd::eAction, MineCarStates::eMoving_2, MineCarDirs::eFloor_3, 0, false},
        {"on a wall", Cmd::eAction, MineCarStates::eParkedWithJex_1, MineCarDirs::eWallLeft_1, 0, false},
        {"on the ceiling", Cmd::eAction, MineCarStates::eParkedWithJex_1, MineCarDirs::eCeiling_0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Jex* hero = InCar(c.state, c.direction, c.floorBelow);
        Hold(c.held);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.out ? 118 : 117);
        EXPECT_EQ((hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0, c.out);
        Hold(0);
    }

    // A controlled object that is not a car keeps him in.
    Jex* hero = InCar(MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 0);
    // The hero himself becomes the controlled object. Action is held and the floor is right under
    // him, so the object's type is what keeps him inside.
    sControlledCharacter_5C1B8C = hero;
    Hold(Cmd::eAction);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 117);
}

TEST_F(JexMineCarTest, TheClimbOutEndsStandingWithItsCounterAt1)
{
    Jex* hero = InCar(MineCarStates::eParkedWithJex_1, MineCarDirs::eFloor_3, 0);
    Hold(Cmd::eAction);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 118);
    EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);

    // Until the climb's animation has ended he stays in it.
    hero->mMotionCounter = 9;
    // The end flag is set by hand and the motion called directly, without a frame in between that
    // could advance the animation and alter the flag.
    hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit12_EndReached;
    hero->Motion_118_MineCarExit_458890();
    EXPECT_EQ(hero->mCurrentMotion, 118);
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit12_EndReached;
    // Cleared so that finding it set afterwards proves the end of the climb announced the new
    // motion. The counter started at 9 for the same reason: the 1 must have been written.
    hero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kMotionChanged);
    hero->Motion_118_MineCarExit_458890();
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mMotionCounter, 1);
    EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
}

} // namespace

} // namespace JexDoorsTests
