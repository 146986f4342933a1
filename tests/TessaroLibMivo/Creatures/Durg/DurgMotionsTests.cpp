/*
 * Drives the motion functions of a Durg one frame at a time and checks the speed, position,
 * collision line, next motion, sounds, effects and random draws that come out. Most tests use a
 * hand-built dog on a figure with a single animation table: a test lays the collision lines,
 * places the dog, sets the motion and frame, calls the motion through sDurg_motion_table and
 * compares raw 16.16 values. The later tests use a dog from a level record with its own
 * animations, so frame counts and landing points come from motion and animation running together.
 * Both kinds touch shared state such as the random seed, the dog number index, the game frame
 * counter and the map's cameras, so tests set what they depend on before the motion runs.
 */
#include "Core/StaticData.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Effects/Blood.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "TessaroLibMivo/Creatures/Durg/DurgWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace DurgMotionsTests {

using BeastTestKit::AtFrame;

namespace {

// The camera's cell (1, 0) spans x 375 to 750; the floor runs from 400 to 700 at kFloorY.
constexpr s16 kX = 550;
constexpr s16 kFloorY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;
// In the camera left of the current one, and two below it.
constexpr s16 kBesideX = 200;
constexpr s16 kTwoBelowY = 600;
constexpr u8 kCeiling = 3;
// The line type that turns back a leap moving right. Type 1, written as a bare number in the leap
// test, does the same for a leap moving left.
constexpr u8 kRightWall = 2;
// A line search's hit point lies within this of the line.
constexpr double kHitPrecision = 0.125;

constexpr u32 kFigureResourceId = 4545;
// Enough frames for every motion's frame numbers (the jump up runs to 24).
constexpr s32 kFigureFrames = 26;

// The test figure with one table of many frames: the motions are driven on it directly.
Fixtures::AnimResourceDesc DogFigure()
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    // The 26 entries are identical, so a result hangs on the frame number a test sets and not on
    // what that frame holds.
    desc.tables[0].frames.assign(kFigureFrames, 0);
    return desc;
}

s32 Raw(FixedPoint v)
{
    // The expectations compare raw 16.16 integers, where 65536 is one unit, because several limits
    // differ by a single raw step that a comparison in whole units would hide.
    return v.fpValue;
}

// The first seed from which the next draws of Math_RandomRange_496AB0(0, 100) are, in turn, below
// (true) or at or above (false) their bounds.
u8 SeedForDraws(const std::vector<std::pair<bool, s32>>& wanted)
{
    for (s32 seed = 0; seed < 256; ++seed)
    {
        bool fits = true;
        for (std::size_t i = 0; i < wanted.size(); ++i)
        {
            // A draw reads the byte at the seed and then moves the seed on by one, so draw i comes
            // from seed + i, wrapped at 256 by the u8 cast. The remainder by 101 gives 0 to 100
            // inclusive. With wanted {true, 85}, {false, 60}, bytes of 84 and 60 fit, since 84 is
            // below 85 and 60 is not below 60.
            const s32 value = sRandomBytes_546744[static_cast<u8>(seed + i)] % 101;
            fits = fits && (value < wanted[i].second) == wanted[i].first;
        }
        if (fits)
        {
            return static_cast<u8>(seed);
        }
    }
    // ADD_FAILURE marks the test as failed but does not leave it, so the function still has to
    // return some seed.
    ADD_FAILURE() << "no such draws in the random table";
    return 0;
}

// The first seed from which the next draws of Math_RandomRange_496AB0(0, 100) pass the tests in turn.
u8 SeedForValues(const std::vector<std::function<bool(s32)>>& tests)
{
    for (s32 seed = 0; seed < 256; ++seed)
    {
        bool fits = true;
        for (std::size_t i = 0; i < tests.size(); ++i)
        {
            // Takes a predicate for each draw where SeedForDraws takes a bound, so that a test can
            // ask for an exact value such as 59 or 60 and stand on either side of a limit.
            fits = fits && tests[i](sRandomBytes_546744[static_cast<u8>(seed + i)] % 101);
        }
        if (fits)
        {
            return static_cast<u8>(seed);
        }
    }
    ADD_FAILURE() << "no such draws in the random table";
    return 0;
}

} // namespace

// Fixture for the hand-built dogs. SetUp loads the figure, saves the two dog globals and fills
// four camera slots; a test then calls Lines before Dog, because Dog takes its collision line from
// the world that Lines has built. The motions run without the dog's own update, so nothing but the
// motion function changes the dog between two checks.
class DurgMotionTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mFigure = PutInHeap(Fixtures::WriteAnimResource(DogFigure()).bytes, kFigureResourceId);
        // The dog number index and the dog count are globals that outlive a test, so they are kept
        // here and put back at the end of TearDown.
        mSavedDogRandom = sDurgRandomIdx_BAF7F0;
        mSavedDogCount = sDurgCount_BAF7F2;
        // The current camera (1, 0) and the cameras left, right and below it.
        const struct
        {
            CameraPos slot;
            s16 cellX;
            s16 cellY;
        } slots[] = {{CameraPos::eCamCurrent_0, 1, 0},
                     {CameraPos::eCamLeft_3, 0, 0},
                     {CameraPos::eCamRight_4, 2, 0},
                     {CameraPos::eCamBottom_2, 1, 1}};
        for (const auto& slot : slots)
        {
            // The camera comes from the game's allocator and is set up by an explicit constructor
            // call, so TearDown has to match it with dtor_480E00 and mivo_delete_free_495540 and
            // not with a plain delete.
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = slot.cellX;
            camera->cameraCellY = slot.cellY;
            gMap_5C3030.cameras[static_cast<s32>(slot.slot)] = camera;
            // The map holds a bare pointer. This second list is what TearDown frees from, so the
            // cameras are still released after the map's slots have been emptied.
            mCameras.push_back(camera);
        }
    }

    void TearDown() override
    {
        // The map's slots are emptied before the cameras are freed and before the base class tears
        // its world down, so nothing that runs later can reach a freed camera through gMap_5C3030.
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            camera = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
        LivingWorldTest::TearDown();
        // Put back after the base TearDown, so that a change made to the two globals while the
        // world is being taken down is undone as well.
        sDurgRandomIdx_BAF7F0 = mSavedDogRandom;
        sDurgCount_BAF7F2 = mSavedDogCount;
    }

    // The world's lines: the floor first, then the others.
    void Lines(std::vector<Fixtures::PathLineDesc> more = {}, bool halfScale = false)
    {
        more.insert(more.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, halfScale));
        UseWorld(more, {});
    }

    // A dog put together by hand on the floor (line 0) at kX in the motion, on frame 0; it does not
    // count itself, so its end leaves the count alone.
    Durg* Dog(s16 motion, bool facingLeft = false, FixedPoint scale = FP(1), bool onFloor = true)
    {
        auto* dog = mivo_new<Durg>();
        dog->ctor_408240(Durg::kResourceBlocks);
        dog->SetType(MivoTypes::eDurg_126);
        dog->mSpriteScale = scale;
        dog->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                   LivingWorld::kFrameH, mFigure, 1, 1);
        dog->mAnimation.mCurrentFrame = 0;
        dog->mPosX = FP(kX);
        dog->mPosY = FP(kFloorY);
        dog->mLastLineY = FP(kFloorY);
        // A null line is how a dog in the air is described. With onFloor the world must already
        // have its lines, so Lines has to come first.
        dog->mCollisionLine = onFloor ? LineAt(0) : nullptr;
        dog->mCurrentMotion = motion;
        // Here -1 means that no next motion is asked for. 0 would not do, as it is the idle
        // motion.
        dog->mNextMotion = -1;
        dog->mDurgFlags = Durg::kUncounted;
        if (facingLeft)
        {
            // The flip bit is the dog's facing. The motions take the sign of their speed from it,
            // and FacesLeft reads the same bit back.
            dog->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        return dog;
    }

    // Calls the member function found in the table under the current motion, so mCurrentMotion
    // must be a valid index and not -1. One call is one frame of the motion; the animation does
    // not advance, and a frame number set by AtFrame stays until the motion or the test changes
    // it.
    static void RunMotion(Durg* dog)
    {
        (dog->*sDurg_motion_table[dog->mCurrentMotion])();
    }

    static bool FacesLeft(const Durg* dog)
    {
        return (dog->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }

    u8** mFigure = nullptr;

private:
    std::vector<Camera*> mCameras;
    u8 mSavedDogRandom = 0;
    s16 mSavedDogCount = 0;
};

