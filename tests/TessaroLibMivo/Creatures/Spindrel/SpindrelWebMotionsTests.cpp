/*
 * Drives single motions of a Spindrel on web lines and ring ropes, mostly by running one chosen
 * animation frame with RunAt and reading the motion, position, line and draw offset it leaves. Two
 * tests run whole sequences through full frames instead. HangingWeb and TestRope stand in for the
 * objects a motion talks to: the first shows the wobble, the second decides whether a pull is
 * taken and counts releases. Collision lines are checked by index, so the order in which a test
 * lists them matters, and the controlled character is global and is set back to null after use.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelMotionKit.hpp"

#include "Creatures/BeastBody.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Core/SwitchStates.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SpindrelWebMotionsTests {

namespace {

using namespace SpindrelWorld;
using namespace SpindrelMotionKit;

constexpr u32 kUp = InputCommands::eUp;
constexpr u32 kDown = InputCommands::eDown;
constexpr u32 kLeft = InputCommands::eLeft;
constexpr u32 kRight = InputCommands::eRight;

// The web line of the tests hangs at kX from kWebTop down to a bottom of the test's choosing.
constexpr s16 kWebTop = 60;
// A line search's hit point lies within this of the line; the 24.8 search loses more over a long ray.
constexpr double kHitPrecision = 0.125;
constexpr double kLongRayPrecision = 0.25;

double Units(FixedPoint v)
{
    return FP_GetDouble(v);
}

Fixtures::PathLineDesc WebLine(s16 bottom, s16 x = kX)
{
    return LivingWorld::Line(x, kWebTop, x, bottom, kWebLineType);
}

// The climbable web object over a web line: only where it hangs and its wobble matter here.
class HangingWeb : public SpindrelWebLine
{
public:
    // Runs the animated base's constructor and fills in by hand what the motions look at, so no
    // record or animation resource is needed; the -1 ties it to no record.
    void Make(s16 x, s16 top, s16 bottom)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eSpindrelWebLine_146);
        mScale = 1;
        mPosX = FP(x);
        mTop = top;
        mBottom = bottom;
        mTlvInfo = -1;
    }
};

// A ring rope whose pull the test decides; it counts the releases it is told of.
class TestRope : public PullRingRope
{
public:
    // The plane follows from the sprite scale: full size gives mScale 1, any other size 0. The
    // rope search tells planes apart, so the two must agree.
    void Make(u8** anim, s32 x, s32 y, FixedPoint scale)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::ePullRingRope_103);
        mSpriteScale = scale;
        mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, anim, 1, 1);
        mPosX = FP(x);
        mPosY = FP(y);
        mTlvInfo = -1;
    }

    // The caller is noted even when the pull is refused, which lets a test see that the Spindrel
    // asked and was turned down.
    s16 vPull_49BBD0(BaseGameObject* pFrom) override
    {
        mPuller = pFrom;
        return mTakes ? 1 : 0;
    }
    // The sense is inverted: 0 means that the rope is still being pulled.
    s32 vIsNotBeingPulled_49BC90() override { return mPulling ? 0 : 1; }
    void vMarkAsPulled_49B610() override { ++mReleases; }

    // By default the rope accepts a pull and counts as being pulled, so a test that wants a
    // refusal or a finished pull must say so.
    bool mTakes = true;
    bool mPulling = true;
    BaseGameObject* mPuller = nullptr;
    s32 mReleases = 0;
};

class SpindrelWebMotionTest : public SpindrelMotionWorldTest
{
protected:
    // A Spindrel hanging on the web line (the world's line 1) at y in the motion, its draw offset
    // set to the web's 0 and its own kept for the step off.
    Spindrel* OnWeb(s16 motion, s16 y, std::vector<Fixtures::PathLineDesc> lines, bool facingLeft = false)
    {
        Spindrel* spindrel = InMotion(motion, {}, lines);
        spindrel->mPosY = FP(y);
        spindrel->mCollisionLine = LineAt(1);
        spindrel->mSavedXOffset = 3;
        spindrel->mDrawOffsetX = 0;
        BeastTestKit::Face(spindrel, facingLeft);
        return spindrel;
    }

    // The climbing goes by the collision line and the wobble by this object. Give both the same
    // bottom, or the two will not describe one web.
    HangingWeb* Web(s16 bottom)
    {
        auto* web = mivo_new<HangingWeb>();
        web->Make(kX, kWebTop, bottom);
        return web;
    }

    TestRope* Rope(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        auto* rope = mivo_new<TestRope>();
        rope->Make(mAnim, x, y, scale);
        return rope;
    }
};

// ---- Climbing ----

TEST_F(SpindrelWebMotionTest, UpAndDownMoveItFourTimesItsScaleAFrameAndReleasedItHangs)
{
    struct Case
    {
        s16 motion;
        u32 held;
        s16 motionAfter;
        double dy;
    };
    // Changing motion takes a frame without movement: the hanging one given a direction stays at
    // 120 and moves from the next frame on. Up wins when both are held, and a climber whose own
    // direction is no longer held goes back to hanging instead of turning round.
    const Case cases[] = {
        {Spindrel::eWebIdle_35, kUp | kDown, Spindrel::eWebGoingUp_36, 0},
        {Spindrel::eWebIdle_35, kDown, Spindrel::eWebGoingDown_37, 0},
        {Spindrel::eWebIdle_35, 0, Spindrel::eWebIdle_35, 0},
        {Spindrel::eWebGoingUp_36, kUp, Spindrel::eWebGoingUp_36, -4},
        {Spindrel::eWebGoingUp_36, 0, Spindrel::eWebIdle_35, 0},
        {Spindrel::eWebGoingDown_37, kDown, Spindrel::eWebGoingDown_37, 4},
        {Spindrel::eWebGoingDown_37, kUp, Spindrel::eWebIdle_35, 0},
    };
    for (const bool controlled : {false, true})
    {
        for (const Case& c : cases)
        {
            // The pad moves any Spindrel on a web, steered or not.
            SCOPED_TRACE(testing::Message() << "motion " << c.motion << " held " << c.held << " steered " << controlled);
            Spindrel* spindrel = OnWeb(c.motion, 120, {Floors()[0], WebLine(170)});
            sControlledCharacter_5C1B8C = controlled ? spindrel : nullptr;
            Hold(c.held);
            mSounds->Clear();
            // Frame 1 is one on which a climb makes no call, so the sound list must stay empty.
            RunAt(spindrel, 1);
            EXPECT_EQ(spindrel->mCurrentMotion, c.motionAfter);
            EXPECT_NEAR(Units(spindrel->mPosY), 120 + c.dy, kHitPrecision);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(1));
            EXPECT_TRUE(RowsPlayed(*mSounds).empty());
            sControlledCharacter_5C1B8C = nullptr;
            Destroy(spindrel);
        }
    }

    // The half-size one climbs at 2, and both climbs call on frames 0 and 3.
    for (const s16 motion : {Spindrel::eWebGoingUp_36, Spindrel::eWebGoingDown_37})
    {
        Spindrel* spindrel = OnWeb(motion, 120, {Floors()[0], WebLine(170)});
        spindrel->mSpriteScale = LivingWorld::Half();
        // Both directions are held so that either climb carries on for all its frames.
        Hold(kUp | kDown);
        for (s16 frame = 0; frame < 5; ++frame)
        {
            mSounds->Clear();
            RunAt(spindrel, frame);
            EXPECT_EQ(RowsPlayed(*mSounds), frame == 0 || frame == 3 ? std::vector<s32>{6} : std::vector<s32>{})
                << motion << " frame " << frame;
        }
        // Five frames at 4 x 0.5 = 2 make 10 units, so it ends at 110 going up and at 130 going
        // down.
        EXPECT_NEAR(Units(spindrel->mPosY), motion == Spindrel::eWebGoingUp_36 ? 110 : 130, kHitPrecision);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, AtTheTopAWallAtHeadHeightHoldsItAndAFloorBesideItsHeadTakesIt)
{
    // It climbs from 81: the step to 77 brings its head above the web's top at 60.
    constexpr s16 kStart = 81;
    const Fixtures::PathLineDesc floor = Floors()[0];
    const Fixtures::PathLineDesc web = WebLine(170);
    // Head-height walls 10 units to either side, and floors level with the web's top.
    const Fixtures::PathLineDesc wallLeft = LivingWorld::Wall(kX - 8, 20, 70);
    // The right-hand wall is written out as a line with its type given, a mirror of the left one
    // at the same distance from the web.
    const Fixtures::PathLineDesc wallRight = LivingWorld::Line(kX + 8, 20, kX + 8, 70, 2);
    const Fixtures::PathLineDesc floorLeft = LivingWorld::Floor(450, kX - 2, kWebTop);
    const Fixtures::PathLineDesc floorRight = LivingWorld::Floor(kX + 2, 680, kWebTop);
    enum class Ends
    {
        eHolds,
        eLeft,
        eRight,
        eFalls,
    };
    struct Case
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> more;
        Ends ends;
    };
    // Together the cases fix the order of the search: wall on the left, floor on the left, wall on
    // the right, floor on the right. The two cases with lines on both sides show that the left is
    // settled before the right is looked at.
    const Case cases[] = {
        {"a wall to its left", {wallLeft}, Ends::eHolds},
        {"a wall to its left holds it though a floor lies right", {wallLeft, floorRight}, Ends::eHolds},
        {"a floor to its left", {floorLeft}, Ends::eLeft},
        {"the left floor is taken before a wall to the right", {floorLeft, wallRight}, Ends::eLeft},
        {"a wall to its right", {wallRight}, Ends::eHolds},
        {"a floor to its right", {floorRight}, Ends::eRight},
        {"nothing", {}, Ends::eFalls},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::PathLineDesc> lines = {floor, web};
        lines.insert(lines.end(), c.more.begin(), c.more.end());
        Spindrel* spindrel = OnWeb(Spindrel::eWebGoingUp_36, kStart, lines);
        HangingWeb* hanging = Web(170);
        Hold(kUp);
        // Up held: a climber held at the top stays there frame after frame.
        RunAt(spindrel, 1);
        if (c.ends == Ends::eHolds)
        {
            // The second run shows that being held is stable: it neither creeps upward nor changes
            // motion while up stays held.
            RunAt(spindrel, 2);
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGoingUp_36);
            EXPECT_EQ(spindrel->mPosY, FP(kStart));
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(1));
            EXPECT_EQ(spindrel->mDrawOffsetX, 0);
        }
        else if (c.ends == Ends::eFalls)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11);
            EXPECT_EQ(spindrel->mCollisionLine, nullptr);
            EXPECT_EQ(spindrel->mLastLineY, spindrel->mPosY);
            // A fall puts the saved offset back at once, whereas a step off leaves that to its own
            // later frame.
            EXPECT_EQ(spindrel->mDrawOffsetX, 3);
            // It wobbles the web where it lets go.
            EXPECT_EQ(hanging->mWobbleTimer, 7);
        }
        else
        {
            const bool left = c.ends == Ends::eLeft;
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebLeaveUp_39);
            // The floor is the first line after the web.
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(2));
            // It is moved 12.5 to the floor's side, well past the floor's end, which lies 2 from
            // the web.
            EXPECT_NEAR(Units(spindrel->mPosX), left ? kX - 12.5 : kX + 12.5, kHitPrecision);
            EXPECT_NEAR(Units(spindrel->mPosY), kWebTop, kHitPrecision);
            // It turns back toward the web as it steps onto the floor.
            EXPECT_EQ(BeastBody::FacesLeft(*spindrel), !left);
        }
        Destroy(hanging);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, AtTheBottomItStepsOntoAFloorBehindThenAheadElseTurnsShiftsAndFalls)
{
    struct Case
    {
        const char* what;
        bool facingLeft;
        // The web's foot, and the floor below it.
        s16 webBottom;
        s16 floorLeft;
        s16 floorRight;
        s16 motion;
        double x;
        bool facesLeftAfter;
    };
    // The floor is at 200. From a foot at 160 it is 40 below and is taken; from 140 it is 60
    // below, past the limit of 50, and the Spindrel falls. In the third case the floor starts at
    // 570 and does not reach the side behind, so it steps ahead and keeps its facing.
    const Case cases[] = {
        {"floor behind, facing right", false, 160, 400, 700, Spindrel::eWebLeaveDown_34, kX - 12.5, true},
        {"floor behind, facing left", true, 160, 400, 700, Spindrel::eWebLeaveDown_34, kX + 12.5, false},
        {"floor only ahead", false, 160, 570, 700, Spindrel::eWebLeaveDown_34, kX + 12.5, false},
        {"no floor within 50 below", false, 140, 400, 700, Spindrel::eFalling_11, kX - 12.5, true},
        {"no floor within 50 below, facing left", true, 140, 400, 700, Spindrel::eFalling_11, kX + 12.5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // It starts right at the web's foot, so the first step down already runs past the end of
        // the line.
        Spindrel* spindrel = OnWeb(Spindrel::eWebGoingDown_37, c.webBottom,
                                   {LivingWorld::Floor(c.floorLeft, c.floorRight, kFloorY), WebLine(c.webBottom)},
                                   c.facingLeft);
        HangingWeb* hanging = Web(c.webBottom);
        Hold(kDown);
        RunAt(spindrel, 1);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        EXPECT_NEAR(Units(spindrel->mPosX), c.x, kHitPrecision);
        EXPECT_EQ(BeastBody::FacesLeft(*spindrel), c.facesLeftAfter);
        // The web's foot is kept as the last line height even when it has been set down on the
        // floor below.
        EXPECT_EQ(spindrel->mLastLineY, FP(c.webBottom));
        EXPECT_EQ(hanging->mWobbleTimer, 7);
        EXPECT_EQ(hanging->mWobblePoint, c.webBottom);
        if (c.motion == Spindrel::eWebLeaveDown_34)
        {
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
            EXPECT_NEAR(Units(spindrel->mPosY), kFloorY, kLongRayPrecision);
            // The draw offset comes back on the step off's frame 2.
            EXPECT_EQ(spindrel->mDrawOffsetX, 0);
        }
        else
        {
            EXPECT_EQ(spindrel->mCollisionLine, nullptr);
            EXPECT_EQ(spindrel->mPosY, FP(c.webBottom));
            EXPECT_EQ(spindrel->mDrawOffsetX, 3);
        }
        Destroy(hanging);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, HangingWithASideHeldItStepsOffOnlyWhereAFloorMeetsItsFeet)
{
    struct Case
    {
        const char* what;
        s16 y;
        u32 held;
        bool off;
        bool facesLeft;
    };
    // Left wins over right when both are held. The floor counts at exactly 10 below and no longer
    // at 11, and without one the side held does not even turn the Spindrel.
    const Case cases[] = {
        {"left at the web's foot on the floor", kFloorY, kLeft, true, true},
        {"right at the web's foot on the floor", kFloorY, kRight, true, false},
        {"left and right: left", kFloorY, kLeft | kRight, true, true},
        {"left with a floor 10 below", kFloorY - 10, kLeft, true, true},
        {"left with no floor within 10", kFloorY - 11, kLeft, false, false},
        {"right half-way up", 120, kRight, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = OnWeb(Spindrel::eWebIdle_35, c.y, {Floors()[0], WebLine(kFloorY)});
        HangingWeb* hanging = Web(kFloorY);
        Hold(c.held);
        RunAt(spindrel, 0);
        EXPECT_EQ(BeastBody::FacesLeft(*spindrel), c.facesLeft);
        if (c.off)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebLeaveDown_34);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
            // Stepping off from the hanging motion shifts it by just half a unit, not by the 12.5
            // used at the ends of the web.
            EXPECT_NEAR(Units(spindrel->mPosX), c.facesLeft ? kX - 0.5 : kX + 0.5, kHitPrecision);
            EXPECT_NEAR(Units(spindrel->mPosY), kFloorY, kHitPrecision);
            // The web wobbles where it hung.
            EXPECT_EQ(hanging->mWobbleTimer, 7);
            EXPECT_EQ(hanging->mWobblePoint, c.y);
        }
        else
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebIdle_35);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(1));
            // A refused step must leave everything as it was: line, place and web, with no wobble
            // started.
            EXPECT_EQ(spindrel->mPosX, FP(kX));
            EXPECT_EQ(spindrel->mPosY, FP(c.y));
            EXPECT_EQ(hanging->mWobbleTimer, 0);
        }
        Destroy(hanging);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, TheGrabHangsItOnTheThreadAndTheStepsOffPutItsOffsetBackAndStandIt)
{
    Spindrel* spindrel = OnWeb(Spindrel::eWebGrab_38, 120, {Floors()[0], WebLine(kFloorY)});
    HangingWeb* hanging = Web(kFloorY);
    // OnWeb has set the web's offset already, but a grab begins with the body's own, so it is put
    // back to 3 before the first frame.
    spindrel->mDrawOffsetX = 3;
    // The length comes from the table's shape, so the test follows the table if the motion gets
    // longer or shorter.
    const s16 grabFrames = static_cast<s16>(Fixtures::SpindrelTableShapeOf(Spindrel::eWebGrab_38).frames);
    for (s16 frame = 0; frame + 1 < grabFrames; ++frame)
    {
        RunAt(spindrel, frame);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGrab_38);
        EXPECT_EQ(spindrel->mDrawOffsetX, 3);
    }
    // The change happens on the last frame alone: the offset drops to 0, the web wobbles at the
    // height grabbed and the Spindrel hangs.
    RunAt(spindrel, static_cast<s16>(grabFrames - 1));
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebIdle_35);
    EXPECT_EQ(spindrel->mDrawOffsetX, 0);
    EXPECT_EQ(hanging->mWobbleTimer, 7);
    EXPECT_EQ(hanging->mWobblePoint, 120);
    Destroy(hanging);
    Destroy(spindrel);

    for (const s16 motion : {Spindrel::eWebLeaveDown_34, Spindrel::eWebLeaveUp_39})
    {
        SCOPED_TRACE(testing::Message() << "motion " << motion);
        spindrel = InMotion(motion);
        spindrel->mSavedXOffset = 3;
        spindrel->mDrawOffsetX = 0;
        // A speed of 2 is given so that the 0 found at the end shows that the step off cleared it.
        spindrel->mVelocityX = FP(2);
        const s16 frames = static_cast<s16>(Fixtures::SpindrelTableShapeOf(motion).frames);
        for (s16 frame = 0; frame < frames; ++frame)
        {
            mSounds->Clear();
            RunAt(spindrel, frame);
            // The landing bump (the environment's sound 6 at volume 50) on frame 2, where the body is
            // drawn where it stands again.
            const auto& played = mSounds->Definitions();
            ASSERT_EQ(played.size(), frame == 2 ? 1u : 0u) << frame;
            if (frame == 2)
            {
                EXPECT_EQ(played[0].def, &sEnvironmentSfx_table[2]);
                EXPECT_EQ(played[0].left, 50);
                EXPECT_EQ(played[0].pitchMin, 600);
            }
            // Frames 0 and 1 still draw it at the web's offset; from frame 2 on the saved 3 is
            // back, and it stays until the last frame, which leads to standing.
            EXPECT_EQ(spindrel->mDrawOffsetX, frame >= 2 ? 3 : 0) << frame;
            EXPECT_EQ(spindrel->mCurrentMotion, frame + 1 == frames ? static_cast<s16>(Spindrel::eIdle_0) : motion)
                << frame;
        }
        EXPECT_EQ(spindrel->mVelocityX, FixedPoint{});
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, TheSurpriseDropFallsByItsSpeedOntoTheFloorAndCallsOnFramesZeroAndThree)
{
    // It starts 12 above the floor at speed 5, so two steps leave it 7 and then 2 above, and the
    // third would pass through the floor and has to land.
    Spindrel* spindrel = InMotion(Spindrel::eSurpriseWeb_33);
    spindrel->mCollisionLine = nullptr;
    spindrel->mPosY = FP(kFloorY - 12);
    spindrel->mVelocityY = FP(5);
    const std::vector<std::vector<s32>> rows = {{6}, {}, {6}};
    const s16 frames[] = {0, 2, 3};
    for (std::size_t i = 0; i < 2; ++i)
    {
        mSounds->Clear();
        RunAt(spindrel, frames[i]);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eSurpriseWeb_33);
        // After the first run it is at 200 - 12 + 5 = 193, after the second at 198.
        EXPECT_EQ(spindrel->mPosY, FP(kFloorY - 12 + 5 * static_cast<s32>(i + 1)));
        EXPECT_EQ(RowsPlayed(*mSounds), rows[i]);
    }
    // The third step meets the floor 2 below.
    mSounds->Clear();
    RunAt(spindrel, frames[2]);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebLeaveDown_34);
    EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
    EXPECT_NEAR(Units(spindrel->mPosY), kFloorY, kHitPrecision);
    // On landing the last line height is taken from the floor it has just met.
    EXPECT_EQ(spindrel->mLastLineY, spindrel->mPosY);
    EXPECT_EQ(RowsPlayed(*mSounds), rows[2]);
}

TEST_F(SpindrelWebMotionTest, ThroughItsFramesItHangsClimbsWithUpHeldAndStepsOffOntoTheFloorAtTheTop)
{
    // The web runs from the upper floor's end (60) down to the floor; the upper floor lies left.
    Spindrel* spindrel = OnWeb(Spindrel::eWebGrab_38, 180,
                               {Floors()[0], WebLine(kFloorY), LivingWorld::Floor(450, kX - 2, kWebTop)});
    // Only its motions and the pad: no brain asks for anything.
    spindrel->SetBrain(nullptr);
    Controlled(FP(kX), FP(kFloorY));
    Hold(kUp);
    std::vector<s16> motions;
    // From 180 up to 60 at 4 a frame is at most 30 frames of climbing, so 80 leave room for the
    // grab and the step off. The loop stops early once it stands.
    for (s32 frame = 0; frame < 80 && (motions.empty() || motions.back() != Spindrel::eIdle_0); ++frame)
    {
        Frame(spindrel);
        // A motion is noted only when it differs from the one before, so the list gives the order
        // of motions without their lengths.
        if (motions.empty() || motions.back() != spindrel->mCurrentMotion)
        {
            motions.push_back(spindrel->mCurrentMotion);
        }
    }
    const std::vector<s16> expected = {Spindrel::eWebGrab_38, Spindrel::eWebIdle_35, Spindrel::eWebGoingUp_36,
                                       Spindrel::eWebLeaveUp_39, Spindrel::eIdle_0};
    EXPECT_EQ(motions, expected);
    EXPECT_EQ(spindrel->mCollisionLine, LineAt(2));
    EXPECT_NEAR(Units(spindrel->mPosY), kWebTop, kHitPrecision);
    EXPECT_LT(Units(spindrel->mPosX), kX);
    EXPECT_FALSE(BeastBody::FacesLeft(*spindrel));
    EXPECT_EQ(spindrel->mDrawOffsetX, 3);
}

// ---- Ring ropes ----

TEST_F(SpindrelWebMotionTest, ARopeIsFoundWithinFortyAboveOnItsPlaneWithItsXInsideTheRopesBox)
{
    // Height and side follow different rules. A rope counts from 1 to 40 above the feet, with 40
    // included, while the sides of its box are excluded: with the rope at kX + 5 the box begins
    // exactly at kX and misses, with kX + 4 it begins 1 earlier and hits.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        bool found;
    };
    // The Spindrel stands at (kX, 200); a rope's box is 10 wide around its x.
    const Case cases[] = {
        {"just above", kX, kFloorY - 1, false, true},
        {"forty above", kX, kFloorY - 40, false, true},
        {"forty-one above", kX, kFloorY - 41, false, false},
        {"level with its feet", kX, kFloorY, false, false},
        {"below", kX, kFloorY + 10, false, false},
        {"its x inside the box", kX + 4, kFloorY - 20, false, true},
        {"its x on the box's left edge", kX + 5, kFloorY - 20, false, false},
        {"its x on the box's right edge", kX - 5, kFloorY - 20, false, false},
        {"on the other plane", kX, kFloorY - 20, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = InMotion(Spindrel::eJumpUpMidair_13);
        TestRope* rope = Rope(c.x, c.y, c.half ? LivingWorld::Half() : FP(1));
        EXPECT_EQ(spindrel->FindPullRope_488F20(), c.found ? rope : nullptr);
        Destroy(rope);
        Destroy(spindrel);
    }

    // The first of two in the object list, and an object of another kind in reach is no rope.
    Spindrel* spindrel = InMotion(Spindrel::eJumpUpMidair_13);
    // Made before the ropes and well within reach, so a search that ignored the type would meet it
    // first.
    LivingWorld::Victim* other = VictimAt(kX, kFloorY - 20, MivoTypes::eNone_0);
    TestRope* first = Rope(kX, kFloorY - 30);
    // This rope is nearer, 10 above against 30, yet the earlier one must be returned: the order of
    // the list decides, not the distance.
    Rope(kX, kFloorY - 10);
    EXPECT_EQ(spindrel->FindPullRope_488F20(), first);
    EXPECT_NE(other, nullptr);
}

TEST_F(SpindrelWebMotionTest, AJumpCatchesARopeThatTakesItAndHangsThere)
{
    for (const bool takes : {true, false})
    {
        SCOPED_TRACE(takes ? "the rope takes it" : "the rope is busy");
        Spindrel* spindrel = InMotion(Spindrel::eJumpUpMidair_13);
        // Taken off its line and placed 20 below the rope, it is in the air and within the 40 that
        // the search covers.
        spindrel->mCollisionLine = nullptr;
        spindrel->mPosY = FP(150);
        spindrel->mVelocityY = FP(-2);
        TestRope* rope = Rope(kX, 130);
        rope->mTakes = takes;
        RunAt(spindrel, 1);
        // Holds in both cases: a busy rope is asked too, and its refusal leaves the jump and the
        // rope id untouched.
        EXPECT_EQ(rope->mPuller, spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, takes ? Spindrel::eRopePull_15 : Spindrel::eJumpUpMidair_13);
        EXPECT_EQ(spindrel->mPullRopeId, takes ? rope->mObjectId : -1);
        Destroy(rope);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebMotionTest, AJumpHangsOnARealRingThroughItsPullAndLetsGoWhenTheBrainAsksToFall)
{
    // A ring at (kX, 150) that toggles switch 20 as it springs back.
    constexpr u16 kSwitch = 20;
    constexpr s32 kRingY = 150;
    constexpr u16 kRopeLength = 50;
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::PullRingAnimation()).bytes, Fixtures::kPullRingResourceId);
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(3);
    // The record's top is 150 - 24 - 50 = 76; the assertion after the ring is built confirms that
    // the ring then hangs at 150.
    records[1].push_back(Fixtures::PullRingRopeRecord(kX - 21, kRingY - 24 - kRopeLength, kX + 21, kRingY - 10,
                                                      {kSwitch, 2, 0, 0, 0}, kRopeLength));
    Spindrel* spindrel = Build(RecordOverFloor(), Floors(), records);
    auto* ring = mivo_new<PullRingRope>();
    Path_TLV* ringRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PullRingRope_12, 0);
    ring->ctor_49B2D0(ringRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(ringRecord)));
    ASSERT_EQ(ring->mPosY, FP(kRingY));

    // Rising slowly under it.
    spindrel->SetBrain(nullptr);
    spindrel->mPosX = FP(kX);
    spindrel->mPosY = FP(kRingY + 20);
    spindrel->mCollisionLine = nullptr;
    spindrel->mVelocityY = FP(-2);
    spindrel->mCurrentMotion = Spindrel::eJumpUpMidair_13;
    // The motion was set by hand, so the animation has to be brought in line with it before the
    // first frame runs.
    spindrel->vUpdateAnim_487170();
    Controlled(FP(kX), FP(kFloorY));
    // The Spindrel updates before the ring, so a catch or a release it makes is already in place
    // when the ring updates in the same frame. The animations move on last.
    const auto frame = [&] {
        Events_Reset_Active_422DA0();
        spindrel->vUpdate();
        ring->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    };

    frame();
    ASSERT_EQ(spindrel->mCurrentMotion, Spindrel::eRopePull_15);
    EXPECT_EQ(spindrel->mPullRopeId, ring->mObjectId);
    EXPECT_EQ(ring->mState, PullRingRope::ePullingDown_1);
    // The ring carries it down, then holds; the AI Spindrel hangs on while its next motion is not 11.
    const FixedPoint caughtY = spindrel->mPosY;
    // Ten frames more than the pull itself, so the loop also covers the time in which the ring is
    // held down and the Spindrel must not let go by itself.
    for (s32 i = 0; i < PullRingRope::kPullFrames + 10; ++i)
    {
        frame();
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eRopePull_15) << i;
    }
    EXPECT_EQ(ring->mState, PullRingRope::eHeldDown_2);
    EXPECT_GT(spindrel->mPosY, caughtY);
    // Pulling and holding alone do not touch the switch; it is still 0 here and turns 1 only once
    // the ring has been let go.
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);

    // Set in the brain's place; the next frame reads it, lets go of the ring and goes back to the
    // jump's midair motion.
    spindrel->mNextMotion = Spindrel::eFalling_11;
    frame();
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eJumpUpMidair_13);
    EXPECT_EQ(spindrel->mPullRopeId, -1);
    EXPECT_TRUE(BeastBody::FacesLeft(*spindrel));
    // The ring springs back and sets its switch; the Spindrel drops to the floor.
    for (s32 i = 0; i < 40 && spindrel->mCurrentMotion != Spindrel::eIdle_0; ++i)
    {
        frame();
    }
    EXPECT_EQ(ring->mState, PullRingRope::eIdle_0);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
    EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
}

TEST_F(SpindrelWebMotionTest, ARopeBeingPulledIsNeverLetGoAFinishedOneWhenSteeredOrWhenTheBrainAsksToFall)
{
    struct Case
    {
        const char* what;
        bool ropeExists;
        bool pulling;
        bool controlled;
        s16 next;
        bool letsGo;
    };
    // While the pull lasts, neither steering nor a wish to fall frees it. Once it is over, a
    // steered Spindrel lets go at once, while an AI one waits until its next motion is the fall. A
    // rope that no longer exists frees it in any case, so it cannot hang on nothing.
    const Case cases[] = {
        {"pulling, steered", true, true, true, -1, false},
        {"pulling, the brain asks to fall", true, true, false, Spindrel::eFalling_11, false},
        {"done, the AI one waits", true, false, false, Spindrel::eIdle_0, false},
        {"done, the AI one asked to fall", true, false, false, Spindrel::eFalling_11, true},
        {"done, steered", true, false, true, -1, true},
        {"the rope is gone", false, true, false, Spindrel::eIdle_0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = InMotion(Spindrel::eRopePull_15);
        sControlledCharacter_5C1B8C = c.controlled ? spindrel : nullptr;
        spindrel->mCollisionLine = nullptr;
        spindrel->mVelocityY = FP(3);
        spindrel->mNextMotion = c.next;
        TestRope* rope = Rope(kX, kFloorY - 20);
        rope->mPulling = c.pulling;
        // The id is taken before the rope may be destroyed, which leaves the Spindrel holding an
        // id with no object behind it.
        spindrel->mPullRopeId = rope->mObjectId;
        if (!c.ropeExists)
        {
            Destroy(rope);
            rope = nullptr;
        }
        RunAt(spindrel, 0);
        if (c.letsGo)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eJumpUpMidair_13);
            // Letting go uses up the request, so the fall that was asked for is not acted on a
            // second time.
            EXPECT_EQ(spindrel->mNextMotion, -1);
            EXPECT_EQ(spindrel->mPullRopeId, -1);
            // It was given a speed of 3, so 0 shows that the drop after a rope starts from rest.
            EXPECT_EQ(spindrel->mVelocityY, FixedPoint{});
            EXPECT_TRUE(BeastBody::FacesLeft(*spindrel));
        }
        else
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eRopePull_15);
            EXPECT_EQ(spindrel->mNextMotion, c.next);
            EXPECT_EQ(spindrel->mPullRopeId, rope->mObjectId);
            EXPECT_FALSE(BeastBody::FacesLeft(*spindrel));
        }
        if (rope)
        {
            // The rope is told exactly once when it is let go and not at all while the Spindrel
            // hangs on. With the rope gone there is nobody to tell, hence the null check.
            EXPECT_EQ(rope->mReleases, c.letsGo ? 1 : 0);
            Destroy(rope);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

} // namespace

} // namespace SpindrelWebMotionsTests
