/*
 * Drives alarms frame by frame and checks their state, the red they draw, the siren, the event
 * they raise and the globals they share. An alarm is either built directly with a duration and a
 * delay, in which case it counts as running at once, or made by the factory from a map record, in
 * which case it waits for its switch first. The tests move the frame counter themselves, since the
 * end of an alarm is a frame number. Two globals, the instance count and the object id, tie alarms
 * together, so several tests follow them through starting and destroying.
 */
#include "Effects/Alarm.hpp"

#include "Core/SwitchStates.hpp"
#include "Map/ObjectFactory.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/AlarmRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace AlarmTests {

namespace {

constexpr auto kLayer39 = static_cast<Layer>(39);
constexpr s32 kSiren = 38;
constexpr u16 kSwitch = 50;
constexpr u32 kStart = 1000;

class AlarmTest : public LivingWorldTest
{
protected:
    // The alarm globals are set after the base set-up, so that each test starts with no alarm
    // counted, -1 as the id for none, and a known frame. With the counter at 1000, end frames can
    // be written as plain numbers: a delay of 30 and a duration of 150 give 1180.
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        alarmInstanceCount_5C1BB4 = 0;
        sAlarmObjId_550D70 = -1;
        sNum_CamSwappers_5C1B66 = 0;
        sGnFrame_5C1B84 = kStart;
    }

    static Alarm* Coded(s16 duration, s16 switchId, s16 delay)
    {
        auto* alarm = mivo_new<Alarm>();
        alarm->ctor_4091F0(duration, switchId, delay, kLayer39);
        return alarm;
    }

    // The record in the camera's cell (1, 0); records are reset through the level table's entry.
    void World(const Fixtures::PathRecordDesc& record)
    {
        UseWorld({}, {{}, {record}});
        *mLevelEntry = mData;
    }

    // Looked up anew at each call instead of being kept, because one test may call World several
    // times and the record belongs to the latest world.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Alarm_100, 0); }
    s32 Info() { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record())); }

    // The alarm the factory makes from the record, its record marked made as a camera load does.
    Alarm* FromRecord(u16 switchId, u16 duration)
    {
        World(Fixtures::AlarmRecord(400, 50, 420, 70, switchId, duration));
        // Marked before the factory runs, so that a test can later tell from the cleared flag that
        // destroying the alarm reset its record.
        Record()->mFlags |= Path_TLV::kFlagExists;
        const auto before = Fixtures::ObjectsOfType<Alarm>(MivoTypes::eAlarm_1).size();
        Factory_Alarm_4DAF90(Record(), &mPath, TlvItemInfoUnion{static_cast<u32>(Info())},
                             LoadMode::ConstructObject_0);
        // Null unless the list grew by exactly one, so callers assert on the result before using
        // it. Counting first matters when another alarm is already running, as that one is in the
        // list too.
        const auto alarms = Fixtures::ObjectsOfType<Alarm>(MivoTypes::eAlarm_1);
        return alarms.size() == before + 1 ? alarms.back() : nullptr;
    }

    // One frame for the alarm, then the frame counter moves on.
    static void Step(Alarm* alarm)
    {
        Frame(alarm);
        ++sGnFrame_5C1B84;
    }

    // The red of the tile the alarm lays at its layer, or -1 when it lays nothing.
    static s32 RedDrawn(Alarm* alarm)
    {
        // Starts as all null, so a non-null entry after rendering is something this alarm added.
        // Rendering does not advance the alarm, so this may be called repeatedly between steps.
        std::array<PrimHeader*, 43> ot{};
        alarm->vRender(ot.data());
        for (s32 layer = 0; layer < 43; ++layer)
        {
            if (layer != static_cast<s32>(alarm->mEffectLayer) && ot[static_cast<std::size_t>(layer)])
            {
                ADD_FAILURE() << "drawn at layer " << layer;
            }
        }
        // The texture page is added last, so that it comes first; the tile follows it.
        const PrimHeader* page = ot[static_cast<std::size_t>(alarm->mEffectLayer)];
        if (!page)
        {
            return -1;
        }
        const auto* tpage = reinterpret_cast<const Prim_SetTPage*>(page);
        // Bits 5 and 6 of a texture page hold the blend mode, so mode 3 reads as 3 << 5 = 0x60.
        EXPECT_EQ(tpage->mTPage & 0x60, 0x60) << "blend mode 3";
        const PrimHeader* tile = page->mNext;
        if (!tile)
        {
            ADD_FAILURE() << "no tile";
            return -1;
        }
        // With green and blue at zero, the red returned below is the tile's whole colour.
        EXPECT_EQ(tile->mG0, 0);
        EXPECT_EQ(tile->mB0, 0);
        const auto* rect = reinterpret_cast<const Prim_Tile*>(tile);
        EXPECT_EQ(rect->mW, 640);
        EXPECT_EQ(rect->mH, 240);
        return tile->mR0;
    }

    static std::vector<s32> Sounds(const Fixtures::SoundCalls& calls)
    {
        std::vector<s32> ids;
        for (const auto& d : calls.Definitions())
        {
            // The distance of the definition from the start of the table is the sound's index,
            // which compares directly with kSiren.
            ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
        }
        return ids;
    }
};

