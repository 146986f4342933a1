#include "Effects/MinesAlarm.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "TessaroLibMivo/Screen/HudFixture.hpp"
#include "fixtures/SoundCalls.hpp"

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
        const std::size_t before = calls.Effects().size();
        Frame();
        if (calls.Effects().size() != before)
        {
            beepsAt.push_back(sTimerValue_5C1BFC);
            EXPECT_EQ(calls.Effects().back(), (Fixtures::SoundCalls::Effect{3, 55, -1000, 0x10000}));
        }
    }
    EXPECT_EQ(beepsAt, (std::vector<s32>{60, 30, 0}));
    EXPECT_EQ(LiveOfType(MivoTypes::eExplosionSet_18), 0);

    Frame();
    EXPECT_NE(pExplosionSet_5BBF68, nullptr) << "made on the update after the timer ran out";
    Frame();
    EXPECT_EQ(calls.Effects().size(), 3u) << "silent from then on";

    RemoveDead();
    DynamicArrayT<BaseGameObject>* list = mObjects->list();
    ASSERT_EQ(list->Size(), 2) << "the alarm, and the set it made";
    EXPECT_EQ(list->ItemAt(1), pExplosionSet_5BBF68);
    while (!list->IsEmpty())
    {
        BaseGameObject* obj = list->ItemAt(0);
        list->RemoveAt(0);
        delete obj;
    }
    EXPECT_EQ(pExplosionSet_5BBF68, nullptr);
    EXPECT_EQ(bCreated_5BC030, 0);
    EXPECT_EQ(sTimerValue_5C1BFC, 0);
}

TEST_F(AlarmsTest, OneCodedAlarmRunsAtATime)
{
    Alarm* first = mivo_new<Alarm>();
    first->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, first->mObjectId);

    Alarm* second = mivo_new<Alarm>();
    second->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
    EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 2);
    RemoveDead();
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, first->mObjectId);

    // It raises the alarm from its first update and ends after its duration.
    Frame();
    EXPECT_EQ(sEventPtrs_5BC124.field_0_events[!sEventsToUse_5BC1D4].field_0_event_ptrs[kEventAlarm], first);
    for (s32 i = 0; i < 100; ++i)
    {
        Frame();
    }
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
    alarm->mFlags.Set(BaseGameObject::kDead);
    RemoveDead();
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
}

} // namespace

} // namespace MinesAlarmTests
