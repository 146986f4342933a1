/*
 * Runs the mines alarm and the coded alarm frame by frame and follows them through the globals
 * they share with the rest of the game: timer, created flag, instance count, object id, event
 * slots and switch states. An object marked dead keeps its hold on those globals until RemoveDead
 * deletes it, so a test has to sweep before it can make the next alarm. The mines alarm counts
 * down in frames, hands over to the explosion set one update after reaching zero, and can be
 * written to and rebuilt from an eight-byte save record.
 */
#include "Effects/MinesAlarm.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "TessaroLibMivo/Screen/HudFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/AlarmRecords.hpp"

namespace MinesAlarmTests {

namespace {

using AlarmsTest = HudTest;

TEST_F(AlarmsTest, TheMinesAlarmBeepsEachSecondThenSetsOffTheExplosionSet)
{
    Fixtures::SoundCalls calls;
    MinesAlarm::Create_4177F0(90);
    MinesAlarm::Create_4177F0(500);
    EXPECT_EQ(sTimerValue_5C1BFC, 90) << "a second one leaves the timer alone";
    EXPECT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1);

    std::vector<s32> beepsAt;
    for (s32 frame = 0; frame < 90; ++frame)
    {
        // A beep is noticed by the growth of the call list during one frame, and the timer is read
        // after that frame has counted down.
        const std::size_t before = calls.Effects().size();
        Frame();
        if (calls.Effects().size() != before)
        {
            beepsAt.push_back(sTimerValue_5C1BFC);
            EXPECT_EQ(calls.Effects().back(), (Fixtures::SoundCalls::Effect{3, 55, -1000, 0x10000}));
        }
    }
    // The timer drops before it is tested: 90 is a multiple of 30 but gives no beep, while 60, 30
    // and 0 do.
    EXPECT_EQ(beepsAt, (std::vector<s32>{60, 30, 0}));
    EXPECT_EQ(LiveOfType(MivoTypes::eExplosionSet_18), 0);

    // The frame that brings the timer to 0 still beeps but does not touch the explosion set; that
    // waits for the next frame.
    EXPECT_EQ(bEnabled_5C1BB6, 0);
    Frame();
    EXPECT_NE(pExplosionSet_5BBF68, nullptr) << "made on the update after the timer ran out";
    EXPECT_EQ(bEnabled_5C1BB6, 1) << "and started";
    Frame();
    EXPECT_EQ(calls.Effects().size(), 3u) << "silent from then on";

    RemoveDead();
    DynamicArrayT<BaseGameObject>* list = mObjects->list();
    ASSERT_EQ(list->Size(), 2) << "the alarm, and the set it made";
    EXPECT_EQ(list->ItemAt(1), pExplosionSet_5BBF68);
    // The alarm is at the front and goes before the set it made. Each object leaves the list
    // before it is deleted, so the list never holds a freed pointer.
    while (!list->IsEmpty())
    {
        BaseGameObject* obj = list->ItemAt(0);
        list->RemoveAt(0);
        delete obj;
    }
    // The globals are cleared by the deletions, which lets a later test create an alarm again.
    EXPECT_EQ(pExplosionSet_5BBF68, nullptr);
    EXPECT_EQ(bCreated_5BC030, 0);
    EXPECT_EQ(sTimerValue_5C1BFC, 0);
}

TEST_F(AlarmsTest, AtZeroTheMinesAlarmStartsTheSetThereIsWithoutMakingAnother)
{
    ExplosionSet* set = mivo_new<ExplosionSet>();
    set->ctor_414CA0();
    EXPECT_EQ(bEnabled_5C1BB6, 0);
    // With one frame on the timer, the first frame counts to 0 and the second starts the set that
    // already exists.
    MinesAlarm::Create_4177F0(1);
    Frame();
    EXPECT_EQ(bEnabled_5C1BB6, 0);
    Frame();
    EXPECT_EQ(bEnabled_5C1BB6, 1);
    EXPECT_EQ(pExplosionSet_5BBF68, set);
    EXPECT_EQ(LiveOfType(MivoTypes::eExplosionSet_18), 1);
}

TEST_F(AlarmsTest, TheSaveRecordHoldsTheFramesLeftAndBringsThemBack)
{
    // No frame is run between making and saving, so zero, a negative count and the largest count
    // must all pass through the record unchanged.
    for (const s32 frames : {450, 1, 0, -5, 0x7FFFFFFF})
    {
        SCOPED_TRACE(frames);
        MinesAlarm::Create_4177F0(frames);
        std::vector<u8> saved(8, 0);
        ASSERT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1);
        EXPECT_EQ(mObjects->list()->ItemAt(0)->vGetSaveState(saved.data()), 8);
        EXPECT_EQ(saved, Fixtures::MinesAlarmSaveRecord(frames));
        // The first alarm has to be deleted before the record is read, since a record read while
        // an alarm exists is ignored.
        mObjects->list()->ItemAt(0)->mFlags.Set(BaseGameObject::kDead);
        RemoveDead();
        ASSERT_EQ(bCreated_5BC030, 0);

        EXPECT_EQ(MinesAlarm::CreateFromSaveState_417740(saved.data(), saved.size()), 8);
        ASSERT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1);
        EXPECT_EQ(sTimerValue_5C1BFC, frames);
        std::vector<u8> again(8, 0);
        mObjects->list()->ItemAt(0)->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);

        // A second record while one exists leaves it as it is.
        const std::vector<u8> other = Fixtures::MinesAlarmSaveRecord(90);
        // The result is 8 although nothing was made: it tells the size of the record, not whether
        // an alarm came of it.
        EXPECT_EQ(MinesAlarm::CreateFromSaveState_417740(other.data(), other.size()), 8);
        EXPECT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1);
        EXPECT_EQ(sTimerValue_5C1BFC, frames);
        mObjects->list()->ItemAt(0)->mFlags.Set(BaseGameObject::kDead);
        RemoveDead();
    }
}

