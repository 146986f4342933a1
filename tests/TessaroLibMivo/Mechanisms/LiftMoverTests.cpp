#include "Mechanisms/LiftMover.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LiftMoverTests {

namespace {

using Fixtures::FatalOf;

constexpr u16 kSwitch = 30;
// Written into the mover's record and given to the lift by default; the mover takes only a lift
// whose id matches.
constexpr s16 kLiftId = 3;

// A lift that stands where the test says and records what the mover asks of it.
class TestLift : public LiftPoint
{
public:
    // Runs the base constructor ctor_408240 instead of the lift's own, so no record or lift
    // resources are needed. The type and the id are then set by hand, as the mover finds its lift
    // by them.
    void Make(u8 liftId)
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
        mLiftPointId = liftId;
    }
    // Records the request without moving anything; the lift changes its floor only through At.
    // Speeds are kept as raw 16.16 values.
    void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 /*unused*/) override
    {
        mMoves.push_back(ySpeed.fpValue);
        mXSpeeds.push_back(xSpeed.fpValue);
    }
    s16 vOnTopFloor_461890() override { return mTop ? 1 : 0; }
    s16 vOnBottomFloor_4618F0() override { return mBottom ? 1 : 0; }
    s16 vOnAnyFloor_461920() override { return mTop || mBottom || mMiddle ? 1 : 0; }
    // A middle floor counts unless movers ignore it.
    s16 vOnAFloorLiftMoverCanUse_461960() override { return mTop || mBottom || (mMiddle && !mIgnored) ? 1 : 0; }
    // Only counted, so a test can tell on which frame the mover asked for it.
    void vKeepOnMiddleFloor_461870() override { ++mKeeps; }

    // Replaces all four answers at once. The ignored mark matters only together with middle: such
    // a floor still counts as a floor, but not as one the mover can use.
    void At(bool top, bool bottom, bool middle = false, bool ignored = false)
    {
        mTop = top;
        mBottom = bottom;
        mMiddle = middle;
        mIgnored = ignored;
    }

    bool mTop = false;
    bool mBottom = false;
    bool mMiddle = false;
    bool mIgnored = false;
    s32 mKeeps = 0;
    std::vector<s32> mMoves; // y speeds, raw
    std::vector<s32> mXSpeeds;
};

// kBetween sets none of the marks, so the lift then reports no floor at all.
enum Where
{
    kTop,
    kBottom,
    kBetween,
    kIgnoredMiddle,
};

// Four pixels a frame in 16.16 fixed point, 0x40000. Y grows downwards, so a positive speed goes
// down.
constexpr s32 kDown = 4 << 16;
// Shifted first and negated after, so that no negative value is shifted.
constexpr s32 kUp = -(4 << 16);
// A marker of its own, because 0 is a real request: it is how the mover stops the lift.
constexpr s32 kNoMove = 0x7FFFFFFF;

class LiftMoverTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
    }

    // The mover's record, with the others after it, in the camera's cell.
    void World(s16 direction, std::vector<Fixtures::PathRecordDesc> more = {})
    {
        // The mover's record goes in front of the others, so it is the first record of its cell.
        more.insert(more.begin(), Fixtures::LiftMoverRecord(600, 100, 620, 140, kSwitch, kLiftId, direction));
        UseWorld({}, {{}, more});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LiftMover_39, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Sets a fresh world with the mover's record alone and then builds from it. Direction 0 gives
    // a mover that goes down, 1 one that goes up.
    LiftMover* Mover(s16 direction)
    {
        World(direction);
        auto* mover = mivo_new<LiftMover>();
        mover->ctor_40CCD0(Record(), static_cast<s32>(Info()));
        return mover;
    }

    // The new lift stands at no floor until At or Place says otherwise.
    static TestLift* Lift(u8 liftId = kLiftId)
    {
        auto* lift = mivo_new<TestLift>();
        lift->Make(liftId);
        return lift;
    }

    static void Place(TestLift* lift, Where where)
    {
        lift->At(where == kTop, where == kBottom, where == kIgnoredMiddle, where == kIgnoredMiddle);
    }

    static void Frame(LiftMover* mover)
    {
        // Turned over before the update, so an event broadcast between two frames is readable in
        // the next one.
        Events_Reset_Active_422DA0();
        mover->vUpdate();
    }

};

