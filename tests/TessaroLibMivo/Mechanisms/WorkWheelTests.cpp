/*
 * Checks the work wheel, a mechanism that drives a switch while it is being turned, by building
 * wheels from path records in a small world and stepping them frame by frame. World lays out the
 * record, Build constructs a wheel from it, and the tests then start, step and stop that wheel and
 * read back the switch, the recorded sounds or the saved bytes. The switch table, the map and the
 * random seed are shared state that lives outside the wheels, so tests set what they depend on
 * before the frames they judge. A second fixture leaves the art out so that a load has to bring
 * it, and a third lets the hero do the turning.
 */
#include "Mechanisms/WorkWheel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Math/Math.hpp"
#include "Menus/GameEnderController.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace WorkWheelTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::Floor;

constexpr u16 kSwitch = 20;
// The record, in the camera's cell (1, 0): its middle x is 520.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
// The odd sum shows the rounding: (500 + 541) / 2 is 520.5, and the wheel is expected at 520.
constexpr s16 kX2 = 541;
constexpr s16 kY2 = 140;

constexpr u16 kWheelSequence = 19;

using LivingWorld::TableOf;

// An aggregate, so a case lists just the leading fields it cares about: {10, 50} sets the
// activation and off times and leaves the stop flag at 0 and the switch at kSwitch.
struct Times
{
    u16 activation = 10;
    // Zero stands for no off time: the switch then stays on for as long as the wheel turns.
    u16 off = 0;
    // Only the value 1 asks for the reset; a record holding 2 leaves the switch alone.
    s16 turnOffWhenStopped = 0;
    u16 switchId = kSwitch;
};

class WorkWheelTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
        // Rebuilding a wheel from a save also wants the hero's wheel motions. With both resources
        // in memory, the save tests that use this fixture need no level files.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(Fixtures::kJexWorkResourceId)).bytes,
                  Fixtures::kJexWorkResourceId);
    }

    // The wheel's record, with the others after it, alone in the camera's cell over the lines.
    void World(Fixtures::PathRecordDesc wheel, const std::vector<Fixtures::PathLineDesc>& lines = {},
               std::vector<Fixtures::PathRecordDesc> more = {})
    {
        more.insert(more.begin(), std::move(wheel));
        // One list of records per cell: the empty first one is cell 0, the second is the camera's
        // cell 1.
        UseWorld(lines, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Searches the camera's cell at each call, so it follows the world set last. The camera must
    // be on cell (1, 0) for the wheel's record to be found.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    static Fixtures::PathRecordDesc WheelRecord(const Times& t, s16 scale = 0)
    {
        return Fixtures::WorkWheelRecord(kX1, kY1, kX2, kY2, scale, t.switchId, t.activation, t.off,
                                         t.turnOffWhenStopped);
    }

    WorkWheel* Build()
    {
        // Construction takes two steps, storage first and then the explicit constructor call,
        // which reads its settings from the record. World must have run before.
        auto* wheel = mivo_new<WorkWheel>();
        wheel->ctor_4E35D0(Record(), static_cast<s32>(Info()));
        return wheel;
    }

    WorkWheel* Wheel(const Times& t)
    {
        // Replaces the whole world. Destroying a wheel writes to its record, so the loops below
        // destroy one case's wheel before they come back here.
        World(WheelRecord(t));
        return Build();
    }

    static std::vector<WorkWheel*> Wheels() { return Fixtures::ObjectsOfType<WorkWheel>(MivoTypes::eWorkWheel_148); }

    static std::size_t GameEnders()
    {
        return Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57).size();
    }

    // The switch after each of the frames, which the wheel turns through.
    static std::vector<s32> SwitchWhileTurning(WorkWheel* wheel, s32 frames)
    {
        // Entry i holds the switch after frame i + 1. For a wheel just started, the turning count
        // n is therefore found at index n - 1.
        std::vector<s32> values;
        for (s32 i = 0; i < frames; ++i)
        {
            Frame(wheel);
            // Reads the wheel's own switch id, so it also serves the cases that use another switch
            // than kSwitch.
            values.push_back(SwitchStates_Get_466020(wheel->mSwitchId));
        }
        return values;
    }
};

