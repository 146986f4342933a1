// The first game's hero on ledges: the hoist up and its catch at the top (in this camera and into
// the one above), the ring rope taken first, hanging, climbing up and down, letting go, and the
// fall that letting go starts.
#include "Hero/HeskJexSounds.hpp"
#include "Mechanisms/HeskPullRingRope.hpp"
#include "Psx/Psx.hpp"
#include "TessaroLibHesk/Hero/HeskJexAirWorld.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskJexLedgesTests {

namespace {

using namespace HeskJexAirTestSupport;
using Hesk::EnvironmentSfx;
using Hesk::Jex;

constexpr FixedPoint kLongHoist = FP_FromRaw(85196); // 1.3

// Where the hands reach at the top of a hoist, and the ledge's floor 10 above them.
constexpr s32 kTopY = 230;
constexpr s32 kLedgeY = 220;

Fixtures::HeskPathLine LedgeLine(s32 y = kLedgeY, u8 type = 0)
{
    return Fixtures::HeskPathLine{450, static_cast<s16>(y), 550, static_cast<s16>(y), type, -1, -1};
}

// A hoist around the hands at the top, 40 wide (18 for the half-size hero).
Fixtures::HeskPathRecord Hoist(s16 kind, s16 grab, s16 width = 40)
{
    const s16 left = static_cast<s16>(kHeroX - width / 2);
    return Fixtures::HeskHoistRecord(left, kTopY - 30, static_cast<s16>(left + width), kTopY + 30,
                                     {.kind = kind, .grabDirection = grab});
}

// A ring rope whose rectangle is 40 wide around its position and which takes the hero or not.
class TestRope : public Hesk::PullRingRope
{
public:
    s16 Pull_454CB0(Hesk::BaseAnimatedWithPhysicsGameObject* /*object*/) override
    {
        ++mPulls;
        return mTakesHim;
    }
    s16 vIsNotBeingPulled_454D60() override { return mLetGo; }
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
        *out = {static_cast<s16>(x - 20), static_cast<s16>(y - 20), static_cast<s16>(x + 20), y};
        return out;
    }

    s16 mTakesHim = 1;
    s16 mLetGo = 0;
    s32 mPulls = 0;
};

class HeskJexLedgesTest : public HeskJexAirTest
{
protected:
    void SetUp() override
    {
        HeskJexAirTest::SetUp();
        mSavedNoRender = turn_off_rendering_BD0F20;
        turn_off_rendering_BD0F20 = false;
    }

    void TearDown() override
    {
        turn_off_rendering_BD0F20 = mSavedNoRender;
        Hesk::gMap_507BA8.mCameras[static_cast<s32>(CameraPos::eCamTop_1)] = nullptr;
        Hesk::gMap_507BA8.mChangeState = 0;
        Hesk::gMap_507BA8.mChangeObject = nullptr;
        HeskJexAirTest::TearDown();
    }

    // The hero at the top of a hoist: still this frame after the step, facing right.
    Jex* AtTheTop(FixedPoint scale = kFullScale)
    {
        Jex* hero = Airborne(17, kHeroX, kTopY, scale);
        hero->mSpeedY = -FP_Multiply(scale, kGravity);
        return hero;
    }

    TestRope* Rope(s32 x, s32 y)
    {
        auto* rope = Hesk::hesk_new<TestRope>();
        rope->ctor_417C10();
        rope->mTypeId = Hesk::Types::ePullRingRope_68;
        rope->mPosX = FP(x);
        rope->mPosY = FP(y);
        mObjects.push_back(rope);
        return rope;
    }

    // Lets go of the rope he holds, so that both can go.
    static void DropRope(Jex* hero)
    {
        if (hero->mPullRingRope)
        {
            --hero->mPullRingRope->mRefCount;
            hero->mPullRingRope = nullptr;
        }
    }

    bool mSavedNoRender = false;
};

// ---- Hoisting ----

