/*
 * Runs the beast's motion functions frame by frame and checks what they leave behind: the motion,
 * the request for the next one, velocity, position, collision line, sounds and events. The tests
 * on VornMotionTest put a beast together by hand, set the animation frame and call a motion's
 * table entry or a transition method directly, so nothing else of the beast's update comes in
 * between. They share globals (game frame counter, pad 0, random seed, controlled character),
 * which have to be set before the motion runs. Some state passes between motions: a howl sets
 * mRoused, a roused beast can go into the attack spin, and the spin clears it. The last test
 * drives a beast through its own update instead, to show that the motions chain without losing a
 * frame.
 */
#include "Core/Grid.hpp"
#include "Core/StaticData.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "TessaroLibMivo/Creatures/Vorn/VornWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace VornMotionsTests {

using BeastTestKit::AtFrame;

namespace {

// The camera's cell (1, 0) spans x 375 to 750; the floor runs from 400 to 700 at kFloorY. The beast
// starts on a column of the full-size grid (every 25 units from 12), so that a grid snap keeps it.
constexpr s16 kX = 562;
constexpr s16 kFloorY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;

// A line search's hit point lies within this of the line.
constexpr double kHitPrecision = 0.125;

// The id only has to be the same for every beast built on this figure; the tests read the block
// through mFigure.
constexpr u32 kFigureResourceId = 4747;
// Enough frames for every motion's frame numbers (the walk runs to 21).
constexpr s32 kFigureFrames = 24;

// 25 / 3.5, 25 / 7 and half of the first, in 16.16, at full size.
constexpr s32 kRunStartRaw = 468114;
constexpr s32 kWalkStartRaw = 234057;
// Integer division: 468114 / 2 is 234057, the same raw number as kWalkStartRaw because 7 is twice
// 3.5. A check against one of the two can't tell them apart by value, only by sign and motion.
constexpr s32 kKnockBackRaw = kRunStartRaw / 2;

s32 Raw(FixedPoint v)
{
    return v.fpValue;
}

// Cuts toward zero, not down, which matters for the negative entries of the hop: -0.5 of a raw
// unit becomes 0, not -1. Example: 6.44 * 65536 is 422051.84 and gives 422051.
s32 Truncated(double decimal)
{
    return static_cast<s32>(std::trunc(decimal * 65536.0));
}

// The rows of the beast's sound table played since the sounds were last cleared.
std::vector<s32> RowsPlayed(const Fixtures::SoundCalls& sounds)
{
    return BeastTestKit::RowsOfTablePlayed(sounds, sVorn_sfx_table, kVornSoundCount);
}

// Compares the address of the definition played with that of the table row, so a different row
// with equal contents does not count. The id is used as an index without a range check.
bool PlayedSharedEffect(const Fixtures::SoundCalls& sounds, s32 id)
{
    for (const auto& d : sounds.Definitions())
    {
        if (d.def == &sSfxEntries_55C2A0[id])
        {
            return true;
        }
    }
    return false;
}

// Counts lines that hold both texts. A line counts once however often the texts occur in it, and
// their order within the line does not matter.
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

// Fixture for a beast without a record. It owns the figure resource, the sound recorder and the
// cameras around the current one, and replaces the global voxcall and pad 0 for the length of a
// test.
class VornMotionTest : public LivingWorldTest
{
protected:
    // The base set-up comes first, since the figure goes into the heap it works with. The old pad
    // record and voxcall pointer are saved before they are overwritten; saved later, TearDown
    // would put the test's own values back.
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mFigure = PutInHeap(Fixtures::WriteAnimResource(BeastTestKit::ManyFrameFigure(kFigureFrames)).bytes, kFigureResourceId);
        mSavedInput = sInputObject_5BD4E0.mPads[0];
        sInputObject_5BD4E0.mPads[0] = InputObject::PadRecord{};
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
        // The timers expected below are counted from this value: 1010 after a knock back, 1030 for
        // the chant, 1040 for a spin of 40. It is also even, so a howl or shriek at this game
        // frame stays silent unless a test moves the counter to an odd one.
        sGnFrame_5C1B84 = 1000;
    }

    // The recorder and the cameras go before the base tears the world down, in the reverse of the
    // order they were made. The saved pointers return last, so the base tear-down still runs with
    // the test's voxcall and pad in place.
    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sInputObject_5BD4E0.mPads[0] = mSavedInput;
    }

    // The world's lines: the floor first (of the half-size plane for a half-size beast), then the
    // others.
    void Lines(std::vector<Fixtures::PathLineDesc> more = {}, bool halfScale = false)
    {
        // The floor goes in at the front, whatever else is passed, so that LineAt(0) is the floor
        // in every test that uses this helper. Beast() and the collision line checks depend on
        // that index.
        more.insert(more.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, halfScale));
        UseWorld(more, {});
    }

    // The wall stands dx units from the beast's start, to the right for a positive dx and to the
    // left for a negative one, and reaches from 80 units above the floor down to it. The sum is
    // worked out as int, hence the cast back to s16.
    static Fixtures::PathLineDesc WallAt(s16 dx, bool halfScale = false)
    {
        return LivingWorld::Wall(static_cast<s16>(kX + dx), kFloorY - 80, kFloorY, halfScale);
    }

    // A beast put together by hand standing on the floor (line 0) at kX in the motion, on frame 0,
    // patrolling; its record id names no record.
    Vorn* Beast(s16 motion, bool facingLeft = false, FixedPoint scale = FP(1), bool onFloor = true)
    {
        // The world has to exist before this runs, because the collision line is taken from
        // LineAt(0). With onFloor false only the line is missing: the position is still at floor
        // height, so callers raise mPosY themselves to keep the beast from landing at once.
        auto* vorn = mivo_new<Vorn>();
        vorn->ctor_408240(Vorn::kResourceBlocks);
        vorn->SetType(MivoTypes::eVorn_112);
        vorn->mSpriteScale = scale;
        // The flag follows the sprite scale: 1 at full size, 0 for anything else. A half-size
        // beast therefore also needs its lines made with halfScale where a test depends on meeting
        // them.
        vorn->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        vorn->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mFigure, 1, 1);
        vorn->mPosX = FP(kX);
        vorn->mPosY = FP(kFloorY);
        // Drops are measured from this height. A test that lifts the beast sets it to the new
        // height too, where the distance fallen matters.
        vorn->mLastLineY = FP(kFloorY);
        vorn->mCollisionLine = onFloor ? LineAt(0) : nullptr;
        vorn->mHealth = FP(1);
        vorn->mCurrentMotion = motion;
        vorn->mNextMotion = -1;
        vorn->SetBrain(&Vorn::Brain_0_Patrol_4AA630);
        AtFrame(vorn, 0);
        BeastTestKit::Face(vorn, facingLeft);
        return vorn;
    }

    // A possessed beast under the player's hands, in control (the possessed brain's sub-state 1).
    Vorn* Steered(s16 motion, bool facingLeft = false)
    {
        // Starts from the hand-made patrolling beast and swaps in what possession needs: the flag,
        // the brain with its sub-state, and the controlled character pointer. Setting the flag
        // alone, as the cries test does, gives a possessed beast that keeps its patrol brain.
        Vorn* vorn = Beast(motion, facingLeft);
        vorn->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        vorn->SetBrain(&Vorn::Brain_5_Possessed_4A6180);
        vorn->mBrainSubState = 1;
        sControlledCharacter_5C1B8C = vorn;
        return vorn;
    }

    // Runs the handler of the motion the beast is in now, once. If the handler changes
    // mCurrentMotion, the new motion's handler does not run until the next call. mCurrentMotion
    // has to be a valid index into the table, so -1 is not allowed here although mNextMotion may
    // hold it.
    static void RunMotion(Vorn* vorn)
    {
        (vorn->*sVorn_motion_table[vorn->mCurrentMotion])();
    }

    // Overwrites both words of pad 0, so leaving out the second argument also clears buttons
    // pressed earlier. The state stays until the next call; a loop has to set it again for each
    // case.
    static void Pad(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    u8** mFigure = nullptr;
    Voxcall* mVoxcall = nullptr;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    Voxcall* mSavedVoxcall = nullptr;
    InputObject::PadRecord mSavedInput;
};

