/*
 * Builds a greeter in a small world of floor lines and path records, steps it one update at a
 * time, and compares its position, brain state, animation and side effects with exact values. The
 * fixture lays the world out first, constructs the greeter from its record, and then drives it
 * through Tick. Tick does not update the detector, so tests raise motion flags, set brain states
 * and move the speech frame by hand. Most checks run as tables of cases that share one hero, the
 * global object list and the global frame counter, so a case has to clear away what it made before
 * the next one counts objects.
 */
#include "Hero/Greeter.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/ZapLine.hpp"
#include "Hazards/Bullet.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Map/LoadMode.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace GreeterTests {

namespace {

using namespace JexTesting;
using Fixtures::FatalOf;
using Fixtures::ObjectsOfType;

// The floor of the half-size plane. It and kFloorY both lie within 24 below y 178, so a greeter
// started there shows that the plane, not the distance, picks the floor.
constexpr s16 kHalfFloorY = 180;
// The greeter's record in the camera cell (1, 0); its middle, x 612, is on a line of the grid, and
// the record is narrow enough that the points it looks at ahead are outside it.
constexpr s16 kLeft = 607;
constexpr s16 kRight = 617;
// (607 + 617) / 2. Greeters from Rolling start here, so walls, bounds and line ends are written as
// offsets from it.
constexpr s32 kX = 612;
// The floor a ray finds lies a sixteenth above the line's y.
constexpr double kNear = 0.1;
// Frames of each greeter animation as the fixture writer lays them out.
constexpr s32 kGreeterFrames = 8;

// Tests tell which animation is playing by its frame table offset. The result is signed, as
// Set_Animation_Data_409C80 is given it, and is cast to u32 where it is compared with the
// animation's own field.
s32 OffsetOfAnim(s32 animId)
{
    return AnimRec_Mivo(animId).mFrameTableOffset;
}

// Objects of the class in the object list; the effects not built yet share type id 0.
template <class T>
std::vector<T*> OfClass()
{
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        // A dynamic_cast of a null pointer yields null, so an empty slot is passed over in the
        // same way as an object of another class.
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            found.push_back(obj);
        }
    }
    return found;
}

// Everything but the hero is marked dead, for the next case's count.
void KillAllButHero(const Jex* hero)
{
    // This only sets the flag and leaves the list as it is, so the loop's indices stay valid.
    // DeleteDead has to follow before the objects are really gone.
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj != hero)
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
    }
}

// Deletes what is dead, as the main loop's delete pass does.
void DeleteDead()
{
    // The index moves on only when nothing was removed, because after RemoveAt the same slot may
    // hold an object not yet looked at. Size is read again on each pass, as the list shrinks while
    // the loop runs.
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size();)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->mFlags.Get(BaseGameObject::kDead))
        {
            // Taken off the list before it is deleted, so the list does not hold a pointer to
            // freed memory while the destructor runs.
            gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
            continue;
        }
        ++i;
    }
}

// The fixture for a greeter at x 612 and a hero parked at x 100. A test calls Rolling, or World
// and then Build, and afterwards drives the greeter with Tick. Tests that need the hero in reach
// move him with HeroAt.
class GreeterTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // make_unique would build the new set before the assignment released the old one.
        // Resetting first keeps the two from existing side by side.
        mFiles.reset();
        // The greeter's files and those its restore asks for.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(Fixtures::GreeterResourceIds());
        // Far from every greeter unless a test brings him near.
        mHero = StandingHero(100);
        sControlledCharacter_5C1B8C = mHero;
    }

    void TearDown() override
    {
        // The world is torn down while the files it was built with are still loaded; they are
        // released only afterwards.
        LivingWorldTest::TearDown();
        mFiles.reset();
    }

    // The world with a floor at full and at half size, the greeter's record first in the camera's
    // cell and the other records after it.
    void World(Fixtures::PathRecordDesc greeter, std::vector<Fixtures::PathRecordDesc> more = {},
               std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY), Floor(0, 1125, kHalfFloorY, true)})
    {
        more.insert(more.begin(), greeter);
        // The first, empty list leaves camera cell (0, 0) without records. The second list is cell
        // (1, 0), the one holding the greeter's x.
        UseFactoryWorld(lines, {{}, more}, mHero);
    }

    // Looked up afresh on each call, by type and not by position, so a test can read the record's
    // flags as they are now, even after the greeter itself has been destroyed.
    Path_TLV* GreeterRecord() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Greeter_106, 0); }
    // The value that names the record in its path: the greeter keeps it in mRecord, and a save
    // record carries it as tlvInfo.
    u32 GreeterInfo() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(GreeterRecord()); }

    // World must have run first, since the record is looked up in mPath. This calls the
    // constructor directly; the screen-change test goes through the path loader instead, because
    // it depends on the record's flags.
    Greeter* Build()
    {
        auto* greeter = mivo_new<Greeter>();
        greeter->ctor_4465B0(GreeterRecord(), static_cast<s32>(GreeterInfo()));
        // No greeting unless a test asks for one.
        greeter->mNextSpeechFrame = 100000;
        return greeter;
    }

    // A greeter on the full-size floor facing right (or left), with the records given.
    Greeter* Rolling(bool facingRight, std::vector<Fixtures::PathRecordDesc> more = {},
                     std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY),
                                                                  Floor(0, 1125, kHalfFloorY, true)},
                     bool halfScale = false)
    {
        // The record starts 10 above the floor of the chosen plane, well inside the 24 that the
        // constructor's ray reaches, so the greeter starts on a line wherever one runs under x
        // 612. A last argument of 0 faces it right and 1 faces it left.
        World(Fixtures::GreeterRecord(kLeft, halfScale ? kHalfFloorY - 10 : kFloorY - 10, kRight, kFloorY + 30,
                                      halfScale ? 1 : 0, facingRight ? 0 : 1),
              std::move(more), std::move(lines));
        return Build();
    }

    // One frame of the main loop for the greeter: its update, then the animation's step.
    static void Tick(Greeter* greeter, s32 frames = 1)
    {
        for (s32 i = 0; i < frames; ++i)
        {
            // The order matters to the expectations: the update sees the counter before it is
            // raised. After a Tick the frame the greeter acted in is therefore sGnFrame_5C1B84 -
            // 1, which is why that term turns up in the checks of mTurnFrame and mSpeechEndFrame.
            greeter->vUpdate();
            greeter->mAnimation.vDecode();
            sGnFrame_5C1B84++;
        }
    }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    // The cast is unchecked and relies on mDetectorId naming a detector; the construction test
    // checks its type. The id is read from the greeter, so call this before the greeter is
    // destroyed.
    static MotionDetector* DetectorOf(const Greeter* greeter)
    {
        return static_cast<MotionDetector*>(sObjectIds_5C1B70.Find_449CF0(greeter->mDetectorId));
    }

    // The hero placed so that his rectangle's centre is dx right of the greeter's x.
    void HeroAt(const Greeter* greeter, s32 dx)
    {
        // At x 0 the middle of his rectangle is also its offset from his own x. Were the rectangle
        // to run from -10 to 20, the offset would be 5, and with the greeter at 612 and dx 40 he
        // would be put at 647, his middle at 652. The rectangle's w holds its right edge here, not
        // a width, hence the plain mean. His y is left to the test.
        mHero->mPosX = FP(0);
        PSX_RECT rect{};
        mHero->vGetBoundingRect(&rect, 1);
        const s32 offset = (rect.x + rect.w) / 2 - 0;
        mHero->mPosX = FP(FP_GetExponent(greeter->mPosX) + dx - offset);
    }

    // Returns a vector of its own, so a caller can destroy the greeters while looping over the
    // result.
    std::vector<Greeter*> Greeters() { return ObjectsOfType<Greeter>(MivoTypes::eGreeter_64); }

    // Alive, standing and not electrocuted, as before a zap.
    void ResetHero()
    {
        // The cases of a test share one hero, and KillAllButHero spares him. Without this, the
        // electrocution and lost health of one case would carry over and decide the next.
        mHero->mHealth = FP(1);
        mHero->mJexFlags = 0;
        mHero->mCurrentMotion = 0;
        mHero->mLivingFlags &=
            static_cast<u16>(~(BaseZaduzGameObject::kElectrocuted | BaseZaduzGameObject::kHitPending));
    }

    Jex* mHero = nullptr;
};

