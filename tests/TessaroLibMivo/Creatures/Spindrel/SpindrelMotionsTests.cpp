/*
 * Checks the spinner's motion functions one frame at a time. The fixture lays out a small world of
 * lines, builds a body by hand in a chosen motion and frame, and calls that motion once through
 * the motion table; a test then compares the body's motion, next motion, speed, place and line
 * with worked-out values. The motions also read globals, among them the controlled character, so a
 * test that sets that one clears it again before destroying the body. Sounds and log lines are
 * caught by recorders instead of being read off the body.
 */
#include "Core/Grid.hpp"
#include "Core/StaticData.hpp"
#include "Creatures/BeastBody.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelMotionKit.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SpindrelMotionsTests {

using BeastTestKit::AtFrame;

namespace {

// The camera's cell (1, 0) spans x 375 to 750; the floor runs from 400 to 700 at kFloorY. The
// spinner starts on a column of the full-size grid, so that a grid snap keeps it.
constexpr s16 kX = 562;
// Y grows downwards: kFloorY - 100 is above the floor, a negative vertical speed rises, and a
// fall's height is the present y less the y of the last line.
constexpr s16 kFloorY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;

constexpr u32 kFigureResourceId = 4848;
// Enough frames for every motion's frame numbers (walking and running run to 13).
constexpr s32 kFigureFrames = 16;

// A grid block (25) over 7, 3.5 and 4, in 16.16, at full size.
constexpr s32 kWalkStartRaw = 234057;
// The fraction below one raw unit is dropped: 25 * 65536 / 3.5 is 468114.28, kept as 468114, about
// 7.14 a frame. The walk's 234057 is about 3.57 a frame, and the attack's 409600 is exactly 6.25.
constexpr s32 kRunStartRaw = 468114;
constexpr s32 kRunningAttackRaw = 409600;

// Used to build the web lines in this test. The grab tests compare the held line's type with
// Fixtures::kWebLineType, so the two constants must stay equal.
constexpr u8 kWebLineType = 8;

// A line search's hit point lies within this of the line.
constexpr double kHitPrecision = 0.125;

// Turns 16.16 fixed point into a plain number, raw 98304 giving 1.5, for places that come from a
// line search and can only be compared within kHitPrecision. Exact results are compared as fixed
// point or through Raw.
double Units(FixedPoint v)
{
    return static_cast<double>(v.fpValue) / 65536.0;
}

// The standing figure with its first table stretched to kFigureFrames entries, each of them
// showing picture 0. Frame numbers can then be set freely while the picture and its size stay the
// same, so a result depends on the frame number alone.
Fixtures::AnimResourceDesc Figure()
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.tables[0].frames.assign(kFigureFrames, 0);
    return desc;
}

// Exposes the stored integer, so that a difference of a single raw unit (1/65536) fails a test and
// is printed as a whole number.
s32 Raw(FixedPoint v)
{
    return v.fpValue;
}

using SpindrelMotionKit::RowsPlayed;

// Counts the lines that hold both texts, in either order. A line with only one of them adds
// nothing, and a line that repeats them still counts once.
s32 CountLines(const Fixtures::LogCapture& log, const std::string& a, const std::string& b)
{
    s32 count = 0;
    for (const std::string& line : log.Lines())
    {
        count += line.find(a) != std::string::npos && line.find(b) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

// Gives each test an otherwise quiet world: a figure resource to build bodies from, blank input,
// cameras around the current one, a sound recorder and a known frame counter. Tests call Lines
// first, then Beast, because a body on the floor takes its line from the world that is already
// laid out.
class SpindrelMotionTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the figure is put into the heap right after it.
        LivingWorldTest::SetUp();
        mFigure = PutInHeap(Fixtures::WriteAnimResource(Figure()).bytes, kFigureResourceId);
        // The first pad's record is a global that outlives the test. It is kept here and blanked,
        // so that no input left by an earlier test steers a body, and TearDown puts it back.
        mSavedInput = sInputObject_5BD4E0.mPads[0];
        sInputObject_5BD4E0.mPads[0] = InputObject::PadRecord{};
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
        // A round start for the frame counter, from which timers are reckoned: the death brain's
        // timer is expected at 1090, which is 1000 plus 90 frames.
        sGnFrame_5C1B84 = 1000;
    }

    void TearDown() override
    {
        // The recorder and the cameras were made on top of the base's world, so they are released
        // in reverse order before the base takes that world down.
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        sInputObject_5BD4E0.mPads[0] = mSavedInput;
    }

    // The world's lines: the floor first (of the half-size plane for a half-size spinner), then the
    // others.
    void Lines(std::vector<Fixtures::PathLineDesc> more = {}, bool halfScale = false)
    {
        // The floor has to stay at index 0, since Beast and many expectations find it with
        // LineAt(0). Further lines follow from index 1. The list is taken by value, so the
        // caller's own copy is not changed.
        more.insert(more.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, halfScale));
        UseWorld(more, {});
    }

    // A web line from above the floor down past it at x.
    static Fixtures::PathLineDesc WebAt(s16 x)
    {
        // With the floor at 200 the line runs from y 100 to 300, which covers the heights at which
        // the tests expect a grab: 150 and 170 above the floor and 220 below it.
        return LivingWorld::Line(x, kFloorY - 100, x, kFloorY + 100, kWebLineType);
    }

    // A spinner put together by hand on the floor (line 0) at kX in the motion, on frame 0,
    // patrolling; its record id names no record.
    Spindrel* Beast(s16 motion, bool facingLeft = false, FixedPoint scale = FP(1), bool onFloor = true)
    {
        // The caller owns the body and must hand it to Destroy. The class's own set-up from a map
        // record is bypassed, so the fields a motion reads are filled in below.
        auto* spindrel = mivo_new<Spindrel>();
        spindrel->ctor_408240(Spindrel::kResourceBlocks);
        spindrel->SetType(MivoTypes::eSpindrel_96);
        spindrel->mSpriteScale = scale;
        // The flag must agree with the sprite scale: 1 for full size, 0 for anything else. A
        // half-size body also needs Lines called with halfScale, or the floor lies in the other
        // plane.
        spindrel->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        spindrel->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                        LivingWorld::kFrameH, mFigure, 1, 1);
        spindrel->mPosX = FP(kX);
        spindrel->mPosY = FP(kFloorY);
        // Falls and hops measure their drop from this height. A test that starts a body elsewhere
        // in the air sets it again, to choose how far the body counts as having fallen.
        spindrel->mLastLineY = FP(kFloorY);
        spindrel->mCollisionLine = onFloor ? LineAt(0) : nullptr;
        spindrel->mHealth = FP(1);
        spindrel->mCurrentMotion = motion;
        // -1 means that no motion is asked for, which tells it apart from eIdle_0, a real request
        // with the number 0.
        spindrel->mNextMotion = -1;
        spindrel->SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
        AtFrame(spindrel, 0);
        BeastTestKit::Face(spindrel, facingLeft);
        return spindrel;
    }

    // Runs one frame of the current motion through its member function pointer. Neither the brain
    // nor the animation is stepped here, so the frame number stays where AtFrame put it until a
    // test moves it. The motion number indexes the table directly and must lie from 0 to
    // Spindrel::kMotionCount - 1.
    static void RunMotion(Spindrel* spindrel)
    {
        (spindrel->*sSpindrel_motion_table[spindrel->mCurrentMotion])();
    }

    // The handle to the figure in the resource heap, made anew for each test and shared by the
    // bodies that Beast builds in it.
    u8** mFigure = nullptr;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    InputObject::PadRecord mSavedInput;
};