// First compares the tables with the decimals, converted the same way as the game's fixed-point
// values, then checks how motions read a table outside its range.
TEST_F(VornMotionTest, EverySpeedTableHoldsItsDecimalsTruncatedAndAFramePastItsEndMovesNothing)
{
    struct Table
    {
        const char* name;
        std::span<const FixedPoint> table;
        std::vector<double> decimals;
    };
    const Table tables[] = {
        {"walk",
         sVornWalkVelX,
         {1.570587158203125, 1.5780487060546875, 1.5256805419921875, 1.5651397705078125, 1.5966339111328125,
          3.694122314453125, 3.9574737548828125, 3.9715423583984375, 3.3073272705078125, 2.629669189453125,
          2.1679229736328125, 2.0220794677734375, 1.804046630859375, 1.6065216064453125, 2.6418609619140625,
          2.685821533203125, 2.673095703125, 2.691070556640625, 1.3966827392578125, 1.376983642578125,
          1.3767242431640625, 2.1646728515625}},
        {"run",
         sVornRunVelX,
         {9.4987335205078125, 9.7337493896484375, 9.5841522216796875, 9.141021728515625, 9.0991058349609375,
          9.5760345458984375, 9.3270111083984375, 8.6548919677734375, 5.2911224365234375, 4.2801666259765625,
          3.446380615234375, 3.3974456787109375, 3.8137969970703125, 5.15692138671875}},
        {"run to stand",
         sVornRunToStandVelX,
         {7.49066162109375, 6.9139404296875, 3.889495849609375, 2.368621826171875, 0.7609710693359375,
          0.64093017578125, 0.7079010009765625, 0.7738494873046875, 0.7254180908203125, 0.72882080078125}},
        {"hop begin", sVornHopBeginVelX, {-1.0283050537109375, -1.8401947021484375, -0.2052764892578125, 2.77862548828125}},
        {"hop midair",
         sVornHopMidairVelX,
         {5.00537109375, 6.8809356689453125, 15.796859741210938, 18.309295654296875, 15.494369506835938,
          15.187164306640625, 6.1830902099609375, 5.00537109375}},
        {"hop land", sVornHopLandVelX, {2.77862548828125, 0.9429779052734375, 0.4394683837890625, 0.388397216796875}},
        {"stand to walk", sVornStandToWalkVelX, {1.12, 2.37, 3.2}},
        {"stand to run", sVornStandToRunVelX, {2.29, 2.69, 3.88}},
        {"walk to stand", sVornWalkToStandVelX, {1.04, 3.29, 2.86}},
        {"run jump begin", sVornRunJumpBeginVelX, {11.25, 10.49, 9.67, 9.01, 7.47, 7.03, 6.69, 6.44}},
        {"run jump end",
         sVornRunJumpEndVelX,
         {2.68, 2.65, 2.72, 2.89, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Table& t : tables)
    {
        // A table may be longer than its list of decimals, but not shorter. The assertion stops
        // the test before a missing entry could pass unnoticed, because the loop below runs over
        // the table and not over the decimals.
        ASSERT_GE(t.table.size(), t.decimals.size()) << t.name;
        for (std::size_t i = 0; i < t.table.size(); ++i)
        {
            // Entries beyond the listed decimals have to be 0, so that a frame there moves
            // nothing.
            const s32 expected = i < t.decimals.size() ? Truncated(t.decimals[i]) : 0;
            EXPECT_EQ(Raw(t.table[i]), expected) << t.name << " entry " << i;
        }
    }

    // Each motion that reads a table, on a frame past its end and on a frame before its start:
    // standing still on the floor.
    Lines();
    // Frame 22 lies past the decimals of all four tables, the longest being the walk's with frames
    // 0 to 21, and -1 lies before them. Both must give velocity 0; an unchecked index would read a
    // neighbouring value and move the beast. The figure has 24 frames, so 22 is still a frame it
    // can show.
    for (const s16 motion : {Vorn::eWalk_1, Vorn::eStandToWalk_9, Vorn::eWalkToStand_11, Vorn::eRunJumpEnd_13})
    {
        for (const s16 frame : {static_cast<s16>(22), static_cast<s16>(-1)})
        {
            Vorn* vorn = Beast(motion);
            AtFrame(vorn, frame);
            RunMotion(vorn);
            EXPECT_EQ(Raw(vorn->mVelocityX), 0) << motion << " frame " << frame;
            EXPECT_EQ(vorn->mPosX, FP(kX)) << motion << " frame " << frame;
            Destroy(vorn);
        }
    }
}

// The velocity is the table entry times the scale, with the sign of the facing. For frame 7 at
// half size facing left, 422051 / 2 is 211025.5 and the result is -211025: the half is cut from
// the size, and rounding down after the sign would give -211026. Frame 8 is one past the eight
// entries and gives 0.
TEST_F(VornMotionTest, TheRunningJumpTakesItsTableTimesTheScaleForwardOnEachFrame)
{
    Lines();
    const struct
    {
        s16 frame;
        bool half;
        bool left;
        s32 vxRaw;
    } cases[] = {
        // 11.25 and 6.44 (truncated), at full and half size, either way.
        {0, false, false, 737280}, {0, false, true, -737280}, {0, true, false, 368640},
        {7, false, false, 422051}, {7, true, true, -211025},  {8, false, false, 0},
    };
    for (const auto& c : cases)
    {
        const std::string what = "frame " + std::to_string(c.frame) + (c.half ? " half" : " full") + (c.left ? " left" : "");
        Vorn* vorn = Beast(Vorn::eRunJumpBegin_12, c.left, c.half ? LivingWorld::Half() : FP(1), false);
        // 120 units above the floor the step can't reach a line, so neither a landing nor a grid
        // snap disturbs the position check. The last line's height moves along, otherwise the
        // height lost would not start from 0.
        vorn->mPosY = FP(kFloorY - 120);
        vorn->mLastLineY = vorn->mPosY;
        AtFrame(vorn, c.frame);
        RunMotion(vorn);
        EXPECT_EQ(Raw(vorn->mVelocityX), c.vxRaw) << what;
        EXPECT_EQ(Raw(vorn->mPosX), Raw(FP(kX)) + c.vxRaw) << what << ": the air step moves by it";
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eRunJumpBegin_12) << what;
        Destroy(vorn);
    }
}

// The first two cases put the wall 12 units away, inside the half block of 12.5. Frame 3 would
// play a footstep and frame 5 is a stop frame, yet neither shows, so the half-block test has to
// come before the tests on the frame. At 20 units only the one-block test of 25 can see the wall,
// and at 40 nothing does.
TEST_F(VornMotionTest, AWalkMeetingAWallHalfABlockAheadIsKnockedBackBeforeItsFrameTests)
{
    const struct
    {
        s16 wallAt;
        s16 frame;
        bool left;
        s16 motion;
        bool footstep;
    } cases[] = {
        // Half a block is 12.5 units: the wall stops the body on any frame, footstep or not.
        {12, 3, false, Vorn::eKnockback_18, false},
        {-12, 5, true, Vorn::eKnockback_18, false},
        // Within a block but not half: the stop frames stand it, the others walk on.
        {20, 5, false, Vorn::eWalkToStand_11, false},
        {20, 3, false, Vorn::eWalk_1, true},
        {40, 5, false, Vorn::eWalk_1, false},
    };
    for (const auto& c : cases)
    {
        const std::string what = "wall " + std::to_string(c.wallAt) + " frame " + std::to_string(c.frame);
        Lines({WallAt(c.wallAt)});
        Vorn* vorn = Beast(Vorn::eWalk_1, c.left);
        // Set to something other than 0 so that the check further down proves the knock back
        // clears it. Left at 0, it would pass even if the knock back never touched it.
        vorn->mVelocityY = FP(-3);
        AtFrame(vorn, c.frame);
        mSounds->Clear();
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(RowsPlayed(*mSounds), c.footstep ? std::vector<s32>{6} : std::vector<s32>{}) << what;
        if (c.motion == Vorn::eKnockback_18)
        {
            // The sign is opposite to the facing: a beast walking right leaves with -234057, one
            // walking left with 234057. The drag of 22937 is 0.35 in 16.16, cut down from 22937.6,
            // and the timer is game frame 1000 plus 10.
            EXPECT_EQ(Raw(vorn->mVelocityX), c.left ? kKnockBackRaw : -kKnockBackRaw) << what << ": backwards";
            EXPECT_EQ(Raw(vorn->mVelocityY), 0) << what;
            EXPECT_EQ(Raw(vorn->mFallDrag), 22937) << what;
            EXPECT_EQ(vorn->mControlTimer, 1010) << what;
        }
        Destroy(vorn);
    }
}

// Calls the transition directly. On success the request is used up (-1) and the start motion gets
// its speed at once, signed by the facing. With a wall 24 units ahead, inside one block of 25,
// nothing changes and the request stays, so it can be tried again. A wall at the same distance
// behind does not count. A request the stand does not know, such as eRunToStand_4, is also refused
// and kept.
TEST_F(VornMotionTest, TheNextMotionStartsOnlyWithRoomAheadAndAStandStaysAskedFor)
{
    const struct
    {
        s16 next;
        bool left;
        s16 wallAt; // from the beast, 0 none
        bool result;
        s16 motion;
        s16 nextAfter;
        s32 vxRaw;
    } cases[] = {
        {Vorn::eRun_2, false, 0, true, Vorn::eStandToRun_10, -1, kRunStartRaw},
        {Vorn::eRun_2, true, 0, true, Vorn::eStandToRun_10, -1, -kRunStartRaw},
        {Vorn::eRun_2, false, 24, false, Vorn::eStand_0, Vorn::eRun_2, 0},
        {Vorn::eWalk_1, true, 0, true, Vorn::eStandToWalk_9, -1, -kWalkStartRaw},
        {Vorn::eWalk_1, true, -24, false, Vorn::eStand_0, Vorn::eWalk_1, 0},
        {Vorn::eWalk_1, true, 24, true, Vorn::eStandToWalk_9, -1, -kWalkStartRaw},
        {Vorn::eHopMidair_6, false, 0, true, Vorn::eHopBegin_5, -1, 0},
        {Vorn::eHopMidair_6, false, 24, false, Vorn::eStand_0, Vorn::eHopMidair_6, 0},
        {Vorn::eHowlBegin_26, false, 0, true, Vorn::eHowlBegin_26, -1, 0},
        {Vorn::eLegKick_38, false, 0, true, Vorn::eLegKick_38, -1, 0},
        {Vorn::eEmpty_25, false, 0, true, Vorn::eEmpty_25, -1, 0},
        {Vorn::eRunToStand_4, false, 0, false, Vorn::eStand_0, Vorn::eRunToStand_4, 0},
        {-1, false, 0, false, Vorn::eStand_0, -1, 0},
    };
    for (const auto& c : cases)
    {
        const std::string what = "next " + std::to_string(c.next) + " wall " + std::to_string(c.wallAt);
        std::vector<Fixtures::PathLineDesc> walls;
        if (c.wallAt)
        {
            walls.push_back(WallAt(c.wallAt));
        }
        Lines(walls);
        Vorn* vorn = Beast(Vorn::eStand_0, c.left);
        vorn->mNextMotion = c.next;
        EXPECT_EQ(vorn->ToNextMotion_4A7920(), c.result) << what;
        EXPECT_EQ(vorn->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(vorn->mNextMotion, c.nextAfter) << what;
        EXPECT_EQ(Raw(vorn->mVelocityX), c.vxRaw) << what;
        Destroy(vorn);
    }

    // Asked to stand, a standing beast answers true every time and the request stays.
    Lines();
    Vorn* vorn = Beast(Vorn::eStand_0);
    vorn->mNextMotion = Vorn::eStand_0;
    for (s32 i = 0; i < 3; ++i)
    {
        RunMotion(vorn);
        EXPECT_TRUE(vorn->ToNextMotion_4A7920());
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
        EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    }
}

// The first three table entries are negative, about -1.03, -1.84 and -0.21, so the beast ends
// roughly 3.07 units behind its start. Positions are added up in raw units, because rounding each
// step to decimals would drift from the exact sum.
TEST_F(VornMotionTest, AHopCreepsByItsTableUntilItsLastFrameAndThenTakesOff)
{
    Lines();
    Vorn* vorn = Beast(Vorn::eHopBegin_5);
    s32 x = Raw(FP(kX));
    for (s16 frame = 0; frame < 3; ++frame)
    {
        AtFrame(vorn, frame);
        RunMotion(vorn);
        x += Raw(sVornHopBeginVelX[static_cast<std::size_t>(frame)]);
        EXPECT_EQ(Raw(vorn->mPosX), x) << frame;
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eHopBegin_5) << frame;
        EXPECT_EQ(vorn->mCollisionLine, LineAt(0)) << frame;
        Events_Reset_Active_422DA0();
        EXPECT_TRUE(Event_Get_422C00(kEventNoise)) << frame;
    }
    EXPECT_LT(x, Raw(FP(kX))) << "the first frames creep back";

    mSounds->Clear();
    AtFrame(vorn, 3, true);
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eHopMidair_6);
    EXPECT_EQ(vorn->mCollisionLine, nullptr);
    // 371589 is 5.67 and 642252 is 9.8, both cut down. The height changes by exactly that velocity
    // in the same call, without gravity added first, while mLastLineY keeps the floor's height for
    // the later drop test.
    EXPECT_EQ(Raw(vorn->mVelocityX), 371589);
    EXPECT_EQ(Raw(vorn->mVelocityY), -642252);
    EXPECT_EQ(vorn->mLastLineY, FP(kFloorY));
    EXPECT_EQ(Raw(vorn->mPosY), Raw(FP(kFloorY)) - 642252);
    const std::vector<Fixtures::SoundCalls::Effect> leap = {{28, 50, -800, Raw(FP(1))}};
    EXPECT_EQ(mSounds->Effects(), leap);
    Destroy(vorn);

    // A wall three quarters of a block ahead on the last frame: knocked back into a fall, no take-off.
    Lines({WallAt(18)});
    // The wall at 18 is inside three quarters of a block, 18.75. The line is still set afterwards,
    // unlike after a take-off, and the leap's sound is missing, which shows that the wall is
    // tested before either happens.
    vorn = Beast(Vorn::eHopBegin_5);
    AtFrame(vorn, 3, true);
    mSounds->Clear();
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eJumpToFall_8);
    EXPECT_EQ(vorn->mCollisionLine, LineAt(0));
    EXPECT_TRUE(mSounds->Effects().empty());
}

