// The hero at a lever, holding a lift's control and turning a work wheel, in the small world; the
// lift and the wheel are fakes that report and count what they are asked.
#include "Hero/Jex.hpp"

#include "Core/SwitchStates.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace JexLiftsAndWheelsTests {

namespace {

using namespace JexTesting;

// This x lies in camera cell (1, 0), which is why the loader records are given at index 1 of the
// record lists.
constexpr s32 kHeroX = 512;
constexpr s32 kLeverFile = 11;
constexpr s32 kLiftFile = 53;
constexpr s32 kWheelFile = 515;
// Written into the loader records and set through the switch states, so both sides must use this
// one constant.
constexpr s16 kLoaderSwitch = 40;

// A lift that stands at the floors the test says and keeps the speeds it was last moved with.
class TestLift : public LiftPoint
{
public:
    void Make()
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
    }
    // The lift stays where it is; just the last speeds and the number of calls are kept.
    void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 /*unused*/) override
    {
        ++mMoves;
        mXSpeed = xSpeed;
        mYSpeed = ySpeed;
    }
    // The three floor answers are independent flags, so a test can state each situation directly.
    // All false, the default, is a lift between floors.
    s16 vOnTopFloor_461890() override { return mTop ? 1 : 0; }
    s16 vOnBottomFloor_4618F0() override { return mBottom ? 1 : 0; }
    s16 vOnAnyFloor_461920() override { return mAtFloor ? 1 : 0; }

    bool mTop = false;
    bool mBottom = false;
    bool mAtFloor = false;
    s32 mMoves = 0;
    // A speed no test expects. Finding zero afterwards shows that the hero really passed zero, not
    // that the fake was left untouched.
    FixedPoint mXSpeed = FP(99);
    FixedPoint mYSpeed = FP(99);
};

class TestWheel : public WorkWheel
{
public:
    void Make()
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eWorkWheel_148);
    }
    // Starts and stops are counted, so a call repeated in every frame would show as well as a
    // missing one.
    void vStartTurning_4E3A20() override { ++mStarts; }
    void vStopTurning_4E3A60(s16 bResetSwitch) override
    {
        ++mStops;
        mResetArg = bResetSwitch;
    }
    s32 mStarts = 0;
    s32 mStops = 0;
    // Neither 0 nor 1, so an argument that was passed can be told from a stop that did not happen.
    s16 mResetArg = -1;
};

class JexLiftsAndWheelsTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{kLeverFile, kLiftFile, kWheelFile});
    }

    // The hero put into the motion at its first frame.
    Jex* InMotion(s16 motion, std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        // The motion is written directly and flagged as changed, and no frame runs here. The
        // caller's first Frame is therefore the first in which the motion's handler acts.
        Jex* hero = StandingHero(kHeroX, {}, std::move(records));
        sControlledCharacter_5C1B8C = hero;
        hero->mActionState = 0;
        hero->mCurrentMotion = motion;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        return hero;
    }

    // The hero finds the lift through the id in mPlatformId, so the lift must exist before that is
    // set. The lift is handed back through ppLift for the test to steer and inspect.
    Jex* OnLift(s16 motion, TestLift** ppLift)
    {
        Jex* hero = InMotion(motion);
        auto* lift = mivo_new<TestLift>();
        lift->Make();
        hero->mPlatformId = lift->mObjectId;
        *ppLift = lift;
        return hero;
    }

    // Frames until the motion has changed; the motion then.
    s16 RunOut(Jex* hero, s16 motion, s32 limit = 40)
    {
        // The limit keeps a motion that does not end from hanging the test. The unchanged motion
        // is then returned and fails the comparison.
        for (s32 i = 0; i < limit && hero->mCurrentMotion == motion; ++i)
        {
            Frame(hero);
        }
        return hero->mCurrentMotion;
    }
};

TEST_F(JexLiftsAndWheelsTest, TheLeverPullEndsInIdleOrInTheShrugWhileTeleporting)
{
    for (const bool teleporting : {false, true})
    {
        Jex* hero = InMotion(99);
        if (teleporting)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
        }
        // Idle is motion 0 and the shrug 34. The teleporting flag is set before the pull starts
        // and is still there when it ends.
        EXPECT_EQ(RunOut(hero, 99), teleporting ? 34 : 0) << teleporting;
    }
}