// ---- Construction --------------------------------------------------------------------------------

TEST_F(GreeterTest, ItStandsOnItsPlanesFloorBelowTheRecordsMiddleWithItsDetector)
{
    struct Case
    {
        const char* name;
        s16 scale;
        s16 startDirection;
        s16 top;
        s32 expectedY;
        bool onLine;
        s16 layer;
        s32 spriteScaleRaw;
    };
    // From y 178 the ray of 24 crosses both floors: each plane finds its own.
    const Case cases[] = {
        {"full, facing right", 0, 0, 178, kFloorY, true, 33, 0x10000},
        {"half, facing left", 1, 1, 178, kHalfFloorY, true, 14, 0x8000},
        {"floor 24 below", 0, 5, kFloorY - 24, kFloorY, true, 33, 0x10000},
        {"floor 25 below", 0, 0, kFloorY - 25, kFloorY - 25, false, 33, 0x10000},
    };
    // Each case lays out a fresh world and takes its greeter, detector and laser apart again at
    // the end.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World(Fixtures::GreeterRecord(581, c.top, 620, kFloorY + 30, c.scale, c.startDirection, 77));
        Greeter* greeter = Build();
        ASSERT_FALSE(Dead(greeter));
        EXPECT_EQ(greeter->Type(), MivoTypes::eGreeter_64);
        // (581 + 620) / 2 rounds down.
        EXPECT_EQ(greeter->mPosX, FP(600));
        // A floor exactly 24 below the record's top is still found. At 25 the ray misses, and the
        // greeter stays at the record's top with no collision line.
        EXPECT_NEAR(FP_GetDouble(greeter->mPosY), c.expectedY, kNear);
        EXPECT_EQ(greeter->mCollisionLine != nullptr, c.onLine);
        EXPECT_EQ(greeter->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(greeter->mSpriteScale.fpValue, c.spriteScaleRaw);
        // The two scale values run opposite ways: 0 in the record means full size and gives mScale
        // 1, while 1 means half size and gives 0.
        EXPECT_EQ(greeter->mScale, c.scale ? 0 : 1);
        // Only a start direction of 0 faces right. The case with 5 shows that other values than 1
        // face left too.
        EXPECT_EQ(greeter->FacingRight(), c.startDirection == 0);
        EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(246)));
        EXPECT_EQ(greeter->mBrainState, GreeterStates::Patrol_0);
        EXPECT_EQ(greeter->mIntact, 1);
        EXPECT_EQ(greeter->mHits, 0);
        EXPECT_EQ(greeter->mRecordValue, FP(77));
        EXPECT_EQ(greeter->mRecord, static_cast<s32>(GreeterInfo()));
        EXPECT_TRUE(greeter->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_TRUE(greeter->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives);
        EXPECT_TRUE(greeter->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_NE(greeter->mShadow, nullptr);
        // Its animation, the metal pieces, the explosion and the blow-up.
        EXPECT_EQ(greeter->mResources.Size(), 4);

        MotionDetector* detector = DetectorOf(greeter);
        ASSERT_NE(detector, nullptr);
        EXPECT_EQ(detector->Type(), MivoTypes::eMotionDetector_91);
        EXPECT_FALSE(Dead(detector));
        EXPECT_EQ(detector->mOwnerId, greeter->mObjectId);
        EXPECT_EQ(detector->mSpriteScale, greeter->mSpriteScale);
        EXPECT_EQ(detector->mPosX, greeter->mPosX);
        // The detector sits above the greeter by 20 times its scale: 20 at full size, 10 at half.
        EXPECT_EQ(detector->mPosY, greeter->mPosY - FP_Multiply(greeter->mSpriteScale, FP(20)));
        BaseGameObject* laser = sObjectIds_5C1B70.Find_449CF0(detector->mLaserId);
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->Type(), MivoTypes::eMotionDetectorLaser_111);
        EXPECT_EQ(greeter->LaserX(), greeter->mPosX);

        // Destruction passes down one link at a time. The greeter's end only marks the detector
        // dead, and the detector's end does the same to its laser. Neither is freed by its owner,
        // so the pointers can still be read here and the test has to destroy both itself.
        Destroy(greeter);
        EXPECT_TRUE(Dead(detector));
        Destroy(detector);
        EXPECT_TRUE(Dead(laser));
        Destroy(laser);
    }
}

TEST_F(GreeterTest, TheDetectorFollowsItsGreeterAndItsLaserMovesWithIt)
{
    Greeter* greeter = Rolling(true);
    MotionDetector* detector = DetectorOf(greeter);
    auto* laser = static_cast<BaseAnimatedWithPhysicsGameObject*>(sObjectIds_5C1B70.Find_449CF0(detector->mLaserId));
    // The detector is updated after the greeter, so it picks up the position just reached. The
    // other way round it would trail by one step of 3.
    for (s32 i = 0; i < 4; ++i)
    {
        Tick(greeter);
        detector->vUpdate();
    }
    // Four patrol steps of 3 make 12, so the greeter is at 624 and the laser below is expected at
    // 632.
    EXPECT_EQ(greeter->mPosX, FP(kX + 12));
    EXPECT_EQ(detector->mPosX, greeter->mPosX);
    // The greeter's roll, and the beam's own sweep of 2 an update to the right.
    EXPECT_EQ(laser->mPosX, FP(kX + 12 + 4 * 2));
    // The hero is still at x 100, far from the beam, so the detector's updates raise neither flag.
    EXPECT_EQ(greeter->mMotionLeft, 0);
    EXPECT_EQ(greeter->mMotionRight, 0);
}

// ---- Rolling, bounds, line ends and walls ---------------------------------------------------------