TEST_F(DurgMotionTest, TheSpeedTablesHoldTheirRawValuesAndAFramePastTheEndMovesNothing)
{
    const std::vector<s32> walk = {87355,  162991, 166294, 129418, 197630, 203424, 180786, 205305, 238954,
                                   153781, 145622, 142723, 145083, 131209, 158174, 143230, 268753, 285268};
    const std::vector<s32> run = {565307, 221956, 230637, 334381, 441752, 512611, 550112, 428138};
    const std::vector<s32> stop = {227344, 298123, 566427, 610336, 425656, 303562, 256704, 284098, 239927, 84017};
    std::vector<s32> slide = {1127088, 780402, 558956, 480772, 273168, 348181, 249772,
                              98546,   33064,  -15903, -39069, -81467, -320580};
    // The first 13 speeds are listed and the other 12 are zero, which makes 25 frames. The last
    // four listed ones are negative: near the end the slide drifts back against the way the dog
    // faces.
    slide.resize(25, 0);

    const auto raws = [](const auto& table) {
        std::vector<s32> out;
        for (FixedPoint v : table)
        {
            out.push_back(Raw(v));
        }
        return out;
    };
    EXPECT_EQ(raws(sDurgWalkVelX), walk);
    EXPECT_EQ(raws(sDurgRunVelX), run);
    EXPECT_EQ(raws(sDurgStopRunningVelX), stop);
    EXPECT_EQ(raws(sDurgSlideTurnVelX), slide);

    // Each moving motion on a frame inside its table, then past its end and before its start.
    Lines();
    const struct
    {
        s16 motion;
        s16 lastFrame;
        s32 rawAtFrame1;
    } cases[] = {{Durg::eWalk_1, 17, 162991},
                 {Durg::eRun_2, 7, 221956},
                 {Durg::eStopRunning_6, 9, 298123},
                 {Durg::eSlideTurn_7, 24, 780402}};
    for (const auto& c : cases)
    {
        for (const bool left : {false, true})
        {
            // The half scale dog shows that a table speed is scaled and then signed. Walk frame 1
            // is 162991, an odd number, so half of it is 81495 to the right and -81495 to the
            // left; rounding down after the sign would give -81496.
            const std::string what = std::to_string(c.motion) + (left ? " left" : " right");
            Durg* dog = Dog(c.motion, left, LivingWorld::Half());
            AtFrame(dog, 1);
            RunMotion(dog);
            EXPECT_EQ(Raw(dog->mVelocityX), (left ? -1 : 1) * (c.rawAtFrame1 / 2)) << what;
            // Three frames outside the tables: one past this table's end, 40, which is past the
            // end of all four, and -1. The expected speed of 0 shows that the lookup is bounded at
            // both ends.
            for (const s16 frame : {static_cast<s16>(c.lastFrame + 1), static_cast<s16>(40), static_cast<s16>(-1)})
            {
                // The dog is used again for several frames, and an earlier pass may have moved it
                // or changed its motion, so both are set back before the next frame is tried.
                dog->mPosX = FP(kX);
                dog->mCurrentMotion = c.motion;
                AtFrame(dog, frame);
                RunMotion(dog);
                EXPECT_EQ(Raw(dog->mVelocityX), 0) << what << " frame " << frame;
                EXPECT_EQ(dog->mPosX, FP(kX)) << what << " frame " << frame;
            }
            Destroy(dog);
        }
    }
}

// Calls ToNextMotion_4C5A30 with walls at chosen distances. The walk looks 18 x 182044 raw ahead,
// just under 50 units, so a wall at 49 refuses it and one at 51 does not. The run looks 4 x 546133
// raw ahead, about 33.3 units, so 33 refuses and 34 passes. A refused motion is also cleared from
// mNextMotion, which leaves the dog idle with nothing asked. A wall 49 behind a dog facing left
// does not count, and turning needs no room.
TEST_F(DurgMotionTest, AnIdleDogWalksOrRunsOnlyWithRoomAheadAndOtherwiseStaysIdle)
{
    // 25 / 9 and 25 / 3 in 16.16: a walk looks 18 of its first steps ahead (just short of two
    // blocks), a run four.
    constexpr s32 kWalkRaw = 182044;
    constexpr s32 kRunRaw = 546133;
    const struct
    {
        s16 next;
        bool left;
        s16 wallAt; // from the dog, 0 none
        s16 result;
        s16 motion;
        s16 nextAfter;
        s32 vxRaw;
    } cases[] = {
        {Durg::eWalk_1, false, 49, 0, Durg::eIdle_0, -1, 0},
        {Durg::eWalk_1, false, 51, 1, Durg::eStartWalking_8, -1, kWalkRaw},
        {Durg::eWalk_1, true, -49, 0, Durg::eIdle_0, -1, 0},
        {Durg::eWalk_1, true, 49, 1, Durg::eStartWalking_8, -1, -kWalkRaw},
        {Durg::eRun_2, false, 33, 0, Durg::eIdle_0, -1, 0},
        {Durg::eRun_2, false, 34, 1, Durg::eRun_2, -1, kRunRaw},
        {Durg::eRun_2, true, -33, 0, Durg::eIdle_0, -1, 0},
        {Durg::eTurnAround_3, false, 5, 1, Durg::eTurnAround_3, -1, 0},
        {Durg::eMoveHeadUpwards_5, false, 0, 0, Durg::eIdle_0, Durg::eMoveHeadUpwards_5, 0},
    };
    for (const auto& c : cases)
    {
        const std::string what = "next " + std::to_string(c.next) + " wall " + std::to_string(c.wallAt);
        std::vector<Fixtures::PathLineDesc> walls;
        if (c.wallAt)
        {
            // The offset is signed, so a negative value puts the wall to the left of the dog. The
            // wall is 60 high and stands on the floor.
            walls.push_back(LivingWorld::Wall(static_cast<s16>(kX + c.wallAt), kFloorY - 60, kFloorY));
        }
        Lines(walls);
        Durg* dog = Dog(Durg::eIdle_0, c.left);
        dog->mNextMotion = c.next;
        // The result is 1 when a motion was started. For the head movement it is 0 with
        // mNextMotion left in place, which is how the idle motion can still take it up afterwards.
        EXPECT_EQ(dog->ToNextMotion_4C5A30(), c.result) << what;
        EXPECT_EQ(dog->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(dog->mNextMotion, c.nextAfter) << what;
        EXPECT_EQ(Raw(dog->mVelocityX), c.vxRaw) << what;
        Destroy(dog);
    }

    // The idle motion itself: a motion the way out does not handle becomes current at once, and a
    // leap starts with its own speeds.
    Lines();
    // One dog serves the bark and both leaps, so the loop below sets back the motion, facing and
    // collision line that the previous leap changed.
    Durg* dog = Dog(Durg::eIdle_0);
    dog->mNextMotion = Durg::eAngryBark_14;
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eAngryBark_14);
    EXPECT_EQ(dog->mNextMotion, -1);

    for (const bool left : {false, true})
    {
        dog->mCurrentMotion = Durg::eIdle_0;
        dog->mAnimation.mAnimFlags = (dog->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX) |
                                     (left ? AnimationBase::eBit5_FlipX : 0u);
        dog->mCollisionLine = LineAt(0);
        dog->mNextMotion = Durg::eJumpForwards_18;
        dog->mBitten = 1;
        // Lifting the dog 3 off the floor's height tells two sources apart: the take-off height
        // kept in mLastLineY must be the dog's own y, 197, and not the line's 200.
        dog->mPosY = FP(kFloorY - 3);
        RunMotion(dog);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eJumpForwards_18);
        // 667156 raw is about 10.18 units a frame. Together with the upward 8 this fixes the
        // length of a leap, which the tests on the dog's own animations count out.
        EXPECT_EQ(Raw(dog->mVelocityX), left ? -667156 : 667156);
        EXPECT_EQ(dog->mVelocityY, FP(-8));
        EXPECT_EQ(dog->mCollisionLine, nullptr);
        EXPECT_EQ(dog->mLastLineY, FP(kFloorY - 3));
        EXPECT_EQ(dog->mBitten, 0) << "a new leap may bite again";
    }
    Destroy(dog);
}