TEST_F(WorkWheelTest, AWheelStandsAtItsRecordsMiddleOnAFloorOfItsScaleOrBelowItsTop)
{
    struct Case
    {
        const char* what;
        s16 scale;
        std::vector<Fixtures::PathLineDesc> lines;
        // 16.16 fixed point: 0x10000 is 1.0 and 0x8000 is 0.5.
        s32 scaleRaw;
        s16 layer;
        // 1 is the full-size plane, 0 the half-size one.
        s16 plane;
        double y;
    };
    // Floors 24 and 25 below the record's top bracket the reach of a full-size wheel: it settles
    // on the first and misses the second. After a miss it stands 20 below the top, or 10 at half
    // size. A full-size wheel does not settle on a half-size line, even one within reach.
    const Case cases[] = {
        {"full size onto its floor", 0, {Floor(400, 700, kY1 + 22)}, 0x10000, 25, 1, kY1 + 22},
        {"full size, the floor out of reach", 0, {Floor(400, 700, kY1 + 30)}, 0x10000, 25, 1, kY1 + 20},
        {"full size, the floor at the end of reach", 0, {Floor(400, 700, kY1 + 24)}, 0x10000, 25, 1, kY1 + 24},
        {"full size, the floor just out of reach", 0, {Floor(400, 700, kY1 + 25)}, 0x10000, 25, 1, kY1 + 20},
        {"full size over a half-size floor", 0, {Floor(400, 700, kY1 + 10, true)}, 0x10000, 25, 1, kY1 + 20},
        {"half size onto its floor", 1, {Floor(400, 700, kY1 + 10, true)}, 0x8000, 6, 0, kY1 + 10},
        {"half size over a full-size floor", 1, {Floor(400, 700, kY1 + 10)}, 0x8000, 6, 0, kY1 + 10},
        {"half size over a lower full-size floor", 1, {Floor(400, 700, kY1 + 15)}, 0x8000, 6, 0, kY1 + 10},
        {"half size, no floor", 1, {}, 0x8000, 6, 0, kY1 + 10},
        // The base's defaults: full size on layer 27, the full-size floor.
        {"scale 2, no floor", 2, {}, 0x10000, 27, 1, kY1 + 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(WheelRecord({}, c.scale), c.lines);
        WorkWheel* wheel = Build();
        EXPECT_EQ(wheel->Type(), MivoTypes::eWorkWheel_148);
        EXPECT_FALSE(wheel->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(wheel->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(wheel->mState, WorkWheel::eIdle_0);
        EXPECT_EQ(wheel->mTurningCount, 0);
        EXPECT_EQ(wheel->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(wheel->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(wheel->mScale, c.plane);
        EXPECT_EQ(wheel->mPosX, FP(520));
        // A ray's hit lies on the line to within the ray's precision.
        EXPECT_NEAR(FP_GetDouble(wheel->mPosY), c.y, 0.125);
        // 885 is the idle picture; a turning wheel shows 886.
        EXPECT_EQ(wheel->mAnimation.mFrameTableOffset, TableOf(885));
        EXPECT_TRUE(wheel->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(wheel->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        Destroy(wheel);
    }
    // The middle is not snapped to the grid, and a negative one is divided toward zero.
    World(Fixtures::WorkWheelRecord(-41, kY1, 0, kY2, 0, kSwitch, 10, 0, 0));
    // (-41 + 0) / 2 is -20.5. Rounding down, as an arithmetic right shift does, would give -21
    // instead of the -20 expected here.
    WorkWheel* left = Build();
    EXPECT_EQ(left->mPosX, FP(-20));
}

TEST_F(WorkWheelTest, TurningHoldsTheSwitchOnPastTheActivationTimeAndOffPastANonZeroOffTime)
{
    struct Case
    {
        const char* what;
        Times times;
        s32 frames;
        s32 firstOn;  // the count from which the switch is 1 (0: never)
        s32 firstOff; // the count from which it is 0 again (0: never)
    };
    // Both limits must be exceeded, not just met: activation 10 first shows at count 11, and off
    // time 50 releases the switch at count 51. With an off time of 5, the release already applies
    // when count 11 would switch on, so the switch stays 0 throughout.
    const Case cases[] = {
        {"activation 0: on the first turning frame", {0, 0}, 5, 1, 0},
        {"activation 10, no off time", {10, 0}, 300, 11, 0},
        {"activation 10, off 50", {10, 50}, 70, 11, 51},
        {"an off time below the activation time", {10, 5}, 20, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case before may have left the switch on, which would spoil the zeros expected before
        // the activation time.
        SwitchStates_Set_465FF0(kSwitch, 0);
        WorkWheel* wheel = Wheel(c.times);
        wheel->vStartTurning_4E3A20();
        EXPECT_EQ(wheel->mAnimation.mFrameTableOffset, TableOf(886));
        const std::vector<s32> values = SwitchWhileTurning(wheel, c.frames);
        for (s32 count = 1; count <= c.frames; ++count)
        {
            // A firstOn of 0 makes this false for every count, and a firstOff of 0 removes the
            // upper end. With 11 and 51 the switch is on for counts 11 to 50.
            const bool on = c.firstOn && count >= c.firstOn && !(c.firstOff && count >= c.firstOff);
            ASSERT_EQ(values[count - 1], on ? 1 : 0) << "count " << count;
        }
        EXPECT_EQ(wheel->mTurningCount, c.frames);
        Destroy(wheel);
    }
}

TEST_F(WorkWheelTest, WhileItTurnsTheWheelOverwritesItsSwitchAndAfterItKeepsItsLastValue)
{
    SwitchStates_Set_465FF0(kSwitch, 0);
    WorkWheel* wheel = Wheel({0, 0});
    wheel->vStartTurning_4E3A20();
    Frame(wheel);
    // 5 is neither of the values expected from the wheel, so reading it back tells whether a frame
    // has written the switch.
    SwitchStates_Set_465FF0(kSwitch, 5);
    Frame(wheel);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    // The record's stop flag is 0, so the argument 1 does not reset the switch.
    wheel->vStopTurning_4E3A60(1);
    SwitchStates_Set_465FF0(kSwitch, 5);
    Frame(wheel);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 5);
}

TEST_F(WorkWheelTest, StoppingResetsTheSwitchOnlyWhenTheRecordAndTheStopperBothAskForIt)
{
    struct Case
    {
        const char* what;
        s16 turnOffWhenStopped;
        bool turning;
        s16 argument;
        s32 switchAfter;
    };
    // The two requests are tested differently: the argument counts when it is non-zero, so 7 works
    // like 1, while the record's flag has to be exactly 1.
    const Case cases[] = {
        {"both ask", 1, true, 1, 0},
        {"any non-zero argument", 1, true, 7, 0},
        {"the stopper passes 0", 1, true, 0, 1},
        {"the record does not ask", 0, true, 1, 1},
        {"the record holds 2", 2, true, 1, 1},
        {"an idle wheel does nothing", 1, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WorkWheel* wheel = Wheel({0, 0, c.turnOffWhenStopped});
        // Set by hand, and no frame runs in this test, so a 0 afterwards can come only from the
        // stop itself.
        SwitchStates_Set_465FF0(kSwitch, 1);
        if (c.turning)
        {
            wheel->vStartTurning_4E3A20();
        }
        wheel->vStopTurning_4E3A60(c.argument);
        EXPECT_EQ(wheel->mState, WorkWheel::eIdle_0);
        EXPECT_EQ(wheel->mAnimation.mFrameTableOffset, TableOf(885));
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.switchAfter);
        Destroy(wheel);
    }
}

TEST_F(WorkWheelTest, StartingATurningWheelChangesNothingAndARestartCountsFromZero)
{
    SwitchStates_Set_465FF0(kSwitch, 0);
    WorkWheel* wheel = Wheel({10, 0});
    wheel->vStartTurning_4E3A20();
    SwitchWhileTurning(wheel, 15);
    // If a second start began a new run, the count would fall back from 15 to 0 here.
    wheel->vStartTurning_4E3A20();
    EXPECT_EQ(wheel->mTurningCount, 15) << "already turning";
    wheel->vStopTurning_4E3A60(0);
    // The count is read after an idle frame, since the wheel is required to have cleared it by
    // then, not at the moment of stopping.
    Frame(wheel);
    EXPECT_EQ(wheel->mTurningCount, 0) << "cleared while idle";
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);

    // The stop with argument 0 left the switch on. Cleared by hand, it can turn 1 again only
    // through the new run.
    SwitchStates_Set_465FF0(kSwitch, 0);
    wheel->vStartTurning_4E3A20();
    const std::vector<s32> values = SwitchWhileTurning(wheel, 11);
    // Of the counts 1 to 11 only the last exceeds 10. Had the count gone on from 15, all eleven
    // values would be 1.
    EXPECT_EQ(std::count(values.begin(), values.end(), 1), 1) << "on again only at count 11";
    EXPECT_EQ(values.back(), 1);
}

TEST_F(WorkWheelTest, EveryTenthTurningFrameInViewPlaysTheWheelSequenceOnceAt97To127)
{
    // 35 frames stay far below an activation time of 1000, so the switch plays no part in this
    // test.
    WorkWheel* wheel = Wheel({1000, 0});
    Fixtures::SoundCalls sounds;
    wheel->vStartTurning_4E3A20();
    SwitchWhileTurning(wheel, 35);
    ASSERT_EQ(sounds.Sequences().size(), 3u) << "at counts 10, 20 and 30";

    // Every seed of the random table: one draw for both volumes.
    s16 lowest = 1000;
    // Both start beyond the expected range on the wrong side, so the first volume replaces them
    // both.
    s16 highest = -1000;
    for (s32 seed = 0; seed < 256; ++seed)
    {
        sounds.Clear();
        // The next frame raises the count to 10 and is due a sound, which spares nine silent
        // frames per seed.
        wheel->mTurningCount = 9;
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        Frame(wheel);
        // The seed is one byte and moves one step per draw, so a second draw for the other volume
        // would show as seed + 2. After 255 it wraps to 0.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 1));
        ASSERT_EQ(sounds.Sequences().size(), 1u);
        const Fixtures::SoundCalls::Sequence played = sounds.Sequences()[0];
        EXPECT_EQ(played.row, kWheelSequence);
        EXPECT_EQ(played.repeats, 1);
        EXPECT_EQ(played.left, played.right);
        lowest = std::min(lowest, played.left);
        highest = std::max(highest, played.left);
    }
    // Since every seed was tried, the two ends must be met exactly, not merely kept within.
    EXPECT_EQ(lowest, 97);
    EXPECT_EQ(highest, 127);
}

TEST_F(WorkWheelTest, AWheelOutOfViewOrIdleIsSilentAndAnOutOfViewOneStillWorksItsSwitch)
{
    struct Case
    {
        const char* what;
        s16 cameraCellX;
        bool turning;
        s32 switchAfter;
    };
    const Case cases[] = {
        {"a camera to the left", 0, true, 1},
        {"idle in view", 1, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kSwitch, 0);
        // The case before may have moved the camera away, and the wheel's record is looked up in
        // the camera's cell. The camera therefore leaves only after the wheel is built.
        SetCamera(1, 0);
        WorkWheel* wheel = Wheel({5, 0});
        SetCamera(c.cameraCellX, 0);
        Fixtures::SoundCalls sounds;
        const u8 seed = sRandomSeed_5D1E10;
        if (c.turning)
        {
            wheel->vStartTurning_4E3A20();
        }
        // 25 frames pass counts 10 and 20, where a turning wheel in view would sound, and go
        // beyond the activation time of 5.
        SwitchWhileTurning(wheel, 25);
        EXPECT_TRUE(sounds.Sequences().empty());
        EXPECT_EQ(sRandomSeed_5D1E10, seed) << "nothing drawn";
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.switchAfter);
        Destroy(wheel);
    }
}

TEST_F(WorkWheelTest, OnlyTheFinalLevelsSwitch100WheelMakesTheGameEnderAndOnlyOne)
{
    struct Case
    {
        const char* what;
        s16 level;
        u16 switchId;
        s32 frames;
        std::size_t enders;
    };
    // With activation time 3, count 4 is the first to switch on. Eight frames give five such
    // counts, 4 to 8, and still just one game ender may exist.
    const Case cases[] = {
        {"level 10, switch 100", 10, 100, 8, 1},
        {"level 10, switch 100, not past the activation time", 10, 100, 3, 0},
        {"level 10, switch 99", 10, 99, 8, 0},
        {"level 9, switch 100", 9, 100, 8, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMap_5C3030.currentLevel = c.level;
        WorkWheel* wheel = Wheel({3, 0, 0, c.switchId});
        wheel->vStartTurning_4E3A20();
        SwitchWhileTurning(wheel, c.frames);
        EXPECT_EQ(GameEnders(), c.enders);
        // The loop runs over a collected list, so destroying the enders does not disturb it. One
        // left behind would be counted in the next case.
        for (GameEnderController* ender :
             Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57))
        {
            Destroy(ender);
        }
        Destroy(wheel);
    }
}

TEST_F(WorkWheelTest, ATurningWheelSurvivesCameraChangesOfItsPathAndAnIdleOneNone)
{
    struct Case
    {
        const char* what;
        bool turning;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    // The world is level 0, path 1, so only the rows with those values stay on the wheel's path.
    const Case cases[] = {
        {"turning, same path", true, 0, 1, false},
        {"turning, another path", true, 0, 2, true},
        {"turning, another level", true, 3, 1, true},
        {"idle, same path", false, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WorkWheel* wheel = Wheel({});
        if (c.turning)
        {
            wheel->vStartTurning_4E3A20();
        }
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        wheel->vScreenChanged();
        // The screen change only marks the wheel; the object stays readable until Destroy below.
        EXPECT_EQ(wheel->mFlags.Get(BaseGameObject::kDead), c.dies);

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        Destroy(wheel);
        // Both bits were set by hand just before, so finding them clear shows that the destruction
        // wrote to the record, in the surviving case too.
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
    }
}

TEST_F(WorkWheelTest, ADeathResetKillsTheWheelAfterItsFrame)
{
    SwitchStates_Set_465FF0(kSwitch, 0);
    WorkWheel* wheel = Wheel({0, 0});
    wheel->vStartTurning_4E3A20();
    RaisedLastFrame(kEventDeathReset, wheel);
    wheel->vUpdate();
    EXPECT_TRUE(wheel->mFlags.Get(BaseGameObject::kDead));
    // Activation time 0 is passed at count 1, so the 1 proves that the turning work ran in the
    // very update that marked the wheel dead.
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1) << "the update went on";
}

TEST_F(WorkWheelTest, TheSaveRecordRoundTripsAndATurningWheelComesBackTurning)
{
    struct Case
    {
        s16 state;
        u16 count;
        u32 table;
    };
    const Case cases[] = {{0, 0, TableOf(885)}, {1, 37, TableOf(886)}, {1, 0xFFFF, TableOf(886)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        WorkWheel* wheel = Wheel({});
        if (c.state == 1)
        {
            wheel->vStartTurning_4E3A20();
        }
        // Written directly, since reaching 0xFFFF by turning would take 65535 frames.
        wheel->mTurningCount = c.count;
        // The filler shows which bytes the save leaves untouched.
        std::vector<u8> saved(16, 0xEE);
        EXPECT_EQ(wheel->vGetSaveState(saved.data()), 16);
        std::vector<u8> expected = Fixtures::WorkWheelSaveRecord(Info(), c.count, c.state);
        // The state at offset 10 is the last field and ends at byte 11. Bytes 2, 3 and 12 to 15
        // keep the filler, so the expected record gets it too and the buffers can be compared
        // whole.
        for (const std::size_t unwritten : {2u, 3u, 12u, 13u, 14u, 15u})
        {
            expected[unwritten] = 0xEE;
        }
        EXPECT_EQ(saved, expected);
        // The old wheel must be gone before the load, or the search below would find two.
        Destroy(wheel);

        EXPECT_EQ(WorkWheel::CreateFromSaveState_4E3B10(saved.data(), saved.size()), 16);
        ASSERT_EQ(Wheels().size(), 1u);
        WorkWheel* loaded = Wheels()[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mTurningCount, c.count);
        EXPECT_EQ(loaded->mAnimation.mFrameTableOffset, c.table);
        // The save carries the count and the state but not the times; 10 is the default in Times,
        // read back through the path record.
        EXPECT_EQ(loaded->mActivationTime, 10) << "the rest from its record";
        std::vector<u8> again(16, 0xEE);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);
        if (c.state == 1)
        {
            Frame(loaded);
            // For the last case 0xFFFF + 1 becomes 0, hence the cast of the expected value.
            EXPECT_EQ(loaded->mTurningCount, static_cast<u16>(c.count + 1)) << "the count wraps at 16 bits";
        }
        Destroy(loaded);
    }
}

TEST_F(WorkWheelTest, MalformedRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    // The timer trigger gives a position that does lead to a record, but to one of the wrong kind.
    World(WheelRecord({}), {}, {Fixtures::TimerTriggerRecord(600, 100, 620, 140, 3, 5, {4, 0, 0, 0})});
    const u32 info = Info();
    const u32 timerInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TimerTrigger_57, 0));

    // Another level, another path, no record starting there.
    for (const u32 elsewhere : {info + 0x10000u, info + 0x1000000u, info + 2u})
    {
        const std::vector<u8> record = Fixtures::WorkWheelSaveRecord(elsewhere, 0, 1);
        // The reader reports the full 16 bytes even though it builds nothing.
        EXPECT_EQ(WorkWheel::CreateFromSaveState_4E3B10(record.data(), record.size()), 16);
        EXPECT_TRUE(Wheels().empty());
    }

    // Each row gives a name, the bytes, the length passed to the reader and the words its message
    // must contain. The last argument checks that no wheel remains.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::WorkWheelSaveRecord(info, 0, 0), 15, {"length", "15 bytes"}},
            {"state 2", Fixtures::WorkWheelSaveRecord(info, 0, 2), 16, {"state (offset 10)", "is 2"}},
            {"state -1", Fixtures::WorkWheelSaveRecord(info, 0, -1), 16, {"state (offset 10)", "is -1"}},
            {"a timer trigger's record", Fixtures::WorkWheelSaveRecord(timerInfo, 0, 0), 16, {"record", "kind 57"}},
        },
        "Work wheel save record", &WorkWheel::CreateFromSaveState_4E3B10, [] { return Wheels().empty(); });

    // A path record that ends before the last field.
    Fixtures::PathRecordDesc shortRecord = WheelRecord({});
    // Eight bytes of payload end before the field at 24 that the message below names.
    shortRecord.payload.resize(8);
    World(shortRecord);
    // Build is not used here: the constructor is stopped by the fatal error, and the test must
    // keep the pointer to release the storage itself.
    auto* bare = mivo_new<WorkWheel>();
    const std::string message = FatalOf([&] { bare->ctor_4E35D0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Wheels().empty()) << "nothing was built";
    mivo_delete_free_495540(bare);
}

TEST_F(WorkWheelTest, TheQuickLoadTableRebuildsWheels)
{
    // The table is searched by the wheel's type number, the 148 of eWorkWheel_148.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(148);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 16);
    EXPECT_EQ(entry->reader, &WorkWheel::CreateFromSaveState_4E3B10);
}

// Without the wheel's art or the hero's wheel motions in memory: a load brings both.
class WorkWheelLoadTest : public LivingWorldTest
{
};

TEST_F(WorkWheelLoadTest, ASavedWheelLoadsTheWheelsAndTheHerosFilesWhenTheyAreMissing)
{
    UseWorld({}, {{}, {Fixtures::WorkWheelRecord(kX1, kY1, kX2, kY2, 0, kSwitch, 10, 0, 0)}});
    // A moved path block is checked again against the level table's entry for the world's path.
    *mLevelEntry = mData;
    const u32 info =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0));
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(Fixtures::WorkWheelFiles());
    ASSERT_TRUE(loader->ok);
    // Without this check the test could pass on art that was in memory before the load.
    ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 320, 0, 0), nullptr);

    const std::vector<u8> saved = Fixtures::WorkWheelSaveRecord(info, 12, 1);
    EXPECT_EQ(WorkWheel::CreateFromSaveState_4E3B10(saved.data(), saved.size()), 16);

    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 320, 0, 0), nullptr);
    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 515, 0, 0), nullptr);
    const std::vector<WorkWheel*> wheels = Fixtures::ObjectsOfType<WorkWheel>(MivoTypes::eWorkWheel_148);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_FALSE(wheels[0]->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(wheels[0]->mAnimation.mFrameTableOffset, TableOf(886));
    EXPECT_EQ(wheels[0]->mTurningCount, 12);
    EXPECT_EQ(wheels[0]->mTlvInfo, static_cast<s32>(info));
    Destroy(wheels[0]);
    // Let go only after the wheel that uses the loaded art is destroyed.
    loader.reset();
}