// Guards the order of the two motion tables, which are indexed by motion number. An entry added or
// moved in the middle would shift each later motion onto the wrong animation.
TEST_F(SpindrelMotionTest, EveryMotionRowShowsItsAnimation)
{
    // The position is the motion number: entry 0 (391) is eIdle_0 and entry 43 (379) is
    // eAttack_43. Repeats are intended, as with 418 for motions 22, 23, 24, 26 and 29. If
    // kMotionCount grows without a new id here, the added entry is 0 and shows up as a mismatch.
    const std::array<s32, Spindrel::kMotionCount> ids = {
        391, 392, 396, 398, 405, 399, 406, 407, 408, 409, 410, 411, 395, 393, 394, 412, 413, 414, 415, 416, 404, 400,
        418, 418, 418, 402, 418, 419, 403, 418, 419, 397, 417, 417, 384, 386, 388, 383, 387, 385, 389, 390, 401, 379,
    };
    for (s32 motion = 0; motion < Spindrel::kMotionCount; ++motion)
    {
        EXPECT_EQ(sSpindrel_motion_anim_ids[motion], ids[static_cast<std::size_t>(motion)]) << motion;
        EXPECT_NE(sSpindrel_motion_table[motion], nullptr) << motion;
    }
}

// Pins each per-frame speed to the raw unit, then shows that a frame number outside a table gives
// a speed of 0 instead of reading beside it.
TEST_F(SpindrelMotionTest, EverySpeedTableHoldsItsRawValuesAndAFramePastItsEndMovesNothing)
{
    const struct
    {
        const char* name;
        std::span<const FixedPoint> table;
        std::vector<s32> raw;
    } tables[] = {
        {"walk begin", sSpindrelWalkBeginVelX, {0x0, 0x166F0, 0x90683}},
        {"walking",
         sSpindrelWalkingVelX,
         {0x20994, 0x40774, 0x4773C, 0x358ED, 0x3304F, 0x4F00A, 0x32070, 0x2821C, 0x470A6, 0x3F801, 0x2E7AF, 0x3A3E5,
          0x4B390, 0x2B90C}},
        {"running",
         sSpindrelRunningVelX,
         {0x52A71, 0x59FEA, 0x35416, 0x3884E, 0x542FC, 0xA76B7, 0x9E0A4, 0x82622, 0x84B7A, 0x72E8D, 0x6CB89, 0x8EEA1,
          0xB75F5, 0x5ED47}},
        {"hop",
         sSpindrelHopVelX,
         {0x67A7E, 0x6F3D2, 0x494B7, 0x4CAA1, 0x693D8, 0xC21A2, 0xB29E5, 0x66FEA, 0x67520, 0x560AA, 0x5EAC3, 0x761D5,
          0x6B4E1, 0x91041}},
        {"spare", sSpindrelUnusedVelX, {0x24093, 0x5A171, 0x751DF, 0x751DF, 0x5A171}},
        {"walk to run", sSpindrelWalkRunTransitionVelX, {0x5657F, 0x5657E, 0x56580}},
        {"walk end", sSpindrelWalkEndVelX, {0x255C9, 0x50918, 0x6B39C}},
        {"run begin", sSpindrelRunBeginVelX, {0x1E103, 0x228C4, 0x35496}},
        {"run end", sSpindrelRunEndVelX, {0x31C7C, 0x3103E, 0x36EBC}},
    };
    for (const auto& t : tables)
    {
        // A fatal check, because the loop below indexes both lists by the expected length and
        // would read past a shorter table.
        ASSERT_EQ(t.table.size(), t.raw.size()) << t.name;
        for (std::size_t i = 0; i < t.raw.size(); ++i)
        {
            EXPECT_EQ(Raw(t.table[i]), t.raw[i]) << t.name << " entry " << i;
        }
    }

    // Each ground motion on a frame past its table's end, and before its start, stands still.
    Lines();
    for (const s16 motion : {Spindrel::eWalkBegin_1, Spindrel::eWalking_2, Spindrel::eRunning_3,
                             Spindrel::eWalkEnd_8, Spindrel::eRunEnd_10})
    {
        // The longest of these tables has 14 entries, 0 to 13, so 14 is just past the end for it
        // and well past it for those with three. -1 is the frame number of an animation that has
        // been started but not yet stepped.
        for (const s16 frame : {static_cast<s16>(14), static_cast<s16>(-1)})
        {
            Spindrel* spindrel = Beast(motion);
            AtFrame(spindrel, frame);
            RunMotion(spindrel);
            EXPECT_EQ(Raw(spindrel->mVelocityX), 0) << motion << " frame " << frame;
            EXPECT_EQ(spindrel->mPosX, FP(kX)) << motion << " frame " << frame;
            Destroy(spindrel);
        }
    }
}