// One frame of a trip: where the lift is and what the switch reads before it, and what the mover
// is left in and asked of the lift during it.
struct Step
{
    Where where;
    s8 switchValue;
    s16 state;
    s32 move; // kNoMove: the lift was not moved
    // A running total since the lift was made, not the number of calls in this frame.
    s32 keeps;
};

// Sets the inputs of each frame before its update and compares afterwards. It does not turn the
// events over, so it suits trips without events.
void RunTrip(LiftMover* mover, TestLift* lift, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "frame " << i);
        lift->At(s.where == kTop, s.where == kBottom, s.where == kIgnoredMiddle, s.where == kIgnoredMiddle);
        SwitchStates_Set_465FF0(kSwitch, s.switchValue);
        // Taken before the update, so that one new request can be told from none.
        const std::size_t moves = lift->mMoves.size();
        mover->vUpdate();
        EXPECT_EQ(mover->mState, s.state);
        if (s.move == kNoMove)
        {
            EXPECT_EQ(lift->mMoves.size(), moves);
        }
        else
        {
            // Fatal on failure, since back() below needs an entry. It leaves RunTrip only; the
            // calling test goes on.
            ASSERT_EQ(lift->mMoves.size(), moves + 1);
            EXPECT_EQ(lift->mMoves.back(), s.move);
            EXPECT_EQ(lift->mXSpeeds.back(), 0);
        }
        EXPECT_EQ(lift->mKeeps, s.keeps);
    }
}

// The numbers in the state column are waiting 0, starting 1, travelling out 2 and holding 5, with
// 3 and 4 as the matching steps of the way back. Leaving a floor costs a frame in which the lift
// gets no new speed but is asked to keep to a middle floor. The way back needs the opposite speed,
// so arriving home must turn it round again for the next trip.
TEST_F(LiftMoverTest, TheSwitchSendsTheLiftOutAndBackToTheFloorsAMoverUses)
{
    LiftMover* mover = Mover(0);
    TestLift* lift = Lift();
    EXPECT_EQ(mover->Type(), MivoTypes::eLiftMover_9);
    EXPECT_EQ(mover->mSpeed.fpValue, kDown);
    RunTrip(mover, lift,
            {
                {kTop, 0, 0, kNoMove, 0},
                {kTop, 1, 1, kNoMove, 0},       // found its lift
                {kTop, 1, 1, kDown, 0},         // sent off; it still stands at the floor this frame
                {kBetween, 1, 2, kNoMove, 1},   // it has left: stop at the next middle floor
                {kIgnoredMiddle, 1, 2, kDown, 1}, // a middle floor movers ignore: drive on
                {kBottom, 1, 5, 0, 1},          // arrived: stop and hold
                {kBottom, 1, 5, kNoMove, 1},
                {kBottom, 0, 3, kNoMove, 1},    // switch off: back the other way
                {kBottom, 0, 3, kUp, 1},
                {kBetween, 0, 4, kNoMove, 2},
                {kBetween, 0, 4, kUp, 2},
                {kTop, 0, 0, 0, 2},             // home: the speed is the record's again
            });
    EXPECT_EQ(mover->mSpeed.fpValue, kDown);
    // The lift is remembered after the trip; it is not let go on coming home.
    EXPECT_EQ(mover->mLiftObjectId, lift->mObjectId);
}

// The switch is off from the third frame, while the lift is between floors, yet the lift is driven
// on to the top and stopped there. Only the frame after that turns the mover round, and the one
// after sends the lift down.
TEST_F(LiftMoverTest, TheSwitchGoingOffDuringTheTripOutIsOnlyHeardOnceTheLiftHolds)
{
    LiftMover* mover = Mover(1);
    TestLift* lift = Lift();
    EXPECT_EQ(mover->mSpeed.fpValue, kUp);
    RunTrip(mover, lift,
            {
                {kBottom, 1, 1, kNoMove, 0},
                {kBottom, 1, 1, kUp, 0},
                {kBetween, 0, 2, kNoMove, 1},
                {kBetween, 0, 2, kUp, 1},
                {kTop, 0, 5, 0, 1},
                {kTop, 0, 3, kNoMove, 1},
                {kTop, 0, 3, kDown, 1},
            });
}