TEST_F(GreeterTest, ItPatrolsAtThreeAndChasesAtFiveTimesItsScale)
{
    struct Case
    {
        bool facingRight;
        bool halfScale;
        GreeterStates state;
        // A raw 16.16 fixed-point speed: 3 << 16 is 3.0 and 3 << 15 is 1.5, the same patrol speed
        // at half scale.
        s32 expectedRaw;
    };
    const Case cases[] = {
        {true, false, GreeterStates::Patrol_0, 3 << 16},      {false, false, GreeterStates::Patrol_0, -(3 << 16)},
        {true, true, GreeterStates::Patrol_0, 3 << 15},       {false, true, GreeterStates::Patrol_0, -(3 << 15)},
        {true, false, GreeterStates::Chase_4, 5 << 16},       {false, true, GreeterStates::Chase_4, -(5 << 15)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.facingRight << c.halfScale << static_cast<s32>(c.state));
        Greeter* greeter = Rolling(c.facingRight, {}, {Floor(0, 1125, kFloorY), Floor(0, 1125, kHalfFloorY, true)},
                                   c.halfScale);
        // Chasing can be set directly because the hero is parked far out of reach, so no zap ends
        // the chase during these frames.
        greeter->mBrainState = c.state;
        const FixedPoint x = greeter->mPosX;
        for (s32 frame = 1; frame <= 3; ++frame)
        {
            Tick(greeter);
            EXPECT_EQ(greeter->mVelocityX.fpValue, c.expectedRaw);
            // Measured from the start and not from the last frame, so an error in any one step
            // would show in the later ones as well.
            EXPECT_EQ(greeter->mPosX, x + FP_FromRaw(c.expectedRaw * frame));
            EXPECT_EQ(greeter->mBrainState, c.state);
        }
        Destroy(greeter);
    }
}

// The left and right bounds count only on patrol and only when the greeter faces the side they
// guard. The stopper also turns a chasing greeter and one that is being knocked back.
TEST_F(GreeterTest, BoundsTurnItOnlyWhenTheyApply)
{
    struct Case
    {
        const char* name;
        TlvTypes bound;
        bool facingRight;
        GreeterStates state;
        bool turns;
    };
    const Case cases[] = {
        {"left bound facing left", TlvTypes::VornLeftBound_43, false, GreeterStates::Patrol_0, true},
        {"left bound facing right", TlvTypes::VornLeftBound_43, true, GreeterStates::Patrol_0, false},
        {"left bound chasing", TlvTypes::VornLeftBound_43, false, GreeterStates::Chase_4, false},
        {"right bound facing right", TlvTypes::VornRightBound_44, true, GreeterStates::Patrol_0, true},
        {"right bound facing left", TlvTypes::VornRightBound_44, false, GreeterStates::Patrol_0, false},
        {"right bound chasing", TlvTypes::VornRightBound_44, true, GreeterStates::Chase_4, false},
        {"stopper patrolling", TlvTypes::EnemyStopper_47, true, GreeterStates::Patrol_0, true},
        {"stopper chasing", TlvTypes::EnemyStopper_47, false, GreeterStates::Chase_4, true},
        {"stopper knocked back", TlvTypes::EnemyStopper_47, false, GreeterStates::Knockback_5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Ahead of it on the side it faces (knocked back, it moves the other way).
        const bool ahead = c.state == GreeterStates::Knockback_5 ? !c.facingRight : c.facingRight;
        // The record spans 618 to 636 on the right or 588 to 606 on the left. Neither span
        // contains the greeter's x of 612, so it has to be found by looking ahead.
        const s16 x1 = static_cast<s16>(ahead ? kX + 6 : kX - 24);
        const s16 x2 = static_cast<s16>(ahead ? kX + 24 : kX - 6);
        Fixtures::PathRecordDesc bound = c.bound == TlvTypes::VornLeftBound_43    ? Fixtures::LeftBoundRecord(x1, 150, x2, 230)
                                         : c.bound == TlvTypes::VornRightBound_44 ? Fixtures::RightBoundRecord(x1, 150, x2, 230)
                                                                                  : Fixtures::EnemyStopperRecord(x1, 150, x2, 230);
        Greeter* greeter = Rolling(c.facingRight, {bound});
        greeter->mBrainState = c.state;
        if (c.state == GreeterStates::Knockback_5)
        {
            // Setting the state alone would leave it without the backward speed. Facing left, it
            // is thrown to the right, so that is the side the stopper has been put on.
            greeter->BounceBackFromShot_447B10();
        }
        Tick(greeter);
        EXPECT_EQ(greeter->mBrainState == GreeterStates::Turn_1, c.turns);
        if (c.turns)
        {
            // It stops in the same update that finds the bound, so the turn is made on the spot.
            EXPECT_EQ(greeter->mVelocityX, FixedPoint{});
            EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(248)));
            EXPECT_EQ(greeter->mTurnFrame, static_cast<s32>(sGnFrame_5C1B84) - 1);
        }
        Destroy(greeter);
    }
}

TEST_F(GreeterTest, AFallingGreeterIsNotTurnedByAStopper)
{
    // No floor under it: it falls through the stopper around it.
    Greeter* greeter = Rolling(true, {Fixtures::EnemyStopperRecord(kX - 20, 100, kX + 20, 230)},
                               {Floor(0, 300, kFloorY)});
    // The only floor ends at x 300, so nothing under 612 can catch it and the fall goes on through
    // the update.
    greeter->mBrainState = GreeterStates::Fall_7;
    Tick(greeter);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Fall_7);
}

TEST_F(GreeterTest, ItTurnsAtLineEndsAndWallsWhilePatrolling)
{
    struct Case
    {
        const char* name;
        bool facingRight;
        std::vector<Fixtures::PathLineDesc> lines;
        bool turns;
    };
    // Distances are from x 612. A line ending at 622 is close enough to turn it, one ending at 642
    // is not, and an end behind it does not matter. A wall counts at 8 ahead but not at 10, and a
    // wall only 30 high is too low for the ray that looks for walls.
    const std::vector<Case> cases = {
        {"open floor right", true, {Floor(0, 1125, kFloorY)}, false},
        {"open floor left", false, {Floor(0, 1125, kFloorY)}, false},
        {"line ends ahead right", true, {Floor(0, kX + 10, kFloorY)}, true},
        {"line ends two blocks ahead", true, {Floor(0, kX + 30, kFloorY)}, false},
        {"line ends ahead left", false, {Floor(kX - 10, 1125, kFloorY)}, true},
        {"line ends behind", true, {Floor(kX - 10, 1125, kFloorY)}, false},
        {"wall within nine", true, {Floor(0, 1125, kFloorY), Wall(kX + 8, 100, kFloorY)}, true},
        {"wall beyond nine", true, {Floor(0, 1125, kFloorY), Wall(kX + 10, 100, kFloorY)}, false},
        {"wall below forty", false, {Floor(0, 1125, kFloorY), Wall(kX - 8, kFloorY - 30, kFloorY)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Greeter* greeter = Rolling(c.facingRight, {}, c.lines);
        Tick(greeter);
        EXPECT_EQ(greeter->mBrainState == GreeterStates::Turn_1, c.turns);
        Destroy(greeter);
    }
}

TEST_F(GreeterTest, ATurnEndsFacingTheOtherWayBackOnPatrol)
{
    // The line ends 10 ahead, so the very first update starts the turn.
    Greeter* greeter = Rolling(true, {}, {Floor(0, kX + 10, kFloorY)});
    Tick(greeter);
    ASSERT_EQ(greeter->mBrainState, GreeterStates::Turn_1);
    // A flag raised during the turn has to be gone when it ends. The greeter will then face left,
    // and a motion-left flag still set would count as motion ahead and ready it for a chase
    // instead of sending it back on patrol.
    greeter->mMotionLeft = 1;
    // One tick for each of the turn animation's eight frames; the change of facing comes with the
    // end of the animation.
    Tick(greeter, kGreeterFrames);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Patrol_0);
    EXPECT_FALSE(greeter->FacingRight());
    EXPECT_EQ(greeter->mMotionLeft, 0);
    EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(246)));
    Tick(greeter);
    EXPECT_EQ(greeter->mVelocityX, FP(-3));
}