TEST_F(AlarmTest, ARunningAlarmPulsesRedWithTheSirenAtEachRiseAndEachPeak)
{
    Fixtures::SoundCalls calls;
    Alarm* alarm = Coded(200, 0, 0);
    EXPECT_EQ(alarm->Type(), MivoTypes::eAlarm_1);

    // Per update from the one in the frame it was made: the red drawn after it and whether the
    // siren sounded in it.
    struct Row
    {
        s32 update;
        s32 red;
        bool siren;
    };
    // One cycle takes 40 updates: the siren at 1 returns at 41, the peak at 5 returns at 45, and
    // the first fall at 22 returns at 62. Red moves by 25 an update between 0 and 100, and at
    // level 0 no tile is laid, hence -1. The rows must stay in ascending order, because the loop
    // only compares the next one.
    const Row rows[] = {
        {0, -1, false}, {1, -1, true},   {2, 25, false},  {3, 50, false},  {4, 75, false}, {5, 100, true},
        {6, 100, false}, {20, 100, false}, {21, 100, false}, {22, 75, false}, {23, 50, false}, {24, 25, false},
        {25, -1, false}, {40, -1, false}, {41, -1, true},   {42, 25, false}, {45, 100, true}, {61, 100, false},
        {62, 75, false},
    };
    std::size_t next = 0;
    for (s32 update = 0; update <= 62; ++update)
    {
        // Taken before the step, so that a siren is credited to the update that played it.
        const std::size_t heard = calls.Definitions().size();
        Step(alarm);
        const bool siren = calls.Definitions().size() != heard;
        const s32 red = RedDrawn(alarm);
        if (next < std::size(rows) && rows[next].update == update)
        {
            EXPECT_EQ(red, rows[next].red) << "update " << update;
            EXPECT_EQ(siren, rows[next].siren) << "update " << update;
            ++next;
        }
        else
        {
            // Updates without a row must be silent, which pins the siren to the listed ones; their
            // red is not checked.
            EXPECT_FALSE(siren) << "update " << update;
        }
    }
    // Two cycles begin within the 63 updates, each with a siren at its rise and one at its peak:
    // updates 1, 5, 41 and 45.
    EXPECT_EQ(Sounds(calls), (std::vector<s32>{kSiren, kSiren, kSiren, kSiren}));
    ASSERT_FALSE(calls.Definitions().empty());
    EXPECT_EQ(calls.Definitions()[0].left, sSfxEntries_55C2A0[kSiren].mDefaultVolume);
}