// The lift already stands at the end it would be sent to. It gets the speed once, the mover passes
// straight to travelling without asking for a middle floor, and the next frame stops the lift and
// holds.
TEST_F(LiftMoverTest, ALiftThatCannotGoFurtherIsSentOnceAndHeldAtOnce)
{
    struct Case
    {
        const char* what;
        s16 direction;
        Where where;
        s32 speed;
    };
    const Case cases[] = {
        {"down from the bottom", 0, kBottom, kDown},
        {"up from the top", 1, kTop, kUp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LiftMover* mover = Mover(c.direction);
        TestLift* lift = Lift();
        RunTrip(mover, lift,
                {
                    {c.where, 1, 1, kNoMove, 0},
                    {c.where, 1, 2, c.speed, 0},
                    {c.where, 1, 5, 0, 0},
                });
        Destroy(mover);
        Destroy(lift);
    }
}

// A lift with a different id stands ready at the top, so the mover must go by the id and not take
// the first lift it meets.
TEST_F(LiftMoverTest, WithoutItsLiftTheMoverWaitsAndTriesAgainEachFrame)
{
    LiftMover* mover = Mover(0);
    TestLift* other = Lift(kLiftId + 1);
    Place(other, kTop);
    // The switch is on throughout; only the missing lift keeps the mover waiting.
    SwitchStates_Set_465FF0(kSwitch, 1);
    for (s32 i = 0; i < 3; ++i)
    {
        Frame(mover);
        EXPECT_EQ(mover->mState, LiftMover::eWaiting_0);
        // An object id of -1 stands for no lift.
        EXPECT_EQ(mover->mLiftObjectId, -1);
    }
    EXPECT_TRUE(other->mMoves.empty());

    TestLift* lift = Lift();
    Frame(mover);
    EXPECT_EQ(mover->mState, LiftMover::eStarting_1);
    EXPECT_EQ(mover->mLiftObjectId, lift->mObjectId);
}

TEST_F(LiftMoverTest, ItsLiftDyingOrADeathResetKillsTheMover)
{
    // A row in which the lift dies must also have one, because the lift is used there without a
    // null check.
    struct Case
    {
        const char* what;
        bool withLift;
        bool liftDies;
        bool deathReset;
    };
    const Case cases[] = {
        {"its lift dies", true, true, false},
        {"a death reset", true, false, true},
        {"a death reset with no lift at hand", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LiftMover* mover = Mover(0);
        SwitchStates_Set_465FF0(kSwitch, 1);
        TestLift* lift = c.withLift ? Lift() : nullptr;
        if (lift)
        {
            Place(lift, kTop);
            // Lets the mover find its lift first, so that it has a reference to lose.
            Frame(mover);
            ASSERT_EQ(mover->mState, LiftMover::eStarting_1);
        }
        if (c.liftDies)
        {
            // Only marked dead: the object still exists, and the mover has to notice the mark in
            // its next update.
            lift->mFlags.Set(BaseGameObject::kDead);
        }
        if (c.deathReset)
        {
            // Frame turns the events over before it updates, so the mover reads this one as raised
            // in the last frame.
            Event_Broadcast_422BC0(kEventDeathReset, mover);
        }
        Frame(mover);
        EXPECT_TRUE(mover->mFlags.Get(BaseGameObject::kDead));
        if (c.liftDies)
        {
            // The reference is dropped, so nothing is left pointing at the dead lift.
            EXPECT_EQ(mover->mLiftObjectId, -1);
            EXPECT_TRUE(lift->mMoves.empty()) << "a dead lift is not driven";
        }

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        Destroy(mover);
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
        if (lift)
        {
            Destroy(lift);
        }
    }
}

// Saves a mover, destroys it, loads it from the bytes and saves it once more. The record holds the
// state and the path record's reference; speed and direction have to come from the path record
// again. A mover saved outside the waiting state has no lift reference, so it is loaded with the
// search flag set.
TEST_F(LiftMoverTest, TheSaveRecordRoundTripsAndAMoverRestoredMidTripFindsItsLiftFirst)
{
    struct Case
    {
        s16 direction;
        s16 state;
        s32 speed;
        s16 search;
    };
    const Case cases[] = {{0, 0, kDown, 0}, {1, 2, kUp, 1}, {0, 5, kDown, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        LiftMover* mover = Mover(c.direction);
        mover->mState = c.state;
        // Filled with 0xEE so that bytes left unwritten can be told from bytes written as 0.
        std::vector<u8> saved(12, 0xEE);
        EXPECT_EQ(mover->vGetSaveState(saved.data()), 12);
        std::vector<u8> expected = Fixtures::LiftMoverSaveRecord(Info(), c.state);
        // Bytes 2, 3, 10 and 11 are not written.
        for (const std::size_t unwritten : {2u, 3u, 10u, 11u})
        {
            expected[unwritten] = 0xEE;
        }
        EXPECT_EQ(saved, expected);
        // Destroyed before loading, so that the search by type below finds the loaded mover alone.
        Destroy(mover);

        // The result is the number of bytes consumed, which tells a reader of several records
        // where the next one starts.
        EXPECT_EQ(LiftMover::CreateFromSaveState_40D180(saved.data(), saved.size()), 12);
        const std::vector<LiftMover*> movers = Fixtures::ObjectsOfType<LiftMover>(MivoTypes::eLiftMover_9);
        ASSERT_EQ(movers.size(), 1u);
        LiftMover* loaded = movers[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mSpeed.fpValue, c.speed);
        EXPECT_EQ(loaded->mSearchLiftOnFirstUpdate, c.search);
        std::vector<u8> again(12, 0xEE);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);
        Destroy(loaded);
    }

    // Restored travelling out: no lift yet, nothing happens and it keeps looking; once its lift is
    // there it is found before the mover acts, and it stops at the floor it reached.
    const std::vector<u8> travelling = Fixtures::LiftMoverSaveRecord(Info(), 2);
    LiftMover::CreateFromSaveState_40D180(travelling.data(), travelling.size());
    LiftMover* loaded = Fixtures::ObjectsOfType<LiftMover>(MivoTypes::eLiftMover_9).at(0);
    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame(loaded);
    EXPECT_EQ(loaded->mState, LiftMover::eTravellingOut_2);
    EXPECT_EQ(loaded->mSearchLiftOnFirstUpdate, 1);
    TestLift* lift = Lift();
    Place(lift, kBottom);
    // Finding the lift and acting on it happen in this one update: the lift is at the bottom, so
    // the mover stops it and holds.
    Frame(loaded);
    EXPECT_EQ(loaded->mSearchLiftOnFirstUpdate, 0);
    EXPECT_EQ(loaded->mLiftObjectId, lift->mObjectId);
    EXPECT_EQ(loaded->mState, LiftMover::eHolding_5);
    // The braces make a list with the single element 0: one stop request and no speed before it.
    EXPECT_EQ(lift->mMoves, std::vector<s32>{0});
}

// Separates two outcomes: a record for another path is valid, is consumed in full and builds
// nothing, while a malformed one is fatal with a message that names the field.
TEST_F(LiftMoverTest, MalformedRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    // The trap door is there to give a reference to a real record of the wrong kind.
    World(0, {Fixtures::TrapDoorRecord(500, 100, 572, 141, 4, 1, 0)});
    const u32 info = Info();
    const u32 doorInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TrapDoor_30, 0));

    // The added 0x10000 makes the reference name a record outside the world's path.
    const std::vector<u8> elsewhere = Fixtures::LiftMoverSaveRecord(info + 0x10000u, 0);
    EXPECT_EQ(LiftMover::CreateFromSaveState_40D180(elsewhere.data(), elsewhere.size()), 12);
    EXPECT_TRUE(Fixtures::ObjectsOfType<LiftMover>(MivoTypes::eLiftMover_9).empty());

    // Each row gives a name, the bytes, the length passed to the loader and the words the message
    // must contain. The first row has 12 good bytes but claims only 11.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::LiftMoverSaveRecord(info, 0), 11, {"length", "11 bytes"}},
            {"state 6", Fixtures::LiftMoverSaveRecord(info, 6), 12, {"state (offset 8)", "is 6"}},
            {"state -1", Fixtures::LiftMoverSaveRecord(info, -1), 12, {"state (offset 8)", "is -1"}},
            {"a trap door's record", Fixtures::LiftMoverSaveRecord(doorInfo, 0), 12, {"record", "kind 30"}},
        },
        "Lift mover save record", &LiftMover::CreateFromSaveState_40D180,
        [] { return Fixtures::ObjectsOfType<LiftMover>(MivoTypes::eLiftMover_9).empty(); });

    // A path record that ends before the direction.
    Fixtures::PathRecordDesc shortRecord = Fixtures::LiftMoverRecord(600, 100, 620, 140, kSwitch, kLiftId, 0);
    // Four bytes of payload after the 16 before it end the record at offset 20, where the
    // direction would be read.
    shortRecord.payload.resize(4);
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<LiftMover>();
    const std::string message = FatalOf([&] { bare->ctor_40CCD0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 20"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<LiftMover>(MivoTypes::eLiftMover_9).empty()) << "nothing was built";
    // Frees the memory alone, as the constructor never completed.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace LiftMoverTests