// Frame 5 of the walk moves about 3.1 units, so a wall 8 ahead stops the dog before it could touch
// it. It is set back from where it stood: 819200 raw is 12.5 units, against the way it faces. At
// half scale the distance is 425984 raw, which is 6.5 and not 6.25, so it can't be had by halving
// the full one.
TEST_F(DurgMotionTest, AWalkIntoAWallStopsHalfABlockBackFromWhereItWas)
{
    const struct
    {
        bool left;
        bool half;
        s16 wallAt;
        s32 backRaw;
    } cases[] = {{false, false, 8, -819200}, {true, false, -8, 819200}, {false, true, 4, -425984}};
    for (const auto& c : cases)
    {
        Lines({LivingWorld::Wall(static_cast<s16>(kX + c.wallAt), kFloorY - 60, kFloorY)}, c.half);
        Durg* dog = Dog(Durg::eWalk_1, c.left, c.half ? LivingWorld::Half() : FP(1));
        AtFrame(dog, 5);
        dog->mNextMotion = Durg::eRun_2;
        // A next motion and a fall slowdown are set beforehand so that the checks below prove the
        // stop clears them; with both already empty they would pass for nothing.
        dog->mFallSlowdown = FP(1);
        RunMotion(dog);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
        EXPECT_EQ(dog->mNextMotion, -1);
        EXPECT_EQ(dog->mVelocityX, FixedPoint{});
        EXPECT_EQ(dog->mFallSlowdown, FixedPoint{});
        EXPECT_EQ(Raw(dog->mPosX) - Raw(FP(kX)), c.backRaw) << c.left << c.half;
        Destroy(dog);
    }
}

// Runs a fresh dog on each of the 18 walk frames. Frames 2 and 11 let the walk end, frames 5 and
// 14 let it become a run; the two of a pair are 9 apart, half the cycle. On other frames the
// request must wait untouched. A turn is not started from the walk: the walk ends first and
// eTurnAround_3 stays in mNextMotion for the idle motion.
TEST_F(DurgMotionTest, AWalkEndsOnlyOnItsStoppingFramesAndRunsOnlyOnItsFootfalls)
{
    Lines();
    const struct
    {
        s16 next;
        s16 motionOnFrames;
        s16 nextAfter;
        std::array<s16, 2> frames;
    } cases[] = {{Durg::eIdle_0, Durg::eEndWalking_9, -1, {2, 11}},
                 {Durg::eTurnAround_3, Durg::eEndWalking_9, Durg::eTurnAround_3, {2, 11}},
                 {Durg::eRun_2, Durg::eRun_2, -1, {5, 14}}};
    for (const auto& c : cases)
    {
        // The motion change and the movement are checked on the same frame, so the frame that ends
        // the walk must still carry the dog by its own table speed.
        for (s16 frame = 0; frame < 18; ++frame)
        {
            const std::string what = "next " + std::to_string(c.next) + " frame " + std::to_string(frame);
            Durg* dog = Dog(Durg::eWalk_1);
            // The mark is set before the motion runs, so the check can tell the frames that keep
            // it from those that clear it.
            dog->mDurgFlags |= Durg::kStepDone;
            AtFrame(dog, frame);
            dog->mNextMotion = c.next;
            RunMotion(dog);
            const bool onFrame = frame == c.frames[0] || frame == c.frames[1];
            EXPECT_EQ(dog->mCurrentMotion, onFrame ? c.motionOnFrames : static_cast<s16>(Durg::eWalk_1)) << what;
            EXPECT_EQ(dog->mNextMotion, onFrame ? c.nextAfter : c.next) << what;
            // It moved by the frame's speed along the floor.
            EXPECT_EQ(Raw(dog->mPosX) - Raw(FP(kX)), Raw(sDurgWalkVelX[static_cast<std::size_t>(frame)])) << what;
            // The footfall mark holds through the footfall frames and the stopping frames, and
            // clears on every other.
            const bool keepsMark = frame == 2 || frame == 5 || frame == 11 || frame == 14;
            EXPECT_EQ((dog->mDurgFlags & Durg::kStepDone) != 0, keepsMark) << what;
            Destroy(dog);
        }
    }

    // The first footfall frame sets the mark.
    Durg* dog = Dog(Durg::eWalk_1);
    AtFrame(dog, 14);
    RunMotion(dog);
    EXPECT_NE(dog->mDurgFlags & Durg::kStepDone, 0);
    Destroy(dog);
}

// Tries four requests on each of the 8 run frames. Frames 4 and 7 take the request: a turn and a
// leap begin directly, idle goes through eStopRunning_6, and -1 leaves the run going. The dog
// number is drawn on every frame, whether or not a request is taken.
TEST_F(DurgMotionTest, ARunTakesANextMotionOnlyOnFrames4And7AndDrawsOneDogNumberAFrame)
{
    Lines();
    const struct
    {
        s16 next;
        s16 motion;
    } cases[] = {{Durg::eTurnAround_3, Durg::eTurnAround_3},
                 {Durg::eIdle_0, Durg::eStopRunning_6},
                 {Durg::eJumpForwards_18, Durg::eJumpForwards_18},
                 {-1, Durg::eRun_2}};
    for (const auto& c : cases)
    {
        for (s16 frame = 0; frame < 8; ++frame)
        {
            const std::string what = "next " + std::to_string(c.next) + " frame " + std::to_string(frame);
            Durg* dog = Dog(Durg::eRun_2);
            AtFrame(dog, frame);
            dog->mNextMotion = c.next;
            // Set again for each dog so that exactly one draw shows as a step from 250 to 251.
            sDurgRandomIdx_BAF7F0 = 250;
            RunMotion(dog);
            const bool takes = frame == 4 || frame == 7;
            EXPECT_EQ(dog->mCurrentMotion, takes ? c.motion : static_cast<s16>(Durg::eRun_2)) << what;
            EXPECT_EQ(dog->mNextMotion, takes ? -1 : c.next) << what;
            EXPECT_EQ(sDurgRandomIdx_BAF7F0, 251) << what;
            Destroy(dog);
        }
    }

    // The stream wraps at 256; a run stopped by a wall draws nothing.
    Durg* dog = Dog(Durg::eRun_2);
    sDurgRandomIdx_BAF7F0 = 255;
    RunMotion(dog);
    EXPECT_EQ(sDurgRandomIdx_BAF7F0, 0);
    Destroy(dog);

    // Frame 0 of the run moves about 8.6 units, so a wall 20 ahead is beyond this frame's step and
    // yet stops the run. Unlike the walk, the run does not set the dog back.
    Lines({LivingWorld::Wall(kX + 20, kFloorY - 60, kFloorY)});
    dog = Dog(Durg::eRun_2);
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    // The index is still 0 from the wrap above, so an unchanged 0 means the stop came before the
    // draw.
    EXPECT_EQ(sDurgRandomIdx_BAF7F0, 0);
    EXPECT_EQ(dog->mPosX, FP(kX)) << "a run into a wall stops where it is";
    Destroy(dog);
}