// ToNextMotion_4898A0 returns 1 when it starts something and 0 when it does not. A started motion
// normally uses up the request, leaving -1. The voice motions keep theirs, since eVoxcallBegin_20
// plays first, and a request that starts nothing is left as it was. The starting speed takes its
// sign from the way the body faces.
TEST_F(SpindrelMotionTest, TheNextMotionStartsItsMotionWithItsSpeed)
{
    const struct
    {
        s16 next;
        bool left;
        s16 result;
        s16 motion;
        s16 nextAfter;
        s32 vxRaw;
    } cases[] = {
        {Spindrel::eWalking_2, false, 1, Spindrel::eWalkBegin_1, -1, kWalkStartRaw},
        {Spindrel::eWalking_2, true, 1, Spindrel::eWalkBegin_1, -1, -kWalkStartRaw},
        {Spindrel::eRunning_3, true, 1, Spindrel::eRunBegin_9, -1, -kRunStartRaw},
        {Spindrel::eRunningAttack_31, false, 1, Spindrel::eRunningAttack_31, -1, kRunningAttackRaw},
        {Spindrel::eRunningAttack_31, true, 1, Spindrel::eRunningAttack_31, -1, -kRunningAttackRaw},
        {Spindrel::eTurn_4, false, 1, Spindrel::eTurn_4, -1, 0},
        {Spindrel::eJumpUpBegin_12, false, 1, Spindrel::eJumpUpBegin_12, -1, 0},
        {Spindrel::eCloseAttack_16, false, 1, Spindrel::eCloseAttack_16, -1, 0},
        {Spindrel::eVoxcallBegin_20, false, 1, Spindrel::eVoxcallBegin_20, -1, 0},
        {Spindrel::eEating_40, false, 1, Spindrel::eEating_40, -1, 0},
        {Spindrel::eSquawk_42, false, 1, Spindrel::eSquawk_42, -1, 0},
        {Spindrel::eAttack_43, false, 1, Spindrel::eAttack_43, -1, 0},
        {Spindrel::eAllOYaVoxcallBegin_25, false, 1, Spindrel::eAllOYaVoxcallBegin_25, -1, 0},
        // The hisses begin with the voice and stay asked for.
        {Spindrel::eHiss1_22, false, 1, Spindrel::eVoxcallBegin_20, Spindrel::eHiss1_22, 0},
        {Spindrel::eHiss2_23, false, 1, Spindrel::eVoxcallBegin_20, Spindrel::eHiss2_23, 0},
        {Spindrel::eEmpty_24, false, 1, Spindrel::eVoxcallBegin_20, Spindrel::eEmpty_24, 0},
        {Spindrel::eHiss3_26, false, 1, Spindrel::eVoxcallBegin_20, Spindrel::eHiss3_26, 0},
        // Nothing to start.
        {-1, false, 0, Spindrel::eIdle_0, -1, 0},
        {Spindrel::eIdle_0, false, 0, Spindrel::eIdle_0, Spindrel::eIdle_0, 0},
        {Spindrel::eFalling_11, false, 0, Spindrel::eIdle_0, Spindrel::eFalling_11, 0},
    };
    Lines();
    for (const auto& c : cases)
    {
        const std::string what = "next " + std::to_string(c.next) + (c.left ? " left" : "");
        Spindrel* spindrel = Beast(Spindrel::eIdle_0, c.left);
        spindrel->mNextMotion = c.next;
        EXPECT_EQ(spindrel->ToNextMotion_4898A0(), c.result) << what;
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(spindrel->mNextMotion, c.nextAfter) << what;
        EXPECT_EQ(Raw(spindrel->mVelocityX), c.vxRaw) << what;
        Destroy(spindrel);
    }

    // A hop leaves the floor at once, 6.3 a frame upwards at full size.
    Spindrel* spindrel = Beast(Spindrel::eIdle_0);
    // 6.3 * 65536 is 412876.8, cut to 412876. The first step is taken in the same call, so the
    // body is already 6.3 above the floor, while the last line's height stays at the floor it
    // left.
    spindrel->mNextMotion = Spindrel::eHop_5;
    EXPECT_EQ(spindrel->ToNextMotion_4898A0(), 1);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eHop_5);
    EXPECT_EQ(spindrel->mNextMotion, -1);
    EXPECT_EQ(spindrel->mCollisionLine, nullptr);
    EXPECT_EQ(Raw(spindrel->mVelocityY), -412876);
    EXPECT_EQ(spindrel->mPosY, FP(kFloorY) + spindrel->mVelocityY);
    EXPECT_EQ(spindrel->mLastLineY, FP(kFloorY));
}

// The longest fall survived shrinks with the body: 180 at full size, 90 at half. Both sides of
// each limit are tried, so that the limit itself still counts as a landing.
TEST_F(SpindrelMotionTest, AFallOf180TimesTheScaleLandsAndOneUnitMoreKills)
{
    const struct
    {
        bool half;
        s32 fallen;
        bool dies;
    } cases[] = {{false, 180, false}, {false, 181, true}, {true, 90, false}, {true, 91, true}};
    for (const auto& c : cases)
    {
        const std::string what = std::string(c.half ? "half " : "full ") + std::to_string(c.fallen);
        Lines({}, c.half);
        Spindrel* spindrel = Beast(Spindrel::eFalling_11, false, c.half ? LivingWorld::Half() : FP(1), false);
        // Just above the floor: this frame's step meets it.
        spindrel->mPosY = FP(kFloorY - 1);
        // From 199 a step of about 2 crosses the floor at 200. The fall's height comes from the
        // last line instead: with 181 that line is set at 19, and landing at 200 makes a drop of
        // 181.
        spindrel->mVelocityY = FP(2);
        spindrel->mLastLineY = FP(kFloorY - c.fallen);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCollisionLine, LineAt(0)) << what;
        EXPECT_NEAR(Units(spindrel->mPosY), kFloorY, kHitPrecision) << what;
        if (c.dies)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eDeath_41) << what;
            EXPECT_EQ(Raw(spindrel->mHealth), 0) << what;
            EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0)) << what;
            // The counter stands at 1000 from SetUp, and the death brain is given 90 frames.
            EXPECT_EQ(spindrel->mBrainTimer, 1090) << what;
        }
        else
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eLanding_17) << what;
            EXPECT_EQ(spindrel->mHealth, FP(1)) << what;
        }
        Destroy(spindrel);
    }
}

