// The lift mover: the lift it finds or loads, its states and speeds through a trip there and back,
// and when it goes.
#include "Mechanisms/HeskLiftMover.hpp"

#include "TessaroLibHesk/Mechanisms/HeskLiftWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskLiftMoverTests {

namespace {

using namespace HeskLiftTestSupport;
using Hesk::LiftMover;
using Hesk::LiftPoint;

constexpr u16 kSwitch = 10;
constexpr s16 kLiftId = 4;
constexpr s16 kUp = 1;
constexpr s16 kDown = 0;

// Every mover made here listens to kSwitch, so the tests drive it with SwitchStates_Set(kSwitch,
// ...) alone. Lift id and direction are the only fields that vary.
Fixtures::HeskPathRecord MoverRecord(s16 liftId, s16 direction)
{
    Fixtures::HeskPathRecord record = Fixtures::HeskRecordOfType(Hesk::TlvTypes::LiftMover_68, 400, 100, 420, 120);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftMoverSwitchIdAt, kSwitch);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftMoverLiftIdAt, liftId);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftMoverDirectionAt, direction);
    return record;
}

class HeskLiftMoverTest : public HeskLiftWorld
{
protected:
    // The shaft's stops (top 100, middle 200, bottom 300) and the mover's record after them.
    LiftPoint* ShaftWithMover(s32 liftAt, s16 direction)
    {
        // The order fixes the record indices: 0 top, 1 middle, 2 bottom, 3 the mover. liftAt and
        // the 3 given to MakeMover below depend on it.
        LoadRecords({StopRecord(100, LiftPoint::kStopTop, kLiftId), StopRecord(200, LiftPoint::kStopMiddle, kLiftId),
                     StopRecord(300, LiftPoint::kStopBottom, kLiftId), MoverRecord(kLiftId, direction)});
        LiftPoint* lift = MakeLift(liftAt);
        mMover = MakeMover(3);
        return lift;
    }

    // Construction takes two steps: hesk_new gives the object, then ctor_4054E0 fills it from the
    // record and that record's packed info. The mover must not be used between the two.
    LiftMover* MakeMover(s32 recordIndex)
    {
        auto* mover = Hesk::hesk_new<LiftMover>();
        mover->ctor_4054E0(Hesk::LiftMoverRecord(Record(recordIndex)), static_cast<s32>(InfoOf(Record(recordIndex)).all));
        return mover;
    }

    // Frames until the mover is in the state, at most a limit; the states it went through.
    std::vector<s16> RunUntil(s16 state, s32 limit = 200)
    {
        // A state is noted after each frame and only when it differs from the last one noted. The
        // state at the call therefore appears first if a frame passes without a change, and the
        // list is empty if the mover is already in the wanted state. When the limit runs out, the
        // list simply lacks that state.
        std::vector<s16> states;
        for (s32 i = 0; i < limit && mMover->mState != state; ++i)
        {
            Frame();
            if (states.empty() || states.back() != mMover->mState)
            {
                states.push_back(mMover->mState);
            }
        }
        return states;
    }

    // Set by ShaftWithMover or by the test itself; RunUntil reads it without a null check, so one
    // of them must come first.
    LiftMover* mMover = nullptr;
};

TEST_F(HeskLiftMoverTest, ItTakesItsSpeedFromTheDirection)
{
    // Direction 2 shows that 1 alone means up: any other value tried here gives the downward speed
    // of 4.
    for (const auto& [direction, speed] : {std::pair{kUp, FP(-4)}, std::pair{kDown, FP(4)}, std::pair{s16{2}, FP(4)}})
    {
        LoadRecords({MoverRecord(kLiftId, direction)});
        LiftMover* mover = MakeMover(0);
        EXPECT_EQ(mover->mTypeId, Hesk::Types::eLiftMover_7);
        EXPECT_EQ(mover->mSpeed, speed);
        EXPECT_EQ(mover->mState, LiftMover::kWaiting);
        DestroyAll();
    }
}