// A leap is turned back by the wall type that faces it: type 1 when moving left, type 2 when
// moving right. The speed is reversed and halved, so -10 becomes 5. The opposite pairings pass
// through with their speed unchanged.
TEST_F(DurgMotionTest, ALeapBouncesOffAWallItMovesIntoAndFallsOnceItDropsBelowItsTakeOff)
{
    // In the air well above the floor, moving sideways at 10 units a frame, rising so that gravity
    // brings velocity y to 0 this frame.
    constexpr s16 kAirY = 120;
    const struct
    {
        s32 vx;
        s16 wallAt;
        u8 wallType;
        s32 vxAfter;
    } cases[] = {
        {-10, -5, 1, 5},
        {-10, -5, kRightWall, -10},
        {10, 5, kRightWall, -5},
        {10, 5, 1, 10},
    };
    for (const auto& c : cases)
    {
        Lines({LivingWorld::Line(static_cast<s16>(kX + c.wallAt), kAirY - 60, static_cast<s16>(kX + c.wallAt),
                                 kAirY + 20, c.wallType)});
        Durg* dog = Dog(Durg::eJumpForwards_18, c.vx < 0, FP(1), false);
        dog->mPosY = FP(kAirY);
        dog->mLastLineY = FP(kAirY);
        dog->mVelocityX = FP(c.vx);
        // -117964 raw is the negative of one frame's gravity, about 1.8 units. The frame therefore
        // ends with no vertical speed, and the dog stays at y 120 while it moves sideways.
        dog->mVelocityY = FP_FromRaw(-117964);
        RunMotion(dog);
        EXPECT_EQ(dog->mVelocityX, FP(c.vxAfter)) << c.vx << " type " << static_cast<s32>(c.wallType);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eJumpForwards_18);
        // The step of 10 is made in full, to 540 or 560, although the wall 5 away lies on that
        // path. The new speed counts from the next frame.
        EXPECT_EQ(dog->mPosX, FP(kX + c.vx)) << "it moved before it bounced";
        Destroy(dog);
    }

    // Dropping: 2 below the take-off line still leaps, a raw unit more falls.
    Lines();
    for (const s32 extra : {0, 1})
    {
        Durg* dog = Dog(Durg::eJumpForwards_18, false, FP(1), false);
        dog->mPosY = FP(kAirY);
        // The take-off height is put at 118, or one raw unit above that, while the dog stays at
        // 120. A drop of exactly 2 is still a leap; 2 and one raw unit is a fall. The fall takes
        // the dog's own y as the new mLastLineY.
        dog->mLastLineY = FP_FromRaw(Raw(FP(kAirY - 2)) - extra);
        dog->mVelocityY = FP_FromRaw(-117964);
        RunMotion(dog);
        EXPECT_EQ(dog->mCurrentMotion, extra ? Durg::eFall_4 : Durg::eJumpForwards_18) << extra;
        EXPECT_EQ(Raw(dog->mFallSlowdown), extra ? 19660 : 0) << extra;
        EXPECT_EQ(dog->mLastLineY, extra ? FP(kAirY) : FP_FromRaw(Raw(FP(kAirY - 2)))) << extra;
        Destroy(dog);
    }

    // Coming down onto the floor it lands running, on the floor's line.
    Durg* dog = Dog(Durg::eJumpForwards_18, false, FP(1), false);
    // From 196 with speed 3, gravity makes the step about 4.8, which would end near 200.8. That
    // crosses the floor at 200, and the dog is put on the line with its vertical speed cleared and
    // the asked leap dropped.
    dog->mPosY = FP(kFloorY - 4);
    dog->mLastLineY = FP(kFloorY);
    dog->mVelocityX = FP(6);
    dog->mVelocityY = FP(3);
    dog->mNextMotion = Durg::eJumpForwards_18;
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eRun_2);
    EXPECT_EQ(dog->mNextMotion, -1);
    EXPECT_EQ(dog->mCollisionLine, LineAt(0));
    EXPECT_NEAR(FP_GetDouble(dog->mPosY), kFloorY, kHitPrecision);
    EXPECT_EQ(dog->mVelocityY, FixedPoint{});
    EXPECT_EQ(dog->mPosX, FP(kX + 6));
    Destroy(dog);

    // Rising through a floor line does not land on it.
    dog = Dog(Durg::eJumpForwards_18, false, FP(1), false);
    dog->mPosY = FP(kFloorY + 15);
    dog->mLastLineY = FP(kFloorY + 25);
    dog->mVelocityY = FP(-8);
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eJumpForwards_18);
    EXPECT_EQ(dog->mCollisionLine, nullptr);
    Destroy(dog);
}

// Follows a fall by computing the expected speeds beside it. The vertical speed grows by 117964
// raw, about 1.8, up to 20; the sideways speed shrinks by mFallSlowdown and stops at 0. Then come
// the landing, a wall met sideways, and a dying dog that falls by the same rules but keeps its
// motion.
TEST_F(DurgMotionTest, AFallSpeedsUpToItsLimitLosesItsDriftAndLandsOnAFloorOrSlidesDownAWall)
{
    Lines();
    constexpr s16 kStartY = 40;
    Durg* dog = Dog(Durg::eFall_4, false, FP(1), false);
    dog->mPosY = FP(kStartY);
    dog->mVelocityX = FP(10);
    dog->mFallSlowdown = FP_FromRaw(19660);
    s32 expectVy = 0;
    // The count starts from 8 although the dog is given 10, because the fall first limits the
    // sideways speed to 8. After one frame it is therefore about 7.7 and not 9.7.
    s32 expectVx = Raw(FP(8));
    for (s32 i = 0; i < 8; ++i)
    {
        RunMotion(dog);
        expectVy = std::min(expectVy + 117964, Raw(FP(20)));
        expectVx = std::max(expectVx - 19660, 0);
        if (dog->mCurrentMotion != Durg::eFall_4)
        {
            break;
        }
        ASSERT_EQ(Raw(dog->mVelocityY), expectVy) << i;
        ASSERT_EQ(Raw(dog->mVelocityX), expectVx) << i;
    }
    // Falling on: it reaches the floor 160 below and lands there.
    for (s32 i = 0; i < 40 && dog->mCurrentMotion == Durg::eFall_4; ++i)
    {
        RunMotion(dog);
        ASSERT_LE(Raw(dog->mVelocityY), Raw(FP(20)));
    }
    EXPECT_EQ(dog->mCurrentMotion, Durg::eLand_10);
    EXPECT_EQ(dog->mCollisionLine, LineAt(0));
    EXPECT_NEAR(FP_GetDouble(dog->mPosY), kFloorY, kHitPrecision);
    Destroy(dog);

    // A wall it falls into holds it at the wall, without sideways speed.
    Lines({LivingWorld::Wall(kX + 4, 0, kFloorY - 40)});
    dog = Dog(Durg::eFall_4, false, FP(1), false);
    dog->mPosY = FP(kStartY);
    dog->mVelocityX = FP(6);
    RunMotion(dog);
    EXPECT_EQ(dog->mVelocityX, FixedPoint{});
    // The hit point on the wall is 554 and the dog is held back from it by the 6 units of its
    // sideways step, which gives 548.
    EXPECT_NEAR(FP_GetDouble(dog->mPosX), kX + 4 - 6, kHitPrecision);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4);
    Destroy(dog);

    // A dying dog without a line falls the same way and stays dying.
    Lines();
    dog = Dog(Durg::eDying_21, false, FP(1), false);
    dog->mPosY = FP(kFloorY - 1);
    // From 199, the speed of 2 plus gravity moves about 3.8 and crosses the floor at 200. The dog
    // gets the floor's line, yet it does not change to eLand_10 as an ordinary fall does.
    dog->mVelocityY = FP(2);
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eDying_21);
    EXPECT_EQ(dog->mCollisionLine, LineAt(0));
    Destroy(dog);
}

// Leaving a plain line takes two frames. On the first the dog at 699 moves about 3.1 units past
// the end at 700, loses its line and keeps walking, with the floor's y saved as mLastLineY. On the
// second the walk finds no line and becomes a fall.
TEST_F(DurgMotionTest, WalkingOffAPlainLineMovesOneFrameWithoutALineAndFallsFromTheNext)
{
    Lines();
    Durg* dog = Dog(Durg::eWalk_1);
    dog->mPosX = FP(kFloorRight - 1);
    AtFrame(dog, 5);
    RunMotion(dog);
    EXPECT_EQ(dog->mCollisionLine, nullptr);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eWalk_1);
    EXPECT_EQ(Raw(dog->mPosX), Raw(FP(kFloorRight - 1)) + Raw(sDurgWalkVelX[5]));
    EXPECT_EQ(Raw(dog->mFallSlowdown), 19660);
    EXPECT_EQ(dog->mLastLineY, FP(kFloorY));

    // The slowdown is cleared and the dog lowered by 3 so that the second frame must write both
    // values again: 19660 raw, and the dog's own y of 203 and no longer the floor's.
    dog->mFallSlowdown = FixedPoint{};
    dog->mPosY = FP(kFloorY + 3);
    AtFrame(dog, 6);
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4);
    EXPECT_EQ(Raw(dog->mFallSlowdown), 19660);
    EXPECT_EQ(dog->mLastLineY, FP(kFloorY + 3));
    Destroy(dog);

    // A stop that runs off the line on its last frame does not stand the dog in the air: it falls
    // from the next frame. On the line the same frame ends the stop.
    for (const s16 motion : {Durg::eStopRunning_6, Durg::eEndWalking_9})
    {
        for (const bool offTheEnd : {true, false})
        {
            const std::string what = std::to_string(motion) + (offTheEnd ? " off the end" : " on the line");
            dog = Dog(motion);
            dog->mPosX = FP(offTheEnd ? kFloorRight - 1 : kX);
            dog->mVelocityX = FP(3);
            // The third argument puts the frame in place as the last one of its animation. For the
            // running stop, frame 9 still moves 84017 raw, about 1.28 units, enough to take a dog
            // at 699 past the end.
            AtFrame(dog, 9, true);
            RunMotion(dog);
            EXPECT_EQ(dog->mCurrentMotion, offTheEnd ? motion : static_cast<s16>(Durg::eIdle_0)) << what;
            if (offTheEnd)
            {
                // No last frame is set this time, so the fall can't depend on the animation having
                // ended.
                AtFrame(dog, 0);
                RunMotion(dog);
                EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4) << what;
            }
            Destroy(dog);
        }
    }
}