// The limit itself still belongs to the jump: a drop of exactly 5 (raw 327680) keeps the motion
// and one raw unit more, 327681, turns it into a fall. The fall then gets a drag of 81920, which
// is 1.25.
TEST_F(VornMotionTest, AHopOrJumpThatDropsMoreThanFiveBelowItsLineFalls)
{
    Lines();
    const struct
    {
        s16 motion;
        s32 dropRaw; // below the line left, after the step
        s16 after;
    } cases[] = {
        {Vorn::eHopMidair_6, Raw(FP(5)), Vorn::eHopMidair_6},
        {Vorn::eHopMidair_6, Raw(FP(5)) + 1, Vorn::eJumpToFall_8},
        {Vorn::eRunJumpBegin_12, Raw(FP(5)) + 1, Vorn::eJumpToFall_8},
    };
    for (const auto& c : cases)
    {
        Vorn* vorn = Beast(c.motion, false, FP(1), false);
        vorn->mPosY = FP(kFloorY - 120);
        vorn->mLastLineY = vorn->mPosY;
        // The starting velocity below leaves out one frame's gravity, raw 117964 or 1.8 cut down.
        // For a drop of 5 that is 327680 - 117964 = 209716; the step adds the gravity back and
        // moves by 327680, so the limit is hit to the raw unit.
        AtFrame(vorn, 0);
        // The step adds gravity to velocity y first and then moves by it.
        vorn->mVelocityY = FP_FromRaw(c.dropRaw - 117964);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.after) << c.motion << " " << c.dropRaw;
        if (c.after == Vorn::eJumpToFall_8)
        {
            EXPECT_EQ(Raw(vorn->mFallDrag), 81920) << c.motion;
        }
        Destroy(vorn);
    }
}