TEST_F(AlarmTest, ADelayedAlarmRaisesTheEventAtOnceButShowsRedOnlyAfterItsDelay)
{
    Alarm* alarm = Coded(150, 0, 30);
    // These 31 steps run frames 1000 to 1030, so the frame on which the delay ends is still dark.
    // Rising begins in frame 1031 and the first red, 25, comes in 1032.
    for (s32 update = 0; update <= 30; ++update)
    {
        Step(alarm);
        EXPECT_EQ(Event_Get_422C00(kEventAlarm), nullptr) << "raised for the next frame";
        // Makes the events raised during the step the active ones; before this the lookup finds
        // nothing.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventAlarm), alarm) << update;
        EXPECT_EQ(RedDrawn(alarm), -1) << update;
    }
    Step(alarm);
    EXPECT_EQ(alarm->mState, Alarm::eRising_2);
    Step(alarm);
    EXPECT_EQ(RedDrawn(alarm), 25);

    // It ends after the frame of its end: made at 1000, from 1030 for 150 frames.
    EXPECT_EQ(alarm->mEndFrame, 1180);
    // The last pass runs frame 1180, the end frame itself, and the alarm must survive it. The step
    // after the loop runs 1181, the first frame past the end.
    while (sGnFrame_5C1B84 <= 1180)
    {
        Step(alarm);
        ASSERT_FALSE(alarm->mFlags.Get(BaseGameObject::kDead)) << sGnFrame_5C1B84;
    }
    Step(alarm);
    EXPECT_TRUE(alarm->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(AlarmTest, TheHeroDyingEndsAnAlarmOnlyBeforeItsStartAndInItsDarkPause)
{
    struct Case
    {
        s16 state;
        bool dies;
    };
    const Case cases[] = {{Alarm::eDelayedStart_1, true}, {Alarm::eRising_2, false}, {Alarm::eHeld_3, false},
                          {Alarm::eFalling_4, false},      {Alarm::eDark_5, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Alarm* alarm = Coded(500, 0, 10);
        // The state is forced instead of reached by stepping. The counter stays at 1000, short of
        // both the delay's end at 1010 and the alarm's end at 1510, so only the event can kill it.
        alarm->mState = c.state;
        alarm->mRedLevel = c.state == Alarm::eDark_5 ? 0 : 50;
        RaisedLastFrame(kEventHeroDying, alarm);
        alarm->vUpdate();
        EXPECT_EQ(alarm->mFlags.Get(BaseGameObject::kDead), c.dies);
        Destroy(alarm);
        // Each case must hand its count back, or the next alarm would start beside a counted one.
        EXPECT_EQ(alarmInstanceCount_5C1BB4, 0);
    }
}

TEST_F(AlarmTest, NothingIsDrawnWhileACameraSwapRuns)
{
    Alarm* alarm = Coded(200, 0, 0);
    // Four steps are updates 0 to 3 of the pulse, which leave the red at 50.
    for (s32 i = 0; i < 4; ++i)
    {
        Step(alarm);
    }
    EXPECT_EQ(RedDrawn(alarm), 50);
    sNum_CamSwappers_5C1B66 = 1;
    EXPECT_EQ(RedDrawn(alarm), -1);
    sNum_CamSwappers_5C1B66 = 0;
    // The level is unchanged because no update ran in between: the swap suppresses the drawing,
    // not the alarm.
    EXPECT_EQ(RedDrawn(alarm), 50);
}

TEST_F(AlarmTest, ARecordAlarmWaitsForItsSwitchThenRunsItsDurationAndResetsItsRecord)
{
    Fixtures::SoundCalls calls;
    Alarm* alarm = FromRecord(kSwitch, 100);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(static_cast<s16>(alarm->mEffectLayer), 39);
    EXPECT_EQ(alarm->mState, Alarm::eWaitingForSwitch_0);
    for (s32 i = 0; i < 5; ++i)
    {
        Step(alarm);
        EXPECT_EQ(Event_Get_422C00(kEventAlarm), nullptr);
    }
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 0) << "not counted while it waits";
    EXPECT_EQ(sAlarmObjId_550D70, -1);
    EXPECT_TRUE(calls.Definitions().empty());
    EXPECT_EQ(RedDrawn(alarm), -1);

    SwitchStates_Set_465FF0(kSwitch, 1);
    const s32 startedAt = static_cast<s32>(sGnFrame_5C1B84);
    // The update that sees the switch also starts the alarm: count, id, siren and end frame are
    // all set within this one step.
    Step(alarm);
    EXPECT_EQ(alarm->mState, Alarm::eRising_2);
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, alarm->mObjectId);
    EXPECT_EQ(Sounds(calls), std::vector<s32>{kSiren});
    EXPECT_EQ(alarm->mEndFrame, startedAt + 100);
    Step(alarm);
    EXPECT_EQ(RedDrawn(alarm), 25);
    EXPECT_EQ(Event_Get_422C00(kEventAlarm), nullptr);
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventAlarm), alarm);

    while (!alarm->mFlags.Get(BaseGameObject::kDead))
    {
        Step(alarm);
    }
    // Started at 1005, it ends at 1105 and dies in the update of frame 1106; Step then moves the
    // counter to 1107, which is 1005 + 102.
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84), startedAt + 102) << "dead in the update after its end frame";
    // Read just before destroying, so that the comparison below covers the destruction alone.
    const u16 switchBefore = SwitchStates_Get_466020(kSwitch);
    Destroy(alarm);
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 0);
    EXPECT_EQ(sAlarmObjId_550D70, -1);
    EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again with its camera";
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), switchBefore) << "its switch is not its own to clear";
}