// Three things must change together when a dog boards or leaves: its collision line, its
// mPlatformId and the platform's mCount. The test follows them through walking on, walking back,
// running off the far end, falling on and being destroyed while aboard.
TEST_F(DurgMotionTest, TheDogBoardsAPlatformOnItsLineAndLeavesItOffIt)
{
    // A floor up to 550, then a short platform's line from 550 to 566 that joins it.
    UseWorld({LivingWorld::Floor(kFloorLeft, 550, kFloorY)}, {});
    LivingWorld::Platform* platform = MakePlatform(550, kFloorY, 566, kFloorY + 20);

    // Walking right from the floor onto the platform's line, far enough to stand over the
    // platform's box, boards the platform.
    Durg* dog = Dog(Durg::eWalk_1);
    dog->mPosX = FP(549);
    // Frame 17 is the longest walking step, 285268 raw or about 4.35 units, and carries the dog
    // from 549 to about 553.35. The same frame with the facing turned brings it back to 549, on
    // the floor's side of the join.
    AtFrame(dog, 17);
    RunMotion(dog);
    EXPECT_EQ(dog->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(dog->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);

    // Walking back onto the floor leaves it.
    dog->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    AtFrame(dog, 17);
    RunMotion(dog);
    EXPECT_EQ(dog->mCollisionLine, LineAt(0));
    EXPECT_EQ(dog->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eWalk_1);

    // Running off the platform's far end drops the dog at once.
    dog->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    dog->mPosX = FP(564);
    // Puts the dog aboard by hand. The count is raised along with the line and the id, because
    // leaving lowers it again; without vAddCount the later check for 0 would not hold.
    dog->mCollisionLine = platform->mPlatformCollisionLine;
    platform->vAddCount(dog);
    dog->mPlatformId = platform->mObjectId;
    dog->mCurrentMotion = Durg::eRun_2;
    AtFrame(dog, 1);
    RunMotion(dog);
    // The step of about 3.4 units ends near 567.4, past the line's end at 566. The fall begins in
    // this same frame, whereas a dog that leaves a plain line still has one frame in its old
    // motion.
    EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4);
    EXPECT_EQ(dog->mCollisionLine, nullptr);
    EXPECT_EQ(dog->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(Raw(dog->mPosX), Raw(FP(564)) + Raw(sDurgRunVelX[1]));
    EXPECT_EQ(Raw(dog->mFallSlowdown), 19660);

    // Falling onto the platform's line boards it and lands.
    dog->mPosX = FP(558);
    dog->mPosY = FP(kFloorY - 2);
    dog->mVelocityX = FixedPoint{};
    dog->mVelocityY = FP(1);
    dog->mCurrentMotion = Durg::eFall_4;
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eLand_10);
    EXPECT_EQ(dog->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(dog->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);
    // The dog goes first, while it is aboard, so that its end can give its place back. The
    // platform must still exist for that.
    Destroy(dog);
    EXPECT_EQ(platform->mCount, 0);
    Destroy(platform);
}

// Below a ceiling a rising frame f is replaced by 24 - f, so the jump comes down through the
// frames that mirror its way up: 5 gives 19 and 11 gives 13. Frame 12 is the middle, and it goes
// to 13, one ordinary step, just as 5 goes to 6 in the open.
TEST_F(DurgMotionTest, AJumpUpUnderACeilingTurnsBackDownOnTheMirroredFrame)
{
    // The figure's box spans 5 either side and 20 above the dog's feet: a ceiling 10 above them
    // crosses its diagonal.
    const struct
    {
        bool ceiling;
        s16 frame;
        s16 frameAfter;
    } cases[] = {{true, 5, 19}, {true, 0, 24}, {true, 11, 13}, {true, 12, 13}, {false, 5, 6}};
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> lines;
        if (c.ceiling)
        {
            lines.push_back(LivingWorld::Line(kX - 30, kFloorY - 10, kX + 30, kFloorY - 10, kCeiling));
        }
        Lines(lines);
        Durg* dog = Dog(Durg::eJumpUpwards_19);
        AtFrame(dog, c.frame);
        // With the change counter at 1 and the animate bit set, a single AnimateAll_40AC20 is
        // enough to reach the next frame. This is where the frame chosen by the motion becomes
        // visible.
        dog->mAnimation.mFrameChangeCounter = 1;
        dog->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
        RunMotion(dog);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        EXPECT_EQ(dog->mAnimation.mCurrentFrame, c.frameAfter) << c.ceiling << " " << c.frame;
        EXPECT_EQ(dog->mCurrentMotion, Durg::eJumpUpwards_19);
        Destroy(dog);
    }

    Lines();
    Durg* dog = Dog(Durg::eJumpUpwards_19);
    // The run asked for is dropped: the end of the jump clears mNextMotion and goes to idle.
    dog->mNextMotion = Durg::eRun_2;
    AtFrame(dog, 20, true);
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    EXPECT_EQ(dog->mNextMotion, -1);
    Destroy(dog);
}

// Covers three ways of ending. Some motions take the next motion at once, as the angry bark does
// with 2. Some pass through a fixed follower and keep the request, as eStartWalking_8 does with
// eWalk_1 and 2. Others go to idle and drop it, as the turn does. The two barking loops stay where
// they are while the next motion is -1.
TEST_F(DurgMotionTest, EachMotionHandsOverAtItsLastFrame)
{
    Lines();
    // 546133 raw is 25 / 3, the run's first step. It is expected with a minus sign because the dog
    // starts facing right and the slide has just turned it left.
    constexpr s32 kSlideRaw = 546133;
    const struct
    {
        s16 motion;
        s16 next;
        bool turns;
        s16 motionAfter;
        s16 nextAfter;
        s32 vxRaw;
    } cases[] = {
        {Durg::eTurnAround_3, 2, true, Durg::eIdle_0, -1, 0},
        {Durg::eSlideTurn_7, 2, true, Durg::eRun_2, 2, -kSlideRaw},
        {Durg::eStartWalking_8, 2, false, Durg::eWalk_1, 2, 0},
        {Durg::eEndWalking_9, 2, false, Durg::eIdle_0, -1, 0},
        {Durg::eLand_10, 2, false, Durg::eIdle_0, -1, 0},
        {Durg::eUnused_11, 2, false, Durg::eStartFastBarking_12, 2, 0},
        {Durg::eStartFastBarking_12, 2, false, Durg::eEndFastBarking_13, 2, 0},
        {Durg::eStartFastBarking_12, -1, false, Durg::eStartFastBarking_12, -1, 0},
        {Durg::eEndFastBarking_13, 2, false, Durg::eIdle_0, -1, 0},
        {Durg::eMoveHeadUpwards_5, 2, false, Durg::eIdle_0, -1, 0},
        {Durg::eAngryBark_14, 2, false, Durg::eRun_2, -1, 0},
        {Durg::eAngryBark_14, -1, false, Durg::eAngryBark_14, -1, 0},
        {Durg::eSleeping_15, Durg::eWakeUp_17, false, Durg::eWakeUp_17, -1, 0},
        {Durg::eMoveHeadDownwards_16, Durg::eSleeping_15, false, Durg::eSleeping_15, -1, 0},
        {Durg::eWakeUp_17, 0, false, Durg::eIdle_0, -1, 0},
        {Durg::eScratch_22, 5, false, Durg::eMoveHeadUpwards_5, -1, 0},
        {Durg::eGrowl_23, 0, false, Durg::eIdle_0, -1, 0},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.motion) + " next " + std::to_string(c.next);
        Durg* dog = Dog(c.motion);
        dog->mNextMotion = c.next;
        AtFrame(dog, 1, true);
        RunMotion(dog);
        EXPECT_EQ(dog->mCurrentMotion, c.motionAfter) << what;
        EXPECT_EQ(dog->mNextMotion, c.nextAfter) << what;
        EXPECT_EQ(FacesLeft(dog), c.turns) << what;
        EXPECT_EQ(Raw(dog->mVelocityX), c.vxRaw) << what;
        Destroy(dog);

        // Before the last frame nothing hands over.
        dog = Dog(c.motion);
        dog->mNextMotion = c.next;
        AtFrame(dog, 1);
        RunMotion(dog);
        EXPECT_EQ(dog->mCurrentMotion, c.motion) << what << " before the last frame";
        EXPECT_FALSE(FacesLeft(dog)) << what;
        Destroy(dog);
    }
}