// Each falling motion gets the same landing: line found, height on the floor, column snapped. What
// differs is the motion afterwards. The two death motions stay as they are, since changing them to
// eFall_20 would send a dead body into the motions of a living one.
TEST_F(VornMotionTest, FallsLandOnTheFloorAtTheHitPointAndTheBodiesOfTheDeadKeepTheirMotion)
{
    Lines();
    const struct
    {
        s16 motion;
        s16 landed;
    } cases[] = {
        {Vorn::eJumpToFall_8, Vorn::eFall_20},    {Vorn::eWalkToFall_14, Vorn::eFall_20},
        {Vorn::eRunToFall_15, Vorn::eFall_20},    {Vorn::eKnockback_18, Vorn::eFall_20},
        {Vorn::eDeathEnd_24, Vorn::eDeathEnd_24}, {Vorn::eDeathBegin_39, Vorn::eDeathBegin_39},
    };
    for (const auto& c : cases)
    {
        Vorn* vorn = Beast(c.motion, false, FP(1), false);
        // Starts 3 units off its column and 4 above the floor. A downward velocity of 6 is enough
        // to cross it, and the small move sideways keeps column 562 the nearest, the next being
        // 587. Starting on 562 itself would show less of the snap.
        vorn->mPosX = FP(kX + 3);
        vorn->mPosY = FP(kFloorY - 4);
        vorn->mVelocityX = FP(2);
        vorn->mVelocityY = FP(6);
        vorn->mFallDrag = FP(1);
        AtFrame(vorn, 1);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.landed) << c.motion;
        EXPECT_EQ(vorn->mCollisionLine, LineAt(0)) << c.motion;
        // The height comes from the line search's hit point, which is not exact, hence a tolerance
        // here but plain equality for the snapped column.
        EXPECT_NEAR(FP_GetDouble(vorn->mPosY), kFloorY, kHitPrecision) << c.motion;
        // The landing puts it on the nearest grid column.
        EXPECT_EQ(vorn->mPosX, FP(kX)) << c.motion;
        Destroy(vorn);
    }

    // In the air the fall eases velocity x by the drag times the scale, down to 0 and not past it.
    for (const auto& [vx, drag, expected] :
         {std::tuple<s32, s32, s32>{3, 1, 2}, {-3, 1, -2}, {1, 2, 0}, {-1, 2, 0}})
    {
        Vorn* vorn = Beast(Vorn::eJumpToFall_8, false, LivingWorld::Half(), false);
        vorn->mPosY = FP(kFloorY - 150);
        vorn->mVelocityX = FP(vx);
        // The drag is doubled because the beast is half size: for a drag of 1, 2 * 0.5 takes 1 off
        // and 3 becomes 2. With velocity 1 and drag 2 a plain subtraction would give -1 and send
        // the beast the other way; the result has to stop at 0.
        vorn->mFallDrag = FP(drag * 2);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mVelocityX, FP(expected)) << vx << " " << drag;
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eJumpToFall_8);
        Destroy(vorn);
    }
}

// The wall is 6 units ahead and the velocity is 8, so the step would pass through it. The velocity
// turns to -4, half of it the other way, and the fall goes on without a line. Beast and lines are
// moved to the half-size plane together, because the two must match for the wall to be found.
TEST_F(VornMotionTest, AWallMetInTheAirTurnsTheBodyBackAtHalfItsSpeedOnEitherPlane)
{
    for (const bool half : {false, true})
    {
        Lines({WallAt(6, half)}, half);
        Vorn* vorn = Beast(Vorn::eJumpToFall_8, false, half ? LivingWorld::Half() : FP(1), false);
        vorn->mPosY = FP(kFloorY - 30);
        vorn->mVelocityX = FP(8);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mVelocityX, FP(-4)) << half;
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eJumpToFall_8) << half;
        EXPECT_EQ(vorn->mCollisionLine, nullptr) << half;
        Destroy(vorn);
    }
}

// Three conditions act separately. The cry and its loud noise need the right animation frame (2
// for the howl, 4 for the shriek) and an odd game frame; the word, 53 or 54, needs possession as
// well. An unpossessed beast is therefore heard but says nothing to the voxcall.
TEST_F(VornMotionTest, TheCriesPushTheirWordsOnlyFromAPossessedBeastOnAnOddFrame)
{
    Lines();
    const struct
    {
        s16 motion;
        s16 frame;
        u32 gameFrame;
        bool possessed;
        bool cries;
        s16 word; // -1 none
    } cases[] = {
        {Vorn::eHowlBegin_26, 2, 1001, true, true, 53},  {Vorn::eHowlBegin_26, 2, 1001, false, true, -1},
        {Vorn::eHowlBegin_26, 2, 1002, true, false, -1}, {Vorn::eHowlBegin_26, 3, 1001, true, false, -1},
        {Vorn::eShriek_30, 4, 1003, true, true, 54},     {Vorn::eShriek_30, 4, 1003, false, true, -1},
        {Vorn::eShriek_30, 4, 1004, true, false, -1},    {Vorn::eShriek_30, 2, 1003, true, false, -1},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.motion) + " frame " + std::to_string(c.frame) + " at " +
                                 std::to_string(c.gameFrame) + (c.possessed ? " possessed" : "");
        Vorn* vorn = Beast(c.motion);
        if (c.possessed)
        {
            vorn->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        sGnFrame_5C1B84 = c.gameFrame;
        AtFrame(vorn, c.frame);
        Events_Reset_422D70();
        // The voxcall is shared by all the cases and its write position keeps growing, so each
        // case compares with the position just before its motion. mLastWord is read only where the
        // position moved; otherwise it could still hold an earlier case's word.
        const s32 writePos = mVoxcall->mWritePos;
        mSounds->Clear();
        RunMotion(vorn);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise) != nullptr, c.cries) << what;
        const std::vector<s32> cry = {c.motion == Vorn::eHowlBegin_26 ? 8 : 0};
        EXPECT_EQ(RowsPlayed(*mSounds), c.cries ? cry : std::vector<s32>{}) << what;
        if (c.word == -1)
        {
            EXPECT_EQ(mVoxcall->mWritePos, writePos) << what;
        }
        else
        {
            EXPECT_NE(mVoxcall->mWritePos, writePos) << what;
            EXPECT_EQ(mVoxcall->mLastWord, c.word) << what;
        }
        Destroy(vorn);
    }
}

// Being asked to stand leads through the howl's second half, while no request goes straight to the
// stand. The player's howl takes the longer way, since the possessed stand asks for eStand_0 when
// it starts one. Both ways leave the beast roused, which the attack spin needs later.
TEST_F(VornMotionTest, AHowlRousesTheBeastAndEndsInAStandOrItsSecondHalf)
{
    Lines();
    for (const s16 next : {static_cast<s16>(-1), static_cast<s16>(Vorn::eStand_0)})
    {
        Vorn* vorn = Beast(Vorn::eHowlBegin_26);
        vorn->mNextMotion = next;
        AtFrame(vorn, 6, true);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mRoused, 1) << next;
        EXPECT_EQ(vorn->mCurrentMotion, next == -1 ? Vorn::eStand_0 : Vorn::eHowlEnd_27) << next;
        Destroy(vorn);
    }
}

// Neither an empty request nor one for another motion ends the animation, even on its last frame.
// The final call does not set the frame again, because the beast is still on that last frame and
// only the request has changed.
TEST_F(VornMotionTest, TheGetPossessedAnimationRepeatsUntilTheNextMotionIsAStand)
{
    Lines();
    Vorn* vorn = Beast(Vorn::eGetPossessed_22);
    for (const s16 next : {static_cast<s16>(-1), static_cast<s16>(Vorn::eWalk_1)})
    {
        // The flag is cleared before each run, so finding it set afterwards means this run asked
        // for the restart and not an earlier one.
        vorn->mVornFlags = 0;
        vorn->mNextMotion = next;
        AtFrame(vorn, 11, true);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eGetPossessed_22) << next;
        EXPECT_TRUE(vorn->mVornFlags & Vorn::kAnimNeedsUpdate) << next << ": it starts again from frame 0";
    }
    vorn->mVornFlags = 0;
    vorn->mNextMotion = Vorn::eStand_0;
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
    EXPECT_FALSE(vorn->mVornFlags & Vorn::kAnimNeedsUpdate);
}