TEST_F(GreeterTest, AChasingGreeterDropsOffALineEndAndAWallKnocksItBack)
{
    Greeter* greeter = Rolling(true, {}, {Floor(0, kX + 10, kFloorY)});
    greeter->mBrainState = GreeterStates::Chase_4;
    FixedPoint before = greeter->mPosX;
    // The line ends 10 ahead and a chase step is 5, so the drop comes within a few frames. The
    // limit of six keeps the loop from running on if it does not come at all.
    for (s32 i = 0; i < 6 && greeter->mBrainState != GreeterStates::Fall_7; ++i)
    {
        // Taken before each update, so after the loop it holds the x at which the dropping frame
        // began.
        before = greeter->mPosX;
        Tick(greeter);
    }
    ASSERT_EQ(greeter->mBrainState, GreeterStates::Fall_7);
    EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(244)));
    // The frame it drops, it does not move by its own step.
    EXPECT_EQ(greeter->mPosX, before);
    // It did chase some way along the line first and did not fall from where it started.
    EXPECT_GT(greeter->mPosX, FP(kX));
    Destroy(greeter);

    // At 14 ahead this wall is further off than the one at 10 that a patrolling greeter ignored,
    // so the chase looks further for walls than the patrol does.
    greeter = Rolling(true, {}, {Floor(0, 1125, kFloorY), Wall(kX + 14, 100, kFloorY)});
    greeter->mBrainState = GreeterStates::Chase_4;
    Tick(greeter);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Knockback_5);
    // It still faces right, so being knocked back means moving left.
    EXPECT_EQ(greeter->mVelocityX, FP(-2));
}

TEST_F(GreeterTest, LandingBouncesAtFourTenthsOfItsSpeedUntilThatIsBelowOne)
{
    struct Case
    {
        s32 landingSpeed;
        s16 chasing;
        GreeterStates expected;
        s32 anim;
    };
    // A landing at 3 leaves 3 x 0.4 = 1.2, which is not below 1, so it bounces and goes on
    // falling. A landing at 2 leaves 0.8, so it settles, and mChasing then decides whether it goes
    // back to patrol or to the chase.
    const Case cases[] = {
        {3, 0, GreeterStates::Fall_7, 244},
        {2, 0, GreeterStates::Patrol_0, 246},
        {2, 1, GreeterStates::Chase_4, 243},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.landingSpeed * 10 + c.chasing);
        Greeter* greeter = Rolling(true, {}, {Floor(0, 1125, kFloorY)});
        // One above the floor and attached to no line, it crosses the floor within a single update
        // at either landing speed.
        greeter->mPosY = FP(kFloorY - 1);
        greeter->mCollisionLine = nullptr;
        greeter->mBrainState = GreeterStates::Fall_7;
        greeter->mChasing = c.chasing;
        greeter->mAnimation.Set_Animation_Data_409C80(OffsetOfAnim(244), nullptr);
        // The fall adds 1.8 before it moves.
        greeter->mVelocityY = FP_FromRaw((c.landingSpeed << 16) - 0x1CCCC);
        Tick(greeter);
        EXPECT_EQ(greeter->mBrainState, c.expected);
        EXPECT_NEAR(FP_GetDouble(greeter->mPosY), kFloorY, kNear);
        EXPECT_EQ(greeter->mLastLineY, greeter->mPosY);
        EXPECT_EQ(greeter->mCollisionLine, LineAt(0));
        // The bouncing greeter keeps the falling animation; one that settles changes to that of
        // the state it goes back to.
        EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(c.anim)));
        if (c.expected == GreeterStates::Fall_7)
        {
            // 3 x 26214 / 65536, upwards: about 1.2.
            EXPECT_EQ(greeter->mVelocityY.fpValue, -(3 * 26214));
        }
        else
        {
            EXPECT_EQ(greeter->mVelocityY, FixedPoint{});
        }
        Destroy(greeter);
    }
}

// ---- Noticing, speech and the zap -----------------------------------------------------------------

TEST_F(GreeterTest, MotionAheadReadiesItBehindTurnsItAndTheGreetingWins)
{
    struct Case
    {
        const char* name;
        bool facingRight;
        // The detector sets motion left when its laser is at or left of the greeter's x.
        bool motionLeft;
        bool greetingDue;
        GreeterStates expected;
        s32 anim;
    };
    // The side of the motion only matters together with the facing: motion ahead readies the
    // greeter, motion behind makes it turn first. A greeting that is due comes before motion and
    // also needs none.
    const Case cases[] = {
        {"ahead, facing left", false, true, false, GreeterStates::PrepareToChase_3, 247},
        {"ahead, facing right", true, false, false, GreeterStates::PrepareToChase_3, 247},
        {"behind, facing right", true, true, false, GreeterStates::TurnToChase_6, 248},
        {"behind, facing left", false, false, false, GreeterStates::TurnToChase_6, 248},
        {"ahead with the greeting due", true, false, true, GreeterStates::Speak_2, 247},
        {"nothing, greeting due", true, false, true, GreeterStates::Speak_2, 247},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Greeter* greeter = Rolling(c.facingRight);
        // The case's name is read here: rfind with position 0 matches only at the start, so a name
        // beginning with "nothing" leaves both flags clear. Renaming that case would change what
        // it tests.
        const bool noMotion = std::string(c.name).rfind("nothing", 0) == 0;
        greeter->mMotionLeft = !noMotion && c.motionLeft ? 1 : 0;
        greeter->mMotionRight = !noMotion && !c.motionLeft ? 1 : 0;
        // Due means that the frame is already behind the counter by one; 100000 is far beyond any
        // frame reached here.
        greeter->mNextSpeechFrame = c.greetingDue ? static_cast<s32>(sGnFrame_5C1B84) - 1 : 100000;
        Tick(greeter);
        EXPECT_EQ(greeter->mBrainState, c.expected);
        // Speaking and getting ready share animation 247, so the offset alone would not tell those
        // two apart; the state checked above does.
        EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(c.anim)));
        EXPECT_EQ(greeter->mVelocityX, FixedPoint{});
        Destroy(greeter);
    }
}