// Snores come when the game frame leaves a remainder of 0 or 20 after division by 60: 60 and 80
// snore, and so does 140, which is 120 + 20, while 100 leaves 40 and is silent. The dog's own
// frame plays no part in it.
TEST_F(DurgMotionTest, ASleeperSnoresOnItsFramesWithLettersOnlyWhileInTheCamera)
{
    Lines();
    const struct
    {
        u32 frame;
        bool snores;
    } frames[] = {{0, true}, {20, true}, {40, false}, {59, false}, {60, true}, {80, true}, {100, false}, {140, true}};
    for (const bool left : {false, true})
    {
        Durg* dog = Dog(Durg::eSleeping_15, left);
        for (const auto& f : frames)
        {
            sGnFrame_5C1B84 = f.frame;
            // Letters from earlier frames stay in the list, so the check compares with the count
            // before this frame, and the newest letter is taken from the back.
            const std::size_t before = LivingWorld::ListedOf<SnoozeParticle>().size();
            RunMotion(dog);
            const auto letters = LivingWorld::ListedOf<SnoozeParticle>();
            ASSERT_EQ(letters.size(), before + (f.snores ? 1 : 0)) << f.frame;
            if (f.snores)
            {
                const SnoozeParticle* letter = letters.back();
                // The letter starts 18 ahead of the dog, so the offset changes sign with the
                // facing, and 13 above its feet.
                EXPECT_EQ(letter->mStartX, FP(left ? kX - 18 : kX + 18)) << f.frame;
                EXPECT_EQ(letter->mStartY, FP(kFloorY - 13)) << f.frame;
            }
        }
        Destroy(dog);
    }

    // In the camera beside it snores without letters; a next motion at the last frame is taken
    // instead of a snore.
    Durg* dog = Dog(Durg::eSleeping_15);
    dog->mPosX = FP(kBesideX);
    const std::size_t before = LivingWorld::ListedOf<SnoozeParticle>().size();
    // 120 is a frame on which a dog in the camera would snore, so the missing letter comes from
    // the dog's place in the next camera alone.
    sGnFrame_5C1B84 = 120;
    RunMotion(dog);
    EXPECT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), before);
    Destroy(dog);

    dog = Dog(Durg::eSleeping_15);
    dog->mNextMotion = Durg::eWakeUp_17;
    // The game frame is still 120 and this dog is in the camera, so a snore would be due. None
    // comes, because the next motion is taken up first.
    AtFrame(dog, 0, true);
    RunMotion(dog);
    EXPECT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), before);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eWakeUp_17);

    // Waking bursts every letter, whoever snored it.
    RunMotion(dog);
    for (const SnoozeParticle* letter : LivingWorld::ListedOf<SnoozeParticle>())
    {
        EXPECT_EQ(letter->mState, SnoozeParticle::kBursting);
    }
    Destroy(dog);
}

// At the last chewing frame the first draw decides whether the dog chews on, below 85, and the
// second whether it growls, below 60. The second is made only when the dog chews on and
// mGrowlTimer is less than the game frame of 500. A timer of 499 allows it, and 500 does not. A
// growl sets the timer to 516, which is 16 frames on.
TEST_F(DurgMotionTest, ChewingDrawsTheGrowlNumberOnlyAfterTheGrowlTimerHasPassed)
{
    Lines();
    sGnFrame_5C1B84 = 500;
    const u8 chewsAndGrowls = SeedForDraws({{true, 85}, {true, 60}});
    const u8 chewsQuietly = SeedForDraws({{true, 85}, {false, 60}});
    const u8 stops = SeedForDraws({{false, 85}});
    const struct
    {
        u8 seed;
        s32 growlTimer;
        s32 draws;
        bool chewsBack;
        s32 growlTimerAfter;
    } cases[] = {
        {chewsAndGrowls, 499, 2, true, 516},
        {chewsQuietly, 499, 2, true, 499},
        {chewsAndGrowls, 500, 1, true, 500},
        {stops, 499, 1, false, 499},
        // It chews on below 85 and growls below 60.
        {SeedForValues({[](s32 v) { return v < 85; }, [](s32 v) { return v == 59; }}), 499, 2, true, 516},
        {SeedForValues({[](s32 v) { return v < 85; }, [](s32 v) { return v == 60; }}), 499, 2, true, 499},
        {SeedForValues({[](s32 v) { return v == 84; }}), 500, 1, true, 500},
        {SeedForValues({[](s32 v) { return v == 85; }}), 500, 1, false, 500},
    };
    for (const auto& c : cases)
    {
        const std::string what = "seed " + std::to_string(c.seed) + " timer " + std::to_string(c.growlTimer);
        Durg* dog = Dog(Durg::eEating_20);
        AtFrame(dog, 6, true);
        dog->mGrowlTimer = c.growlTimer;
        Mivo_SetRndSeed(c.seed);
        RunMotion(dog);
        // The number of draws is how far the seed has moved. The u8 cast keeps the difference
        // right when the seed passes 255: from 255 to 1 counts as 2.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - c.seed), c.draws) << what;
        // Chewing on means playing the same frames backwards, so the loop bit is the sign of it.
        // The motion stays eEating_20 either way.
        EXPECT_EQ((dog->mAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards) != 0, c.chewsBack) << what;
        EXPECT_EQ(dog->mGrowlTimer, c.growlTimerAfter) << what;
        EXPECT_EQ(dog->mCurrentMotion, Durg::eEating_20) << what;
        Destroy(dog);
    }

    // The bite of the meal: one draw for its sound and blood, going forwards only.
    for (const bool backwards : {false, true})
    {
        Durg* dog = Dog(Durg::eEating_20);
        AtFrame(dog, 3);
        if (backwards)
        {
            dog->mAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
        }
        const std::size_t blood = LivingWorld::ListedOf<Blood>().size();
        Mivo_SetRndSeed(10);
        // Recording starts anew on each pass, so the forward and the backward bite are not mixed.
        Fixtures::SoundCalls sounds;
        RunMotion(dog);
        EXPECT_EQ(sRandomSeed_5D1E10, backwards ? 10 : 11) << backwards;
        ASSERT_EQ(LivingWorld::ListedOf<Blood>().size(), blood + (backwards ? 0 : 1)) << backwards;
        if (!backwards)
        {
            // 12 still drops 25 ahead and 4 up, and effect 65 or 66 at volume 100.
            const Fixtures::BloodAsked asked = Fixtures::AskedOf(*LivingWorld::ListedOf<Blood>().back());
            EXPECT_EQ(asked.x, dog->mPosX + FP(25));
            EXPECT_EQ(asked.y, dog->mPosY - FP(4));
            EXPECT_EQ(asked.xOff, FixedPoint{});
            EXPECT_EQ(asked.yOff, FixedPoint{});
            EXPECT_EQ(asked.count, 12);
            ASSERT_EQ(sounds.Definitions().size(), 1u);
            // The recorder keeps a pointer to the sound's definition, so its distance from the
            // start of the table is the effect number.
            const s32 effect = static_cast<s32>(sounds.Definitions()[0].def - &sSfxEntries_55C2A0[0]);
            EXPECT_EQ(effect, 65 + (sRandomBytes_546744[10] & 1));
            EXPECT_EQ(sounds.Definitions()[0].left, 100);
        }
        Destroy(dog);
    }

    // Back at frame 0 the chewing runs forwards again, and another next motion ends the meal.
    Durg* dog = Dog(Durg::eEating_20);
    AtFrame(dog, 0);
    dog->mAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
    // A request for the motion already running must not end it. Only the different request further
    // down does, and it stays in mNextMotion for the idle motion to take up.
    dog->mNextMotion = Durg::eEating_20;
    RunMotion(dog);
    EXPECT_EQ(dog->mAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards, 0u);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eEating_20);
    dog->mNextMotion = Durg::eRun_2;
    RunMotion(dog);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    EXPECT_EQ(dog->mNextMotion, Durg::eRun_2);
    Destroy(dog);
}

// On frame 3 a pending growl clears the animate bit, uses up mGrowlPending and sets the timer 12
// frames ahead, from 300 to 312. The figure stays still through 312 itself, and the bit returns at
// 313, when the game frame is greater than the timer.
TEST_F(DurgMotionTest, AGrowlHoldsItsAnimationUntilItsTimerHasPassed)
{
    Lines();
    sGnFrame_5C1B84 = 300;
    Durg* dog = Dog(Durg::eGrowl_23);
    dog->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    dog->mGrowlPending = 1;
    dog->mGrowlTimer = 0;
    AtFrame(dog, 3);
    RunMotion(dog);
    EXPECT_EQ(dog->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate, 0u);
    EXPECT_EQ(dog->mGrowlPending, 0);
    EXPECT_EQ(dog->mGrowlTimer, 312);

    for (const u32 frame : {301u, 312u})
    {
        sGnFrame_5C1B84 = frame;
        RunMotion(dog);
        EXPECT_EQ(dog->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate, 0u) << frame;
    }
    sGnFrame_5C1B84 = 313;
    RunMotion(dog);
    EXPECT_NE(dog->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate, 0u);
    Destroy(dog);
}