TEST_F(AlarmsTest, ASaveRecordShorterThanEightBytesIsFatal)
{
    const std::vector<u8> record = Fixtures::MinesAlarmSaveRecord(450);
    // The buffer always holds the full eight bytes and only the length passed in is short, so the
    // refusal has to come from the length. The last argument checks that no alarm was left behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"seven bytes", record, 7, {"length", "7 bytes", "needs 8"}},
            {"the type alone", record, 2, {"length", "2 bytes"}},
            {"nothing", record, 0, {"length", "0 bytes"}},
        },
        "Mines alarm save record", &MinesAlarm::CreateFromSaveState_417740,
        [this] { return LiveOfType(MivoTypes::eMinesAlarm_25) == 0 && bCreated_5BC030 == 0; });
}

TEST_F(AlarmsTest, OneCodedAlarmRunsAtATime)
{
    Alarm* first = mivo_new<Alarm>();
    first->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, first->mObjectId);

    // The second alarm marks itself dead in its constructor but is counted until it is deleted,
    // hence 2 and then 1. Its deletion must not clear the id that belongs to the first.
    Alarm* second = mivo_new<Alarm>();
    second->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
    EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 2);
    RemoveDead();
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, first->mObjectId);

    // It raises the alarm from its first update and ends after its duration.
    Frame();
    // Events are kept in two sets, and the one just raised is found in the set that
    // sEventsToUse_5BC1D4 does not select.
    EXPECT_EQ(sEventPtrs_5BC124.field_0_events[!sEventsToUse_5BC1D4].field_0_event_ptrs[kEventAlarm], first);
    for (s32 i = 0; i < 100; ++i)
    {
        Frame();
    }
    // With a duration of 100, the frame above and these 100 make 101 and the alarm is still alive;
    // the 102nd marks it dead.
    EXPECT_FALSE(first->mFlags.Get(BaseGameObject::kDead)) << "its end frame is the last it runs";
    Frame();
    EXPECT_TRUE(first->mFlags.Get(BaseGameObject::kDead));
    RemoveDead();
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 0);
    EXPECT_EQ(sAlarmObjId_550D70, -1);
}

TEST_F(AlarmsTest, ACodedAlarmWithASwitchTurnsItOnAtItsStartAndOffAtItsEnd)
{
    constexpr u16 kSwitch = 30;
    Alarm* alarm = mivo_new<Alarm>();
    alarm->ctor_4091F0(150, kSwitch, 30, static_cast<Layer>(39));
    // The third argument is the delay. With 30, the switch stays off for 31 frames, comes on in
    // the 32nd, and the red level is 25 after the 33rd.
    for (s32 i = 0; i < 31; ++i)
    {
        Frame();
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0) << i;
        EXPECT_EQ(alarm->mRedLevel, 0);
    }
    Frame();
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    Frame();
    EXPECT_EQ(alarm->mRedLevel, 25);
    // The alarm is ended early through its flag, so the switch must be turned off by its removal
    // and not just by its time running out.
    alarm->mFlags.Set(BaseGameObject::kDead);
    RemoveDead();
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
}

} // namespace

} // namespace MinesAlarmTests