TEST_F(GreeterTest, ReadiedItChasesAndASpeechEndsTheChase)
{
    Greeter* greeter = Rolling(true);
    greeter->mMotionRight = 1;
    Tick(greeter);
    ASSERT_EQ(greeter->mBrainState, GreeterStates::PrepareToChase_3);
    // The end of the speech is set 25 frames after the frame in which the greeter noticed the
    // motion.
    EXPECT_EQ(greeter->mSpeechEndFrame, static_cast<s32>(sGnFrame_5C1B84) - 1 + 25);
    // The eight frames of the animation have to play out before the chase begins.
    Tick(greeter, kGreeterFrames);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Chase_4);
    EXPECT_EQ(greeter->mChasing, 1);
    EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(243)));

    // Called in the middle of a chase, as after a zap. When the speech is over the greeter must
    // have forgotten the chase, or a later landing would send it back to chasing.
    greeter->RandomishSpeak_447A70(GreeterSpeak::eAfterZap_3);
    Tick(greeter, kGreeterFrames + 1);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Patrol_0);
    EXPECT_EQ(greeter->mChasing, 0);
    const s32 now = static_cast<s32>(sGnFrame_5C1B84) - 1;
    // The pause before the next greeting is not a fixed number, so a range is checked: 160 to 200
    // frames after the last update.
    EXPECT_GE(greeter->mNextSpeechFrame, now + 160);
    EXPECT_LE(greeter->mNextSpeechFrame, now + 200);
}

TEST_F(GreeterTest, TheHeroIsZappedOnlyWithinSixtyTimesTheScale)
{
    struct Case
    {
        bool halfScale;
        s32 dx;
        bool zapped;
    };
    // The limit itself is out of reach: 60 x 1 lets 59 through and not 60, and 60 x 0.5 lets 29
    // through and not 30. At full size the reach is the same on both sides.
    const Case cases[] = {
        {false, 59, true}, {false, 60, false}, {false, -59, true}, {false, -60, false},
        {true, 29, true},  {true, 30, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.halfScale << " " << c.dx);
        Greeter* greeter = Rolling(true, {}, {Floor(0, 1125, kFloorY), Floor(0, 1125, kHalfFloorY, true)},
                                   c.halfScale);
        greeter->mBrainState = GreeterStates::Chase_4;
        ResetHero();
        mHero->mPosY = FP(kFloorY);
        // The greeter looks before it moves: its x this frame is its x now.
        HeroAt(greeter, c.dx);
        Tick(greeter);
        EXPECT_EQ((mHero->mLivingFlags & BaseZaduzGameObject::kElectrocuted) != 0, c.zapped);
        EXPECT_EQ(greeter->mBrainState, c.zapped ? GreeterStates::Speak_2 : GreeterStates::Chase_4);
        // A zap leaves bolts, bursts and a shock in the object list besides the greeter and its
        // detector. All of them go, so the next case starts with only the hero.
        KillAllButHero(mHero);
        DeleteDead();
    }
}

TEST_F(GreeterTest, AZapShakesTheScreenSendsThreeBoltsAndTwoBurstsAndElectrocutesTheHero)
{
    Greeter* greeter = Rolling(true);
    greeter->mBrainState = GreeterStates::Chase_4;
    // Raised only so that the check at the end can show that the zap clears it.
    greeter->mMotionLeft = 1;
    mHero->mPosY = greeter->mPosY;
    HeroAt(greeter, 40);
    // Read before the update, since the bolts aim at where his middle is when the greeter looks.
    // As in HeroAt, w and h are the right and bottom edges.
    PSX_RECT rect{};
    mHero->vGetBoundingRect(&rect, 1);
    const FixedPoint cx = FP((rect.x + rect.w) / 2);
    const FixedPoint cy = FP((rect.y + rect.h) / 2);
    const FixedPoint y = greeter->mPosY;
    Tick(greeter);

    const std::vector<ScreenShake*> shakes = OfClass<ScreenShake>();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0]->mEnableShakeEvent, 0);
    EXPECT_EQ(shakes[0]->mSofterShakes, 0);
    const std::vector<ZapLine*> bolts = ObjectsOfType<ZapLine>(MivoTypes::eZapLine_135);
    ASSERT_EQ(bolts.size(), 3u);
    const FixedPoint x = FP(kX);
    // In the order the bolts are made: from 20 above the greeter's y, from the y itself, and from
    // 50 above it. All three end at the hero's middle.
    const FixedPoint sources[] = {y - FP(20), y, y - FP(50)};
    for (std::size_t i = 0; i < bolts.size(); ++i)
    {
        EXPECT_TRUE(Fixtures::BoltEndsAt(*bolts[i], x, sources[i], cx, cy));
        // The same bolt must not match the next bolt's source, with the last one compared against
        // the first. This shows that the three really start at different heights and that the
        // comparison can fail.
        EXPECT_FALSE(Fixtures::BoltEndsAt(*bolts[i], x, sources[(i + 1) % 3], cx, cy));
        EXPECT_EQ(bolts[i]->mAliveTime, 8);
        EXPECT_EQ(bolts[i]->mType, ZapLineType::eThick_0);
        EXPECT_EQ(bolts[i]->mAnimation.mRenderLayer, 28);
    }
    const std::vector<ParticleBurst*> bursts = ObjectsOfType<ParticleBurst>(MivoTypes::eParticleBurst_29);
    ASSERT_EQ(bursts.size(), 2u);
    // The first burst is at the hero's middle, the second at the greeter, 10 above its y.
    EXPECT_EQ(bursts[0]->mPosX, cx);
    EXPECT_EQ(bursts[0]->mPosY, cy);
    EXPECT_EQ(bursts[1]->mPosX, x);
    EXPECT_EQ(bursts[1]->mPosY, y - FP(10));
    for (const ParticleBurst* burst : bursts)
    {
        // Ten asked for: a burst halves a count above five.
        EXPECT_EQ(burst->mParticleCount, 5);
        EXPECT_EQ(burst->mType, BurstType::eOrangeSparks_3);
        EXPECT_EQ(burst->mSpeedShift, 11);
        EXPECT_EQ(burst->mSpriteScale, FP(1));
    }
    const std::vector<Electrocute*> shocks = ObjectsOfType<Electrocute>(MivoTypes::eElectrocute_150);
    ASSERT_EQ(shocks.size(), 1u);
    EXPECT_EQ(shocks[0]->mTargetId, mHero->mObjectId);
    EXPECT_TRUE(mHero->mLivingFlags & BaseZaduzGameObject::kElectrocuted);
    // The hero's own damage took the greeter's hit.
    EXPECT_EQ(mHero->mHealth, FixedPoint{});
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Speak_2);
    EXPECT_EQ(greeter->mMotionLeft, 0);
}