// Each row names a motion, a frame and a condition, and lists the entries of sDurgSounds expected
// in playing order. On run frame 7 with a bark the list is 5 and then 17, so the bark comes before
// the footfall. Rows with an empty list hold the neighbouring frames silent.
TEST_F(DurgMotionTest, EachMotionPlaysItsSoundsOnItsFrames)
{
    Lines();
    Fixtures::SoundCalls sounds;
    // The hero is shared with the rest of the world, so its motion and scale are kept and put back
    // after the rows. Its scale is set to 1 to match the dog's.
    Jex* hero = sActiveHero_5C1B68;
    const s16 heroMotion = hero->mCurrentMotion;
    const FixedPoint heroScale = hero->mSpriteScale;
    hero->mSpriteScale = FP(1);

    // Dog numbers at the bark's bound of 35, and just below it.
    u8 quiet = 0;
    // Dog numbers are compared as plain bytes here, without the remainder by 101 of the other
    // draws. The bark needs a number below 35, so the byte 35 gives a quiet frame and 34 a bark.
    while (sRandomBytes_546744[quiet] != 35)
    {
        ++quiet;
    }
    u8 barks = 0;
    while (sRandomBytes_546744[barks] != 34)
    {
        ++barks;
    }

    enum Setup
    {
        kNone,
        kBarks,
        kWaryOfThrower,
        kNotWary,
        kEndSound,
        kNoEndSound,
        kNext,
        kGrowls,
        kLeaps,
    };
    const struct
    {
        s16 motion;
        s16 frame;
        bool last;
        u32 gameFrame;
        Setup setup;
        std::vector<s32> played;
    } cases[] = {
        {Durg::eWalk_1, 5, false, 1, kNone, {18}},
        {Durg::eWalk_1, 14, false, 1, kNone, {18}},
        {Durg::eWalk_1, 6, false, 1, kNone, {}},
        {Durg::eRun_2, 4, false, 1, kNone, {17}},
        {Durg::eRun_2, 7, false, 1, kBarks, {5, 17}},
        {Durg::eRun_2, 3, false, 1, kBarks, {5}},
        {Durg::eRun_2, 3, false, 1, kNone, {}},
        {Durg::eMoveHeadUpwards_5, 0, false, 1, kNone, {2}},
        {Durg::eMoveHeadUpwards_5, 3, true, 1, kEndSound, {4}},
        {Durg::eMoveHeadUpwards_5, 3, true, 1, kNoEndSound, {}},
        {Durg::eStopRunning_6, 0, false, 1, kNone, {14}},
        {Durg::eLand_10, 0, false, 1, kNone, {16}},
        {Durg::eStartFastBarking_12, 0, false, 1, kNone, {2}},
        {Durg::eAngryBark_14, 0, false, 1, kNone, {5}},
        {Durg::eAngryBark_14, 6, false, 1, kNone, {5}},
        {Durg::eAngryBark_14, 3, false, 1, kNone, {}},
        {Durg::eSleeping_15, 0, false, 60, kNone, {10}},
        {Durg::eSleeping_15, 0, false, 80, kNone, {11}},
        {Durg::eWakeUp_17, 2, true, 1, kNext, {4}},
        {Durg::eWakeUp_17, 2, false, 1, kNext, {}},
        {Durg::eJumpUpwards_19, 5, false, 1, kNone, {6}},
        {Durg::eJumpUpwards_19, 5, false, 1, kWaryOfThrower, {13}},
        {Durg::eJumpUpwards_19, 5, false, 1, kNotWary, {6}},
        {Durg::eJumpUpwards_19, 4, false, 1, kWaryOfThrower, {}},
        {Durg::eEating_20, 6, true, 100, kGrowls, {3}},
        {Durg::eGrowl_23, 3, false, 1, kGrowls, {3}},
        {Durg::eGrowl_23, 3, false, 1, kNone, {}},
        {Durg::eIdle_0, 0, false, 1, kLeaps, {8}},
    };
    const u8 chewsAndGrowls = SeedForDraws({{true, 85}, {true, 60}});
    // The closing sound of the raised head is bound to a draw below 30: 29 plays it and 30 does
    // not.
    const u8 headUpSounds = SeedForValues({[](s32 v) { return v == 29; }});
    const u8 headUpQuiet = SeedForValues({[](s32 v) { return v == 30; }});
    for (const auto& c : cases)
    {
        const std::string what = "motion " + std::to_string(c.motion) + " frame " + std::to_string(c.frame) +
                                 " setup " + std::to_string(c.setup);
        sGnFrame_5C1B84 = c.gameFrame;
        Durg* dog = Dog(c.motion);
        AtFrame(dog, c.frame, c.last);
        sDurgRandomIdx_BAF7F0 = c.setup == kBarks ? barks : quiet;
        // Set back for every row, so that the 104 given to the hero by one setup does not reach
        // the next.
        hero->mCurrentMotion = 0;
        switch (c.setup)
        {
            case kWaryOfThrower:
            case kNotWary:
                dog->mTargetId = hero->mObjectId;
                // Both setups give the hero this motion and make it the dog's target; they differ
                // in the kWaryOfThrows flag alone. With the flag, jump frame 5 plays 13 in place
                // of 6, so the hero's motion by itself is not enough.
                hero->mCurrentMotion = 104;
                if (c.setup == kWaryOfThrower)
                {
                    dog->mDurgFlags |= Durg::kWaryOfThrows;
                }
                break;
            case kEndSound:
                Mivo_SetRndSeed(headUpSounds);
                break;
            case kNoEndSound:
                Mivo_SetRndSeed(headUpQuiet);
                break;
            case kNext:
                dog->mNextMotion = Durg::eIdle_0;
                break;
            case kGrowls:
                dog->mGrowlPending = 1;
                Mivo_SetRndSeed(chewsAndGrowls);
                break;
            case kLeaps:
                dog->mNextMotion = Durg::eJumpForwards_18;
                break;
            default:
                break;
        }
        // Cleared after the dog is built and prepared, so the list holds nothing but what this one
        // frame of the motion plays.
        sounds.Clear();
        RunMotion(dog);
        std::vector<s32> played;
        for (const auto& d : sounds.Definitions())
        {
            // Turns the recorded pointer into an index of the dog's own sound table. The volume
            // check on the next line reads the table through that index.
            played.push_back(static_cast<s32>(d.def - sDurgSounds));
            EXPECT_EQ(d.left, sDurgSounds[played.back()].mDefaultVolume) << what << ": full volume in the camera";
        }
        EXPECT_EQ(played, c.played) << what;
        Destroy(dog);
    }
    hero->mCurrentMotion = heroMotion;
    hero->mSpriteScale = heroScale;

    // The sequences: the idle dog's in the camera only, the scratch's always, restarted.
    sGnFrame_5C1B84 = 1;
    for (const bool inCamera : {true, false})
    {
        Durg* dog = Dog(Durg::eIdle_0);
        if (!inCamera)
        {
            dog->mPosX = FP(kBesideX);
        }
        sounds.Clear();
        RunMotion(dog);
        // The idle sequence is recorded with 0 as its last number and the scratch one with 1,
        // which is the difference between carrying on and restarting.
        const std::vector<Fixtures::SoundCalls::PlayedSequence> idle = {{13, 1, 0}};
        EXPECT_EQ(sounds.PlayedSequences(), inCamera ? idle : std::vector<Fixtures::SoundCalls::PlayedSequence>{});
        Destroy(dog);
    }
    Durg* dog = Dog(Durg::eScratch_22);
    AtFrame(dog, 4);
    sounds.Clear();
    RunMotion(dog);
    const std::vector<Fixtures::SoundCalls::PlayedSequence> scratch = {{12, 1, 1}};
    EXPECT_EQ(sounds.PlayedSequences(), scratch);
    Destroy(dog);
}