TEST_F(HeskJexLedgesTest, TheHoistTakesOffAtItsEndAtMinus8OrLonger)
{
    using Handler = void (Jex::*)();
    const struct Case
    {
        s16 motion;
        Handler handler;
        FixedPoint scale;
        FixedPoint speed;
    } cases[] = {
        {16, &Jex::Motion_16_HoistBegin_426E40, kFullScale, FP(-8)},
        {16, &Jex::Motion_16_HoistBegin_426E40, kHalfScale, FP(-4)},
        {99, &Jex::Motion_99_HoistBeginLong_426DC0, kFullScale, FP_Multiply(FP(-8), kLongHoist)},
        {99, &Jex::Motion_99_HoistBeginLong_426DC0, kHalfScale, FP_Multiply(FP(-4), kLongHoist)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion << " at scale " << FP_GetDouble(c.scale));
        Jex* hero = Hero(c.scale);
        hero->mCurrentMotion = c.motion;
        AtFrame(hero, 3);
        (hero->*c.handler)();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mPosY, FP(kFloorY));

        AtFrame(hero, 4, true);
        (hero->*c.handler)();
        EXPECT_EQ(hero->mCurrentMotion, 17);
        EXPECT_EQ(hero->mSpeedY, c.speed);
        EXPECT_EQ(hero->mPosY, FP(kFloorY) + c.speed);
        EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
        EXPECT_EQ(hero->mCurrentLine, nullptr);
    }
    // 1.3 times 8, cut to 16.16 the way the hero's table holds it.
    EXPECT_EQ(FP_Multiply(FP(-8), kLongHoist).fpValue, -681568);
}