TEST_F(GreeterTest, AWallBetweenBlocksTheZapAndAWorkerIsZappedWhenTheHeroIsNot)
{
    struct Case
    {
        const char* name;
        s32 heroDx;
        bool heroElectrocuted;
        bool workerElectrocuted;
        bool wall;
        bool heroZapped;
        bool workerZapped;
    };
    // The hero is tried first, and the worker gets the zap only when the hero is out of reach. In
    // the first case both are near enough and the hero alone is hit.
    const Case cases[] = {
        {"hero near", 40, false, false, false, true, false},
        {"wall before both", 40, false, false, true, false, false},
        {"hero far, worker near", 300, false, false, false, false, true},
        // The hero's electrocution, not the worker's, holds the worker's zap back.
        {"hero far and electrocuted", 300, true, false, false, false, false},
        {"worker already electrocuted", 300, false, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (c.wall)
        {
            // With the greeter at 592, the hero at 632 and the worker at 642, a wall at 612 stands
            // between the greeter and both targets.
            lines.push_back(Wall(kX, 100, kFloorY));
        }
        Greeter* greeter = Rolling(true, {}, lines);
        greeter->mBrainState = GreeterStates::Chase_4;
        // Not so near that the wall test knocks it back first.
        greeter->mPosX = FP(kX - 20);
        ResetHero();
        mHero->mPosY = FP(kFloorY);
        HeroAt(greeter, c.heroDx);
        if (c.heroElectrocuted)
        {
            mHero->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        // At 642 the worker is 50 from the greeter, inside the reach of 60, in all of the cases.
        LivingWorld::Living* worker = Make(FP(kX + 30), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
        if (c.workerElectrocuted)
        {
            worker->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        Tick(greeter);
        // In the case where the hero is electrocuted beforehand the flag says nothing about a new
        // zap, so that case counts as not zapped here and the number of shocks below settles it.
        EXPECT_EQ(!c.heroElectrocuted && (mHero->mLivingFlags & BaseZaduzGameObject::kElectrocuted) != 0,
                  c.heroZapped);
        const std::vector<Electrocute*> shocks = ObjectsOfType<Electrocute>(MivoTypes::eElectrocute_150);
        // The worker's own flag is set by the test in one case, so the zap is recognised by the
        // shock's target and not by that flag.
        const bool workerShocked = !shocks.empty() && shocks[0]->mTargetId == worker->mObjectId;
        EXPECT_EQ(workerShocked, c.workerZapped);
        // One zap takes one target, so there is at most one shock, even when both targets are
        // near.
        EXPECT_EQ(shocks.size(), (c.heroZapped || c.workerZapped) ? 1u : 0u);
        KillAllButHero(mHero);
        DeleteDead();
    }
}

// ---- Damage ---------------------------------------------------------------------------------------

TEST_F(GreeterTest, TenBulletsKnockItBackTowardsTheShooterAndTheEleventhDestroysIt)
{
    Greeter* greeter = Rolling(true);
    const FixedPoint y = greeter->mPosY;
    // Where the draws stand when the last shot goes in: nothing draws before the pieces do.
    u8 seed = 0;
    s16 shift = 0;
    for (s32 shot = 1; shot <= 11; ++shot)
    {
        SCOPED_TRACE(shot);
        // Odd shots travel left (from a shooter on the right), even shots right.
        const bool fromRight = shot % 2 == 1;
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, BulletType::eLevelShot_0, FP(kX), FP(kFloorY - 20),
                            FP(fromRight ? -200 : shot == 2 ? 0 : 200), 0, FP(1), 0);
        if (shot == 2)
        {
            // A distance of 0 counts as travelling left.
            EXPECT_EQ(greeter->vTakeDamage(bullet), 1);
            EXPECT_TRUE(greeter->FacingRight());
            EXPECT_EQ(greeter->mBrainState, GreeterStates::Knockback_5);
            // This shot has its own expectations, because an even shot would otherwise be expected
            // to face the greeter left. It still counts as a hit: after shot 3, mHits is 3.
            continue;
        }
        // Taken again before each of the later shots, so after the loop the pair belongs to the
        // eleventh, the one that throws the pieces.
        seed = sRandomSeed_5D1E10;
        shift = sGibRandom_550E80;
        EXPECT_EQ(greeter->vTakeDamage(bullet), 1);
        EXPECT_EQ(greeter->mHits, shot);
        // The tenth hit still only knocks it back; the one after it is the first to destroy it.
        if (shot <= 10)
        {
            EXPECT_FALSE(Dead(greeter));
            // It turns to face the shooter and is pushed away from him: a shot from the right
            // leaves it facing right and moving left at 2.
            EXPECT_EQ(greeter->FacingRight(), fromRight);
            EXPECT_EQ(greeter->mBrainState, GreeterStates::Knockback_5);
            EXPECT_EQ(greeter->mVelocityX, FP(fromRight ? -2 : 2));
            EXPECT_EQ(greeter->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOfAnim(245)));
            EXPECT_TRUE(ObjectsOfType<Explosion>(MivoTypes::eExplosion_109).empty());
        }
        else
        {
            // Dead is only a flag at this point. The object still exists, so its fields can go on
            // being read and it can be hit once more at the end.
            EXPECT_TRUE(Dead(greeter));
            EXPECT_EQ(greeter->mIntact, 0);
            EXPECT_EQ(greeter->mHealth, FixedPoint{});
        }
    }
    const std::vector<Explosion*> explosions = ObjectsOfType<Explosion>(MivoTypes::eExplosion_109);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->mPosX, FP(kX));
    EXPECT_EQ(explosions[0]->mPosY, y - FP(5));
    EXPECT_EQ(explosions[0]->mSmall, 0);
    const std::vector<Gibs*> gibs = OfClass<Gibs>();
    ASSERT_EQ(gibs.size(), 1u);
    EXPECT_FALSE(gibs[0]->mFlags.Get(BaseGameObject::kDead));
    // Metal pieces: their head is the burst's own animation.
    EXPECT_EQ(gibs[0]->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(25).mFrameTableOffset));
    // 50 below the greeter, the head 2 below that.
    EXPECT_EQ(gibs[0]->mPosX, FP(kX));
    EXPECT_EQ(gibs[0]->mPosY, y + FP(52));
    EXPECT_EQ(gibs[0]->mSpriteScale, greeter->mSpriteScale);
    EXPECT_EQ(gibs[0]->mMakeSmaller, 0);
    // Made still: every velocity is its spread alone.
    const Fixtures::StillGibVelocities still = Fixtures::StillGibs(seed, shift, greeter->mSpriteScale);
    // The expected speeds are worked out from the random state saved before the eleventh shot, so
    // they match exactly only as long as nothing else draws between that shot and the pieces.
    EXPECT_EQ(gibs[0]->mVelocityX, still.headX);
    EXPECT_EQ(gibs[0]->mVelocityY, still.headY);
    for (s32 p = 0; p < 4; ++p)
    {
        EXPECT_EQ(gibs[0]->mParts[p].mDx, still.partX[p]);
        EXPECT_EQ(gibs[0]->mParts[p].mDy, still.partY[p]);
    }
    // Dead, it takes no more damage.
    auto* late = mivo_new<Bullet>();
    late->ctor_414540(nullptr, BulletType::eLevelShot_0, FP(kX), FP(kFloorY), FP(-10), 0, FP(1), 0);
    EXPECT_EQ(greeter->vTakeDamage(late), 0);
}

