// A guard built from its record walks its patrol with its real motions: it waits its pause time,
// walks to two blocks before its right bound, pauses, turns and walks back to two blocks past its
// left bound, frame by frame as the main loop runs it.

#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include <cstring>

namespace GroxPatrolCycleTests {

namespace {

constexpr s16 kStartX = 512;
constexpr s16 kLeftBound = 412;
constexpr s16 kRightBound = 662;
constexpr s16 kBoundId = 4;
constexpr s16 kPauseTime = 10;
constexpr s16 kRightPause = 6;
constexpr s16 kLeftPause = 9;
constexpr s32 kTwoBlocks = 50;

class GroxPatrolCycleTest : public GroxWorldTest
{
protected:
    // An inactive guard facing right between its bounds, pausing a fixed time at each.
    Grox* MakePatrolGuard()
    {
        Fixtures::GroxFields fields;
        fields.startState = 1;
        fields.startDirection = 1;
        fields.pauseTime = kPauseTime;
        fields.boundId = kBoundId;
        Fixtures::PathRecordDesc record = Fixtures::GroxPathRecord(kStartX, GroxWorld::kFloorY, fields);
        const auto put = [&record](s32 offset, s16 value) { Fixtures::PutS16(record.payload, offset - 16, value); };
        put(GroxRecord::kPauseLeftMin, kLeftPause);
        put(GroxRecord::kPauseLeftMax, kLeftPause);
        put(GroxRecord::kPauseRightMin, kRightPause);
        put(GroxRecord::kPauseRightMax, kRightPause);
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1] = {record, Fixtures::GroxBoundRecord(32, kLeftBound, GroxWorld::kFloorY, kBoundId),
                      Fixtures::GroxBoundRecord(45, kRightBound, GroxWorld::kFloorY, kBoundId)};
        UseWorld({LivingWorld::Floor(380, 745, GroxWorld::kFloorY)}, records);
        *mLevelEntry = mData;
        Path_TLV* pTlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(pTlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
        return guard;
    }

    // One frame of the main loop: last frame's events go, the guard updates, animations step, the
    // frame counter moves on.
    static void Tick(Grox* guard)
    {
        Frame(guard);
        sGnFrame_5C1B84++;
    }

    // Frames until the guard's brain is the one given; the frames taken, or -1 past the limit.
    static s32 TicksUntil(Grox* guard, Grox::TGroxBrainFn brain, s32 limit)
    {
        for (s32 i = 1; i <= limit; i++)
        {
            Tick(guard);
            if (guard->BrainIs(brain))
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(GroxPatrolCycleTest, TheGuardWalksToEachBoundPausesTurnsAndWalksBack)
{
    Grox* guard = MakePatrolGuard();
    ASSERT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    ASSERT_EQ(guard->mLeftBoundX, kLeftBound);
    ASSERT_EQ(guard->mRightBoundX, kRightBound);
    ASSERT_TRUE(guard->BrainIs(&Grox::Brain_Inactive_32_4B9430));

    // Inactive for its pause time: the frame counter reaches the timer in the tenth frame.
    EXPECT_EQ(TicksUntil(guard, &Grox::Brain_Walking_21_4BE0C0, 40), kPauseTime + 1);

    // Right, until two blocks before the right bound.
    FixedPoint lastX = guard->mPosX;
    s32 frames = 0;
    while (!guard->BrainIs(&Grox::Brain_Idle_15_4BD800) && frames++ < 400)
    {
        Tick(guard);
        EXPECT_GE(guard->mPosX, lastX);
        lastX = guard->mPosX;
    }
    ASSERT_TRUE(guard->BrainIs(&Grox::Brain_Idle_15_4BD800));
    const s32 pausedAtRight = FP_GetExponent(guard->mPosX);
    EXPECT_GE(pausedAtRight + kTwoBlocks, kRightBound);
    // The brain saw the guard short of the mark the frame before; the motion then took one more step.
    EXPECT_LT(pausedAtRight + kTwoBlocks, kRightBound + 6);
    EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_EQ(guard->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) - 1 + kRightPause);

    // The pause at the right (once the guard stands), then the turn.
    EXPECT_GE(TicksUntil(guard, &Grox::Brain_Turning_19_4BDDD0, 200), kRightPause);
    EXPECT_GT(TicksUntil(guard, &Grox::Brain_Walking_21_4BE0C0, 200), 0);
    EXPECT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);

    // Left, until two blocks past the left bound.
    lastX = guard->mPosX;
    frames = 0;
    while (!guard->BrainIs(&Grox::Brain_Idle_15_4BD800) && frames++ < 400)
    {
        Tick(guard);
        EXPECT_LE(guard->mPosX, lastX);
        lastX = guard->mPosX;
    }
    ASSERT_TRUE(guard->BrainIs(&Grox::Brain_Idle_15_4BD800));
    const s32 pausedAtLeft = FP_GetExponent(guard->mPosX);
    EXPECT_LE(pausedAtLeft - kTwoBlocks, kLeftBound);
    EXPECT_GT(pausedAtLeft - kTwoBlocks, kLeftBound - 6);
    EXPECT_EQ(guard->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) - 1 + kLeftPause);
    EXPECT_GE(TicksUntil(guard, &Grox::Brain_Turning_19_4BDDD0, 200), kLeftPause);
}

} // namespace

} // namespace GroxPatrolCycleTests