// The limit of 5 does not shrink with the body, while the speed given to the fall does: 5 at full
// size and 2.5 at half.
TEST_F(SpindrelMotionTest, AHopFiveBelowItsLineHopsOnAndFurtherFallsAtFiveTimesTheScale)
{
    for (const bool half : {false, true})
    {
        const FixedPoint scale = half ? LivingWorld::Half() : FP(1);
        for (const bool further : {false, true})
        {
            const std::string what = std::string(half ? "half" : "full") + (further ? " further" : " five");
            Lines({}, half);
            // High above the floor: where one frame of flight leaves the body is learnt first.
            Spindrel* probe = Beast(Spindrel::eHop_5, false, scale, false);
            // The probe spares the test from repeating the hop's own arithmetic. It starts as the
            // second body does, apart from the last line's height, so both must end the frame at
            // the same y; the line can then be set against that y to the raw unit.
            probe->mPosY = FP(kFloorY - 150);
            probe->mLastLineY = probe->mPosY;
            RunMotion(probe);
            const FixedPoint after = probe->mPosY;
            Destroy(probe);

            Spindrel* spindrel = Beast(Spindrel::eHop_5, false, scale, false);
            spindrel->mPosY = FP(kFloorY - 150);
            // Exactly 5 above the place reached keeps the hop going. One raw unit more, 1/65536,
            // is already too far.
            spindrel->mLastLineY = after - FP(5) - (further ? FP_FromRaw(1) : FixedPoint{});
            RunMotion(spindrel);
            ASSERT_EQ(spindrel->mPosY, after) << what;
            if (!further)
            {
                EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eHop_5) << what;
                Destroy(spindrel);
                continue;
            }
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11) << what;
            EXPECT_EQ(spindrel->mVelocityX, FP_Multiply(FP(5), scale)) << what;
            EXPECT_EQ(Raw(spindrel->mFallXVelocityFactor), 49152) << what;

            // The fall takes 0.75 times the scale off the speed each frame, down to 0 and no further.
            FixedPoint vx = spindrel->mVelocityX;
            const FixedPoint drag = FP_Multiply(FP_FromRaw(49152), scale);
            // At full size six frames take 4.5 off the 5, leaving 0.5. The seventh would go below
            // 0 and stops there, and the eighth shows that it stays. At half size both numbers are
            // halved, so the count of frames is the same.
            for (s32 frame = 0; frame < 8; ++frame)
            {
                RunMotion(spindrel);
                vx = FP_Greater(vx, drag) ? vx - drag : FixedPoint{};
                EXPECT_EQ(spindrel->mVelocityX, vx) << what << " fall frame " << frame;
            }
            EXPECT_EQ(Raw(spindrel->mVelocityX), 0) << what;
            Destroy(spindrel);
        }
    }
}

// Frame 1 of the walk moves about 4.03, enough to reach a wall 3 away on either side. The body
// must end knocked back, with no upward speed, and still on the floor line.
TEST_F(SpindrelMotionTest, AWallWithinTheStepUndoesItAndKnocksTheBodyBack)
{
    for (const bool left : {false, true})
    {
        Lines({LivingWorld::Wall(static_cast<s16>(left ? kX - 3 : kX + 3), kFloorY - 80, kFloorY)});
        Spindrel* spindrel = Beast(Spindrel::eWalking_2, left);
        // Set to something other than 0, so that the check below shows the knock-back clearing it.
        spindrel->mVelocityY = FP(-2);
        AtFrame(spindrel, 1);
        RunMotion(spindrel);
        // The expected place takes the step off the starting x. Walking right that is 562 - 4.03 =
        // 557.97, whose whole part 557 goes to the grid snap; walking left it is 566.03, giving
        // 566.
        const FixedPoint step = left ? FP_Negate(sSpindrelWalkingVelX[1]) : sSpindrelWalkingVelX[1];
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eKnockback_19) << left;
        // The step undone, and put on the grid.
        EXPECT_EQ(spindrel->mPosX, FP(SnapToXGrid_449930(FP(1), FP_GetExponent(FP(kX) - step)))) << left;
        EXPECT_EQ(Raw(spindrel->mVelocityY), 0) << left;
        EXPECT_EQ(spindrel->mCollisionLine, LineAt(0)) << left;

        // A walk's first motion ending into the wall stays knocked back.
        spindrel->mPosX = FP(kX);
        spindrel->mCurrentMotion = Spindrel::eWalkBegin_1;
        // Frame 2 is the last of the three entries in the walk-begin table, and the final argument
        // marks the animation as ended. This is where the motion would otherwise pass on to
        // walking, so the wall has to win over that change.
        AtFrame(spindrel, 2, true);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eKnockback_19) << left;

        // The knock-back over, it stands again; without health it dies.
        for (const bool alive : {true, false})
        {
            // Health decides the way out of the knock-back: with some left the body stands, and at
            // 0 it goes to eDeath_41 with the death brain set.
            spindrel->mCurrentMotion = Spindrel::eKnockback_19;
            spindrel->mHealth = alive ? FP(1) : FixedPoint{};
            AtFrame(spindrel, 2, true);
            RunMotion(spindrel);
            EXPECT_EQ(spindrel->mCurrentMotion, alive ? Spindrel::eIdle_0 : Spindrel::eDeath_41) << left << alive;
            EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0), !alive) << left << alive;
        }
        Destroy(spindrel);
    }
}