TEST_F(HeskLiftMoverTest, TheSwitchMakesEveryLiftOfThePathAndTheMoverTakesTheOneWithItsId)
{
    // Two whole cameras plus an offset puts the wanted stop in column 2, row 2, matching its cell
    // below, far from the mover's own cell. The other lift, with id 7, stands in row 1.
    const s16 farX = static_cast<s16>(2 * CameraWidth() + 100);
    const s16 farY = static_cast<s16>(2 * CameraHeight() + 200);
    Fixtures::HeskPathRecord other = StopRecord(static_cast<s16>(CameraHeight() + 200), LiftPoint::kStopMiddle, 7, 1);
    Fixtures::HeskPathRecord wanted = StopRecord(farY, LiftPoint::kStopMiddle, kLiftId, 1, 0, farX);
    LoadCells({{0, 0, {MoverRecord(kLiftId, kDown)}}, {0, 1, {other}}, {2, 2, {wanted}}});
    mMover = MakeMover(0);

    Frame();
    EXPECT_EQ(mMover->mLift, nullptr) << "nothing while the switch is off";
    // One frame after the switch goes on is enough: the mover has loaded the lifts, taken its own
    // and left kWaiting.
    Hesk::SwitchStates_Set(kSwitch, 1);
    Frame();
    ASSERT_NE(mMover->mLift, nullptr);
    EXPECT_EQ(mMover->mLift->mLiftId, kLiftId);
    EXPECT_EQ(FP_GetExponent(mMover->mLift->mPosX) / CameraWidth(), 2);
    EXPECT_EQ(mMover->mLift->mRefCount, 1) << "the mover holds it";
    EXPECT_EQ(mMover->mState, LiftMover::kStarting);
    // Counting over the global object list shows that the lift with id 7 was made too, although
    // the mover has no use for it.
    s32 lifts = 0;
    for (s32 i = 0; i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        lifts += Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i)->mTypeId == Hesk::Types::eLiftPoint_51;
    }
    EXPECT_EQ(lifts, 2) << "every cell's";
    // The pointer stands for one reference, so the test clears both together and leaves no hold
    // behind for the teardown.
    mMover->mLift->mRefCount = 0;
    mMover->mLift = nullptr;
}

TEST_F(HeskLiftMoverTest, ALiftAlreadyAtTheBottomOfADownwardTripIsNotMovedAndTheTripEndsAtOnce)
{
    // Index 2 is the bottom stop, so a downward trip has nowhere to go. The mover still passes
    // through all its states, but the lift keeps its y and plays no stop sound.
    LiftPoint* lift = ShaftWithMover(2, kDown);
    const FixedPoint y = lift->mPosY;
    Hesk::SwitchStates_Set(kSwitch, 1);
    EXPECT_EQ(RunUntil(LiftMover::kArrived, 10),
              (std::vector<s16>{LiftMover::kStarting, LiftMover::kRunning, LiftMover::kArrived}));
    EXPECT_EQ(lift->mPosY, y);
    EXPECT_TRUE(lift->IsStoppedAtBottom());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HeskLiftMoverTest, ATripThereAndBackMovesTheLiftOneStopEachWayWithTheFourSpeeds)
{
    LiftPoint* lift = ShaftWithMover(0, kDown);
    Hesk::SwitchStates_Set(kSwitch, 1);
    std::vector<FixedPoint> speeds;
    // Takes the speed at the moment a state is first reached. The states passed on the way are
    // dropped, so only the speeds are compared at the end.
    const auto speedIn = [&](s16 state) {
        RunUntil(state);
        speeds.push_back(mMover->mSpeed);
    };
    speedIn(LiftMover::kRunning);
    speedIn(LiftMover::kArrived);
    EXPECT_TRUE(lift->IsStoppedAtMiddle()) << "one stop down";
    EXPECT_EQ(lift->mPlatformLine->mRect.y, 200);

    // Switching off is what starts the way back from kArrived. The sign turns on entering
    // kStartingBack, and turns again on entering kWaiting, so the next trip would go down once
    // more: 4, 4, -4, -4, 4.
    Hesk::SwitchStates_Set(kSwitch, 0);
    speedIn(LiftMover::kStartingBack);
    speedIn(LiftMover::kRunningBack);
    speedIn(LiftMover::kWaiting);
    EXPECT_TRUE(lift->IsStoppedAtTop()) << "one stop back";
    EXPECT_EQ(lift->mPlatformLine->mRect.y, 100);
    EXPECT_EQ(speeds, (std::vector<FixedPoint>{FP(4), FP(4), FP(-4), FP(-4), FP(4)}));
}