// A single dog is taken from motion to motion, and the type now playing is read after each. Idle
// asks for 5 but gives way to an alert 6, the jump up asks for 6, the run for 7, and lying down
// returns to 0.
TEST_F(DurgMotionTest, TheMotionsAskForTheirMusicWhileInOrBesideTheCamera)
{
    Lines();
    ASSERT_EQ(MusicController::Create_47FC40(), 1);
    using Kind = MusicController::MusicTypes;
    const auto kind = [] { return MusicController::GetMusicType_47FDA0(nullptr, nullptr, nullptr); };

    Durg* dog = Dog(Durg::eIdle_0);
    RunMotion(dog);
    EXPECT_EQ(kind(), 5) << "an idle dog asks for its calm music";
    MusicController::PlayMusic_47FD60(Kind::eCreatureAlert_6, dog, 0, 0);
    RunMotion(dog);
    EXPECT_EQ(kind(), 6) << "and keeps the alert one while it plays";

    dog->mCurrentMotion = Durg::eJumpUpwards_19;
    // Gives the dog's music back first. Without this the 6 set above would still be playing, and
    // the check after the jump could not tell that the jump asked for it.
    MusicController::PlayMusic_47FD60(Kind::eNone_0, dog, 0, 0);
    RunMotion(dog);
    EXPECT_EQ(kind(), 6);

    dog->mCurrentMotion = Durg::eRun_2;
    RunMotion(dog);
    EXPECT_EQ(kind(), 7);

    dog->mCurrentMotion = Durg::eMoveHeadDownwards_16;
    RunMotion(dog);
    EXPECT_EQ(kind(), 0) << "lying down gives the music back";
    Destroy(dog);

    // Two cameras below it asks for nothing.
    dog = Dog(Durg::eRun_2);
    // The music is already at 0 when this dog runs, so a running dog in reach would bring it to 7.
    // The 0 afterwards shows that the distance kept it from asking.
    dog->mPosY = FP(kTwoBelowY);
    RunMotion(dog);
    EXPECT_EQ(kind(), 0);
    Destroy(dog);
}

// ---- On the dog's own animations, each motion switch loading its table ----

class DurgOwnFramesTest : public DurgWorldTest
{
protected:
    // A record dog on the floor with nothing asked of it.
    Durg* Standing()
    {
        Durg* dog = BuildOnFloor();
        // Clears the request that the record dog may have been given while it was built, so a test
        // starts with no motion waiting.
        dog->mNextMotion = -1;
        return dog;
    }

    // One frame of the body alone: the motion, the animation switch when it changed, the step.
    static void Step(Durg* dog)
    {
        // The motion is kept before the call because the function may change it. The table for a
        // new motion is loaded before the animation step, so that the step works on the new
        // motion's frames and not on the old ones.
        const s16 motion = dog->mCurrentMotion;
        (dog->*sDurg_motion_table[motion])();
        if (dog->mCurrentMotion != motion)
        {
            dog->SetAnimFrame_4C42A0();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // Frames until the motion changes; -1 past the limit.
    static s32 FramesIn(Durg* dog, s32 limit = 60)
    {
        // The frame that changes the motion is counted too, so a motion that ends on its first
        // call gives 1. The limit turns a motion that never ends into -1 and not into an endless
        // loop.
        const s16 motion = dog->mCurrentMotion;
        for (s32 i = 1; i <= limit; ++i)
        {
            Step(dog);
            if (dog->mCurrentMotion != motion)
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(DurgOwnFramesTest, ALeapFromARunCoversEightFramesAndLandsRunningOnItsTakeOffFloor)
{
    Durg* dog = Standing();
    StartMotion(dog, Durg::eRun_2);
    dog->mNextMotion = Durg::eJumpForwards_18;
    dog->mBitten = 1;
    // A run has 8 frames and takes a request on 4 or 7, so the leap has to begin within 8 steps.
    ASSERT_GT(FramesIn(dog, 8), 0);
    ASSERT_EQ(dog->mCurrentMotion, Durg::eJumpForwards_18);
    EXPECT_EQ(dog->mBitten, 0);
    const FixedPoint takeOffX = dog->mPosX;

    // The leap starts at -8 and gains about 1.8 a frame. After 7 frames the dog is still 5.6 above
    // its take-off, and after 8 it is 0.8 below, so the eighth frame crosses the floor. With no
    // wall in the way the sideways speed stays whole, which gives 8 x 667156 raw, about 81 units.
    EXPECT_EQ(FramesIn(dog), 8);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eRun_2);
    EXPECT_EQ(dog->mCollisionLine, LineAt(0));
    EXPECT_EQ(Raw(dog->mPosX) - Raw(takeOffX), 8 * 667156);
    EXPECT_NEAR(FP_GetDouble(dog->mPosY), DurgWorld::kFloorY, kHitPrecision);
    Destroy(dog);
}

TEST_F(DurgOwnFramesTest, ALeapOverALedgeFallsAndLandsOnTheFloorBelow)
{
    // The take-off floor ends 10 ahead of the dog; the one below runs on from there.
    Durg* dog = Build(DurgWorld::RecordOverFloor({}),
                      {LivingWorld::Floor(DurgWorld::kFloorLeft, 560, DurgWorld::kFloorY),
                       LivingWorld::Floor(560, DurgWorld::kFloorRight, DurgWorld::kFloorY + 60)});
    dog->mNextMotion = -1;
    ASSERT_EQ(dog->mCollisionLine, LineAt(0));
    // The leap is started from outside Step, which loads a table only for a change it sees itself.
    // The animation for the leap therefore has to be set by hand here.
    dog->ToJump_4C5C60();
    dog->SetAnimFrame_4C42A0();
    // After 8 frames the dog is about 0.8 below its take-off height, within the 2 units still
    // counted as a leap. The ninth frame brings it to about 9 below, and the fall begins.
    EXPECT_EQ(FramesIn(dog), 9) << "past the take-off floor's level it falls";
    EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4);
    EXPECT_EQ(Raw(dog->mFallSlowdown), 19660);
    ASSERT_GT(FramesIn(dog), 0);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eLand_10);
    EXPECT_EQ(dog->mCollisionLine, LineAt(1));
    EXPECT_GT(FramesIn(dog), 0);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    Destroy(dog);
}

TEST_F(DurgOwnFramesTest, AJumpUpPlaysItsTwentyFiveFramesOrTurnsBackUnderACeilingAndEndsIdle)
{
    // A ceiling 20 above the floor crosses the dog's box (30 high).
    for (const bool ceiling : {true, false})
    {
        std::vector<Fixtures::PathLineDesc> lines{DurgWorld::Floor()};
        if (ceiling)
        {
            lines.push_back(LivingWorld::Line(DurgWorld::kStartX - 80, DurgWorld::kFloorY - 20,
                                              DurgWorld::kStartX + 80, DurgWorld::kFloorY - 20, kCeiling));
        }
        Durg* dog = Build(DurgWorld::RecordOverFloor({}), lines);
        dog->mNextMotion = -1;
        StartMotion(dog, Durg::eJumpUpwards_19);
        std::vector<s16> frames;
        // The frame is noted before the step, so the list holds the frames that the motion saw.
        // The bound of 30 leaves room for the 25 frames of a full jump and ends the loop if the
        // motion stays on.
        for (s32 i = 0; i < 30 && dog->mCurrentMotion == Durg::eJumpUpwards_19; ++i)
        {
            frames.push_back(dog->mAnimation.mCurrentFrame);
            Step(dog);
        }
        // Under the ceiling frame 0 already meets it and turns to frame 24, the last; without one
        // the jump plays its 25 frames.
        std::vector<s16> expected{0, 24};
        if (!ceiling)
        {
            expected.clear();
            for (s16 f = 0; f <= 24; ++f)
            {
                expected.push_back(f);
            }
        }
        EXPECT_EQ(frames, expected) << ceiling;
        EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0) << ceiling;
        Destroy(dog);
    }
}

TEST_F(DurgOwnFramesTest, ARunToldToStopSlowsThroughItsStoppingTableAndStands)
{
    Durg* dog = Standing();
    StartMotion(dog, Durg::eRun_2);
    dog->mNextMotion = Durg::eIdle_0;
    // The run begins on frame 0, so frame 4 is its fifth step.
    ASSERT_EQ(FramesIn(dog, 8), 5) << "the next motion waits for frame 4";
    ASSERT_EQ(dog->mCurrentMotion, Durg::eStopRunning_6);
    const FixedPoint stopX = dog->mPosX;
    // The stopping table has 10 speeds and the stop lasts 10 frames, so each speed is used once.
    // The distance must be their plain sum, 3296194 raw or about 50.3 units, and a frame skipped
    // or played twice would show in it.
    EXPECT_EQ(FramesIn(dog), 10);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    s32 stopping = 0;
    for (FixedPoint v : sDurgStopRunningVelX)
    {
        stopping += Raw(v);
    }
    EXPECT_EQ(Raw(dog->mPosX) - Raw(stopX), stopping);
    Destroy(dog);
}

} // namespace DurgMotionsTests