// From 699 the step of about 4.03 ends near 703, past both the floor's end at 700 and the web line
// at 702. The same step is therefore a grab for the controlled one and a plain fall for any other.
TEST_F(SpindrelMotionTest, WalkingOffALedgeByAWebLineGrabsItOnlyWhenControlled)
{
    for (const bool controlled : {false, true})
    {
        Lines({WebAt(kFloorRight + 2)});
        Spindrel* spindrel = Beast(Spindrel::eWalking_2);
        spindrel->mPosX = FP(kFloorRight - 1);
        AtFrame(spindrel, 1);
        if (controlled)
        {
            // The motions compare the body with this global. It is set back to null before the
            // body is destroyed, so that it does not point at freed memory in the next round.
            sControlledCharacter_5C1B8C = spindrel;
        }
        RunMotion(spindrel);
        if (controlled)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGrab_38);
            EXPECT_EQ(Raw(spindrel->mVelocityX), 0);
            EXPECT_NEAR(Units(spindrel->mPosX), kFloorRight + 2, kHitPrecision);
            // The grab moves the body onto the web's x and 20 below the floor it walked off,
            // hanging beside the ledge and no longer standing level with it.
            EXPECT_EQ(spindrel->mPosY, FP(kFloorY + 20));
            ASSERT_NE(spindrel->mCollisionLine, nullptr) << "the web line is its line, to climb along";
            EXPECT_EQ(spindrel->mCollisionLine->mLineType, Fixtures::kWebLineType);
        }
        else
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11);
            // 0.3 in 16.16 (19660.8, cut). A walk off a ledge thus slows sideways more gently than
            // a hop that turns into a fall, whose factor is 0.75.
            EXPECT_EQ(Raw(spindrel->mFallXVelocityFactor), 19660);
            EXPECT_EQ(spindrel->mPosX, FP(kFloorRight - 1) + sSpindrelWalkingVelX[1]);
            EXPECT_EQ(spindrel->mLastLineY, FP(kFloorY));
            EXPECT_EQ(spindrel->mCollisionLine, nullptr);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

// No controlled character is set here, so a grab in mid-air does not depend on control, unlike the
// one at a ledge.
TEST_F(SpindrelMotionTest, AHopOrFallAcrossAWebLineTakesHoldOfItAndTheWebWobblesWhereItHolds)
{
    // The web object is built from this resource, so it has to be in the heap before the first web
    // is made.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes, Fixtures::kWebResourceId);
    for (const s16 motion : {Spindrel::eHop_5, Spindrel::eFalling_11})
    {
        Lines({WebAt(kX + 4)});
        // The web hung on the line: its record's corner lies above and left of the line.
        struct
        {
            Path_TLV tlv;
            s16 scale;
            s16 pad;
        } record{};
        // The record's length covers the fields that follow the common header, not just the
        // header, so that the scale belongs to it.
        record.tlv.mLength = sizeof(record);
        record.tlv.mTlvType = TlvTypes::SpindrelWebLine_99;
        // The corner is (556, 90), 10 left of the web line at x 566 and 10 above its top at y 100.
        record.tlv.mTopLeft = {static_cast<s16>(kX - 6), static_cast<s16>(kFloorY - 110)};
        auto* web = mivo_new<SpindrelWebLine>();
        web->ctor_4E1FC0(&record.tlv, 1234);
        // A web that was flagged dead while being built could not answer for the wobble, so the
        // test stops here instead of failing later for a misleading reason.
        ASSERT_FALSE(web->mFlags.Get(BaseGameObject::kDead)) << motion;
        Spindrel* spindrel = Beast(motion, false, FP(1), false);
        spindrel->mPosY = FP(kFloorY - 50);
        // 6 a frame from x 562 is enough to carry the body over the line at 566.
        spindrel->mVelocityX = FP(6);
        spindrel->mLastLineY = spindrel->mPosY;
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGrab_38) << motion;
        EXPECT_EQ(Raw(spindrel->mVelocityX), 0) << motion;
        EXPECT_NEAR(Units(spindrel->mPosX), kX + 4, kHitPrecision) << motion;
        EXPECT_EQ(spindrel->mPosY, FP(kFloorY - 50)) << motion << ": at its own height";
        ASSERT_NE(spindrel->mCollisionLine, nullptr) << motion << ": the web line is its line, to climb along";
        EXPECT_EQ(spindrel->mCollisionLine->mLineType, Fixtures::kWebLineType) << motion;
        // The web hears of the grab: its wobble is started and centred on y 150, the height at
        // which the body took hold.
        EXPECT_EQ(web->mWobbleTimer, 7) << motion;
        EXPECT_EQ(web->mWobblePoint, kFloorY - 50) << motion;
        Destroy(spindrel);
        Destroy(web);
    }
}

// What a walk does with a request depends on the frame. Stopping waits for a footfall, frame 0 or
// 7, and goes through eWalkEnd_8 with the request kept for afterwards. Running and the running
// attack wait for frame 3 or 10. On the other kind of frame the request simply stays.
TEST_F(SpindrelMotionTest, AWalkChangesAtItsFootfallAndRunFramesByTheNextMotion)
{
    const struct
    {
        s16 frame;
        s16 next;
        s16 motion;
        s16 nextAfter;
        bool resume;
        std::vector<s32> rows;
    } cases[] = {
        {0, -1, Spindrel::eWalking_2, -1, false, {4}},
        {7, Spindrel::eIdle_0, Spindrel::eWalkEnd_8, Spindrel::eIdle_0, false, {3}},
        {0, Spindrel::eEating_40, Spindrel::eWalkEnd_8, Spindrel::eEating_40, false, {4}},
        {0, Spindrel::eRunning_3, Spindrel::eWalking_2, Spindrel::eRunning_3, false, {4}},
        {3, Spindrel::eRunning_3, Spindrel::eWalking_2, -1, true, {}},
        {10, Spindrel::eRunningAttack_31, Spindrel::eRunningAttack_31, -1, false, {}},
        {3, Spindrel::eIdle_0, Spindrel::eWalking_2, Spindrel::eIdle_0, false, {}},
    };
    Lines();
    for (const auto& c : cases)
    {
        const std::string what = "frame " + std::to_string(c.frame) + " next " + std::to_string(c.next);
        Spindrel* spindrel = Beast(Spindrel::eWalking_2);
        spindrel->mNextMotion = c.next;
        AtFrame(spindrel, c.frame);
        // Forgets what was heard while the body was being built, so that the rows compared below
        // come from this one step.
        mSounds->Clear();
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(spindrel->mNextMotion, c.nextAfter) << what;
        EXPECT_EQ((spindrel->mSpindrelFlags & Spindrel::kResumeMotion) != 0, c.resume) << what;
        if (c.resume)
        {
            // The change to running is not made at once. The walk stays current, and the run is
            // stored with its frame, 11, and a flag, so that it can be taken up in mid-stride and
            // not from frame 0.
            EXPECT_EQ(spindrel->mSavedMotion, Spindrel::eRunning_3) << what;
            EXPECT_EQ(spindrel->mSavedMotionFrame, 11) << what;
        }
        EXPECT_EQ(RowsPlayed(*mSounds), c.rows) << what;
        Destroy(spindrel);
    }

    // The step's work runs once on its frame, and the next frame clears it.
    Spindrel* spindrel = Beast(Spindrel::eWalking_2);
    AtFrame(spindrel, 3);
    RunMotion(spindrel);
    EXPECT_TRUE(spindrel->mSpindrelFlags & Spindrel::kStepDone);
    AtFrame(spindrel, 4);
    RunMotion(spindrel);
    EXPECT_FALSE(spindrel->mSpindrelFlags & Spindrel::kStepDone);
}