TEST_F(JexLiftsAndWheelsTest, GrabbingTheLiftStopsItAndEndsHolding)
{
    TestLift* lift = nullptr;
    Jex* hero = OnLift(121, &lift);
    // A leftover speed that grabbing has to clear; letting go is tested below with the same value.
    hero->mVelocityY = FP(3);
    Frame(hero);
    EXPECT_GE(lift->mMoves, 1);
    EXPECT_EQ(lift->mXSpeed, FixedPoint{});
    EXPECT_EQ(lift->mYSpeed, FixedPoint{});
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
    EXPECT_EQ(RunOut(hero, 121), 123);

    // Letting go ends in idle.
    hero->mCurrentMotion = 122;
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    hero->mVelocityY = FP(3);
    Frame(hero);
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
    EXPECT_EQ(RunOut(hero, 122), 0);
}

TEST_F(JexLiftsAndWheelsTest, HoldingTheControlMovesUpFirstAndLetsGoOnlyAtAFloor)
{
    struct Case
    {
        const char* name;
        u32 held;
        bool top;
        bool bottom;
        bool atFloor;
        s16 next;
    };
    // Up is looked at first. With up and down held at the top, up cannot move the lift and down is
    // not tried instead, so he keeps holding in 123. With nothing held he lets go at a floor but
    // holds on between floors.
    const Case cases[] = {
        {"up", Cmd::eUp, false, true, true, 124},
        {"up and down", Cmd::eUp | Cmd::eDown, false, false, false, 124},
        {"up and down at the top", Cmd::eUp | Cmd::eDown, true, false, true, 123},
        {"up at the top", Cmd::eUp, true, false, true, 123},
        {"down", Cmd::eDown, true, false, true, 125},
        {"down at the bottom", Cmd::eDown, false, true, true, 123},
        {"nothing at a floor", 0, false, false, true, 122},
        {"nothing between floors", 0, false, false, false, 123},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestLift* lift = nullptr;
        Jex* hero = OnLift(123, &lift);
        lift->mTop = c.top;
        lift->mBottom = c.bottom;
        lift->mAtFloor = c.atFloor;
        Hold(c.held);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.next);
        // This holds even when the frame ends in 124 or 125: the frame that chooses a direction
        // still stops the lift, and movement belongs to the next motion.
        EXPECT_EQ(lift->mYSpeed, FixedPoint{}) << "holding stops the lift";
        EXPECT_GE(lift->mMoves, 1);
        Hold(0);
    }
}

TEST_F(JexLiftsAndWheelsTest, WithoutItsLiftTheHeroLetsGo)
{
    Jex* hero = InMotion(123);
    // No object has this id, so he lets go in 122 although no floor was reported.
    hero->mPlatformId = -1;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 122);
}

TEST_F(JexLiftsAndWheelsTest, TheLiftMovesAtMinus4UpAnd4Down)
{
    const struct
    {
        s16 motion;
        u32 held;
        s32 speed;
    } cases[] = {{124, Cmd::eUp, -4}, {125, Cmd::eDown, 4}};
    // Up is negative because y grows downwards. The lift reports neither top nor bottom, so with
    // the button held he stays in the moving motion.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.motion);
        TestLift* lift = nullptr;
        Jex* hero = OnLift(c.motion, &lift);
        Hold(c.held);
        Frame(hero);
        EXPECT_EQ(lift->mXSpeed, FixedPoint{});
        EXPECT_EQ(lift->mYSpeed, FP(c.speed));
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        Hold(0);
    }
}