// A hoist faced at the top hangs him from the ledge floor within 80 (40 at half size) above him.
TEST_F(HeskJexLedgesTest, AHoistFacedAtTheTopHangsFromTheLedgeWithinReach)
{
    const struct Case
    {
        FixedPoint scale;
        s32 ledgeAbove;
        bool hangs;
    } cases[] = {
        {kFullScale, 10, true}, {kFullScale, 75, true},  {kFullScale, 85, false},
        {kHalfScale, 35, true}, {kHalfScale, 45, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ledge " << c.ledgeAbove << " above at scale " << FP_GetDouble(c.scale));
        const bool full = c.scale == kFullScale;
        LoadPath({Floor(), LedgeLine(kTopY - c.ledgeAbove, full ? 0 : 4)}, {Hoist(0, 2, full ? 40 : 18)});
        Jex* hero = AtTheTop(c.scale);
        const std::vector<PlayedDefinition> grab = Body(EnvironmentSfx::eWalkingFootstep_1, 0, 127, hero);
        ForgetAll();
        hero->Motion_17_HoistIdle_4269E0();
        EXPECT_EQ(hero->mCurrentMotion, c.hangs ? 66 : 17);
        // Caught or not, the hands found the ledge: its sound plays.
        EXPECT_EQ(Played(), grab);
        if (c.hangs)
        {
            ExpectOnHeight(hero->mPosY, kTopY - c.ledgeAbove);
            EXPECT_EQ(hero->mCurrentLine, Line(1));
            EXPECT_EQ(hero->mSpeedY, FixedPoint{});
            EXPECT_TRUE(Hanging(hero));
        }
        else
        {
            EXPECT_EQ(hero->mPosY, FP(kTopY));
            EXPECT_FALSE(Hanging(hero));
        }
    }
}

// A hoist he does not face, or one of the wrong width, is passed by: he falls back and lands.
TEST_F(HeskJexLedgesTest, AHoistNotForHimLetsHimFallBackAndLand)
{
    const struct Case
    {
        const char* what;
        s16 grab;
        s16 width;
        bool wrongWidth;
    } cases[] = {
        {"facing the other way", 0, 40, false},
        {"too narrow for him", 1, 18, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A soft-landing record comes first at the hands: the first record there.
        const Fixtures::HeskPathRecord soft = Fixtures::HeskSoftLandingRecord(kHeroX - 50, 100, kHeroX + 50, 400);
        LoadPath({Floor(), LedgeLine()}, {soft, Hoist(0, c.grab, c.width)});
        Jex* hero = AtTheTop();
        hero->mCurrentTlv = nullptr;
        ForgetAll();
        hero->Motion_17_HoistIdle_4269E0();
        EXPECT_EQ(hero->mCurrentMotion, 17);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{});
        if (c.wrongWidth)
        {
            ASSERT_NE(hero->mCurrentTlv, nullptr);
            EXPECT_EQ(hero->mCurrentTlv->mTlvType, static_cast<s16>(Hesk::TlvTypes::SoftLanding_114));
        }
        else
        {
            EXPECT_EQ(hero->mCurrentTlv, nullptr);
        }

        for (s32 frame = 0; frame < 100 && hero->mCurrentMotion == 17; ++frame)
        {
            hero->Motion_17_HoistIdle_4269E0();
        }
        EXPECT_EQ(hero->mCurrentMotion, 18);
        ExpectOnHeight(hero->mPosY, kFloorY);
        EXPECT_EQ(hero->mCurrentLine, Line(0));
        EXPECT_EQ(hero->mQueuedMotion, 17);
    }
}

TEST_F(HeskJexLedgesTest, AHoistIntoTheCameraAboveChangesCameraOrHangs80HigherWhenRefused)
{
    // Accepted: the change is asked for with nothing drawn meanwhile, and he goes on there.
    LoadPath({Floor(), LedgeLine(140)}, {Hoist(2, 1)});
    // Only whether the camera above is there is looked at.
    static u8 sCameraAbove[16];
    Hesk::gMap_507BA8.mCameras[static_cast<s32>(CameraPos::eCamTop_1)] = reinterpret_cast<Hesk::Camera*>(sCameraAbove);
    Jex* hero = AtTheTop();
    hero->Motion_17_HoistIdle_4269E0();
    EXPECT_EQ(hero->mCurrentMotion, 67);
    EXPECT_TRUE(turn_off_rendering_BD0F20);
    EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 1);
    EXPECT_EQ(Hesk::gMap_507BA8.mDirection, Hesk::Map::MapDirections::eMapTop_2);
    EXPECT_EQ(Hesk::gMap_507BA8.mChangeObject, hero);
    EXPECT_EQ(hero->mPosY, FP(kTopY));
    Hesk::gMap_507BA8.mCameras[static_cast<s32>(CameraPos::eCamTop_1)] = nullptr;
    Hesk::gMap_507BA8.mChangeState = 0;
    turn_off_rendering_BD0F20 = false;

    // Refused: the ledge 80 higher in this camera.
    for (const FixedPoint scale : {kFullScale, kHalfScale})
    {
        SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(scale));
        const bool full = scale == kFullScale;
        const s32 ledgeY = kTopY - (full ? 90 : 45);
        LoadPath({Floor(), LedgeLine(ledgeY, full ? 0 : 4)}, {Hoist(2, 1, full ? 40 : 18)});
        hero = AtTheTop(scale);
        hero->Motion_17_HoistIdle_4269E0();
        EXPECT_EQ(hero->mCurrentMotion, 66);
        EXPECT_FALSE(turn_off_rendering_BD0F20);
        EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 0);
        ExpectOnHeight(hero->mPosY, ledgeY);
        EXPECT_EQ(hero->mCurrentLine, Line(1));
        EXPECT_TRUE(Hanging(hero));
    }
}

TEST_F(HeskJexLedgesTest, InTheCameraAboveHeRisesAStepAndHangsOrFliesOn)
{
    for (const bool ledge : {true, false})
    {
        SCOPED_TRACE(ledge ? "a ledge" : "no ledge");
        std::vector<Fixtures::HeskPathLine> lines = {Floor()};
        if (ledge)
        {
            lines.push_back(LedgeLine(140));
        }
        LoadPath(lines, {});
        Jex* hero = Airborne(67, kHeroX, kTopY);
        hero->Motion_67_ToOffScreenHoist_428C50();
        EXPECT_EQ(hero->mCurrentMotion, ledge ? 66 : 17);
        // The shadow's hanging mark flips.
        EXPECT_TRUE(Hanging(hero));
        if (ledge)
        {
            ExpectOnHeight(hero->mPosY, 140);
            EXPECT_EQ(hero->mCurrentLine, Line(1));
        }
        else
        {
            EXPECT_EQ(hero->mPosY, FP(kTopY - 80));
        }
    }
}