TEST_F(AlarmTest, ARecordAlarmStartingWhileAnotherRunsIsDeadAndALeftOneIsNotCounted)
{
    Alarm* running = Coded(500, 0, 0);
    Alarm* waiting = FromRecord(kSwitch, 100);
    ASSERT_NE(waiting, nullptr);
    SwitchStates_Set_465FF0(kSwitch, 1);
    Step(waiting);
    EXPECT_TRUE(waiting->mFlags.Get(BaseGameObject::kDead));
    // The late starter is counted even though it dies in the same update, so destroying it brings
    // the count from 2 back to 1. The shared id stays with the alarm that was already running.
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 2);
    Destroy(waiting);
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, running->mObjectId);

    // One that never started goes on a death reset, or with its path, and takes nothing off the count.
    SwitchStates_Set_465FF0(kSwitch, 0);
    // The switch is off again by now; left on, this alarm would start, be counted, and no longer
    // test one that never ran.
    Alarm* reset = FromRecord(kSwitch, 100);
    ASSERT_NE(reset, nullptr);
    RaisedLastFrame(kEventDeathReset, running);
    reset->vUpdate();
    EXPECT_TRUE(reset->mFlags.Get(BaseGameObject::kDead));
    Destroy(reset);
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0);

    Alarm* left = FromRecord(kSwitch, 100);
    ASSERT_NE(left, nullptr);
    // The level is kept the same, so that it is the change of path that ends the alarm.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = 2;
    left->vScreenChanged();
    EXPECT_TRUE(left->mFlags.Get(BaseGameObject::kDead));
    Destroy(left);
    EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
    EXPECT_EQ(sAlarmObjId_550D70, running->mObjectId);
}

TEST_F(AlarmTest, ARecordTooShortForItsFieldsIsFatalBeforeAnythingIsBuilt)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::AlarmRecord(400, 50, 420, 70, kSwitch, 100);
    // Records are whole words long: this one is its head alone.
    shortRecord.payload.clear();
    World(shortRecord);
    auto* bare = mivo_new<Alarm>();
    // The constructor is called directly on a bare object, so the failure comes from reading the
    // record and not from the factory.
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_409300(Record(), Info()); });
    EXPECT_NE(message.find("kind 100"), std::string::npos) << message;
    // The head takes 16 bytes, so with the payload gone the first field, at offset 16, already
    // lies past the record's end.
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<Alarm>(MivoTypes::eAlarm_1).empty()) << "nothing was built";
    // Construction was cut short, so the memory is given back directly instead of through Destroy,
    // which the tests use for finished alarms.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace AlarmTests