TEST_F(JexLiftsAndWheelsTest, TheWheelTurnsWhileUpIsHeldAndStopsWithReset)
{
    // A loader whose switch is off changes nothing.
    Jex* hero = InMotion(126, {{}, {Fixtures::LevelLoaderRecord(400, 100, 420, 200, kLoaderSwitch)}});
    auto* wheel = mivo_new<TestWheel>();
    wheel->Make();
    hero->mWorkWheelId = wheel->mObjectId;
    Hold(Cmd::eUp);
    // Grabbing the wheel in 126 leads to turning in 127. The wheel has been started once by then,
    // and the action state is still 0.
    EXPECT_EQ(RunOut(hero, 126), 127);
    EXPECT_EQ(wheel->mStarts, 1);
    EXPECT_EQ(hero->mActionState, 0);

    for (s32 i = 0; i < 20; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 127);
    // The state has moved on to 1, not to the 2 of a level change, because the loader's switch is
    // off. He goes on turning for as long as up is held.
    EXPECT_EQ(hero->mActionState, 1);
    EXPECT_EQ(wheel->mStops, 0);

    // Releasing up lets go within one frame and stops the wheel with the argument 1, which asks
    // for its switch to be reset.
    Hold(0);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 128);
    EXPECT_EQ(wheel->mStops, 1);
    EXPECT_EQ(wheel->mResetArg, 1);
    EXPECT_EQ(RunOut(hero, 128), 0);
}

TEST_F(JexLiftsAndWheelsTest, AWheelWhoseLoaderIsOnEndsTheLevelAndDropsTheHeroAtTheStart)
{
    // The loader in the hero's camera cell (1, 0), the hero start in the cell (2, 0).
    Jex* hero = InMotion(127, {{},
                               {Fixtures::LevelLoaderRecord(400, 100, 420, 200, kLoaderSwitch)},
                               {Fixtures::JexStartRecord(801, 120, 840, 180)}});
    // Facing left and without a soft landing, the opposite of what the arrival must leave him
    // with.
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    hero->mJexFlags &= static_cast<u16>(~Jex::eSoftLanding);
    auto* wheel = mivo_new<TestWheel>();
    wheel->Make();
    hero->mWorkWheelId = wheel->mObjectId;
    SwitchStates_Set_465FF0(kLoaderSwitch, 1);

    // Made after the setup, so it holds what is played from here on. The later check for one
    // sequence shows that the waiting frames do not play it again.
    Fixtures::SoundCalls sounds;
    Hold(Cmd::eUp);
    Frame(hero);
    EXPECT_EQ(hero->mActionState, 2);
    EXPECT_EQ(sounds.Sequences(), (std::vector<Fixtures::SoundCalls::Sequence>{{31, 1, 127, 127}}));
    EXPECT_EQ(Fixtures::ObjectsOfType<BaseGameObject>(MivoTypes::eMusicTrigger_94).size(), 1u);

    // Held on the wheel, up or not, until the camera changes.
    Hold(0);
    for (s32 i = 0; i < 10; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 127);
    EXPECT_EQ(hero->mActionState, 2);
    EXPECT_EQ(wheel->mStops, 0);
    EXPECT_EQ(sounds.Sequences().size(), 1u);

    gMap_5C3030.currentLevel = 3;
    SetCamera(2, 0);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 85);
    // The middle of the start record in whole numbers, (801 + 840) / 2 = 820, and its bottom edge,
    // 180. From there he falls in motion 85.
    EXPECT_EQ(hero->mPosX, FP(820));
    EXPECT_EQ(hero->mPosY, FP(180));
    EXPECT_EQ(hero->mLastLineY, FP(180));
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
    EXPECT_EQ(wheel->mStops, 1);
}

TEST_F(JexLiftsAndWheelsTest, ANewCameraWithoutAHeroStartIsFatal)
{
    Jex* hero = InMotion(127, {{}, {Fixtures::LevelLoaderRecord(400, 100, 420, 200, kLoaderSwitch)}});
    SwitchStates_Set_465FF0(kLoaderSwitch, 1);
    Frame(hero);
    // Fatal to the test if missed: without state 2 he would not be waiting for a new camera, and
    // the check below would mean nothing.
    ASSERT_EQ(hero->mActionState, 2);
    gMap_5C3030.currentLevel = 3;
    // Level 3 and camera 6 are set so that they can be found again in the message.
    gMap_5C3030.currentCamera = 6;
    SetCamera(2, 0);
    // The records have no entry for cell (2, 0), so the first frame there finds no start and must
    // stop with the full message instead of leaving him on the wheel.
    EXPECT_EQ(Fixtures::FatalOf([&] { Frame(hero); }),
              "No hero start record in level 3 path 1 camera 6 after a level change by a work wheel. If this is a "
              "custom level, check if the level, path and camera is correct.");
}

} // namespace

} // namespace JexLiftsAndWheelsTests