// Unlike a walk, a run takes every tried request on both frames, 3 and 10. Requests that need a
// standing body, such as a hiss, go through eRunEnd_10 and are kept until it is over; walking,
// attacking and hopping start directly and use the request up.
TEST_F(SpindrelMotionTest, ARunChangesAtItsChangeFramesByTheNextMotion)
{
    const struct
    {
        s16 next;
        s16 motion;
        s16 nextAfter;
    } cases[] = {
        {Spindrel::eWalking_2, Spindrel::eWalkRunTransition_7, -1},
        {Spindrel::eIdle_0, Spindrel::eRunEnd_10, Spindrel::eIdle_0},
        {Spindrel::eHiss1_22, Spindrel::eRunEnd_10, Spindrel::eHiss1_22},
        {Spindrel::eRunningAttack_31, Spindrel::eRunningAttack_31, -1},
        {Spindrel::eHop_5, Spindrel::eHop_5, -1},
        {-1, Spindrel::eRunning_3, -1},
    };
    Lines();
    for (const auto& c : cases)
    {
        for (const s16 frame : {static_cast<s16>(3), static_cast<s16>(10)})
        {
            const std::string what = "frame " + std::to_string(frame) + " next " + std::to_string(c.next);
            Spindrel* spindrel = Beast(Spindrel::eRunning_3);
            spindrel->mNextMotion = c.next;
            AtFrame(spindrel, frame);
            RunMotion(spindrel);
            EXPECT_EQ(spindrel->mCurrentMotion, c.motion) << what;
            EXPECT_EQ(spindrel->mNextMotion, c.nextAfter) << what;
            Destroy(spindrel);
        }
    }
}

// Follows one jump through its three parts with a single body, which is put in place by hand
// before each part, so that no part depends on how many frames the one before takes.
TEST_F(SpindrelMotionTest, AJumpUpRisesTenTimesTheScaleStopsAtACeilingAndLandsTurnedAbout)
{
    for (const bool half : {false, true})
    {
        const FixedPoint scale = half ? LivingWorld::Half() : FP(1);
        const std::string what = half ? "half" : "full";
        // A level line at y 140, 60 above the floor. Its type must belong to the body's own plane,
        // 7 at half size and 3 at full size, or the body would rise through it.
        Lines({LivingWorld::Line(kFloorLeft, kFloorY - 60, kFloorRight, kFloorY - 60, half ? 7 : 3)}, half);
        Spindrel* spindrel = Beast(Spindrel::eJumpUpBegin_12, false, scale);
        AtFrame(spindrel, 4, true);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eJumpUpMidair_13) << what;
        EXPECT_EQ(spindrel->mVelocityY, FP_Multiply(FP(-10), scale)) << what;
        EXPECT_EQ(spindrel->mPosY, FP(kFloorY) + spindrel->mVelocityY) << what;
        EXPECT_EQ(spindrel->mLastLineY, FP(kFloorY)) << what;
        EXPECT_EQ(spindrel->mCollisionLine, nullptr) << what;

        // Rising into the ceiling stops the rise there.
        spindrel->mPosY = FP(kFloorY - 55);
        // From 145 a speed of -8 would reach about 137, beyond the ceiling at 140, so the meeting
        // falls within this one step.
        spindrel->mVelocityY = FP(-8);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eJumpUpMidair_13) << what;
        EXPECT_EQ(Raw(spindrel->mVelocityY), 0) << what;
        EXPECT_NEAR(Units(spindrel->mPosY), kFloorY - 60, kHitPrecision) << what;

        // Coming down onto the floor it lands facing the other way.
        spindrel->mPosY = FP(kFloorY - 2);
        // From 198 the step crosses the floor at 200. The body was built facing right, so facing
        // left after landing shows the turn.
        spindrel->mVelocityY = FP(3);
        spindrel->mLastLineY = FP(kFloorY);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eJumpUpLand_14) << what;
        EXPECT_EQ(spindrel->mCollisionLine, LineAt(0)) << what;
        EXPECT_TRUE(BeastBody::FacesLeft(*spindrel)) << what;
        EXPECT_EQ(Raw(spindrel->mVelocityY), 0) << what;
        Destroy(spindrel);
    }
}