// A ring within reach is taken before the ledge; one that will not take him is forgotten.
TEST_F(HeskJexLedgesTest, ARingRopeWithinReachIsTakenBeforeTheLedge)
{
    for (const bool takes : {true, false})
    {
        SCOPED_TRACE(takes ? "the ring takes him" : "the ring refuses");
        LoadPath({Floor(), LedgeLine()}, {Hoist(0, 1)});
        TestRope* rope = Rope(kHeroX, kTopY - 30);
        rope->mTakesHim = takes ? 1 : 0;
        Jex* hero = AtTheTop();
        hero->mNextMotion = 5;
        hero->Motion_17_HoistIdle_4269E0();
        EXPECT_EQ(rope->mPulls, 1);
        EXPECT_EQ(hero->mCurrentMotion, takes ? 69 : 66);
        EXPECT_EQ(hero->mPullRingRope, takes ? rope : nullptr);
        EXPECT_EQ(rope->mRefCount, takes ? 1 : 0);
        EXPECT_EQ(hero->mNextMotion, takes ? 0 : 5);
        DropRope(hero);
        rope->mTypeId = Hesk::Types::eNone_0;
    }
}

TEST_F(HeskJexLedgesTest, HeHangsFromTheRingUntilItIsNoLongerPulled)
{
    Jex* hero = Airborne(69, kHeroX, kTopY);
    TestRope* rope = Rope(kHeroX, kTopY - 30);
    hero->mPullRingRope = rope;
    ++rope->mRefCount;
    hero->mSpeedY = FP(3);
    hero->Motion_69_RingRopePullHang_4299B0();
    EXPECT_EQ(hero->mCurrentMotion, 69);
    EXPECT_EQ(hero->mPullRingRope, rope);

    rope->mLetGo = 1;
    hero->Motion_69_RingRopePullHang_4299B0();
    EXPECT_EQ(hero->mCurrentMotion, 91);
    EXPECT_EQ(hero->mPullRingRope, nullptr);
    EXPECT_EQ(rope->mRefCount, 0);
    EXPECT_EQ(hero->mSpeedY, FixedPoint{});
}