TEST_F(GreeterTest, SlamDoorsAndThrowablesKnockItBackAnythingElseBlowsItUp)
{
    struct Case
    {
        MivoTypes attacker;
        bool thrown;
        bool blownUp;
        bool hidden;
    };
    // A slam door and a thrown object only knock it back. The other three attackers destroy it at
    // once, whatever its count of hits, and electrocution is the one that also hides it.
    const Case cases[] = {
        {MivoTypes::eSlamDoor_122, false, false, false},
        {MivoTypes::eRock_105, true, false, false},
        {MivoTypes::eElectrocute_150, false, true, true},
        {MivoTypes::eExplosion_109, false, true, false},
        {MivoTypes::eDurg_126, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.attacker));
        Greeter* greeter = Rolling(false);
        LivingWorld::Living* attacker = Make(FP(kX + 50), FP(kFloorY), FP(1), c.attacker);
        if (c.thrown)
        {
            // A throwable reaches the greeter through its own call and not through vTakeDamage, so
            // it needs a separate path here.
            greeter->vOnThrowableHit(attacker);
        }
        else
        {
            EXPECT_EQ(greeter->vTakeDamage(attacker), 1);
        }
        EXPECT_EQ(Dead(greeter), c.blownUp);
        EXPECT_EQ(greeter->mIntact, c.blownUp ? 0 : 1);
        // Being blown up leaves the brain state alone, so it is still the patrol the greeter
        // started with.
        EXPECT_EQ(greeter->mBrainState, c.blownUp ? GreeterStates::Patrol_0 : GreeterStates::Knockback_5);
        EXPECT_EQ((greeter->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) == 0, c.hidden);
        // Knock-backs do not count as hits.
        EXPECT_EQ(greeter->mHits, 0);
        Destroy(greeter);
        Destroy(attacker);
    }
}

TEST_F(GreeterTest, ADeathDropBlowsItUp)
{
    // The record runs from 618 to 642, ahead of the greeter's x, so it is the look ahead that sets
    // it off in the first update.
    Greeter* greeter = Rolling(true, {Fixtures::DeathDropRecord(kX + 6, 150, kX + 30, 230)});
    Tick(greeter);
    EXPECT_TRUE(Dead(greeter));
    EXPECT_EQ(greeter->mIntact, 0);
    EXPECT_EQ(ObjectsOfType<Explosion>(MivoTypes::eExplosion_109).size(), 1u);
}

// ---- Screen change, destruction and the next visit -------------------------------------------------