// Tries one change at a time: the biter's control and its upward speed. At 2.5 a frame upwards the
// jump counts as being near its top; at 6 it is still rising too fast to bite.
TEST_F(SpindrelMotionTest, OnlyTheControlledOneBitesAWurmelAboveItsHeadAtTheTopOfAJumpUp)
{
    const struct
    {
        bool controlled;
        // Kept in tenths so that the case stays a whole number and prints cleanly; -25 becomes a
        // speed of -2.5.
        s32 vyTenths;
        bool bites;
    } cases[] = {{true, -25, true}, {false, -25, false}, {true, -60, false}};
    for (const auto& c : cases)
    {
        const std::string what = std::string(c.controlled ? "controlled " : "other ") + std::to_string(c.vyTenths);
        Lines();
        Spindrel* spindrel = Beast(Spindrel::eJumpUpMidair_13, false, FP(1), false);
        spindrel->mPosY = FP(100);
        spindrel->mLastLineY = FP(100);
        spindrel->mVelocityY = FP_FromDouble(c.vyTenths / 10.0);
        auto* wurmel = mivo_new<LivingWorld::Victim>();
        // The victim stands at the same x and 12 above the spinner's y of 100. The hit count shows
        // that it is bitten exactly once, and mFrom that the bite is put down to this spinner.
        wurmel->Make(mAnim, FP(kX), FP(100 - 12), FP(1), MivoTypes::eWurmel_50);
        wurmel->mScale = 1;
        if (c.controlled)
        {
            sControlledCharacter_5C1B8C = spindrel;
        }
        RunMotion(spindrel);
        EXPECT_EQ(wurmel->mHits, c.bites ? 1 : 0) << what;
        EXPECT_EQ(wurmel->mFlags.Get(BaseGameObject::kDead), c.bites) << what;
        if (c.bites)
        {
            EXPECT_EQ(wurmel->mFrom, spindrel) << what;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(wurmel);
        Destroy(spindrel);
    }
}

// Here both control and a downward speed are needed: the same body at the same place passes the
// web by if it is still rising at 2 a frame.
TEST_F(SpindrelMotionTest, OnlyTheControlledOneTakesAWebLineABlockAheadOnTheWayDownFromAJumpUp)
{
    const struct
    {
        bool controlled;
        s32 vy;
        bool grabs;
    } cases[] = {{true, 2, true}, {false, 2, false}, {true, -2, false}};
    for (const auto& c : cases)
    {
        const std::string what = std::string(c.controlled ? "controlled " : "other ") + std::to_string(c.vy);
        // 20 ahead lies within one grid block of 25. The body has no sideways speed, so ending up
        // at x 582 comes from the grab itself.
        Lines({WebAt(kX + 20)});
        Spindrel* spindrel = Beast(Spindrel::eJumpUpMidair_13, false, FP(1), false);
        spindrel->mPosY = FP(kFloorY - 30);
        spindrel->mLastLineY = FP(kFloorY);
        spindrel->mVelocityY = FP(c.vy);
        if (c.controlled)
        {
            sControlledCharacter_5C1B8C = spindrel;
        }
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion == Spindrel::eWebGrab_38, c.grabs) << what;
        if (c.grabs)
        {
            EXPECT_NEAR(Units(spindrel->mPosX), kX + 20, kHitPrecision) << what;
            ASSERT_NE(spindrel->mCollisionLine, nullptr) << what << ": the web line is its line, to climb along";
            EXPECT_EQ(spindrel->mCollisionLine->mLineType, Fixtures::kWebLineType) << what;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

// A platform counts who stands on it, and the body remembers its id. The two must change together,
// so each step checks the line, the id and the count.
TEST_F(SpindrelMotionTest, AWalkBoardsAPlatformOnItsLineLeavesItOffItAndFallsOffItsEnd)
{
    // A floor up to 550, then a short platform's line from 550 to 566 that joins it.
    UseWorld({LivingWorld::Floor(kFloorLeft, 550, kFloorY)}, {});
    LivingWorld::Platform* platform = MakePlatform(550, kFloorY, 566, kFloorY + 20);
    const FixedPoint step = sSpindrelWalkingVelX[1];

    Spindrel* spindrel = Beast(Spindrel::eWalking_2);
    // 549 plus the step of about 4.03 ends near 553, past the join at 550 and on the platform's
    // line.
    spindrel->mPosX = FP(549);
    AtFrame(spindrel, 1);
    RunMotion(spindrel);
    EXPECT_EQ(spindrel->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(spindrel->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);

    // Back onto the floor: off the platform, still walking.
    BeastTestKit::Face(spindrel, true);
    // The frame is still 1, so walking left takes the body from 552 to about 548, back over the
    // join.
    spindrel->mPosX = FP(552);
    RunMotion(spindrel);
    EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
    EXPECT_EQ(spindrel->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWalking_2);

    // Off the platform's far end it falls from where the step takes it.
    BeastTestKit::Face(spindrel, false);
    spindrel->mPosX = FP(564);
    // Boards the platform by hand. The line, the count and the id all have to be set as a real
    // boarding leaves them, or the count could not go from 1 back to 0 when the body falls off.
    spindrel->mCollisionLine = platform->mPlatformCollisionLine;
    platform->vAddCount(spindrel);
    spindrel->mPlatformId = platform->mObjectId;
    // 564 plus the step is about 568, past the platform's end at 566, where no other line joins
    // on.
    RunMotion(spindrel);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11);
    EXPECT_EQ(spindrel->mCollisionLine, nullptr);
    EXPECT_EQ(spindrel->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(spindrel->mPosX, FP(564) + step);
    Destroy(spindrel);
    Destroy(platform);
}

// What each motion makes heard on its frame: its own footfalls 3 (volume 40) and 4 (40) at the
// fixed pitch of -520, sound effect 28 for its leaps (45 at -600 running, 50 at -500 hopping and
// jumping up), and the environment's ground sound 6 (50 at 600 running, 55 at 500 landing, 80 at
// -200 knocked down).
TEST_F(SpindrelMotionTest, EachMotionsSoundsOnTheirFramesAtTheirVolumesAndPitches)
{
    using BeastTestKit::Heard;
    const Heard footfall3{Heard::eOwn, 3, 40, -520, -520};
    const Heard footfall4{Heard::eOwn, 4, 40, -520, -520};
    const struct
    {
        const char* what;
        s16 motion;
        s16 frame;
        bool onFloor;
        std::vector<Heard> heard;
    } cases[] = {
        {"walking, frame 0", Spindrel::eWalking_2, 0, true, {footfall4}},
        {"walking, frame 7", Spindrel::eWalking_2, 7, true, {footfall3}},
        {"walking, frame 3", Spindrel::eWalking_2, 3, true, {}},
        {"running, frame 3", Spindrel::eRunning_3, 3, true, {{Heard::eEffect, 28, 45, -600, -600}}},
        {"running, frame 10", Spindrel::eRunning_3, 10, true, {footfall3, {Heard::eEnvironment, 2, 50, 600, 0}}},
        {"running, frame 6", Spindrel::eRunning_3, 6, true, {}},
        {"turning, frame 0", Spindrel::eTurn_4, 0, true, {footfall4}},
        {"hop, frame 3", Spindrel::eHop_5, 3, false, {{Heard::eEffect, 28, 50, -500, -500}}},
        {"hop, frame 12", Spindrel::eHop_5, 12, false, {footfall3, {Heard::eEnvironment, 2, 55, 500, 0}}},
        {"hop, frame 4", Spindrel::eHop_5, 4, false, {}},
        {"jump up, frame 3", Spindrel::eJumpUpBegin_12, 3, true, {{Heard::eEffect, 28, 50, -500, -500}}},
        {"jump up, frame 2", Spindrel::eJumpUpBegin_12, 2, true, {}},
        {"jump up landing, frame 1", Spindrel::eJumpUpLand_14, 1, true,
         {footfall3, {Heard::eEnvironment, 2, 55, 500, 0}}},
        {"jump up landing, frame 2", Spindrel::eJumpUpLand_14, 2, true, {}},
    };
    Lines();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Beast(c.motion, false, FP(1), c.onFloor);
        if (!c.onFloor)
        {
            // Lifts the hop clear of the floor and levels the last line with the body, so the
            // frame sees neither a landing nor a drop that would turn the hop into a fall before
            // its sound.
            spindrel->mPosY = FP(kFloorY - 100);
            spindrel->mLastLineY = FP(kFloorY - 100);
        }
        AtFrame(spindrel, c.frame);
        mSounds->Clear();
        RunMotion(spindrel);
        EXPECT_EQ(BeastTestKit::SoundsHeard(*mSounds, sSpindrel_sfx_table, kSpindrelSoundCount), c.heard);
        Destroy(spindrel);
    }

    // Knocked down in the air, it thuds as it lands.
    Spindrel* spindrel = Beast(Spindrel::eKnockback_19, false, FP(1), false);
    spindrel->mPosY = FP(kFloorY - 1);
    spindrel->mLastLineY = FP(kFloorY - 1);
    spindrel->mVelocityY = FP(2);
    mSounds->Clear();
    RunMotion(spindrel);
    // Landing leaves the motion as it is, so the thud belongs to the knock-back and not to a
    // motion that follows it.
    ASSERT_EQ(spindrel->mCurrentMotion, Spindrel::eKnockback_19);
    EXPECT_EQ(BeastTestKit::SoundsHeard(*mSounds, sSpindrel_sfx_table, kSpindrelSoundCount),
              (std::vector<Heard>{{Heard::eEnvironment, 2, 80, -200, 0}}));
    Destroy(spindrel);
}

// The controlled runner with jump pressed hops off on running frames 6 and 13 only.
TEST_F(SpindrelMotionTest, AControlledRunnerHopsOnFramesSixAndThirteen)
{
    Lines();
    const struct
    {
        s16 frame;
        bool hops;
    } cases[] = {{6, true}, {13, true}, {5, false}, {7, false}, {12, false}, {14, false}};
    // The neighbours of each hop frame are tried as well, to show that the press is not taken
    // early or late. Frame 14 is already past the run's last entry, 13.
    for (const auto& c : cases)
    {
        Spindrel* spindrel = Beast(Spindrel::eRunning_3);
        sControlledCharacter_5C1B8C = spindrel;
        spindrel->mInputCommands = 0x100;
        AtFrame(spindrel, c.frame);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion == Spindrel::eHop_5, c.hops) << c.frame;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

// The body keeps facing the old way until the turn's last frame. Only then is it flipped and the
// request looked at, so that a walk asked for during the turn starts in the new direction.
TEST_F(SpindrelMotionTest, ATurnEndsTurnedAboutInTheNextMotionOrStanding)
{
    Lines();
    for (const s16 next : {static_cast<s16>(-1), static_cast<s16>(Spindrel::eWalking_2)})
    {
        Spindrel* spindrel = Beast(Spindrel::eTurn_4);
        spindrel->mNextMotion = next;
        // Given some speed beforehand, so that 0 after ending in eIdle_0 shows the turn taking it
        // away.
        spindrel->mVelocityX = FP(3);
        mSounds->Clear();
        RunMotion(spindrel);
        EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{4}) << next;
        EXPECT_FALSE(BeastBody::FacesLeft(*spindrel)) << next << ": not before its last frame";

        // The last argument marks the frame as the animation's last. The figure has 16 frames, so
        // the number 3 alone would not end it.
        AtFrame(spindrel, 3, true);
        RunMotion(spindrel);
        EXPECT_TRUE(BeastBody::FacesLeft(*spindrel)) << next;
        if (next == -1)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
            EXPECT_EQ(Raw(spindrel->mVelocityX), 0);
        }
        else
        {
            // It walks off the way it now faces, its animation started afresh: the next step shows
            // the first frame.
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWalkBegin_1);
            // Negative because the body faces left by the time the walk starts: the flip comes
            // before the starting speed is worked out.
            EXPECT_EQ(Raw(spindrel->mVelocityX), -kWalkStartRaw);
            EXPECT_EQ(spindrel->mAnimation.mCurrentFrame, -1);
        }
        Destroy(spindrel);
    }
}

// This motion has no behaviour: it neither moves the body nor passes on to the next motion, even
// when its animation has ended and a walk is waiting.
TEST_F(SpindrelMotionTest, TheSpareEmptyMotionSaysNotImplementedOnceAndKeepsTheBodyInIt)
{
    Lines();
    // The warning is given once per function and then remembered. Without forgetting it here, a
    // test that had run this motion earlier would leave the log empty and the count at 0.
    Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    Spindrel* spindrel = Beast(Spindrel::eEmpty_32);
    spindrel->mNextMotion = Spindrel::eWalking_2;
    for (s32 frame = 0; frame < 3; ++frame)
    {
        // The third round also marks the animation as ended, the point at which a turn would take
        // up its next motion.
        AtFrame(spindrel, static_cast<s16>(frame), frame == 2);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eEmpty_32);
        EXPECT_EQ(spindrel->mPosX, FP(kX));
    }
    // Three runs but one line: the count fails both when the warning is lost and when it is
    // repeated each frame.
    EXPECT_EQ(CountLines(log, "Spindrel::M_Empty_32_48D740", "Not implemented"), 1);
}

} // namespace SpindrelMotionsTests