TEST_F(VornMotionTest, TheTwoEmptyMotionsEachSayNotImplementedOnceAndKeepTheBeastInThem)
{
    Lines();
    // The warning is given once per function and remembered, so an earlier test that ran one of
    // these motions would leave nothing to count. Forgetting comes first, and the capture has to
    // exist before the first motion runs.
    Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    const struct
    {
        s16 motion;
        const char* function;
    } cases[] = {{Vorn::eEmpty_23, "Vorn::M_Empty_23_4A9D80"}, {Vorn::eEmpty_25, "Vorn::M_Empty_25_4A34D0"}};
    for (const auto& c : cases)
    {
        Vorn* vorn = Beast(c.motion);
        // A request that a working motion would act on. The third pass marks the frame as the last
        // one too, and the beast must still neither change motion nor move.
        vorn->mNextMotion = Vorn::eWalk_1;
        for (s32 frame = 0; frame < 3; ++frame)
        {
            AtFrame(vorn, static_cast<s16>(frame), frame == 2);
            RunMotion(vorn);
            EXPECT_EQ(vorn->mCurrentMotion, c.motion) << c.function;
            EXPECT_EQ(vorn->mPosX, FP(kX)) << c.function;
        }
        EXPECT_EQ(CountLines(log, c.function, "Not implemented"), 1) << c.function;
        Destroy(vorn);
    }
}

// Frames 3 and 10 are where a run looks at its request. A walk or the battle animation uses the
// request up. A stand or a howl goes through run-to-stand with the request kept, so that it can be
// served once the beast has stopped. A request for the spin also stays, and one for the stamp is
// left waiting while the run goes on.
TEST_F(VornMotionTest, ARunChangesAtItsChangeFramesByTheNextMotion)
{
    Lines();
    const struct
    {
        s16 next;
        s16 motion;
        s16 nextAfter;
    } cases[] = {
        {Vorn::eWalk_1, Vorn::eRunToWalk_17, -1},
        {Vorn::eStand_0, Vorn::eRunToStand_4, Vorn::eStand_0},
        {Vorn::eHowlBegin_26, Vorn::eRunToStand_4, Vorn::eHowlBegin_26},
        {Vorn::eAttackSpin_32, Vorn::eAttackSpin_32, Vorn::eAttackSpin_32},
        {Vorn::eVornBattleAnim_31, Vorn::eVornBattleAnim_31, -1},
        {Vorn::eStamp_21, Vorn::eRun_2, Vorn::eStamp_21},
        {-1, Vorn::eRun_2, -1},
    };
    for (const auto& c : cases)
    {
        for (const s16 frame : {static_cast<s16>(3), static_cast<s16>(10)})
        {
            const std::string what = "next " + std::to_string(c.next) + " frame " + std::to_string(frame);
            Vorn* vorn = Beast(Vorn::eRun_2);
            vorn->mNextMotion = c.next;
            AtFrame(vorn, frame);
            RunMotion(vorn);
            EXPECT_EQ(vorn->mCurrentMotion, c.motion) << what;
            EXPECT_EQ(vorn->mNextMotion, c.nextAfter) << what;
            if (c.motion == Vorn::eVornBattleAnim_31)
            {
                EXPECT_EQ(Raw(vorn->mVelocityX), 0) << what << ": it stood first";
            }
            Destroy(vorn);
        }
    }

    // Other frames change nothing; the footstep frames step.
    Vorn* vorn = Beast(Vorn::eRun_2);
    vorn->mNextMotion = Vorn::eWalk_1;
    // Frames 0 and 12 step without a sound missing; frame 4 is silent. The walk stays asked for
    // throughout, so a change on any of the three would show in the motion. The position is put
    // back each time to give every frame the same start.
    for (const s16 frame : {static_cast<s16>(0), static_cast<s16>(4), static_cast<s16>(12)})
    {
        vorn->mPosX = FP(kX);
        AtFrame(vorn, frame);
        mSounds->Clear();
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eRun_2) << frame;
        EXPECT_EQ(RowsPlayed(*mSounds), frame == 4 ? std::vector<s32>{} : std::vector<s32>{6}) << frame;
    }
}

// Each of these motions still moves on its last frame, by about 0.73, 0.39, 2.86 and 2.89 in the
// order of the cases.
TEST_F(VornMotionTest, AnEndingMotionThatLeftItsLineFallsInsteadOfStandingInTheAir)
{
    const struct
    {
        s16 motion;
        s16 lastFrame;
        s16 fell;
    } cases[] = {
        {Vorn::eRunToStand_4, 9, Vorn::eRunToFall_15},
        {Vorn::eHopLand_7, 3, Vorn::eRunToFall_15},
        {Vorn::eWalkToStand_11, 2, Vorn::eRunToFall_15},
        {Vorn::eRunJumpEnd_13, 3, Vorn::eRunToFall_15},
    };
    for (const auto& c : cases)
    {
        // The floor ends where it stands.
        UseWorld({LivingWorld::Floor(kFloorLeft, kX, kFloorY)}, {});
        // The floor's right end is 562, exactly under the beast, so even the smallest of those
        // moves carries it past the end. It must then lose its line and fall, although a stand is
        // asked for and the animation is over.
        Vorn* vorn = Beast(c.motion);
        vorn->mNextMotion = Vorn::eStand_0;
        AtFrame(vorn, c.lastFrame, true);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.fell) << c.motion;
        EXPECT_EQ(vorn->mCollisionLine, nullptr) << c.motion;
        Destroy(vorn);
    }
}

// Checks the transition itself, without running a motion afterwards. The speed is the hop's 371589
// halved for the size, 185794.5 cut to 185794, but against the facing. Upwards it is 314572, or
// 4.8, and the height already changes by it within this call.
TEST_F(VornMotionTest, TheRunningJumpLeavesItsLineBackwardsAndUp)
{
    Lines();
    for (const bool left : {false, true})
    {
        Vorn* vorn = Beast(Vorn::eRun_2, left, LivingWorld::Half());
        vorn->ToJump_4A75E0();
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eRunJumpBegin_12) << left;
        EXPECT_EQ(vorn->mCollisionLine, nullptr) << left;
        EXPECT_EQ(vorn->mLastLineY, FP(kFloorY)) << left;
        EXPECT_EQ(Raw(vorn->mVelocityX), left ? 185794 : -185794) << left;
        EXPECT_EQ(Raw(vorn->mVelocityY), -314572) << left;
        EXPECT_EQ(Raw(vorn->mPosY), Raw(FP(kFloorY)) - 314572) << left;
        Destroy(vorn);
    }
}

// Each case presses several things at once or lacks a condition, so the motion shows which test
// comes first. The chant wins over a roused action and a word, unless it is still held from the
// possession; then come the second word, the first word, the throw of a roused beast, the action
// and the jump. The jump needs a free block ahead: with a wall at 24 the beast simply stays.
TEST_F(VornMotionTest, ThePossessedStandTakesThePadInItsOrder)
{
    const struct
    {
        const char* what;
        u32 held;
        u32 pressed;
        s16 chantHeld;
        s16 roused;
        s16 wallAt;
        s16 motion;
        s16 next;
    } cases[] = {
        {"chant", InputCommands::eChant | InputCommands::eAction, InputCommands::eVoxcall1, 0, 1, 0,
         Vorn::eGetDepossessedBegin_28, -1},
        {"chant still held from the possession", InputCommands::eChant, InputCommands::eVoxcall2, 1, 0, 0,
         Vorn::eShriek_30, Vorn::eStand_0},
        {"second word before the first", 0, InputCommands::eVoxcall1 | InputCommands::eVoxcall2, 0, 0, 0,
         Vorn::eShriek_30, Vorn::eStand_0},
        {"first word", InputCommands::eAction, InputCommands::eVoxcall1, 0, 0, 0, Vorn::eHowlBegin_26, Vorn::eStand_0},
        {"throw roused", InputCommands::eThrow, 0, 0, 1, 0, Vorn::eAttackSpin_32, -1},
        {"action", InputCommands::eAction | InputCommands::eJump, 0, 0, 0, 0, Vorn::eStamp_21, -1},
        {"jump", InputCommands::eJump, 0, 0, 0, 0, Vorn::eHopBegin_5, -1},
        {"jump at a wall", InputCommands::eJump, 0, 0, 0, 24, Vorn::eStand_0, -1},
    };
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> walls;
        if (c.wallAt)
        {
            walls.push_back(WallAt(c.wallAt));
        }
        Lines(walls);
        Vorn* vorn = Steered(Vorn::eStand_0);
        vorn->mChantHeld = c.chantHeld;
        vorn->mRoused = c.roused;
        // Given a value of its own so that the spin's end can be checked: game frame 1000 plus 40
        // is 1040. The chant's end is 1000 plus 30.
        vorn->mAttackSpinTime = 40;
        mSounds->Clear();
        Pad(c.held, c.pressed);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.motion) << c.what;
        EXPECT_EQ(vorn->mNextMotion, c.next) << c.what;
        if (c.motion == Vorn::eGetDepossessedBegin_28)
        {
            EXPECT_EQ(vorn->mControlTimer, 1030) << c.what;
            EXPECT_TRUE(PlayedSharedEffect(*mSounds, 17)) << c.what;
        }
        if (c.motion == Vorn::eAttackSpin_32)
        {
            EXPECT_EQ(vorn->mTimer, 1040) << c.what;
        }
        Destroy(vorn);
    }

    // Out of control (the possession's start) the stand does nothing with the pad or the brain.
    Lines();
    Vorn* vorn = Steered(Vorn::eStand_0);
    // Sub-state 0 takes away control while possession flag, brain and controlled character stay as
    // they were. The request for a walk must survive untouched, as must the held action.
    vorn->mBrainSubState = 0;
    vorn->mNextMotion = Vorn::eWalk_1;
    Pad(InputCommands::eAction);
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eWalk_1);
}