TEST_F(HeskLiftMoverTest, SwitchingOffWhileTheLiftRunsWaitsForItsArrival)
{
    LiftPoint* lift = ShaftWithMover(0, kDown);
    Hesk::SwitchStates_Set(kSwitch, 1);
    RunUntil(LiftMover::kRunning);
    Frame();
    Hesk::SwitchStates_Set(kSwitch, 0);
    // The first kRunning is the state the mover was already in, noted after one more frame.
    // kArrived comes before kStartingBack, so the lift finishes its way to the middle stop before
    // the speed turns.
    EXPECT_EQ(RunUntil(LiftMover::kStartingBack),
              (std::vector<s16>{LiftMover::kRunning, LiftMover::kArrived, LiftMover::kStartingBack}));
    EXPECT_EQ(mMover->mSpeed, FP(-4));
    EXPECT_EQ(lift->mStopType, LiftPoint::kStopMiddle);
}

TEST_F(HeskLiftMoverTest, ARiderTakingTheLiftBackToTheEndWhileItRestsLeavesTheSpeedInverted)
{
    LiftPoint* lift = ShaftWithMover(0, kDown);
    Hesk::SwitchStates_Set(kSwitch, 1);
    RunUntil(LiftMover::kArrived);
    // The test plays the rider: it pushes the lift itself while the mover rests in kArrived. From
    // 200 to 100 in steps of 4 takes about 25 frames, well inside the limit.
    for (s32 i = 0; i < 200 && !lift->IsStoppedAtTop(); ++i)
    {
        lift->Move_435740({}, FP(-4), 0);
        Frame();
    }
    ASSERT_TRUE(lift->IsStoppedAtTop());
    Hesk::SwitchStates_Set(kSwitch, 0);
    Frame();
    ASSERT_EQ(mMover->mState, LiftMover::kStartingBack);
    // The lift is already at the end the return trip leads to, so the mover goes through kRunning
    // to kArrived instead of kRunningBack to kWaiting. The turn back to 4 that comes with kWaiting
    // does not happen.
    EXPECT_EQ(RunUntil(LiftMover::kArrived, 10), (std::vector<s16>{LiftMover::kRunning, LiftMover::kArrived}));
    EXPECT_EQ(mMover->mSpeed, FP(-4)) << "as the trip left it";
    EXPECT_TRUE(lift->IsStoppedAtTop());
}

TEST_F(HeskLiftMoverTest, TheMoverGoesWithItsDeadLiftAndAfterTheDeathReset)
{
    LiftPoint* lift = ShaftWithMover(1, kDown);
    Hesk::SwitchStates_Set(kSwitch, 1);
    Frame();
    ASSERT_EQ(mMover->mLift, lift);
    lift->SetDead();
    // The update is called directly rather than through Frame, so that only the mover runs and the
    // dead lift can still be examined afterwards.
    mMover->VUpdate();
    EXPECT_TRUE(mMover->IsDead());
    EXPECT_EQ(mMover->mLift, nullptr);
    EXPECT_EQ(lift->mRefCount, 0) << "let go";
    DestroyAll();

    LiftPoint* again = ShaftWithMover(1, kDown);
    // The switch is still untouched for this mover's own update, so here the death reset is what
    // ends it. The event is broadcast first and the active events reset after it, before the mover
    // looks.
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, again);
    Hesk::Events_Reset_Active_417320();
    mMover->VUpdate();
    EXPECT_TRUE(mMover->IsDead());
}

TEST_F(HeskLiftMoverTest, AMoverRecordShorterThanItsLayoutIsRefusedNamingIt)
{
    Fixtures::HeskPathRecord shortMover = MoverRecord(kLiftId, kDown);
    // The full record has 6 bytes of fields after a 24-byte head, 30 in all. Cutting the fields to
    // 4 leaves 28, the two lengths the message must give.
    shortMover.fields.resize(4);
    LoadRecords({shortMover});
    const std::string fatal = Fixtures::FatalOf([&] { Hesk::LiftMoverRecord(Record(0)); });
    EXPECT_NE(fatal.find("Path_LiftMover record of type 68"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("is 28 bytes long; it needs 30"), std::string::npos) << fatal;
}

} // namespace

} // namespace HeskLiftMoverTests