TEST_F(GreeterTest, BlownUpItStaysGoneButOneThatLeftTheScreenComesBack)
{
    struct Case
    {
        const char* name;
        s32 dx;
        s32 dy;
        bool blowUp;
        bool leaves;
    };
    // Both limits are inclusive: 356 across and 240 up or down still keep the greeter, and one
    // more makes it go.
    const Case cases[] = {
        {"356 across stays", 356, 0, false, false},
        {"357 across leaves", -357, 0, false, true},
        {"240 down stays", 0, 240, false, false},
        {"241 up leaves", 0, -241, false, true},
        {"blown up", 0, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World(Fixtures::GreeterRecord(kLeft, kFloorY - 10, kRight, kFloorY + 30, 0, 0));
        // Built through the path loader, which marks the record as existing. The second load below
        // goes the same way, so the flags left on the record decide whether the greeter comes
        // back.
        mPath.Loader_4DB800(1, 0, LoadMode::ConstructObject_0, TlvTypes::Greeter_106);
        std::vector<Greeter*> made = Greeters();
        ASSERT_EQ(made.size(), 1u);
        Greeter* greeter = made[0];
        EXPECT_TRUE(GreeterRecord()->mFlags & Path_TLV::kFlagExists);

        mHero->mPosX = greeter->mPosX + FP(c.dx);
        mHero->mPosY = greeter->mPosY + FP(c.dy);
        if (c.blowUp)
        {
            // It is dead before the screen changes, which is why this case expects it to leave
            // even though the hero is right on top of it.
            greeter->BlowUp_447E50();
        }
        // The next level and path are made the same as the current ones, leaving the distance to
        // the hero as what the cases vary.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        greeter->vScreenChanged();
        EXPECT_EQ(Dead(greeter), c.leaves);
        if (!c.leaves)
        {
            KillAllButHero(mHero);
            DeleteDead();
            continue;
        }
        // Fetched while the greeter still exists, because the id is read from it; the detector is
        // checked after the greeter has gone.
        MotionDetector* detector = DetectorOf(greeter);
        Destroy(greeter);
        // The record is released whenever the greeter is destroyed, but it is marked used up only
        // if the greeter was blown up. That second flag is what keeps the next load from building
        // another.
        EXPECT_FALSE(GreeterRecord()->mFlags & Path_TLV::kFlagExists);
        EXPECT_EQ((GreeterRecord()->mFlags & Path_TLV::kFlagUsedUp) != 0, c.blowUp);
        EXPECT_TRUE(Dead(detector));

        mPath.Loader_4DB800(1, 0, LoadMode::ConstructObject_0, TlvTypes::Greeter_106);
        EXPECT_EQ(Greeters().size(), c.blowUp ? 0u : 1u);
        KillAllButHero(mHero);
        DeleteDead();
    }
}

// ---- Save and restore ----------------------------------------------------------------------------

TEST_F(GreeterTest, TheSaveRecordRestoresTheGreeterAsItWas)
{
    Greeter* greeter = Rolling(true);
    // Three steps of 3 take it to x 621, away from the record's middle, so a restore that merely
    // ran the constructor again would not pass.
    Tick(greeter, 3);
    // From here on the fields get values that differ from those of a newly built greeter, so a
    // field the record left out would show after the restore.
    greeter->mHits = 4;
    greeter->mChasing = 1;
    greeter->mBrainState = GreeterStates::Chase_4;
    greeter->mMotionRight = 1;
    greeter->mSpeechEndFrame = 1234;
    greeter->mTurnFrame = 55;
    greeter->mNextSpeechFrame = 777;
    greeter->mVelocityY = FP_FromRaw(-12345);
    auto* laser = static_cast<BaseAnimatedWithPhysicsGameObject*>(
        sObjectIds_5C1B70.Find_449CF0(DetectorOf(greeter)->mLaserId));
    // Moved off the greeter's 621, so the last check can tell a restored laser position from one
    // simply copied from the greeter.
    laser->mPosX = FP(651);

    // The filler makes it visible which bytes are written: a byte that still reads 0xEE afterwards
    // was left alone.
    std::vector<u8> saved(80, 0xEE);
    ASSERT_EQ(greeter->vGetSaveState(saved.data()), 80);
    // The record opens with its type id, low byte first: 64, the greeter's own type.
    EXPECT_EQ(saved[0] | (saved[1] << 8), 64);
    // Reserved bytes keep what the buffer held.
    EXPECT_EQ(saved[38], 0xEE);
    EXPECT_EQ(saved[62], 0xEE);
    EXPECT_EQ(saved[74], 0xEE);

    // Copied out now, because the greeter is destroyed before its restored successor can be
    // compared with it.
    const FixedPoint x = greeter->mPosX;
    const FixedPoint y = greeter->mPosY;
    const FixedPoint vx = greeter->mVelocityX;
    const s16 frame = greeter->mAnimation.mCurrentFrame;
    const s32 record = greeter->mRecord;
    Destroy(greeter);
    EXPECT_EQ(Greeter::CreateFromSaveState_446040(saved.data(), saved.size()), 80);
    const std::vector<Greeter*> restored = Greeters();
    ASSERT_EQ(restored.size(), 1u);
    const Greeter* g = restored[0];
    EXPECT_EQ(g->mPosX, x);
    EXPECT_EQ(g->mPosY, y);
    EXPECT_EQ(g->mVelocityX, vx);
    EXPECT_EQ(g->mVelocityY, FP_FromRaw(-12345));
    EXPECT_EQ(g->mSpriteScale, FP(1));
    EXPECT_EQ(g->mAnimation.mCurrentFrame, frame);
    EXPECT_EQ(g->mRecord, record);
    EXPECT_EQ(g->mHits, 4);
    EXPECT_EQ(g->mChasing, 1);
    EXPECT_EQ(g->mBrainState, GreeterStates::Chase_4);
    EXPECT_EQ(g->mMotionRight, 1);
    EXPECT_EQ(g->mSpeechEndFrame, 1234);
    EXPECT_EQ(g->mTurnFrame, 55);
    EXPECT_EQ(g->mNextSpeechFrame, 777);
    EXPECT_TRUE(g->FacingRight());
    EXPECT_EQ(g->LaserX(), FP(651));
}

TEST_F(GreeterTest, ARestoredTurnFrameFarBackLetsThePatrolGoOn)
{
    Greeter* greeter = Rolling(true);
    // As a save record may hold it: the rolling sound's pace must not overflow (the sanitizer
    // build sees it).
    greeter->mTurnFrame = static_cast<s32>(0x80008000u);
    // Still well short of the 100000 that Build sets for the next speech, so no greeting
    // interrupts the patrol.
    sGnFrame_5C1B84 = 1000;
    Tick(greeter);
    EXPECT_EQ(greeter->mBrainState, GreeterStates::Patrol_0);
    EXPECT_EQ(greeter->mVelocityX, FP(3));
}

TEST_F(GreeterTest, ARestoredGreeterThatIsNotDrawableLeavesTheAnimationListWhenDestroyed)
{
    // Only the world is wanted here. The greeter that comes with it is destroyed below, so the
    // restored one is the only greeter left.
    Rolling(true);
    Fixtures::GreeterSaveFields fields;
    fields.tlvInfo = GreeterInfo();
    fields.xRaw = kX << 16;
    fields.yRaw = kFloorY << 16;
    for (Greeter* g : Greeters())
    {
        Destroy(g);
    }
    std::vector<u8> bytes = Fixtures::GreeterSaveRecord(fields);
    // This byte of the record holds the drawable flag, as the check after the restore confirms.
    bytes[37] = 0;
    ASSERT_EQ(Greeter::CreateFromSaveState_446040(bytes.data(), bytes.size()), 80);
    ASSERT_EQ(Greeters().size(), 1u);
    Greeter* greeter = Greeters()[0];
    EXPECT_FALSE(greeter->mFlags.Get(BaseGameObject::kDrawable));
    // Kept for comparing addresses only; it is not dereferenced once the greeter is gone.
    const AnimationBase* animation = &greeter->mAnimation;
    const auto listed = [animation] {
        for (s32 i = 0; i < gObjList_animations_5C1A24->Size(); ++i)
        {
            if (gObjList_animations_5C1A24->ItemAt(i) == animation)
            {
                return true;
            }
        }
        return false;
    };
    // Shows that an animation that is not drawn is listed all the same. Without this the last
    // check could pass for a greeter that had not been in the list at all.
    EXPECT_TRUE(listed());
    Destroy(greeter);
    // Left behind, the next frame's animation step would run on freed memory.
    EXPECT_FALSE(listed());
}

TEST_F(GreeterTest, AnElectrocutedGreeterWritesNoSaveRecord)
{
    Greeter* greeter = Rolling(true);
    greeter->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // Filled so that the comparison below can show that nothing was written, besides the returned
    // length of 0.
    std::vector<u8> saved(80, 0xEE);
    EXPECT_EQ(greeter->vGetSaveState(saved.data()), 0);
    EXPECT_EQ(saved, std::vector<u8>(80, 0xEE));
}

TEST_F(GreeterTest, ARecordOutsideThePathBuildsNothingAndMalformedRecordsAreFatal)
{
    // The stopper is there for its record alone: its info is later put into a greeter's save
    // record as one of the wrong kind, 47.
    Rolling(true, {Fixtures::EnemyStopperRecord(100, 150, 120, 230)});
    const u32 info = GreeterInfo();
    const u32 stopperInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(
        mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::EnemyStopper_47, 0));
    for (Greeter* g : Greeters())
    {
        Destroy(g);
    }

    Fixtures::GreeterSaveFields other;
    // Moves the info away from the records of the path in use. The restore still returns the full
    // 80 bytes but builds no greeter.
    other.tlvInfo = info + 0x10000000u;
    std::vector<u8> elsewhere = Fixtures::GreeterSaveRecord(other);
    EXPECT_EQ(Greeter::CreateFromSaveState_446040(elsewhere.data(), elsewhere.size()), 80);
    EXPECT_TRUE(Greeters().empty());

    struct Case
    {
        const char* name;
        Fixtures::GreeterSaveFields fields;
        std::size_t length;
        std::vector<std::string> says;
    };
    Fixtures::GreeterSaveFields good;
    good.tlvInfo = info;
    // Copies the good fields and changes just one, so each malformed case has a single reason to
    // be refused.
    auto with = [good](auto change) {
        Fixtures::GreeterSaveFields f = good;
        change(f);
        return f;
    };
    // The values sit just outside what is accepted. With eight frames the highest index is 7, so 8
    // is refused, and with GreeterStates::Fall_7 as the highest state used here, 8 and -1 are
    // refused as states. Each message has to name the field and the bad value.
    const std::vector<Case> cases = {
        {"cut short", good, 79, {"length", "79 bytes"}},
        {"scale 1.5", with([](auto& f) { f.scaleRaw = 0x18000; }), 80, {"sprite scale", "0x18000"}},
        {"scale 0", with([](auto& f) { f.scaleRaw = 0; }), 80, {"sprite scale", "0x0"}},
        {"frame past the table", with([](auto& f) { f.frame = kGreeterFrames; }), 80, {"current frame", "8"}},
        {"frame below", with([](auto& f) { f.frame = -2; }), 80, {"current frame", "-2"}},
        {"state 8", with([](auto& f) { f.state = 8; }), 80, {"state", "8"}},
        {"state -1", with([](auto& f) { f.state = -1; }), 80, {"state", "-1"}},
        {"not a greeter's record", with([stopperInfo](auto& f) { f.tlvInfo = stopperInfo; }), 80,
         {"record", "kind 47"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<u8> bytes = Fixtures::GreeterSaveRecord(c.fields);
        const std::string message =
            FatalOf([&] { Greeter::CreateFromSaveState_446040(bytes.data(), c.length); });
        EXPECT_NE(message.find("Greeter save record"), std::string::npos) << message;
        for (const std::string& part : c.says)
        {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
        // A restore that stops partway can leave a greeter in the list. It is only marked dead
        // here and not deleted.
        for (Greeter* g : Greeters())
        {
            g->mFlags.Set(BaseGameObject::kDead);
        }
    }

    // The last frame of the table is fine and marks the animation as on its last frame.
    const std::vector<u8> last = Fixtures::GreeterSaveRecord(with([](auto& f) { f.frame = kGreeterFrames - 1; }));
    // An empty message means that no fatal error was raised.
    EXPECT_EQ(FatalOf([&] { Greeter::CreateFromSaveState_446040(last.data(), last.size()); }), "");
    const std::vector<Greeter*> made = Greeters();
    ASSERT_FALSE(made.empty());
    // The newest greeter is the last one found; ones left over from the malformed cases may still
    // come before it.
    EXPECT_TRUE(made.back()->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
}

} // namespace

} // namespace GreeterTests