// The walk looks at the pad on stop frames 5 and 15 and on change frames 7 and 18, the run on 3
// and 10; on other frames these cases would pass or fail for the wrong reason. Nothing is newly
// pressed, so held buttons alone have to be enough. Holding the direction opposite to the facing
// stops the beast rather than turning it at once, and a held action counts only when it is roused.
TEST_F(VornMotionTest, ASteeredWalkAndRunStopTurnAndSpeedUpByThePad)
{
    const struct
    {
        const char* what;
        s16 motion;
        s16 frame;
        bool left;
        u32 held;
        s16 roused;
        s16 after;
    } cases[] = {
        {"walk, nothing held", Vorn::eWalk_1, 5, false, 0, 0, Vorn::eWalkToStand_11},
        {"walk right, left held", Vorn::eWalk_1, 15, false, InputCommands::eLeft, 0, Vorn::eWalkToStand_11},
        {"walk left, left held", Vorn::eWalk_1, 5, true, InputCommands::eLeft, 0, Vorn::eWalk_1},
        {"walk, run held", Vorn::eWalk_1, 7, false, InputCommands::eRight | InputCommands::eRun, 0, Vorn::eWalkToRun_16},
        {"walk, action held roused", Vorn::eWalk_1, 18, false, InputCommands::eAction | InputCommands::eRun, 1,
         Vorn::eAttackSpin_32},
        {"walk, jump held", Vorn::eWalk_1, 7, false, InputCommands::eJump, 0, Vorn::eHopBegin_5},
        {"run, nothing held", Vorn::eRun_2, 3, false, 0, 0, Vorn::eRunToStand_4},
        {"run right, left held", Vorn::eRun_2, 10, false, InputCommands::eLeft | InputCommands::eRun, 0,
         Vorn::eRunToStand_4},
        {"run, run let go", Vorn::eRun_2, 3, true, InputCommands::eLeft, 0, Vorn::eRunToWalk_17},
        {"run, jump held", Vorn::eRun_2, 3, false, InputCommands::eRight | InputCommands::eRun | InputCommands::eJump, 0,
         Vorn::eRunJumpBegin_12},
        {"run, action held roused", Vorn::eRun_2, 10, false,
         InputCommands::eRight | InputCommands::eRun | InputCommands::eAction, 1, Vorn::eAttackSpin_32},
        {"run, action held unroused", Vorn::eRun_2, 10, false,
         InputCommands::eRight | InputCommands::eRun | InputCommands::eAction, 0, Vorn::eRun_2},
    };
    for (const auto& c : cases)
    {
        Lines();
        Vorn* vorn = Steered(c.motion, c.left);
        vorn->mRoused = c.roused;
        Pad(c.held);
        AtFrame(vorn, c.frame);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mCurrentMotion, c.after) << c.what;
        Destroy(vorn);
    }
}

// The spin ends when the game frame has gone past the timer: 999 ends it at frame 1000, 1000 does
// not. On ending it goes into a run with its old velocity of 3, raw 3 << 16. While spinning it
// gets its speed from the target's side or the pad, and it loses mRoused in every case.
TEST_F(VornMotionTest, TheAttackSpinEndsByItsTimerAndAimsAtItsTargetOrByThePad)
{
    const s32 runRaw = kRunStartRaw;
    const s32 walkRaw = kWalkStartRaw;
    const struct
    {
        const char* what;
        bool steered;
        s32 targetDx; // 0 no target
        u32 held;
        // Added to game frame 1000 to give mTimer, so -1 is a timer already passed and 0 one that
        // runs out on this very frame.
        s32 timerFromNow;
        s16 after;
        s32 vxRaw;
    } cases[] = {
        {"timer passed", false, 40, 0, -1, Vorn::eRun_2, 3 << 16},
        {"timer on this frame", false, 40, 0, 0, Vorn::eAttackSpin_32, runRaw},
        {"target ahead", false, 40, 0, 5, Vorn::eAttackSpin_32, runRaw},
        {"target level with it", false, -1000, 0, 5, Vorn::eAttackSpin_32, -runRaw},
        {"no target", false, 0, 0, 5, Vorn::eAttackSpin_32, 0},
        {"steered, action alone", true, 0, InputCommands::eAction, 5, Vorn::eAttackSpin_32, 0},
        {"steered, left and right", true, 0, InputCommands::eAction | InputCommands::eLeft | InputCommands::eRight, 5,
         Vorn::eAttackSpin_32, walkRaw},
        {"steered, running left", true, 0, InputCommands::eThrow | InputCommands::eLeft | InputCommands::eRun, 5,
         Vorn::eAttackSpin_32, -runRaw},
        {"steered, let go", true, 0, InputCommands::eLeft, 5, Vorn::eRun_2, 3 << 16},
    };
    for (const auto& c : cases)
    {
        Lines();
        Vorn* vorn = c.steered ? Steered(Vorn::eAttackSpin_32) : Beast(Vorn::eAttackSpin_32);
        vorn->mRoused = 1;
        vorn->mVelocityX = FP(3);
        vorn->mTimer = 1000 + c.timerFromNow;
        // 0 already means no target in the cases, so -1000 stands for a target at the beast's own
        // x. Only a target strictly to the right is run at to the right; one at the same x counts
        // as left and gives -468114.
        if (c.targetDx == -1000)
        {
            LivingWorld::Living* target = Make(FP(kX), FP(kFloorY));
            vorn->mTargetId = target->mObjectId;
        }
        else if (c.targetDx)
        {
            LivingWorld::Living* target = Make(FP(kX + c.targetDx), FP(kFloorY));
            vorn->mTargetId = target->mObjectId;
        }
        Pad(c.held);
        AtFrame(vorn, 2);
        RunMotion(vorn);
        EXPECT_EQ(vorn->mRoused, 0) << c.what;
        EXPECT_EQ(vorn->mCurrentMotion, c.after) << c.what;
        EXPECT_EQ(Raw(vorn->mVelocityX), c.vxRaw) << c.what;
        Destroy(vorn);
    }

    // A wall at the velocity turns it back at half speed; it does not move this frame.
    Lines({WallAt(5)});
    // The speed toward the target would be about 7.14 units, more than the 5 to the wall. The
    // velocity becomes -234057 and the position stays at 562, because the turn takes the place of
    // the move.
    Vorn* vorn = Beast(Vorn::eAttackSpin_32);
    vorn->mTimer = 1005;
    LivingWorld::Living* target = Make(FP(kX + 40), FP(kFloorY));
    vorn->mTargetId = target->mObjectId;
    AtFrame(vorn, 0);
    mSounds->Clear();
    RunMotion(vorn);
    EXPECT_EQ(Raw(vorn->mVelocityX), -(runRaw / 2));
    EXPECT_EQ(vorn->mPosX, FP(kX));
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{5}) << "the spin's sound on its first frame";
}