TEST_F(HeskJexLedgesTest, TheHoistsLandingSoundsAndHopsOrHoistsAgain)
{
    const struct Case
    {
        const char* what;
        s16 previous;
        u16 held;
        s16 motion;
        EnvironmentSfx sound;
    } cases[] = {
        {"after a fall", 3, 0, 18, EnvironmentSfx::eHeavyLanding_5},
        {"after a hoist", 17, 0, 18, EnvironmentSfx::eLanding_6},
        {"hop and up held", 17, Keys::kHop | Keys::kUp, 16, EnvironmentSfx::eLanding_6},
        {"hop held", 17, Keys::kHop, 29, EnvironmentSfx::eLanding_6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        hero->mCurrentMotion = 18;
        hero->mQueuedMotion = c.previous;
        AtFrame(hero, 2);
        Hold(c.held);
        ForgetAll();
        hero->Motion_18_HoistLand_426EB0();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(Played(), Body(c.sound, 0, 0x7FFF, hero));
    }
    Jex* hero = Hero();
    hero->mCurrentMotion = 18;
    AtFrame(hero, 6, true);
    Hold(0);
    hero->Motion_18_HoistLand_426EB0();
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

// ---- Hanging ----

// Up climbs; down lets go 80 (40 at half size) and 3 more below the ledge, to fall from there.
TEST_F(HeskJexLedgesTest, FromTheLedgeUpClimbsAndDownLetsGo)
{
    using Handler = void (Jex::*)();
    const struct Case
    {
        s16 motion;
        Handler handler;
    } motions[] = {{66, &Jex::Motion_66_LedgeHang_428D90}, {68, &Jex::Motion_68_LedgeHangWobble_428E50}};
    for (const Case& m : motions)
    {
        for (const FixedPoint scale : {kFullScale, kHalfScale})
        {
            SCOPED_TRACE(testing::Message() << "motion " << m.motion << " at scale " << FP_GetDouble(scale));
            LoadPath({Floor(), LedgeLine()}, {});
            Jex* hero = Airborne(m.motion, kHeroX, kLedgeY, scale);
            hero->mCurrentLine = Line(1);
            Hold(Keys::kUp);
            (hero->*m.handler)();
            EXPECT_EQ(hero->mCurrentMotion, 64);
            EXPECT_EQ(hero->mPosY, FP(kLedgeY));

            hero = Airborne(m.motion, kHeroX, kLedgeY, scale);
            hero->mCurrentLine = Line(1);
            hero->mShadow->mFlags |= 0x1;
            Hold(Keys::kDown);
            (hero->*m.handler)();
            EXPECT_EQ(hero->mCurrentMotion, 91);
            const FixedPoint below = FP(kLedgeY) + Scaled(scale, 80) + FP(3);
            EXPECT_EQ(hero->mPosY, below);
            EXPECT_EQ(hero->mLastLineY, below);
            EXPECT_EQ(hero->mCurrentLine, nullptr);
            EXPECT_FALSE(Hanging(hero));
        }
    }

    // Hanging on, the shadow hangs too; the wobble settles into the hang at its end.
    Jex* hero = Airborne(66, kHeroX, kLedgeY);
    Hold(0);
    hero->Motion_66_LedgeHang_428D90();
    EXPECT_EQ(hero->mCurrentMotion, 66);
    EXPECT_TRUE(Hanging(hero));
    hero = Airborne(68, kHeroX, kLedgeY);
    AtFrame(hero, 5, true);
    hero->Motion_68_LedgeHangWobble_428E50();
    EXPECT_EQ(hero->mCurrentMotion, 66);
}

// The wobble's grab at frame 0 and its voice at frame 2, each once however long the frame lasts.
TEST_F(HeskJexLedgesTest, TheWobbleGrabsAndCriesOutOnce)
{
    Jex* hero = Airborne(68, kHeroX, kLedgeY);
    Hold(0);
    const std::vector<PlayedDefinition> grab = Body(EnvironmentSfx::eWalkingFootstep_1, 0, 127, hero);
    const std::vector<PlayedDefinition> voice =
        Heard([&] { Hesk::Tallek_SFX_42A4D0(Hesk::QelSounds::eYelp_18, 45, -200, hero); });
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_EQ(voice.front().left, 45);
    EXPECT_EQ(voice.front().pitchMin, -200);
    EXPECT_EQ(voice.front().pitchMax, -200);

    const struct Step
    {
        s16 frame;
        const std::vector<PlayedDefinition>* heard;
    } steps[] = {{0, &grab}, {0, nullptr}, {1, nullptr}, {2, &voice}, {2, nullptr}, {3, nullptr}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "frame " << step.frame);
        AtFrame(hero, step.frame);
        ForgetAll();
        hero->Motion_68_LedgeHangWobble_428E50();
        EXPECT_EQ(Played(), step.heard ? *step.heard : std::vector<PlayedDefinition>{});
    }

    // Leaving the wobble on frame 0 leaves it ready for the next grab.
    AtFrame(hero, 0);
    hero->mJexFlags2.Clear(Jex::eMountOneShot);
    Hold(Keys::kUp);
    hero->Motion_68_LedgeHangWobble_428E50();
    EXPECT_EQ(hero->mCurrentMotion, 64);
    EXPECT_FALSE(hero->mJexFlags2.Get(Jex::eMountOneShot));
}

TEST_F(HeskJexLedgesTest, ClimbingUpAndDownTheLedge)
{
    // Up: a push at frame 0, the leap at frame 4 off the hang, and standing at the end.
    Jex* hero = Airborne(64, kHeroX, kLedgeY);
    hero->mCurrentLine = Line(0);
    hero->mShadow->mFlags |= 0x1;
    const std::vector<PlayedDefinition> push = Body(EnvironmentSfx::ePushWall_10, 0, 0x7FFF, hero);
    const std::vector<PlayedDefinition> leap = Body(EnvironmentSfx::eGrabOrLeap_11, 0, 0x7FFF, hero);
    AtFrame(hero, 0);
    ForgetAll();
    hero->Motion_64_LedgeAscend_428B60();
    EXPECT_EQ(Played(), push);
    EXPECT_TRUE(Hanging(hero));
    AtFrame(hero, 4);
    ForgetAll();
    hero->Motion_64_LedgeAscend_428B60();
    EXPECT_EQ(Played(), leap);
    EXPECT_FALSE(Hanging(hero));
    AtFrame(hero, 9, true);
    hero->Motion_64_LedgeAscend_428B60();
    EXPECT_EQ(hero->mCurrentMotion, 0);

    // Down: the grab at frame 2 puts him on the hang, which follows at the end.
    hero = Airborne(65, kHeroX, kLedgeY);
    AtFrame(hero, 2);
    ForgetAll();
    hero->Motion_65_LedgeDescend_428C00();
    EXPECT_EQ(Played(), leap);
    EXPECT_TRUE(Hanging(hero));
    AtFrame(hero, 7, true);
    hero->Motion_65_LedgeDescend_428C00();
    EXPECT_EQ(hero->mCurrentMotion, 66);
}

// ---- Letting go ----

// However far below the ledge the floor lies, the fall from letting go lands softly.
TEST_F(HeskJexLedgesTest, LettingGoNeverKills)
{
    Jex* hero = Airborne(91, kHeroX, kFloorY);
    AboutToLand(hero);
    hero->mLastLineY = FP(kFloorY - 200);
    hero->mHealthRegenFrame = 5;
    hero->Motion_91_FallingFromGrab_429780();
    EXPECT_EQ(hero->mCurrentMotion, 98);
    EXPECT_EQ(hero->mQueuedMotion, 91);
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    // The deadly landing's health comes back at once: the refill would never restore none.
    EXPECT_EQ(hero->mHealth, FP_FromInteger(1));

    // Still falling at the end of its animation, it is the plain fall's entry.
    hero = Airborne(91, kHeroX, kFloorY - 150);
    AtFrame(hero, 4, true);
    hero->Motion_91_FallingFromGrab_429780();
    EXPECT_EQ(hero->mCurrentMotion, 87);
    EXPECT_EQ(hero->mQueuedMotion, 91);
    EXPECT_EQ(hero->mSpeedY, kGravity);
}

TEST_F(HeskJexLedgesTest, ForcedDownFromAHoistHeDrops80OnceAndFalls)
{
    for (const FixedPoint scale : {kFullScale, kHalfScale})
    {
        SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(scale));
        Jex* hero = Airborne(92, kHeroX, kLedgeY - 100, scale);
        hero->mCurrentLine = Line(0);
        hero->mShadow->mFlags |= 0x1;
        hero->mStateTimer = 0;
        hero->Motion_92_ForceDownFromHoist_4297C0();
        const FixedPoint dropped = FP(kLedgeY - 100) + Scaled(scale, 80);
        EXPECT_EQ(hero->mLastLineY, dropped);
        EXPECT_EQ(hero->mPosY, dropped + FP_Multiply(scale, kGravity));
        EXPECT_EQ(hero->mCurrentLine, nullptr);
        EXPECT_FALSE(Hanging(hero));
        EXPECT_EQ(hero->mStateTimer, 1);

        hero->Motion_92_ForceDownFromHoist_4297C0();
        EXPECT_EQ(hero->mLastLineY, dropped) << "the drop is taken once";
        EXPECT_EQ(hero->mStateTimer, 1);
    }
}

} // namespace

} // namespace HeskJexLedgesTests
