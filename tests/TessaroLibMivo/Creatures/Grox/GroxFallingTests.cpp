/*
 * Checks how a guard falls, lands, hits walls and loses the platform under it, mostly by calling
 * motion handlers directly and comparing raw fixed-point values. MakeFaller builds a small world
 * from lines and records and hangs a guard in the air; the test then picks the motion and speeds
 * and steps it until the motion changes. The last floor y is what ties the parts together:
 * landings measure the drop from it, and leaving a platform sets it anew. Guards and platforms
 * made by a test are destroyed at its end, the guard before the platform it may stand on.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/Grid.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace GroxFallingTests {

namespace {

using namespace GroxWorld;
using LivingWorld::Floor;
using LivingWorld::Wall;

constexpr s16 kGround = 400;

class GroxFallingTest : public GroxWorldTest
{
protected:
    void SetUp() override
    {
        GroxWorldTest::SetUp();
        // The falls', landings', lever's and lift's files.
        for (s32 id : {415, 416, 419, 420})
        {
            // The id picks the animation to write and is also the key it is stored under, so the
            // two have to agree.
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
        }
    }

    // A guard of the camera (1, 0) over the lines, with more records of that camera, put in the
    // air at (x, y) falling from the last floor y.
    Grox* MakeFaller(s16 x, s16 y, FixedPoint lastLineY, const std::vector<Fixtures::PathLineDesc>& lines,
                     const std::vector<Fixtures::PathRecordDesc>& more = {}, bool halfScale = false)
    {
        // Returns a guard the caller has to destroy. The motion is not chosen here, so the caller
        // must set it before stepping.
        Fixtures::GroxFields fields;
        fields.scale = halfScale ? 1 : 0;
        // The cells are one flat list, row after row, so index 1 is column 1 of row 0, the guard's
        // camera.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::GroxPathRecord(x, kFloorY, fields));
        for (const Fixtures::PathRecordDesc& r : more)
        {
            // Places a record by its top left corner with the same row-by-row index. Coordinates
            // must be inside the world, as nothing here checks them.
            records[r.left / LivingWorld::kCellWidth + r.top / LivingWorld::kCellHeight * LivingWorld::kCellsAcross]
                .push_back(r);
        }
        UseWorld(lines, records);
        *mLevelEntry = mData;
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        // An ASSERT cannot be used in a function that returns a value, so the test goes on after a
        // failure here.
        EXPECT_NE(record, nullptr);
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        // Done after the constructor, so that whatever line, place and speed it gave the guard is
        // replaced by a plain start in the air.
        guard->mCollisionLine = nullptr;
        guard->mPosX = FP(x);
        guard->mPosY = FP(y);
        guard->mLastLineY = lastLineY;
        guard->mVelocityX = FixedPoint{};
        guard->mVelocityY = FixedPoint{};
        return guard;
    }

    // Main-loop frames while the guard stays in the motion; the frames taken.
    static s32 FallUntilOutOfByFrames(Grox* guard, s16 motion, s32 limit = 60)
    {
        // Goes through Frame, unlike FallUntilOutOf, which calls just the motion's handler. Use
        // this one where the length of an animation matters.
        s32 frames = 0;
        while (guard->mCurrentMotion == motion && frames < limit)
        {
            Frame(guard);
            frames++;
        }
        return frames;
    }

    // Falling steps until the guard leaves the falling motion; the steps taken (at most limit).
    static s32 FallUntilOutOf(Grox* guard, s16 motion, s32 limit = 200)
    {
        // The limit keeps a guard that never lands from hanging the test. A result equal to the
        // limit may mean it never left the motion, so callers should check for less.
        s32 steps = 0;
        while (guard->mCurrentMotion == motion && steps < limit)
        {
            (guard->*sGrox_motion_table[motion])();
            steps++;
        }
        return steps;
    }
};

// At full size 0x64000 is 6.25 and loses 0.3 a step: 20 steps leave a little over 0.25, and the
// 21st stops it. At half size the cap is 3.25 and the loss 0.15, which takes 22.
TEST_F(GroxFallingTest, SidewaysSpeedDecaysToZeroFromAtMostAQuarterBlock)
{
    // 0.3 a frame times the sprite scale: 0x4CCC at full size, 0x2666 at half size.
    const struct
    {
        bool half;
        s32 start;
        s32 first;
        s32 framesToStop;
    } cases[] = {
        {false, 0x64000, 0x64000 - 0x4CCC, 21},   {false, -0x64000, -0x64000 + 0x4CCC, 21},
        {true, 0x34000, 0x34000 - 0x2666, 22},    {true, -0x34000, -0x34000 + 0x2666, 22},
        {false, 0x80000, 0x64000, 22},            {false, -0x80000, -0x64000, 22},
        {true, 0x64000, 0x34000, 23},             {false, 0x4000, 0, 1},
        {false, -0x4000, 0, 1},                   {false, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.half << " " << c.start);
        // Nothing below: the guard falls freely.
        Grox* guard = MakeFaller(kGuardX, 100, FP(100), {Floor(0, 100, 700, c.half)}, {}, c.half);
        guard->mCurrentMotion = 7;
        // The same raw value is given at both sizes. The motion itself scales it, which is why the
        // half-size rows lose 0x2666.
        guard->mFallDeceleration = Raw(0x4CCC);
        guard->mVelocityX = Raw(c.start);
        const s32 x = guard->mPosX.fpValue;
        guard->M_Falling_7_4B42D0();
        EXPECT_EQ(guard->mVelocityX.fpValue, c.first);
        EXPECT_EQ(guard->mPosX.fpValue, x + c.first) << "moved by the new speed";
        s32 frames = 1;
        // Counting begins at 1 for the step already taken above, so a guard that stops at once
        // reports one frame.
        for (; frames < 30 && guard->mVelocityX.fpValue != 0; frames++)
        {
            guard->M_Falling_7_4B42D0();
        }
        EXPECT_EQ(frames, c.framesToStop);
        // Once stopped it stays stopped.
        guard->M_Falling_7_4B42D0();
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mCurrentMotion, 7);
        Destroy(guard);
    }
}

// The cap is reached on step 12 at both sizes, as 20 / 1.8 and 10 / 0.9 are both about 11.1. The
// 21 steps taken leave room to show that the speed then holds.
TEST_F(GroxFallingTest, GravityIsOnePointEightAFrameUpToTwentyTimesTheSpriteScale)
{
    const struct
    {
        bool half;
        s32 first;
        s32 cap;
    } cases[] = {{false, 0x1CCCC, 0x140000}, {true, 0xE666, 0xA0000}};
    for (const auto& c : cases)
    {
        // Starts very high, as 21 steps can cover up to 420 units and nothing may be hit on the
        // way.
        Grox* guard = MakeFaller(kGuardX, -3000, FP(-3000), {Floor(0, 100, 700, c.half)}, {}, c.half);
        guard->mCurrentMotion = 7;
        const s32 y = guard->mPosY.fpValue;
        guard->M_Falling_7_4B42D0();
        EXPECT_EQ(guard->mVelocityY.fpValue, c.first) << c.half;
        // The position moves by the speed after gravity was added, so even the first step from
        // rest moves the guard.
        EXPECT_EQ(guard->mPosY.fpValue, y + c.first) << c.half;
        for (s32 i = 0; i < 20; i++)
        {
            guard->M_Falling_7_4B42D0();
        }
        EXPECT_EQ(guard->mVelocityY.fpValue, c.cap) << c.half;
        Destroy(guard);
    }
}

TEST_F(GroxFallingTest, ALandingStandsTheGuardOnTheLineItHitAndSoftLands)
{
    const struct
    {
        const char* what;
        bool half;
        u8 type;
    } cases[] = {{"floor", false, 0}, {"background floor", true, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Three units beside kGuardX, so that the snap to the grid has something to correct. The
        // drop of about 30 is far too short to be a hard landing.
        Grox* guard = MakeFaller(kGuardX + 3, kGround - 30, FP(kGround - 30), {LivingWorld::Line(380, kGround, 745, kGround, c.type)},
                                 {}, c.half);
        guard->mCurrentMotion = 7;
        guard->mVelocityX = Raw(0x2C71C);
        guard->mFallDeceleration = Raw(0x4CCC);
        sGnFrame_5C1B84 = 500;
        // Draws the spread once to learn it, then puts the seed back so that the landing draws the
        // same number.
        sRandomSeed_5D1E10 = 40;
        const s16 spread = Math_RandomRange_496AB0(0, 60);
        sRandomSeed_5D1E10 = 40;
        const s32 steps = FallUntilOutOf(guard, 7);
        // Stops here if the guard never landed, since the checks below would say nothing useful.
        ASSERT_LT(steps, 200);
        EXPECT_EQ(guard->mCurrentMotion, 40);
        EXPECT_EQ(guard->mCollisionLine, LineAt(0));
        EXPECT_EQ(FP_GetExponent(guard->mPosY), kGround - 1) << "at the point the ray hit, a hair above";
        // Snapped to its grid column.
        const s32 x = FP_GetExponent(guard->mPosX);
        // Snapping a value already on the grid gives the same value, which is how the column is
        // tested without naming it.
        EXPECT_EQ(x, SnapToXGrid_449930(guard->mSpriteScale, x));
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        EXPECT_EQ(guard->mFallDeceleration.fpValue, 0);
        EXPECT_EQ(guard->mPlatformId, -1);
        // The stand's one draw.
        EXPECT_EQ(sRandomSeed_5D1E10, 41);
        // The stand's timer is 620 at the least and 680 at the most, depending on the draw.
        EXPECT_EQ(guard->mMotionTimer, 500 + 120 + spread);
        Destroy(guard);
    }
}

TEST_F(GroxFallingTest, LandingOnAPlatformsLineBoardsThatPlatform)
{
    const s16 column = kGuardX;
    LivingWorld::Platform* platform = nullptr;
    Grox* guard = MakeFaller(column, kGround - 30, FP(kGround - 30), {Floor(0, 100, 700)});
    // Built after the world, so that its line joins the world's lines.
    platform = MakePlatform(static_cast<s16>(column - 50), kGround, static_cast<s16>(column + 50), kGround + 20);
    // Lies at the same height but away from the guard's column, so its count shows that the line
    // hit, not the height, picks the platform.
    LivingWorld::Platform* elsewhere = MakePlatform(100, kGround, 200, kGround + 20);
    guard->mCurrentMotion = 7;
    FallUntilOutOf(guard, 7);
    EXPECT_EQ(guard->mCurrentMotion, 40);
    EXPECT_EQ(guard->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(guard->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);
    EXPECT_EQ(elsewhere->mCount, 0);
    // The guard goes while the platform still exists, so that its count can be seen to drop.
    Destroy(guard);
    EXPECT_EQ(platform->mCount, 0) << "the guard leaves its platform when it goes";
    Destroy(elsewhere);
    Destroy(platform);
}

TEST_F(GroxFallingTest, AWallInTheAirStopsTheSidewaysSpeedAndKnocksTheGuardBack)
{
    for (const bool left : {false, true})
    {
        SCOPED_TRACE(left);
        // The wall is 4 units off on the side the guard moves to, and the speed of 6 carries it
        // across in one step.
        const s16 wallX = left ? kGuardX - 4 : kGuardX + 4;
        Grox* guard = MakeFaller(kGuardX, kGround - 100, FP(kGround - 100),
                                 {Floor(380, 745, kGround), Wall(wallX, kGround - 200, kGround)});
        guard->mCurrentMotion = 7;
        guard->mVelocityX = FP(left ? -6 : 6);
        // One step of gravity would only bring -2 to about -0.2, still rising. The 0 checked below
        // therefore comes from the wall.
        guard->mVelocityY = FP(-2);
        sGnFrame_5C1B84 = 70;
        guard->M_Falling_7_4B42D0();
        EXPECT_EQ(guard->mCurrentMotion, 34);
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0) << "not rising any more";
        // The knock-back runs for 10 frames from frame 70.
        EXPECT_EQ(guard->mMotionTimer, 80);
        // The guard is still in the air: hitting a wall does not put it on a line.
        EXPECT_EQ(guard->mCollisionLine, nullptr);
        Destroy(guard);
    }
}

TEST_F(GroxFallingTest, HowFarTheGuardFellDecidesItsLanding)
{
    const s16 x = kGuardX;
    // The guard one unit above the floor, falling at 5: the point its ray hits is where the drop
    // is measured to.
    auto make = [&](FixedPoint lastLineY, bool softRecord) {
        std::vector<Fixtures::PathRecordDesc> more;
        if (softRecord)
        {
            more.push_back({static_cast<u16>(TlvTypes::SoftLanding_75), 0, 0, static_cast<s16>(x - 20),
                            kGround - 20, static_cast<s16>(x + 20), kGround + 5, {}});
        }
        Grox* guard = MakeFaller(x, kGround - 1, lastLineY, {Floor(380, 745, kGround)}, more);
        guard->mCurrentMotion = 38;
        // With gravity added the step is 6.8 units, more than the one unit to the floor, so a
        // single call lands the guard.
        guard->mVelocityY = FP(5);
        guard->mHealth = FP(1);
        return guard;
    };
    // A first guard with hardly any drop finds the exact raw y of a landing. The rows below count
    // back from it, so that they can differ by a single raw unit.
    Grox* probe = make(FP(kGround), false);
    probe->M_Falling_7_4B42D0();
    ASSERT_EQ(probe->mCurrentMotion, 40);
    const s32 landingY = probe->mPosY.fpValue;
    Destroy(probe);

    const struct
    {
        const char* what;
        // In raw units, where 1 is 1/65536 of a unit. A drop of exactly 180 is still soft, and one
        // raw unit more is fatal.
        s32 dropRaw;
        bool softRecord;
        s16 motion;
    } cases[] = {
        {"180 exactly", FP(180).fpValue, false, 40},
        {"a hair more than 180", FP(180).fpValue + 1, false, 41},
        {"181", FP(181).fpValue, false, 41},
        {"181 onto a soft-landing record", FP(181).fpValue, true, 40},
        {"a long fall", FP(1000).fpValue, false, 41},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // y grows downwards, so a last floor higher up is a smaller y: the landing y less the
        // wanted drop.
        Grox* guard = make(Raw(landingY - c.dropRaw), c.softRecord);
        sGnFrame_5C1B84 = 300;
        Events_Reset_Active_422DA0();
        guard->M_OutToFall_38_4B4570();
        // Events raised by the step can be read after this call, so it has to stand between the
        // step and Event_Get_422C00.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mPosY.fpValue, landingY);
        const bool fatal = c.motion == 41;
        EXPECT_EQ(guard->mHealth.fpValue, fatal ? 0 : FP(1).fpValue);
        EXPECT_EQ(Event_Get_422C00(kEventTallekComfort), fatal ? guard : nullptr);
        if (fatal)
        {
            // Lies for 30 frames from frame 300 before its death may begin.
            EXPECT_EQ(guard->mMotionTimer, 330);
        }
        // A fatal landing takes the health but does not mark the guard dead. The lying motion 41
        // hands it to the death brain later.
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        Destroy(guard);
    }
}

TEST_F(GroxFallingTest, AFallOfMoreThan10240RemovesTheGuard)
{
    // One step from rest falls 1.8; the drop is measured after it.
    const s32 step = 0x1CCCC;
    const struct
    {
        s32 dropRaw;
        bool dead;
    } cases[] = {{FP(10240).fpValue, false}, {FP(10240).fpValue + 1, true}};
    for (const auto& c : cases)
    {
        // The step's own 1.8 is added in advance, so the drop after the step is exactly the row's
        // value.
        Grox* guard = MakeFaller(kGuardX, 100, Raw(FP(100).fpValue + step - c.dropRaw), {Floor(0, 100, 700)});
        guard->mCurrentMotion = 38;
        guard->M_OutToFall_38_4B4570();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dead) << c.dropRaw;
        EXPECT_EQ(guard->mCurrentMotion, 38);
        Destroy(guard);
    }
}

TEST_F(GroxFallingTest, LeavingTheLineMakesNoiseFallsAndBecomesTheOutToFallAtItsLastFrame)
{
    Grox* guard = MakeFaller(kGuardX, 100, FP(100), {Floor(0, 100, 700)});
    StartMotion(guard, 39);
    // 6 is under the cap of 6.25, so no frame is spent on cutting it and each one takes the full
    // 0.3. The sum checked at the end depends on that.
    guard->mVelocityX = Raw(0x60000);
    guard->mFallDeceleration = Raw(0x4CCC);
    s32 frames = 0;
    for (; frames < 40 && guard->mCurrentMotion == 39; frames++)
    {
        const s32 y = guard->mPosY.fpValue;
        Frame(guard);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventNoise), guard);
        EXPECT_GT(guard->mPosY.fpValue, y) << "the falling step runs every frame";
    }
    EXPECT_EQ(guard->mCurrentMotion, 38);
    EXPECT_EQ(frames, FramesOf(39));
    EXPECT_EQ(guard->mVelocityX.fpValue, 0x60000 - frames * 0x4CCC);
    Destroy(guard);
}

TEST_F(GroxFallingTest, ASoftLandingThudsAtItsFirstFrameThenStands)
{
    Grox* guard = MakeGuard();
    StartMotion(guard, 40);
    mSounds->Clear();
    Frame(guard);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].def, &sEnvironmentSfx_table[2]);
    mSounds->Clear();
    // The 1 is the frame already run above to hear the thud.
    const s32 frames = 1 + FallUntilOutOfByFrames(guard, 40);
    EXPECT_EQ(frames, FramesOf(40));
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_TRUE(mSounds->Definitions().empty()) << "one thud";
    Destroy(guard);
}

TEST_F(GroxFallingTest, AFatalLandingSoundsThenHandsTheGuardToItsDeathOnceItsTimerIsUp)
{
    Grox* guard = MakeGuard();
    guard->SetBrain(&Grox::Brain_Idle_15_4BD800);
    guard->mHealth = FixedPoint{};
    sGnFrame_5C1B84 = 100;
    guard->mMotionTimer = 130;
    StartMotion(guard, 41);
    mSounds->Clear();
    Frame(guard);
    EXPECT_EQ(mSounds->Sequences(), (std::vector<Fixtures::SoundCalls::Sequence>{{9, 1, 65, 65}}));
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].def, &sSfxEntries_55C2A0[64]);
    EXPECT_EQ(mSounds->Definitions()[0].left, 80);

    // Lying at its last frame it waits for the timer.
    FramesUntil(guard, static_cast<s16>(FramesOf(41) - 1));
    Frame(guard);
    sGnFrame_5C1B84 = 129;
    Frame(guard);
    // At 129 the timer of 130 is not up and the old brain stays. The comparison includes the
    // timer's own frame, so 130 is enough.
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Idle_15_4BD800));
    sGnFrame_5C1B84 = 130;
    guard->M_LandingFatal_41_4B4680();
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
    // The death brain gets 130 + 60 frames. The repeated call at 150 would have made it 210 if it
    // started the death again.
    EXPECT_EQ(guard->mBrainTimer, 190);
    EXPECT_EQ(guard->mHealth.fpValue, 0);
    // Already dying: the death brain's timer is left alone.
    sGnFrame_5C1B84 = 150;
    guard->M_LandingFatal_41_4B4680();
    EXPECT_EQ(guard->mBrainTimer, 190);
    EXPECT_EQ(guard->mCurrentMotion, 41);
    Destroy(guard);
}

TEST_F(GroxFallingTest, APlatformOpeningDropsTheGuardButNothingElseDoes)
{
    Grox* guard = MakeGuard();
    LivingWorld::Platform* door = MakePlatform(kGuardX - 50, kFloorY, kGuardX + 50, kFloorY + 20);
    LivingWorld::Living* notAPlatform = Make(FP(100), FP(100));
    // Boarding has two halves, the platform's count and the guard's id, and both are set by hand
    // here to match.
    door->vAddCount(guard);
    guard->mPlatformId = door->mObjectId;
    guard->mPosY = FP(kFloorY);
    guard->mLastLineY = FP(50);
    guard->mCurrentMotion = 2;
    guard->mLivingFlags = 0;
    guard->vOnTrapDoorOpen();
    EXPECT_EQ(door->mCount, 0);
    EXPECT_EQ(guard->mPlatformId, -1);
    // The drop is measured from where the platform opened, not from the old floor at 50.
    EXPECT_EQ(guard->mLastLineY.fpValue, FP(kFloorY).fpValue);
    EXPECT_EQ(guard->mCurrentMotion, 38);
    EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kMotionChanged);

    // No platform, an id of nothing, or of an object that is no platform.
    for (const s32 id : {-1, 4321, notAPlatform->mObjectId})
    {
        // For all three ids both calls must leave the guard untouched, and the id itself is kept
        // too.
        guard->mPlatformId = id;
        guard->mCurrentMotion = 2;
        guard->mLivingFlags = 0;
        guard->mLastLineY = FP(50);
        guard->vOnTrapDoorOpen();
        guard->CheckPlatformVanished_4B3640();
        EXPECT_EQ(guard->mCurrentMotion, 2) << id;
        EXPECT_EQ(guard->mPlatformId, id);
        EXPECT_EQ(guard->mLastLineY.fpValue, FP(50).fpValue);
        EXPECT_EQ(guard->mLivingFlags, 0);
    }
    // The last round left the id of the object that is no platform. It is cleared before that
    // object and the guard are destroyed.
    guard->mPlatformId = -1;
    Destroy(notAPlatform);
    Destroy(door);
    Destroy(guard);
}

TEST_F(GroxFallingTest, APlatformMarkedDeadIsLeftWithoutAChangeOfMotion)
{
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead);
        Grox* guard = MakeGuard();
        LivingWorld::Platform* lift = MakePlatform(kGuardX - 50, kFloorY, kGuardX + 50, kFloorY + 20);
        lift->vAddCount(guard);
        guard->mPlatformId = lift->mObjectId;
        // Differs from the last floor y of 50, so the check can tell whether the y was taken over
        // from the guard's position.
        guard->mPosY = FP(kFloorY - 30);
        guard->mLastLineY = FP(50);
        guard->mCurrentMotion = 48;
        if (dead)
        {
            lift->mFlags.Set(BaseGameObject::kDead);
        }
        guard->CheckPlatformVanished_4B3640();
        EXPECT_EQ(guard->mCurrentMotion, 48);
        // Leaving clears the id, lowers the count and takes the present y as last floor, as an
        // opening trapdoor does, but motion 48 goes on instead of changing to 38.
        EXPECT_EQ(guard->mPlatformId, dead ? -1 : lift->mObjectId);
        EXPECT_EQ(lift->mCount, dead ? 0 : 1);
        EXPECT_EQ(guard->mLastLineY.fpValue, FP(dead ? kFloorY - 30 : 50).fpValue);
        Destroy(guard);
        Destroy(lift);
    }
}

} // namespace

} // namespace GroxFallingTests