// Follows one chant through release, sparkle, howl and completion with the same beast, so each
// part starts from the state the one before left. Release and completion both end in
// eGetDepossessedEnd_29; the possessed flag is what tells them apart.
TEST_F(VornMotionTest, LettingGoOfTheChantTooSoonKeepsThePossessionAndSparklesRiseAboutIt)
{
    // The sparkle's animation has to be in the heap under its own resource id before the motion
    // makes a particle. A living hero is also needed, since control goes back to it at the end.
    const FlatAnimRecord orb = AnimRec_Mivo(kOrbParticleAnimId);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(orb.mResourceId));
    Lines();
    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    hero->mHealth = FP(1);
    sActiveHero_5C1B68 = hero;
    Vorn* vorn = Steered(Vorn::eGetDepossessedBegin_28);
    vorn->mRoused = 1;
    vorn->mControlTimer = 1030;

    // Released at the last frame: it stays possessed, standing up again.
    Pad(0);
    AtFrame(vorn, 5, true);
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eGetDepossessedEnd_29);
    EXPECT_TRUE(vorn->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_EQ(sControlledCharacter_5C1B8C, vorn);
    EXPECT_EQ(vorn->mRoused, 0);

    // Held on a frame divisible by 4: a sparkle at the height drawn first, the spread drawn second.
    vorn->mCurrentMotion = Vorn::eGetDepossessedBegin_28;
    Pad(InputCommands::eChant);
    AtFrame(vorn, 3);
    sGnFrame_5C1B84 = 1004;
    // From seed 10 the first draw reads byte 10 of the table and the second byte 11. The first
    // gives a height of 20 to 50 above the beast, the second a sideways offset from -20 to 20.
    // Swapping the two draws in the motion would swap the bytes and move the sparkle.
    Mivo_SetRndSeed(10);
    const s32 above = 20 + sRandomBytes_546744[10] % 31;
    const s32 spread = -20 + sRandomBytes_546744[11] % 41;
    mSounds->Clear();
    RunMotion(vorn);
    std::vector<Particle*> sparkles = LivingWorld::ListedOf<Particle>();
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->mPosX, FP(kX + spread));
    EXPECT_EQ(sparkles[0]->mPosY, FP(kFloorY - above));
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eGetDepossessedBegin_28) << "the chant goes on";
    EXPECT_TRUE(RowsPlayed(*mSounds).empty());

    // Its howl on frame 2; none on an odd frame.
    sGnFrame_5C1B84 = 1005;
    // The animation frame decides the howl and the game frame the sparkle, so the two are
    // independent: 1005 leaves 1 when divided by 4, and the one sparkle made earlier stays the
    // only one listed.
    AtFrame(vorn, 2);
    RunMotion(vorn);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{8});
    EXPECT_EQ(LivingWorld::ListedOf<Particle>().size(), 1u);

    // Held past the chant's 30 frames: control goes back.
    sGnFrame_5C1B84 = 1031;
    // The chant's end was set to 1030, and 1031 is the first game frame past it. Frame 4 is not
    // marked as the last, so it is the timer and not the animation that gives control back.
    AtFrame(vorn, 4);
    RunMotion(vorn);
    EXPECT_FALSE(vorn->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eGetDepossessedEnd_29);
}

// One beast is used throughout; each part puts it into a motion by hand and clears the sounds, so
// that what is heard belongs to that motion alone. The stamp's pitch is drawn at random, and
// without a fixed seed only its range of 255 either way can be checked.
TEST_F(VornMotionTest, TheStampTheLungeAndTheFeedPlayTheirSoundsOnTheirFrames)
{
    Lines();
    Vorn* vorn = Beast(Vorn::eStamp_21);
    AtFrame(vorn, 9);
    RunMotion(vorn);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{4});
    ASSERT_EQ(mSounds->Effects().size(), 1u);
    EXPECT_EQ(mSounds->Effects()[0].id, 64);
    EXPECT_EQ(mSounds->Effects()[0].volume, 60);
    EXPECT_LE(std::abs(mSounds->Effects()[0].pitch), 255);

    // Its end: the shriek's row at 60 and pitch 511, then the next motion or a stand.
    for (const bool possessed : {false, true})
    {
        vorn->mCurrentMotion = Vorn::eStamp_21;
        // The same request is given to both. The patrolling beast follows it, while the possessed
        // one goes to the stand, where the pad decides what comes next.
        vorn->mNextMotion = Vorn::eHowlBegin_26;
        vorn->mLivingFlags = possessed ? BaseZaduzGameObject::kPossessed : 0;
        mSounds->Clear();
        AtFrame(vorn, 12, true);
        RunMotion(vorn);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        EXPECT_EQ(mSounds->Definitions()[0].def, &sVorn_sfx_table[0]);
        EXPECT_EQ(mSounds->Definitions()[0].left, 60);
        EXPECT_EQ(mSounds->Definitions()[0].pitchMin, 511);
        EXPECT_EQ(vorn->mCurrentMotion, possessed ? Vorn::eStand_0 : Vorn::eHowlBegin_26) << possessed;
    }

    // The feed chews or gulps by the lowest bit of the byte drawn, on frame 0 only.
    for (const u8 wanted : {0, 1})
    {
        u8 seed = 0;
        // Looks for a starting byte with the wanted lowest bit, so the test does not depend on any
        // one entry. It needs at least one even and one odd byte in the table, or the loop would
        // not end.
        while ((sRandomBytes_546744[seed] & 1) != wanted)
        {
            ++seed;
        }
        vorn->mCurrentMotion = Vorn::eFeed_36;
        Mivo_SetRndSeed(seed);
        mSounds->Clear();
        // Frame 0 is also marked as the last one to show that the sound's frame comes first: the
        // motion stays. It moves on when the last frame is a later one, as with frame 6 below.
        AtFrame(vorn, 0, true);
        RunMotion(vorn);
        EXPECT_TRUE(PlayedSharedEffect(*mSounds, wanted ? 66 : 65)) << int{wanted};
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eFeed_36) << "its last frame counts only after frame 0";
    }
    AtFrame(vorn, 6, true);
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eFeedToGulp_33);

    // A lunge cries on frame 4 and stands at its end.
    vorn->mCurrentMotion = Vorn::eAttackLunge_37;
    mSounds->Clear();
    // Marked as the last frame as well, but the cry's frame does not end the lunge; the end is
    // accepted on frame 7.
    AtFrame(vorn, 4, true);
    RunMotion(vorn);
    EXPECT_EQ(RowsPlayed(*mSounds), std::vector<s32>{0});
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eAttackLunge_37);
    AtFrame(vorn, 7, true);
    RunMotion(vorn);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
}

// What each motion makes heard on its frame: the beast's own rows (footstep 6 at 40 to 50, thud 4,
// battle 5 at 100 with its pitch from -600 to 200, howl 8 with its pitch from -1600 to -900),
// sound effect 28 at fixed pitches, and the landing's environment sound 6 at 80 and pitch 400.
TEST_F(VornMotionTest, EachMotionsSoundsOnTheirFramesAtTheirVolumesAndPitches)
{
    using BeastTestKit::Heard;
    constexpr u8 kSeed = 77;
    // What a draw from the seed gives.
    const auto drawn = [](s16 min, s16 max) {
        // Seeds again on every call, so each result is the first draw from the seed and not the
        // next in a row. The calls below may therefore stand in any order.
        Mivo_SetRndSeed(kSeed);
        return Math_RandomRange_496AB0(min, max);
    };
    const s16 footstep = drawn(40, 50);
    const s16 howlPitch = drawn(-1600, -900);
    const s16 battlePitch = drawn(-600, 200);
    // This matches only while the stamp's pitch is the first number its motion draws after the
    // seed is set. An extra draw before it would shift the value, and the same holds for the
    // footstep's volume and the other two pitches.
    const s16 stampPitch = drawn(-255, 255);
    const Heard step{Heard::eOwn, 6, footstep, -511, 0};
    const Heard thud{Heard::eOwn, 4, 60, -127, 127};
    const Heard bump{Heard::eEnvironment, 2, 80, 400, 0};
    const struct
    {
        const char* what;
        s16 motion;
        s16 frame;
        bool onFloor;
        u32 now;
        std::vector<Heard> heard;
    } cases[] = {
        {"walk, frame 3", Vorn::eWalk_1, 3, true, 1000, {step}},
        {"walk, frame 13", Vorn::eWalk_1, 13, true, 1000, {step}},
        {"walk, frame 4", Vorn::eWalk_1, 4, true, 1000, {}},
        {"running jump, frame 1", Vorn::eRunJumpBegin_12, 1, false, 1000,
         {{Heard::eEffect, 28, 50, -800, -800}}},
        {"running jump, frame 2", Vorn::eRunJumpBegin_12, 2, false, 1000, {}},
        {"hop land, frame 0", Vorn::eHopLand_7, 0, true, 1000, {bump, thud}},
        {"knocked back, frame 0", Vorn::eKnockback_18, 0, true, 1000, {bump}},
        {"knocked back, frame 2", Vorn::eKnockback_18, 2, true, 1000, {thud}},
        {"eaten, frame 3", Vorn::eGetEaten_19, 3, true, 1000, {{Heard::eEffect, 28, 120, -1000, -1000}}},
        {"eaten, frame 2", Vorn::eGetEaten_19, 2, true, 1000, {}},
        {"possessed, frame 9", Vorn::eGetPossessed_22, 9, true, 1000, {thud}},
        {"possessed, frame 8", Vorn::eGetPossessed_22, 8, true, 1000, {}},
        {"stamp, frame 9", Vorn::eStamp_21, 9, true, 1000, {thud, {Heard::eEffect, 64, 60, stampPitch, stampPitch}}},
        {"howl, frame 2 of an odd frame", Vorn::eHowlBegin_26, 2, true, 1001, {{Heard::eOwn, 8, 110, howlPitch, howlPitch}}},
        {"howl, frame 2 of an even frame", Vorn::eHowlBegin_26, 2, true, 1000, {}},
        {"battle, frame 0", Vorn::eVornBattleAnim_31, 0, true, 1000, {{Heard::eOwn, 5, 100, battlePitch, battlePitch}}},
    };
    Lines();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = Beast(c.motion, false, FP(1), c.onFloor);
        if (!c.onFloor)
        {
            // 100 units up, the jump's step can't land, which would add sounds that belong to the
            // landing.
            vorn->mPosY = FP(kFloorY - 100);
        }
        sGnFrame_5C1B84 = c.now;
        AtFrame(vorn, c.frame);
        // Set right before the motion and after the beast is built, so that numbers drawn while
        // building it can't move the result away from the values worked out above.
        Mivo_SetRndSeed(kSeed);
        mSounds->Clear();
        RunMotion(vorn);
        EXPECT_EQ(BeastTestKit::SoundsHeard(*mSounds, sVorn_sfx_table, kVornSoundCount), c.heard);
        Destroy(vorn);
    }
}