// The hero in the small world, with his wheel motions and the wheel's art in memory.
class WorkWheelTurnedByTheHeroTest : public JexTesting::JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The old resources go first: assigning straight away would build the new set while the
        // old one still lay in the heap.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{Fixtures::kJexWorkResourceId});
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }
};

TEST_F(WorkWheelTurnedByTheHeroTest, HeTurnsTheWheelsSwitchOnAndLettingGoTurnsItOff)
{
    // Mounted above the floor: no floor within reach, so it hangs 20 below its record's top, its
    // picture where the hero reaches up.
    Jex* hero = StandingHero(520, {}, {{}, {Fixtures::WorkWheelRecord(kX1, 140, kX2, 210, 0, kSwitch, 5, 0, 1)}});
    // The wheel resets its record through the level table's entry for the world's path.
    *mLevelEntry = mData;
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0);
    auto* wheel = mivo_new<WorkWheel>();
    wheel->ctor_4E35D0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
    EXPECT_EQ(wheel->mPosY, FP(160));
    // The hero goes before the wheel, so a start or stop he makes reaches the wheel's update in
    // the same frame. That is why one call after letting go is enough to find the count at 0.
    const auto both = [&] {
        Events_Reset_Active_422DA0();
        Frame(hero);
        wheel->vUpdate();
    };

    Hold(JexTesting::Cmd::eUp);
    // The limit of 40 frames turns a hero who does not reach the wheel into a failed assertion
    // instead of an endless loop.
    for (s32 i = 0; i < 40 && hero->mCurrentMotion != 127; ++i)
    {
        both();
    }
    ASSERT_EQ(hero->mCurrentMotion, 127);
    EXPECT_EQ(hero->mWorkWheelId, wheel->mObjectId);
    EXPECT_EQ(wheel->mState, WorkWheel::eTurning_1);
    // Eight further frames exceed the activation time of 5, whether or not the frame in which he
    // took hold was counted.
    for (s32 i = 0; i < 8; ++i)
    {
        both();
    }
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);

    Hold(0);
    both();
    EXPECT_EQ(hero->mCurrentMotion, 128);
    EXPECT_EQ(wheel->mState, WorkWheel::eIdle_0);
    EXPECT_EQ(wheel->mTurningCount, 0);
    // The record's flag of 1 is not enough by itself, so the 0 also shows that the hero stops the
    // wheel with a non-zero argument.
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
}

} // namespace

} // namespace WorkWheelTests
