/*
 * Drives one timer trigger tick by tick: when its input switch leaves the value it had at
 * construction it waits a delay and toggles its outputs, and when the input returns it does so
 * again. World places the record, Build makes a trigger from it, and Trigger does both. The later
 * tests save a trigger, rebuild it from the saved bytes and check which records are refused. The
 * switches and the frame counter are globals, so tests set the switches they depend on before the
 * constructor reads them.
 */
#include "Mechanisms/TimerTrigger.hpp"

#include "Core/SwitchStates.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TimerTriggerTests {

namespace {

using Fixtures::FatalOf;

constexpr u16 kInput = 30;
// The helpers below watch these ids. TicksUntilToggled looks at the first one alone, so it suits
// only triggers that have switch 40 among their outputs.
constexpr std::array<u16, 4> kOutputs = {40, 41, 42, 43};

class TimerTriggerTest : public LivingWorldTest
{
protected:
    // The trigger's record, with the others after it, alone in the camera's cell.
    void World(Fixtures::PathRecordDesc trigger, std::vector<Fixtures::PathRecordDesc> more = {})
    {
        // Record finds the first timer trigger record in the cell, so the one under test goes in
        // front of the others.
        more.insert(more.begin(), std::move(trigger));
        UseWorld({}, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TimerTrigger_57, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    static Fixtures::PathRecordDesc TriggerRecord(u16 delay, const std::array<u16, 4>& outputs = kOutputs)
    {
        return Fixtures::TimerTriggerRecord(600, 100, 620, 140, kInput, delay, outputs);
    }

    // Makes a trigger from the record already in the world. Kept apart from Trigger so that a test
    // can build a second one without replacing the world.
    TimerTrigger* Build()
    {
        auto* trigger = mivo_new<TimerTrigger>();
        trigger->ctor_4CDC20(Record(), static_cast<s32>(Info()));
        return trigger;
    }

    TimerTrigger* Trigger(u16 delay, const std::array<u16, 4>& outputs = kOutputs)
    {
        World(TriggerRecord(delay, outputs));
        return Build();
    }

    // Finds triggers by type on the object list, which is how a test gets hold of one made by the
    // save reader, since that returns a byte count and no pointer.
    static std::vector<TimerTrigger*> Triggers()
    {
        return Fixtures::ObjectsOfType<TimerTrigger>(MivoTypes::eTimerTrigger_136);
    }

    // One frame of the main loop: last frame's events go, the trigger updates, the counter moves on.
    static void Tick(TimerTrigger* trigger)
    {
        // The order matters: an event raised for the trigger before a Tick is gone by the time it
        // updates. The counter moves last, so the first update runs at the frame number the test
        // has set.
        Events_Reset_Active_422DA0();
        trigger->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // Ticks until the first output toggles; the ticks taken (the toggling one included), or -1.
    static s32 TicksUntilToggled(TimerTrigger* trigger, s32 limit = 100)
    {
        // Compares with the value at the call and not with 0, so the same helper serves for the
        // first toggle and the second.
        const s32 before = SwitchStates_Get_466020(kOutputs[0]);
        for (s32 i = 1; i <= limit; ++i)
        {
            Tick(trigger);
            if (SwitchStates_Get_466020(kOutputs[0]) != before)
            {
                return i;
            }
        }
        return -1;
    }

    static std::vector<s32> Outputs()
    {
        std::vector<s32> values;
        for (const u16 id : kOutputs)
        {
            values.push_back(SwitchStates_Get_466020(id));
        }
        return values;
    }
};

TEST_F(TimerTriggerTest, ATriggerTakesItsRecordAndTheInputsValueAsItsRest)
{
    // Given before the trigger is built, as the constructor takes the input's value at that moment
    // as its rest.
    SwitchStates_Set_465FF0(kInput, 3);
    TimerTrigger* trigger = Trigger(25, {40, 0, 42, 7});
    EXPECT_EQ(trigger->Type(), MivoTypes::eTimerTrigger_136);
    EXPECT_EQ(trigger->mTlvInfo, static_cast<s32>(Info()));
    EXPECT_FALSE(trigger->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(trigger->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForChange_0);
    EXPECT_EQ(trigger->mInputSwitchId, kInput);
    EXPECT_EQ(trigger->mDelay, 25);
    EXPECT_EQ(trigger->mOutputSwitchIds, (std::array<s16, 4>{40, 0, 42, 7}));
    EXPECT_EQ(trigger->mRestValue, 3);
    EXPECT_TRUE(trigger->mResources.IsEmpty());

    // A delay above the signed range stays a frame count.
    Destroy(trigger);
    trigger = Trigger(65535);
    EXPECT_EQ(trigger->mDelay, 65535);
}

TEST_F(TimerTriggerTest, TheOutputsToggleADelayAfterTheInputLeavesItsRestAndAgainAfterItReturns)
{
    struct Case
    {
        u16 delay;
        s32 ticks; // from the tick that sees the change to the one that toggles
    };
    // The toggle never comes on the tick that sees the change.
    const Case cases[] = {{0, 2}, {1, 2}, {5, 6}, {40, 41}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        sGnFrame_5C1B84 = 1000;
        for (const u16 id : kOutputs)
        {
            SwitchStates_Set_465FF0(id, 0);
        }
        // A toggle turns a value other than 0 into 0, and 0 into 1. The 5 therefore becomes 0 on
        // the first toggle and 1 on the second, opposite to the other three outputs.
        SwitchStates_Set_465FF0(kOutputs[3], 5);
        SwitchStates_Set_465FF0(kInput, 0);
        TimerTrigger* trigger = Trigger(c.delay);
        EXPECT_EQ(TicksUntilToggled(trigger, 10), -1) << "the input at rest";

        SwitchStates_Set_465FF0(kInput, 1);
        EXPECT_EQ(TicksUntilToggled(trigger), c.ticks);
        EXPECT_EQ(Outputs(), (std::vector<s32>{1, 1, 1, 0}));
        EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForReturn_2);
        EXPECT_EQ(TicksUntilToggled(trigger, 10), -1) << "the input still away";

        SwitchStates_Set_465FF0(kInput, 0);
        EXPECT_EQ(TicksUntilToggled(trigger), c.ticks);
        EXPECT_EQ(Outputs(), (std::vector<s32>{0, 0, 0, 1}));
        EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForChange_0);
        Destroy(trigger);
    }
}

TEST_F(TimerTriggerTest, TheInputIsNotWatchedWhileADelayRuns)
{
    SwitchStates_Set_465FF0(kInput, 0);
    TimerTrigger* trigger = Trigger(5);
    SwitchStates_Set_465FF0(kInput, 1);
    Tick(trigger);
    // Back at rest before the toggle: the return is only seen after it.
    SwitchStates_Set_465FF0(kInput, 0);
    // One tick saw the change and five more lead to the toggle, six in all as without the early
    // return. The return neither cancels the delay nor restarts it.
    EXPECT_EQ(TicksUntilToggled(trigger), 5);
    EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForReturn_2);
    // The input is already back at rest, so a single tick in the waiting state is enough to begin
    // the second delay.
    Tick(trigger);
    EXPECT_EQ(trigger->mState, TimerTrigger::eDelaySecondToggle_3);
}

TEST_F(TimerTriggerTest, OutputsOf0AreSkippedAndAnOutputThatIsTheInputStartsTheReturn)
{
    // Only the named outputs change.
    SwitchStates_Set_465FF0(kInput, 0);
    TimerTrigger* trigger = Trigger(0, {0, 41, 0, 43});
    SwitchStates_Set_465FF0(kInput, 1);
    // A copy of the whole switch table, so the loop below also notices a toggle of switch 0, which
    // an output of 0 must not cause.
    const SwitchStates before = sSwitchStates_5C1A28;
    Tick(trigger);
    Tick(trigger);
    for (s32 id = 0; id < 256; ++id)
    {
        const bool named = id == 41 || id == 43;
        EXPECT_EQ(sSwitchStates_5C1A28.mData[id] != before.mData[id], named) << id;
    }
    Destroy(trigger);

    // The input toggled back to its rest by the trigger itself.
    SwitchStates_Set_465FF0(kInput, 0);
    // The input goes to 1, the first toggle puts it back to 0, and that counts as the return. The
    // second toggle makes it 1 again, which leaves the input away from its rest while the trigger
    // waits for a change.
    trigger = Trigger(0, {kInput, 0, 0, 0});
    SwitchStates_Set_465FF0(kInput, 1);
    Tick(trigger);
    Tick(trigger);
    EXPECT_EQ(SwitchStates_Get_466020(kInput), 0);
    EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForReturn_2);
    Tick(trigger);
    EXPECT_EQ(trigger->mState, TimerTrigger::eDelaySecondToggle_3);
    Tick(trigger);
    EXPECT_EQ(SwitchStates_Get_466020(kInput), 1) << "and away again";
    EXPECT_EQ(trigger->mState, TimerTrigger::eWaitForChange_0);
}

TEST_F(TimerTriggerTest, ATriggerRebuiltWithItsInputAwayTakesThatAsItsNewRest)
{
    SwitchStates_Set_465FF0(kInput, 0);
    TimerTrigger* trigger = Trigger(0);
    SwitchStates_Set_465FF0(kInput, 1);
    Tick(trigger);
    Tick(trigger);
    ASSERT_EQ(trigger->mState, TimerTrigger::eWaitForReturn_2);
    // Level 0 and path 1 are where the trigger is now. It still ends, because it is waiting for
    // the return and no delay is running.
    gMap_5C3030.nextLevel = 0;
    gMap_5C3030.nextPath = 1;
    trigger->vScreenChanged();
    ASSERT_TRUE(trigger->mFlags.Get(BaseGameObject::kDead));
    Destroy(trigger);

    // Build keeps the world and the switches as they are, so the new trigger finds the input at 1.
    // The return to 0 that the old one awaited now counts as a first change.
    TimerTrigger* rebuilt = Build();
    EXPECT_EQ(rebuilt->mRestValue, 1);
    const std::vector<s32> outputs = Outputs();
    EXPECT_EQ(TicksUntilToggled(rebuilt, 20), -1);
    EXPECT_EQ(rebuilt->mState, TimerTrigger::eWaitForChange_0);
    SwitchStates_Set_465FF0(kInput, 0);
    EXPECT_EQ(TicksUntilToggled(rebuilt), 2);
    EXPECT_NE(Outputs(), outputs);
}

TEST_F(TimerTriggerTest, WhileADelayRunsTheTriggerSurvivesCameraChangesOfItsPath)
{
    struct Case
    {
        const char* what;
        s16 state;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    // The states are given as numbers: 1 and 3 are the two delays, 0 and 2 the two waits.
    // Surviving takes both a running delay and an unchanged level and path.
    const Case cases[] = {
        {"first delay, same path", 1, 0, 1, false},
        {"second delay, same path", 3, 0, 1, false},
        {"first delay, another path", 1, 0, 2, true},
        {"second delay, another level", 3, 2, 1, true},
        {"waiting for a change", 0, 0, 1, true},
        {"waiting for the return", 2, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimerTrigger* trigger = Trigger(10);
        // Put straight into the state, since only the state and the destination matter to
        // vScreenChanged in these cases.
        trigger->mState = c.state;
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        trigger->vScreenChanged();
        EXPECT_EQ(trigger->mFlags.Get(BaseGameObject::kDead), c.dies);

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        Destroy(trigger);
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
    }
}

TEST_F(TimerTriggerTest, ADeathResetKillsTheTriggerAfterItsFrame)
{
    SwitchStates_Set_465FF0(kInput, 0);
    TimerTrigger* trigger = Trigger(0);
    SwitchStates_Set_465FF0(kInput, 1);
    Tick(trigger);
    RaisedLastFrame(kEventDeathReset, trigger);
    // Updates directly and not through Tick, which would first discard the event that has just
    // been raised. Delay 0 makes the toggle due in this same update, and the trigger carries it
    // out before dying.
    trigger->vUpdate();
    EXPECT_TRUE(trigger->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Outputs(), (std::vector<s32>{1, 1, 1, 1})) << "the toggle came first";
}

TEST_F(TimerTriggerTest, ASaveMadeFiveFramesBeforeAToggleFiresItFiveFramesAfterLoading)
{
    struct Case
    {
        s16 state;
        u32 savedAt;
        u32 loadedAt;
    };
    // The save holds the frames left and not the frame number, so loading at a lower frame than
    // the save is no different. In the last case the toggle frame is 0xFFFFFFF0 + 5, and after
    // loading it is 3 + 5 = 8.
    const Case cases[] = {{1, 100, 5000}, {3, 7000, 20}, {1, 0xFFFFFFF0u, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " saved at " << c.savedAt);
        SwitchStates_Set_465FF0(kInput, 0);
        for (const u16 id : kOutputs)
        {
            SwitchStates_Set_465FF0(id, 0);
        }
        TimerTrigger* trigger = Trigger(20);
        trigger->mState = c.state;
        trigger->mFireFrame = static_cast<s32>(c.savedAt + 5u);
        // The input switch is 0, so finding 4 after loading shows that the rest comes from the
        // save and isn't read afresh.
        trigger->mRestValue = 4;
        sGnFrame_5C1B84 = c.savedAt;
        std::vector<u8> saved(16, 0xEE);
        EXPECT_EQ(trigger->vGetSaveState(saved.data()), 16);
        std::vector<u8> expected = Fixtures::TimerTriggerSaveRecord(Info(), 5, c.state, 4);
        // Bytes 2 and 3 aren't written by vGetSaveState and keep the buffer's filling, whereas the
        // fixture's record has zeros there.
        expected[2] = 0xEE;
        expected[3] = 0xEE;
        EXPECT_EQ(saved, expected);
        // Must go before the load, or the list would hold two triggers when one is expected.
        Destroy(trigger);

        sGnFrame_5C1B84 = c.loadedAt;
        EXPECT_EQ(TimerTrigger::CreateFromSaveState_4CDF70(saved.data(), saved.size()), 16);
        ASSERT_EQ(Triggers().size(), 1u);
        TimerTrigger* loaded = Triggers()[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mRestValue, 4);
        EXPECT_EQ(loaded->mDelay, 20) << "the rest from its record";
        std::vector<u8> again(16, 0xEE);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);

        // Fired on the update at the load's frame + 5, the sixth after loading.
        EXPECT_EQ(TicksUntilToggled(loaded), 6);
        Destroy(loaded);
    }
}

TEST_F(TimerTriggerTest, ExtremeSavedTimesWrapWithoutOverflowing)
{
    World(TriggerRecord(10));
    // Adding INT32_MAX to frame 0x7FFFFFF0 wraps to 0xFFFFFFEF, and subtracting the frame again
    // gives INT32_MAX back. The second save must therefore equal the first.
    const std::vector<std::int32_t> remainders = {INT32_MAX, INT32_MIN, -1};
    for (const std::int32_t remaining : remainders)
    {
        SCOPED_TRACE(remaining);
        sGnFrame_5C1B84 = 0x7FFFFFF0u;
        const std::vector<u8> saved = Fixtures::TimerTriggerSaveRecord(Info(), remaining, 1, 0);
        TimerTrigger::CreateFromSaveState_4CDF70(saved.data(), saved.size());
        TimerTrigger* loaded = Triggers().at(0);
        std::vector<u8> again(16, 0);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);
        Tick(loaded);
        Destroy(loaded);
    }
}

TEST_F(TimerTriggerTest, MalformedRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    World(TriggerRecord(5), {Fixtures::WorkWheelRecord(500, 100, 541, 140, 0, 20, 10, 0, 0)});
    const u32 info = Info();
    const u32 wheelInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0));

    // Another level, another path, no record starting there.
    for (const u32 elsewhere : {info + 0x10000u, info + 0x1000000u, info + 2u})
    {
        const std::vector<u8> record = Fixtures::TimerTriggerSaveRecord(elsewhere, 5, 1, 0);
        EXPECT_EQ(TimerTrigger::CreateFromSaveState_4CDF70(record.data(), record.size()), 16);
        EXPECT_TRUE(Triggers().empty());
    }

    // The valid states are 0 to 3, so 4 and -1 are the nearest values outside. The length of 15 is
    // one byte less than a whole record.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::TimerTriggerSaveRecord(info, 5, 1, 0), 15, {"length", "15 bytes"}},
            {"state 4", Fixtures::TimerTriggerSaveRecord(info, 5, 4, 0), 16, {"state (offset 12)", "is 4"}},
            {"state -1", Fixtures::TimerTriggerSaveRecord(info, 5, -1, 0), 16, {"state (offset 12)", "is -1"}},
            {"a work wheel's record", Fixtures::TimerTriggerSaveRecord(wheelInfo, 5, 1, 0), 16,
             {"record", "kind 79"}},
        },
        "Timer trigger save record", &TimerTrigger::CreateFromSaveState_4CDF70, [] { return Triggers().empty(); });

    // A path record that ends before the last two outputs (records are whole words long).
    Fixtures::PathRecordDesc shortRecord = TriggerRecord(5);
    // Eight bytes hold the input, the delay and two outputs. The third output would be 8 bytes
    // into the fields, which start at 16, hence the 24 in the message.
    shortRecord.payload.resize(8);
    World(shortRecord);
    auto* bare = mivo_new<TimerTrigger>();
    const std::string message = FatalOf([&] { bare->ctor_4CDC20(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Triggers().empty()) << "nothing was built";
    mivo_delete_free_495540(bare);
}

TEST_F(TimerTriggerTest, TheQuickLoadTableRebuildsTriggers)
{
    // The table is looked up by the number of the object type, 136, which is also what Type
    // returns. The size must equal the 16 bytes that the trigger writes and its reader consumes.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(136);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 16);
    EXPECT_EQ(entry->reader, &TimerTrigger::CreateFromSaveState_4CDF70);
}

} // namespace

} // namespace TimerTriggerTests