// The knock back is started by its own method, then taken through chosen frames in order. The bump
// belongs to frame 0 and the thud to frame 2; frame 1 is silent, and the last frame stands the
// beast up.
TEST_F(VornMotionTest, AKnockBackSlidesBackAlongItsLineBumpsThudsAndStandsOrFalls)
{
    Lines();
    Vorn* vorn = Beast(Vorn::eWalk_1);
    vorn->KnockBack_4AA530();
    ASSERT_EQ(vorn->mCurrentMotion, Vorn::eKnockback_18);

    const auto environmentSounds = [this] {
        s32 count = 0;
        for (const auto& d : mSounds->Definitions())
        {
            // Tests whether the definition's address lies inside the environment table, so any row
            // of it counts as a bump.
            count += d.def >= &sEnvironmentSfx_table[0] && d.def < &sEnvironmentSfx_table[0] + kEnvironmentSfxCount;
        }
        return count;
    };
    const struct
    {
        s16 frame;
        bool last;
        s32 bumps;
        std::vector<s32> rows;
        s16 after;
    } frames[] = {{0, false, 1, {}, Vorn::eKnockback_18},
                  {1, false, 0, {}, Vorn::eKnockback_18},
                  {2, false, 0, {4}, Vorn::eKnockback_18},
                  {5, true, 0, {}, Vorn::eStand_0}};
    for (const auto& f : frames)
    {
        // Position and velocity are read before the step, since the step changes the first and may
        // change the second. The expected place is always start plus the velocity the frame began
        // with.
        const FixedPoint x = vorn->mPosX;
        const FixedPoint vx = vorn->mVelocityX;
        mSounds->Clear();
        AtFrame(vorn, f.frame, f.last);
        RunMotion(vorn);
        // Standing at the end puts it on a grid column.
        const FixedPoint moved = x + vx;
        // The snap works on whole units, so the moved position loses its fraction first. The
        // frames before the last must not snap, or the slide would jump between columns.
        EXPECT_EQ(vorn->mPosX, f.last ? FP(SnapToXGrid_449930(FP(1), FP_GetExponent(moved))) : moved) << f.frame;
        EXPECT_EQ(environmentSounds(), f.bumps) << f.frame;
        EXPECT_EQ(RowsPlayed(*mSounds), f.rows) << f.frame;
        EXPECT_EQ(vorn->mCurrentMotion, f.after) << f.frame;
    }

    // Off its line it falls, and at the animation's end it is still falling.
    Vorn* airborne = Beast(Vorn::eKnockback_18, false, FP(1), false);
    // Without a line there is nothing to stand on, so the same last frame that ended in a stand
    // above has to end in a fall here.
    airborne->mPosY = FP(kFloorY - 100);
    AtFrame(airborne, 5, true);
    RunMotion(airborne);
    EXPECT_EQ(airborne->mCurrentMotion, Vorn::eJumpToFall_8);
}

} // namespace VornMotionsTests

namespace VornMotionsInTheWorldTests {

// The beast of a record with the fixture writer's animations, driven frame by frame through its
// own update with its patrol brain.
class VornMotionsInTheWorldTest : public VornWorldTest
{
};

// Checks what the hand-set frames above can't: that animation and motion advance together, with no
// frame left out or handled twice between the stand-to-walk and a full round of the walk.
TEST_F(VornMotionsInTheWorldTest, APatrolWalkPlaysEveryFrameOfItsTablesOnceAndMovesByEach)
{
    Vorn* vorn = BuildOnFloor();
    Controlled(vorn->mPosX, vorn->mPosY);

    // From the stand the walk starts through stand-to-walk; each frame of a table motion moves the
    // beast by the entry of the frame it shows, and the walk's footsteps fall on its four frames.
    std::vector<s16> walkFrames;
    std::vector<s16> startFrames;
    s32 footsteps = 0;
    // Ends as soon as 22 walk frames are gathered. The limit of 40 leaves room for the stand and
    // the three starting frames, and keeps a beast that never walks from looping for ever; the
    // list checks below then fail.
    for (s32 i = 0; i < 40 && walkFrames.size() < 22; ++i)
    {
        // Motion, frame and position are taken before the step, because the step handles the frame
        // shown now and may already have moved on to the next one when it returns.
        const s16 motion = vorn->mCurrentMotion;
        const s16 frame = vorn->mAnimation.mCurrentFrame;
        const FixedPoint x = vorn->mPosX;
        mSounds->Clear();
        Step(vorn);
        // The last frame of stand-to-walk changes the motion to the walk but still moves by its
        // own entry, so it has to count. A walk frame on which the motion changed is left out of
        // the list instead.
        const bool stillInIt = vorn->mCurrentMotion == motion || motion == Vorn::eStandToWalk_9;
        if (motion == Vorn::eStandToWalk_9)
        {
            startFrames.push_back(frame);
            EXPECT_EQ(vorn->mPosX - x, sVornStandToWalkVelX[static_cast<std::size_t>(frame)]) << "frame " << frame;
        }
        else if (motion == Vorn::eWalk_1 && stillInIt)
        {
            walkFrames.push_back(frame);
            // The frame shown picks the entry. On 7 and 18, the same frames where a steered walk
            // may change its motion, the sum is put on a grid column, so the next position starts
            // from the snapped place and not from the plain sum.
            const FixedPoint moved = x + sVornWalkVelX[static_cast<std::size_t>(frame)];
            if (frame == 7 || frame == 18)
            {
                // Half way through each stride it goes onto the nearest grid column.
                EXPECT_EQ(vorn->mPosX, FP(SnapToXGrid_449930(FP(1), FP_GetExponent(moved)))) << "frame " << frame;
            }
            else
            {
                EXPECT_EQ(vorn->mPosX, moved) << "frame " << frame;
            }
            for (const auto& d : mSounds->Definitions())
            {
                footsteps += d.def == &sVorn_sfx_table[static_cast<s32>(VornSounds::eFootstep_6)] ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(startFrames, (std::vector<s16>{0, 1, 2}));
    std::vector<s16> all(22);
    for (s16 f = 0; f < 22; ++f)
    {
        all[static_cast<std::size_t>(f)] = f;
    }
    // Compares the order as well as the number: a frame shown twice, skipped or out of turn makes
    // the two lists differ.
    EXPECT_EQ(walkFrames, all);
    EXPECT_EQ(footsteps, 4);
}

} // namespace VornMotionsInTheWorldTests
