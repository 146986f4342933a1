/*
 * Builds drills from path records, steps them through frames and checks what can be seen of them:
 * state, offset, position, art, sounds, sparks, damage, record flags and save bytes. A test fills
 * the drill's fields, World turns them into a path record, Build constructs the drill from that
 * record, and Step runs one frame and then advances the global frame counter. The drill also reads
 * global state, namely the current level, the switch values, the random seed and the camera, so a
 * test sets what it needs before building or stepping. Offsets count down: a drill at home has an
 * offset of 100, and 0 is its far end. Loops destroy each drill before the next case builds its
 * own.
 */
#include "Mechanisms/Drill.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "Effects/Spark.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/DrillFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace DrillTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;

// The switch id that Tied writes into the record; the tests must set this same switch for the
// drill to notice.
constexpr u16 kSwitch = 5;
// The record, in the camera's cell (1, 0): a run of 100 units either way.
constexpr s16 kX1 = 500;
// The expected positions below derive from these corners. A sideways drill sits 12 units outside
// them: left has its home at 600 + 12 = 612, right at 500 - 12 = 488.
constexpr s16 kY1 = 60;
constexpr s16 kX2 = 600;
constexpr s16 kY2 = 160;
// Equal to kX2 - kX1 and to kY2 - kY1, so one number serves all three directions. Change the
// corners and this together, or the step counts and offsets in the tests no longer hold.
constexpr s32 kTravel = 100;
// A frame counter past the rest timer a drill starts with.
constexpr u32 kStartFrame = 10;

using Heard = std::tuple<s32, s16, s16>; // effect id, volume, lowest pitch

using LivingWorld::Victim;

using LivingWorld::ListedOf;

// Adds to the living world what a drill needs: its art, the art with ids 25 and 576, a current
// camera in cell (1, 0) and a running frame counter.
class DrillTest : public LivingWorldTest
{
protected:
    // The base sets up first, since the heap and the map used here belong to its world. The
    // resources go in before a test can build a drill.
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::DrillAnimation()).bytes, Fixtures::kDrillResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(25)).bytes, 25);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(576)).bytes, 576);
        // The current camera, so that the drill is heard.
        mCamera = mivo_new<Camera>();
        // Game objects are made in two steps: mivo_new gives the object and the ctor call
        // initialises it. Build does the same for the drill.
        mCamera->ctor_480DD0();
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
        sGnFrame_5C1B84 = kStartFrame;
    }

    // Undoes SetUp in reverse. The map's camera slot is cleared before the camera goes, so the map
    // is not left with a dangling pointer, and the base is torn down last.
    void TearDown() override
    {
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
        mCamera->dtor_480E00();
        mivo_delete_free_495540(mCamera);
        LivingWorldTest::TearDown();
    }

    // Replaces the world with one that holds the drill's record and then the extra ones. The empty
    // list stands for the cell before the camera's, so the records land in cell (1, 0).
    void World(Fixtures::PathRecordDesc drill, std::vector<Fixtures::PathRecordDesc> more = {})
    {
        more.insert(more.begin(), std::move(drill));
        // The level table has to point at this world's data. Without that, a reset made through
        // the table would not reach the record that Record() returns, and the tests of its flags
        // and state byte would read stale values.
        UseWorld({}, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Looked up afresh at each call, because World replaces the path data and a pointer kept from
    // an earlier world would be out of date.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Drill_90, 0); }
    // The packed value that identifies the record. The drill is constructed with it, and the save
    // record carries it so that loading can find the path record again.
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Needs a World call first, as the record comes from the current path.
    Drill* Build()
    {
        auto* drill = mivo_new<Drill>();
        drill->ctor_4200D0(Record(), static_cast<s32>(Info()));
        return drill;
    }

    // Each call lays out a new world, so whatever the constructor reads besides the record (level,
    // switch) must be set before it.
    Drill* MakeDrill(const Fixtures::DrillFields& fields)
    {
        World(Fixtures::DrillRecord(kX1, kY1, kX2, kY2, fields));
        return Build();
    }

    // One frame of the main loop for the drill, then the frame counter moves on.
    static void Step(Drill* drill)
    {
        Frame(drill);
        // Counted after the update, so once Step returns, the frame the drill last saw is the
        // counter minus 1. The tests that work out a pause from the rest timer subtract that 1.
        ++sGnFrame_5C1B84;
    }

    // Updates until the drill is in the state; the updates taken, or -1 past the limit.
    static s32 StepUntil(Drill* drill, s16 state, s32 limit = 400)
    {
        // The state is tested after each step and never before the first, so the result is at
        // least 1 even if the drill was in that state already.
        for (s32 i = 1; i <= limit; ++i)
        {
            Step(drill);
            if (drill->mState == state)
            {
                return i;
            }
        }
        return -1;
    }

    // Boils the recorded sound calls down to the three values the tests compare, in the order they
    // were made.
    static std::vector<Heard> HeardOf(const Fixtures::SoundCalls& calls)
    {
        std::vector<Heard> heard;
        for (const auto& d : calls.Definitions())
        {
            // The definition points into the effects table, so its distance from the start of the
            // table is the effect id.
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left, d.pitchMin);
        }
        return heard;
    }

    // Makes a target the drill can hurt: at the default scale it shares the plane of a full-size
    // drill, and it carries the living flag the drill looks for. Tests take away one condition at
    // a time.
    Victim* MakeVictim(s32 x, s32 y, FixedPoint scale = FP(1), MivoTypes type = MivoTypes::eNone_0)
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, type);
        victim->mLivingFlags |= BaseZaduzGameObject::kCanSetOffExplosives;
        return victim;
    }

    Camera* mCamera = nullptr;
};

// A drill without a switch id of its own. Its pause is random between 30 and 60 frames, which the
// tests rely on: 20 steps are too few to outlast it and 100 are more than enough.
Fixtures::DrillFields FreeRunning(s16 onSpeed = 10, s16 direction = 0)
{
    Fixtures::DrillFields f;
    f.onPauseMin = 30;
    f.onPauseMax = 60;
    f.onSpeed = onSpeed;
    f.direction = direction;
    return f;
}

// Builds on FreeRunning, so the on speed stays 10. Behaviour 1 ties the drill to its switch, and 2
// also makes it put the switch back after a run. Both off pauses are 5, which makes the random
// pause exact. An off speed of 0 keeps the drill still while its switch disagrees.
Fixtures::DrillFields Tied(s16 behaviour, s16 startState, s16 offSpeed = 0)
{
    Fixtures::DrillFields f = FreeRunning();
    f.switchId = kSwitch;
    f.behaviour = behaviour;
    f.startState = startState;
    f.offSpeed = offSpeed;
    f.offPauseMin = 5;
    f.offPauseMax = 5;
    return f;
}

// Position follows from far end and offset. The downward drill's far end is y 160, so an offset of
// 100 puts it at 60. The left one's is x 512, so it starts at 612; the right one's is 588, so it
// starts at 488.
TEST_F(DrillTest, ADrillIsBuiltAtItsHomeEndFacingItsWayOnItsPlane)
{
    struct Case
    {
        const char* what;
        s16 direction;
        s16 farEnd;
        s16 scale;
        s32 x;
        s32 y;
        // Distance still to go to the far end: the whole travel at home, 0 when the record starts
        // the drill at the far end.
        s32 offset;
        bool mirrored;
        u32 table;
        s16 layer;
        s16 plane;
    };
    const Case cases[] = {
        {"down", 0, 0, 0, 512, 60, kTravel, false, TableOf(670), 24, 1},
        {"down, from the far end", 0, 1, 0, 512, 160, 0, false, TableOf(670), 24, 1},
        {"left", 1, 0, 0, 612, 160, kTravel, false, TableOf(668), 24, 1},
        {"left, from the far end", 1, 1, 0, 512, 160, 0, false, TableOf(668), 24, 1},
        {"right", 2, 0, 0, 488, 160, kTravel, true, TableOf(668), 24, 1},
        {"right, from the far end, half size", 2, 1, 3, 588, 160, 0, true, TableOf(668), 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::DrillFields f = FreeRunning(10, c.direction);
        f.startAtFarEnd = c.farEnd;
        f.scale = c.scale;
        Drill* drill = MakeDrill(f);
        EXPECT_EQ(drill->Type(), MivoTypes::eDrill_30);
        EXPECT_FALSE(drill->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(drill->mState, Drill::eResting_0);
        EXPECT_EQ(drill->mTravel, kTravel);
        // Fixed-point values are compared raw here and below, so a stray fraction fails the test
        // where comparing whole parts would let it pass.
        EXPECT_EQ(drill->mOffset.fpValue, FP(c.offset).fpValue);
        EXPECT_EQ(FP_GetExponent(drill->mPosX), c.x);
        EXPECT_EQ(FP_GetExponent(drill->mPosY), c.y);
        EXPECT_EQ((drill->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.mirrored);
        EXPECT_EQ(drill->mAnimation.mFrameTableOffset, c.table);
        EXPECT_EQ(drill->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(drill->mScale, c.plane);
        EXPECT_TRUE(drill->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(drill->mAnimation.mBlendMode, 0);
        EXPECT_NE(drill->mShadow, nullptr);
        EXPECT_EQ(drill->mSoundChannels, 0u);
        Destroy(drill);
    }
}

// Speed fields are whole units per step except 250, which stands for a fifth of a unit: 0x10000 /
// 5 = 13107 = 0x3333. Negative values stay negative, so -1 becomes -0x10000.
TEST_F(DrillTest, TheTintAndTheSpeedsFollowTheRecord)
{
    struct Case
    {
        s16 level;
        s16 onSpeed;
        s16 offSpeed;
        s16 tint;
        s32 onRaw;
        s32 offRaw;
    };
    const Case cases[] = {
        {2, 250, 2, 137, 0x3333, 0x20000},
        {1, 3, 250, 127, 0x30000, 0x3333},
        {0, 1, 0, 127, 0x10000, 0},
        {14, 7, -1, 127, 0x70000, -0x10000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Set before the drill is built, since the tint is chosen from the current level during
        // construction.
        gMap_5C3030.currentLevel = c.level;
        Fixtures::DrillFields f = FreeRunning(c.onSpeed);
        f.offSpeed = c.offSpeed;
        Drill* drill = MakeDrill(f);
        EXPECT_EQ(drill->mRed, c.tint);
        EXPECT_EQ(drill->mOnSpeed.fpValue, c.onRaw);
        // A new drill has its on speed as run speed; an off run changes that later.
        EXPECT_EQ(drill->mRunSpeed.fpValue, c.onRaw);
        EXPECT_EQ(drill->mOffSpeed.fpValue, c.offRaw);
        Destroy(drill);
    }
}

TEST_F(DrillTest, EveryLevelTintsTheDrillGreyAndLevelTwoALighterGrey)
{
    for (s16 level = 0; level <= 16; ++level)
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        Drill* drill = MakeDrill(FreeRunning());
        const s16 grey = level == 2 ? 137 : 127;
        // Comparing the three channels as one array shows all of them on failure.
        EXPECT_EQ((std::array<s16, 3>{drill->mRed, drill->mGreen, drill->mBlue}),
                  (std::array<s16, 3>{grey, grey, grey}));
        Destroy(drill);
    }
}

TEST_F(DrillTest, AFreeRunningDrillRunsAtOnceThenRestsARandomPauseAndRunsAgain)
{
    Fixtures::SoundCalls sounds;
    Drill* drill = MakeDrill(FreeRunning());
    // The counter is 10 and the timer 0, so the rest is already over. This update only starts the
    // run; the offset first changes at the next one.
    Step(drill);
    EXPECT_EQ(drill->mState, Drill::eDrivingOut_1) << "the rest timer starts at 0";
    EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(671));
    EXPECT_EQ(HeardOf(sounds), (std::vector<Heard>{{97, 25, kSfxOwnPitch}}));

    // 100 units at 10 a step: the tenth step out reaches the far end.
    EXPECT_EQ(StepUntil(drill, Drill::eDrivingBack_2), 10);
    EXPECT_EQ(drill->mOffset.fpValue, 0);
    EXPECT_EQ(std::get<0>(HeardOf(sounds).back()), 99);
    EXPECT_EQ(std::get<1>(HeardOf(sounds).back()), 50);
    // The way back takes the same ten steps, from 0 up to 100. Effect 99 sounds at both ends of
    // the run.
    EXPECT_EQ(StepUntil(drill, Drill::eResting_0), 10);
    EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(670));
    EXPECT_EQ(std::get<0>(HeardOf(sounds).back()), 99);
    // The timer holds the frame at which the rest ends, not a duration. The drill set it in the
    // frame before the current counter value, hence the 1.
    const s32 pause = drill->mRestTimer - static_cast<s32>(sGnFrame_5C1B84 - 1);
    EXPECT_GE(pause, 30);
    EXPECT_LE(pause, 60);

    // The rest ends once the timer lies behind the frame counter.
    const s32 rested = StepUntil(drill, Drill::eDrivingOut_1);
    // The comparison is strict. With a pause of 30 set at frame 31 the timer is 61; the drill
    // still rests at frame 61 and starts at 62, its 31st step.
    EXPECT_EQ(rested, pause + 1);
    Destroy(drill);
}

TEST_F(DrillTest, TheRenderPutsTheDrillWhereItsOffsetSaysInsideTheCameraOnly)
{
    PrimHeader* ot[64] = {};
    struct Case
    {
        s16 direction;
        s32 x;
        s32 y;
    };
    // 30 units out from home.
    const Case cases[] = {{0, 512, 90}, {1, 582, 160}, {2, 518, 160}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        Drill* drill = MakeDrill(FreeRunning(10, c.direction));
        // The first update starts the run, the next three drive it.
        for (s32 i = 0; i < 4; ++i)
        {
            Step(drill);
        }
        EXPECT_EQ(drill->mOffset.fpValue, FP(70).fpValue);
        drill->vRender(ot);
        EXPECT_EQ(FP_GetExponent(drill->mPosX), c.x);
        EXPECT_EQ(FP_GetExponent(drill->mPosY), c.y);

        // Out of the camera, it stays where it was drawn last.
        SetCamera(0, 0);
        Step(drill);
        drill->vRender(ot);
        EXPECT_EQ(FP_GetExponent(drill->mPosX), c.x);
        EXPECT_EQ(FP_GetExponent(drill->mPosY), c.y);
        // Puts the camera back in the drill's cell, where the next case builds its own drill.
        SetCamera(1, 0);
        Destroy(drill);
    }
}

TEST_F(DrillTest, ADrillTiedToItsSwitchStartsRunsOnlyWhileItAgreesAndFinishesARunItStarted)
{
    struct Case
    {
        s16 startState;
        s8 switchValue;
        bool runs;
    };
    // A start state of 0 agrees with a switch that is on, and 1 with one that is off. The value 7
    // shows that anything but zero counts as on.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {0, 7, true}, {1, 0, true}, {1, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start state " << c.startState << ", switch " << int{c.switchValue});
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        Drill* drill = MakeDrill(Tied(1, c.startState));
        EXPECT_EQ(StepUntil(drill, Drill::eDrivingOut_1, 5) == 1, c.runs);
        if (c.runs)
        {
            // Whatever the switch does now, the run goes out and back.
            SwitchStates_Set_465FF0(kSwitch, static_cast<s8>(c.switchValue ? 0 : 1));
            EXPECT_EQ(StepUntil(drill, Drill::eDrivingBack_2), 10);
            EXPECT_EQ(StepUntil(drill, Drill::eResting_0), 10);
            // 100 steps outlast the longest pause of 60, so it is the switch and not the rest
            // timer that holds the drill back.
            EXPECT_EQ(StepUntil(drill, Drill::eDrivingOut_1, 100), -1) << "its switch disagrees now";
        }
        Destroy(drill);
    }
}

TEST_F(DrillTest, ADrillBuiltWithItsSwitchOnShowsItsRunAndStartsItAtItsFirstUpdate)
{
    // Recording begins before the drill is built, so a sound made by the constructor would be
    // caught too.
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 1);
    Drill* drill = MakeDrill(Tied(1, 0));
    EXPECT_TRUE(drill->mDrillFlags & Drill::kSwitchOnAtConstruction);
    // The running art is shown while the state is still resting; the state changes only at the
    // first update.
    EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(671));
    EXPECT_EQ(drill->mState, Drill::eResting_0);
    EXPECT_TRUE(sounds.Definitions().empty()) << "no sound before its first update";
    Step(drill);
    EXPECT_EQ(drill->mState, Drill::eDrivingOut_1);
    EXPECT_EQ(HeardOf(sounds), (std::vector<Heard>{{97, 25, kSfxOwnPitch}}));
}

TEST_F(DrillTest, ADrillThatResetsItsSwitchRunsOncePerSwitchChange)
{
    for (const s16 startState : {0, 1})
    {
        SCOPED_TRACE(startState);
        // The switch value that makes the drill run is the opposite of its start state, and the
        // other value keeps it resting.
        const s8 running = startState == 1 ? 0 : 1;
        const s8 resting = startState == 1 ? 1 : 0;
        SwitchStates_Set_465FF0(kSwitch, resting);
        Drill* drill = MakeDrill(Tied(2, startState));
        EXPECT_EQ(StepUntil(drill, Drill::eDrivingOut_1, 20), -1);

        for (s32 round = 0; round < 2; ++round)
        {
            SwitchStates_Set_465FF0(kSwitch, running);
            // At once, rest timer or not.
            EXPECT_EQ(StepUntil(drill, Drill::eDrivingOut_1, 1), 1);
            StepUntil(drill, Drill::eResting_0);
            EXPECT_EQ(SwitchStates_Get_466020(kSwitch), resting) << "the switch is put back";
            // The drill has put the switch back itself, so it stays at rest until the test sets
            // the switch again.
            EXPECT_EQ(StepUntil(drill, Drill::eDrivingOut_1, 20), -1);
        }
        Destroy(drill);
    }
}

TEST_F(DrillTest, TheOffSpeedRunsTheDrillWhileItsSwitchIsOffOnlyWhenItsWholePartIsAboveZero)
{
    struct Case
    {
        s16 offSpeed;
        bool runs;
    };
    // 250 means 0x3333, a positive speed whose whole part is 0, so it does not start a run. Zero
    // and negative speeds do not either; 2 does.
    const Case cases[] = {{0, false}, {-3, false}, {250, false}, {2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offSpeed);
        SwitchStates_Set_465FF0(kSwitch, 0);
        Drill* drill = MakeDrill(Tied(1, 0, c.offSpeed));
        const s32 started = StepUntil(drill, Drill::eDrivingOut_1, 30);
        EXPECT_EQ(started != -1, c.runs);
        if (c.runs)
        {
            EXPECT_EQ(started, 1);
            // The flag marks a run made at the off speed; it is checked together with the speed,
            // since both have to change back for a normal run.
            EXPECT_TRUE(drill->mDrillFlags & Drill::kOffRun);
            EXPECT_EQ(drill->mRunSpeed.fpValue, FP(2).fpValue);
            EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(671));
            // 100 units at 2 a step.
            EXPECT_EQ(StepUntil(drill, Drill::eDrivingBack_2), 50);
            EXPECT_EQ(StepUntil(drill, Drill::eResting_0), 50);
            // The off pauses: 5 frames.
            EXPECT_EQ(drill->mRestTimer, static_cast<s32>(sGnFrame_5C1B84 - 1) + 5);

            // A normal run clears the mark and goes at the on speed.
            SwitchStates_Set_465FF0(kSwitch, 1);
            // The off pause has to run out first, so the steps taken are not checked here, only
            // what kind of run follows.
            StepUntil(drill, Drill::eDrivingOut_1);
            EXPECT_FALSE(drill->mDrillFlags & Drill::kOffRun);
            EXPECT_EQ(drill->mRunSpeed.fpValue, FP(10).fpValue);
        }
        Destroy(drill);
    }
}

TEST_F(DrillTest, AFifthOfAUnitASpeedFieldOf250Is)
{
    Drill* drill = MakeDrill(FreeRunning(250));
    // Starts the run without moving the drill; each of the two steps after it takes 0x3333 off the
    // offset.
    Step(drill);
    Step(drill);
    EXPECT_EQ(drill->mOffset.fpValue, FP(kTravel).fpValue - 0x3333);
    Step(drill);
    EXPECT_EQ(drill->mOffset.fpValue, FP(kTravel).fpValue - 2 * 0x3333);
}

// The drill moves first and tests for the far end afterwards. Starting at offset 0 it goes to -10
// before it turns, so the way back is 110 units, or 11 steps instead of 10.
TEST_F(DrillTest, ADrillStartingAtTheFarEndTurnsBackAtItsFirstRunningUpdate)
{
    Fixtures::SoundCalls sounds;
    Fixtures::DrillFields f = FreeRunning(10, 1);
    f.startAtFarEnd = 1;
    Drill* drill = MakeDrill(f);
    Step(drill);
    EXPECT_EQ(drill->mState, Drill::eDrivingOut_1);
    Step(drill);
    EXPECT_EQ(drill->mState, Drill::eDrivingBack_2);
    EXPECT_EQ(drill->mOffset.fpValue, FP(-10).fpValue) << "one step past the far end";
    EXPECT_EQ(StepUntil(drill, Drill::eResting_0), 11);
    EXPECT_EQ(drill->mOffset.fpValue, FP(kTravel).fpValue);
    const std::vector<Heard> heard = HeardOf(sounds);
    // One for the turn at the far end and one for the arrival home.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{99, 50, kSfxOwnPitch}), 2);
}

// Calls the damage check directly, so the drill stays at home and its box does not move between
// the two blows.
TEST_F(DrillTest, TheDrillHurtsTheFirstLivingThingUnderItWithThreeBloodBurstsAndThreeSounds)
{
    // A downward drill at home at (512, 60): its box is x 496 to 528, y 46 to 60 once its top is cut.
    Drill* drill = MakeDrill(FreeRunning());
    // Both victims stand in the box; the one made first is found first and takes the blow.
    Victim* first = MakeVictim(514, 60);
    Victim* second = MakeVictim(510, 60);

    Fixtures::SoundCalls sounds;
    EXPECT_EQ(drill->DamageTouchingObjects_421060(), 1);
    EXPECT_EQ(first->mHits, 1);
    EXPECT_EQ(first->mFrom, drill);
    EXPECT_EQ(second->mHits, 0) << "only the first one found";

    const std::vector<Blood*> blood = ListedOf<Blood>();
    ASSERT_EQ(blood.size(), 3u);
    // The three bursts differ only in sideways speed, so they fan out to the left, straight and to
    // the right.
    const s32 speeds[] = {-5, 0, 5};
    for (std::size_t i = 0; i < blood.size(); ++i)
    {
        EXPECT_EQ(Fixtures::AskedOf(*blood[i]).x.fpValue, FP(514).fpValue);
        EXPECT_EQ(Fixtures::AskedOf(*blood[i]).y.fpValue, FP(50).fpValue);
        EXPECT_EQ(Fixtures::AskedOf(*blood[i]).xOff.fpValue, FP(speeds[i]).fpValue);
        EXPECT_EQ(Fixtures::AskedOf(*blood[i]).yOff.fpValue, FP(5).fpValue);
        EXPECT_EQ(blood[i]->mSpriteScale.fpValue, FP(1).fpValue);
        EXPECT_EQ(Fixtures::AskedOf(*blood[i]).count, 50);
    }
    EXPECT_EQ(HeardOf(sounds), (std::vector<Heard>{{99, 127, -500}, {64, 127, kSfxOwnPitch}, {64, 127, -700}}));

    // A blow not taken counts as found, without blood or sound.
    first->mAnswer = 0;
    // The sounds are cleared so that only the second blow is heard. The blood is not, so its count
    // has to stay at 3.
    sounds.Clear();
    EXPECT_EQ(drill->DamageTouchingObjects_421060(), 1);
    EXPECT_EQ(first->mHits, 2);
    EXPECT_EQ(ListedOf<Blood>().size(), 3u);
    EXPECT_TRUE(sounds.Definitions().empty());
}

// Each row differs from a plain creature that is hurt in one respect or so, with a few rows that
// are still hurt to mark where a rule ends. The falling item needs no living flag, and the hero is
// spared only in motion 68.
TEST_F(DrillTest, WhatTheDrillNeverHurts)
{
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        MivoTypes type;
        s16 motion;
        bool livingFlag;
        bool drawable;
        s32 health;
        bool hurt;
    };
    // The last rows probe the edges of the box, x 496 to 528 and y from 46. A victim's own width
    // reaches 3 units, so x 493 = 496 - 3 is hurt and 492 is not; on the other side 531 is and 532
    // is not. At y the edge itself counts: 46 is hurt, 45 is not.
    const Case cases[] = {
        {"a creature", 512, 60, false, MivoTypes::eNone_0, 0, true, true, 1, true},
        {"the hero", 512, 60, false, MivoTypes::eJex_69, 0, true, true, 1, true},
        {"the hero hoisting off the camera", 512, 60, false, MivoTypes::eJex_69, 68, true, true, 1, false},
        {"meat", 512, 60, false, MivoTypes::eMeat_84, 0, true, true, 1, false},
        {"the gas cloud", 512, 60, false, MivoTypes::eEvilFart_45, 0, true, true, 1, false},
        {"a falling item without the mark", 512, 60, false, MivoTypes::eFallingItem_48, 0, false, true, 1, true},
        {"no mark", 512, 60, false, MivoTypes::eNone_0, 0, false, true, 1, false},
        {"not drawn", 512, 60, false, MivoTypes::eNone_0, 0, true, false, 1, false},
        {"the other plane", 512, 60, true, MivoTypes::eNone_0, 0, true, true, 1, false},
        {"dead", 512, 60, false, MivoTypes::eNone_0, 0, true, true, 0, false},
        {"only under the cut top", 512, 40, false, MivoTypes::eNone_0, 0, true, true, 1, false},
        {"touching the cut top, 16 below the box's", 512, 46, false, MivoTypes::eNone_0, 0, true, true, 1, true},
        {"one above the cut top", 512, 45, false, MivoTypes::eNone_0, 0, true, true, 1, false},
        {"x 3 left of the box", 493, 60, false, MivoTypes::eNone_0, 0, true, true, 1, true},
        {"x 4 left of the box", 492, 60, false, MivoTypes::eNone_0, 0, true, true, 1, false},
        {"x 3 right of the box", 531, 60, false, MivoTypes::eNone_0, 0, true, true, 1, true},
        {"x 4 right of the box", 532, 60, false, MivoTypes::eNone_0, 0, true, true, 1, false},
    };
    // One drill serves all rows. It is never stepped, so it stays at rest at home and the box is
    // the same for each.
    Drill* drill = MakeDrill(FreeRunning());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Victim* victim = MakeVictim(c.x, c.y, c.half ? LivingWorld::Half() : FP(1), c.type);
        victim->mCurrentMotion = c.motion;
        if (!c.livingFlag)
        {
            victim->mLivingFlags &= ~BaseZaduzGameObject::kCanSetOffExplosives;
        }
        if (!c.drawable)
        {
            victim->mFlags.Clear(BaseGameObject::kDrawable);
        }
        victim->mHealth = FP(c.health);
        EXPECT_EQ(drill->DamageTouchingObjects_421060(), c.hurt ? 1 : 0);
        EXPECT_EQ(victim->mHits, c.hurt ? 1 : 0);
        // A victim left behind would be the first one found in the next row and take its blow.
        Destroy(victim);
    }
}

TEST_F(DrillTest, ARunningDrillHurtsAndSparksAsItGoes)
{
    Drill* drill = MakeDrill(FreeRunning());
    Victim* victim = MakeVictim(512, 60);
    Step(drill);
    EXPECT_EQ(victim->mHits, 0) << "the resting drill starts its run";
    Step(drill);
    EXPECT_EQ(victim->mHits, 1);
    // Sparks come one draw in seven, two at a time, while the drill is in the camera.
    s32 sparkFrames = 0;
    // The run takes one starting step, ten out and ten back. Two steps are done, so these 18 end
    // one short of home and the drill is driving throughout.
    for (s32 i = 0; i < 18; ++i)
    {
        const std::size_t before = ListedOf<Spark>().size();
        Step(drill);
        // Counts the steps that added sparks, whatever their number; the even total further down
        // shows that they come in pairs.
        sparkFrames += ListedOf<Spark>().size() > before ? 1 : 0;
    }
    for (Spark* spark : ListedOf<Spark>())
    {
        EXPECT_EQ(spark->mCount, 6);
        EXPECT_EQ(spark->mMinAngle, 50);
        EXPECT_EQ(spark->mMaxAngle, 205);
        // The downward drill moves along y only, so both ends of its bit share its x.
        EXPECT_EQ(spark->mXPos.fpValue, FP(512).fpValue);
    }
    EXPECT_EQ(ListedOf<Spark>().size() % 2, 0u);
    EXPECT_GT(sparkFrames, 0);
}

// The bit's ends lie 22 above and 4 below the position of a downward drill, and 17 to either side
// and 12 above for a sideways one. The shift points the way the drill is moving: down and out
// gives 60 - 22 + 8 = 46 and 60 + 4 + 8 = 72. A resting drill has no shift.
TEST_F(DrillTest, SparksFlyFromBothEndsOfTheBitShiftedByTheRun)
{
    struct Case
    {
        const char* what;
        s16 direction;
        s16 state;
        s16 speed;
        s32 x1;
        s32 y1;
        s32 x2;
        s32 y2;
    };
    // At (512, 60) for the downward drill, (612, 160) and (488, 160) for the others; a run of 10
    // shifts driving out by -(10 - 2) and back by 10.
    const Case cases[] = {
        {"down, out", 0, 1, 10, 512, 60 - 22 + 8, 512, 60 + 4 + 8},
        {"down, back", 0, 2, 10, 512, 60 - 22 - 10, 512, 60 + 4 - 10},
        {"left, out", 1, 1, 10, 612 - 17 - 8, 160 - 12, 612 + 17 - 8, 160 - 12},
        {"right, back", 2, 2, 10, 488 + 17 - 10, 160 - 12, 488 - 17 - 10, 160 - 12},
        {"right, resting", 2, 0, 10, 488 + 17, 160 - 12, 488 - 17, 160 - 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Drill* drill = MakeDrill(FreeRunning(c.speed, c.direction));
        // Set by hand, so the sparks are worked out at the home position and not somewhere along a
        // run.
        drill->mState = c.state;
        // A seed whose next draw from 0 to 6 is 0.
        for (u32 seed = 0; seed < 256; ++seed)
        {
            sRandomSeed_5D1E10 = static_cast<u8>(seed);
            if (Math_RandomRange_496AB0(0, 6) == 0)
            {
                // The trial draw has moved the seed on. Setting it again makes EmitSparks draw the
                // same 0, the one result in seven that gives sparks.
                sRandomSeed_5D1E10 = static_cast<u8>(seed);
                break;
            }
        }
        drill->EmitSparks_4206D0();
        const std::vector<Spark*> sparks = ListedOf<Spark>();
        ASSERT_EQ(sparks.size(), 2u);
        EXPECT_EQ(FP_GetExponent(sparks[0]->mXPos), c.x1);
        EXPECT_EQ(FP_GetExponent(sparks[0]->mYPos), c.y1);
        EXPECT_EQ(FP_GetExponent(sparks[1]->mXPos), c.x2);
        EXPECT_EQ(FP_GetExponent(sparks[1]->mYPos), c.y2);
        for (Spark* spark : sparks)
        {
            // Sparks left over would be counted in the next case, which expects exactly two.
            Destroy(spark);
        }
        Destroy(drill);
    }
}

TEST_F(DrillTest, ScreenChangesKillTheDrillAndItsRecordRemembersWhetherItsSwitchDisagreed)
{
    struct Case
    {
        const char* what;
        s16 behaviour;
        s8 switchValue;
        u8 stateByte;
    };
    // The state byte is 1 only when the drill depends on its switch and the switch disagrees. The
    // free-running row has its switch off as well, yet stores 0.
    const Case cases[] = {
        {"free running", 0, 0, 0},
        {"tied, switch agrees", 1, 1, 0},
        {"tied, switch disagrees", 1, 0, 1},
        {"resetting, switch disagrees", 2, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        Drill* drill = MakeDrill(Tied(c.behaviour, 0));
        drill->mSoundChannels = 0;
        drill->vScreenChanged();
        EXPECT_TRUE(drill->mFlags.Get(BaseGameObject::kDead));
        // Both bits are raised by hand so that the check after Destroy can tell that they were
        // cleared and not just never set.
        Record()->mFlags |= 0x3;
        Destroy(drill);
        EXPECT_EQ(Record()->mFlags & 0x3, 0) << "built again when its camera is entered again";
        EXPECT_EQ(Record()->mTlvState, c.stateByte);
    }
}

TEST_F(DrillTest, TheDeathResetKillsTheDrill)
{
    Drill* drill = MakeDrill(FreeRunning());
    RaisedLastFrame(kEventDeathReset, drill);
    // Updates the drill directly instead of through Step, so the frame counter does not move on
    // after the event was raised.
    drill->vUpdate();
    EXPECT_TRUE(drill->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(DrillTest, EachWayShowsItsOwnArtRunningAndResting)
{
    struct Case
    {
        s16 direction;
        s32 running;
        s32 resting;
    };
    // Left and right share their art; only the flip flag, checked where the drill is built, tells
    // them apart.
    const Case cases[] = {{0, 671, 670}, {1, 669, 668}, {2, 669, 668}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        Drill* drill = MakeDrill(FreeRunning(10, c.direction));
        Step(drill);
        ASSERT_EQ(drill->mState, Drill::eDrivingOut_1);
        EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(c.running));
        ASSERT_GT(StepUntil(drill, Drill::eResting_0), 0);
        EXPECT_EQ(drill->mAnimation.mFrameTableOffset, TableOf(c.resting));
        Destroy(drill);
    }
}

// Saves a drill, loads it through the quicksave table and saves it again. The offset is kept as a
// whole number, so its fraction is lost on the first save and the second one matches byte for
// byte.
TEST_F(DrillTest, TheSaveRecordRoundTripsByteForByte)
{
    struct Case
    {
        s16 state;
        s32 restTimer;
        s16 offset;
        u32 table; // the animation it comes back with
    };
    const Case cases[] = {
        {0, 0, kTravel, TableOf(670)},
        {0, 123456, 104, TableOf(670)},
        {1, -5, 40, TableOf(671)},
        {2, 77, -3, TableOf(671)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Drill* drill = MakeDrill(FreeRunning());
        drill->mState = c.state;
        drill->mRestTimer = c.restTimer;
        // Adds half a unit away from zero. 40.5 is saved as 40 and -3.5 as -3, so the fraction is
        // cut towards zero; rounding down would give -4.
        drill->mOffset = FP_Add(FP(c.offset), FP_FromRaw(c.offset < 0 ? -0x8000 : 0x8000));
        // The filler shows which bytes the save leaves untouched.
        std::vector<u8> saved(20, 0xEE);
        EXPECT_EQ(drill->vGetSaveState(saved.data()), 20);
        std::vector<u8> expected = Fixtures::DrillSaveRecord(Info(), c.restTimer, c.state, c.offset);
        std::fill(expected.begin() + 2, expected.begin() + 8, 0xEE);
        EXPECT_EQ(saved, expected) << "bytes 2 to 7 are left alone";
        // Destroyed before loading, so the single drill found afterwards must be the loaded one.
        Destroy(drill);

        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(30);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->reader, &Drill::CreateFromSaveState_421600);
        // The reader returns the number of bytes it used, which must match what the save reported.
        EXPECT_EQ(entry->reader(saved.data(), saved.size()), 20);
        const std::vector<Drill*> drills = Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30);
        ASSERT_EQ(drills.size(), 1u);
        Drill* loaded = drills[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mRestTimer, c.restTimer);
        EXPECT_EQ(loaded->mOffset.fpValue, FP(c.offset).fpValue);
        // The run speed is not in the record, so a drill saved in mid-run comes back at its on
        // speed.
        EXPECT_EQ(loaded->mRunSpeed.fpValue, loaded->mOnSpeed.fpValue);
        EXPECT_EQ(loaded->mAnimation.mFrameTableOffset, c.table);
        std::vector<u8> again(20, 0xEE);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);
        Destroy(loaded);
    }
}

TEST_F(DrillTest, MalformedSaveRecordsAndRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    World(Fixtures::DrillRecord(kX1, kY1, kX2, kY2, FreeRunning(10)), {Fixtures::LiftMoverRecord(600, 100, 620, 140, 3, 1, 0)});
    const u32 info = Info();
    const u32 moverInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LiftMover_39, 0));

    // Adding 0x10000 to the packed value names another path. The reader still reports 20 bytes
    // used, but creates no drill.
    const std::vector<u8> elsewhere = Fixtures::DrillSaveRecord(info + 0x10000u, 0, 0, kTravel);
    EXPECT_EQ(Drill::CreateFromSaveState_421600(elsewhere.data(), elsewhere.size()), 20);
    EXPECT_TRUE(Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30).empty());

    // A run of 100 at 10 a step overshoots either end by less than 11.
    const std::vector<u8> lowestKept = Fixtures::DrillSaveRecord(info, 0, 2, -11);
    const std::vector<u8> highestKept = Fixtures::DrillSaveRecord(info, 0, 0, 111);
    // The two outermost offsets that are accepted; the refused records below go one further on
    // each side, to -12 and 112.
    for (const std::vector<u8>* kept : {&lowestKept, &highestKept})
    {
        EXPECT_EQ(Drill::CreateFromSaveState_421600(kept->data(), kept->size()), 20);
        ASSERT_EQ(Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30).size(), 1u);
        Destroy(Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30)[0]);
    }

    // Each row gives a record, the length passed to the reader and the pieces its fatal message
    // must contain. The last argument checks that a refused record leaves no drill behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::DrillSaveRecord(info, 0, 0, kTravel), 19, {"length", "19 bytes"}},
            {"state 3", Fixtures::DrillSaveRecord(info, 0, 3, kTravel), 20, {"state (offset 16)", "is 3"}},
            {"state -1", Fixtures::DrillSaveRecord(info, 0, -1, kTravel), 20, {"state (offset 16)", "is -1"}},
            {"offset past home", Fixtures::DrillSaveRecord(info, 0, 0, 112), 20,
             {"offset (offset 18)", "is 112", "-11 to 111"}},
            {"offset past the far end", Fixtures::DrillSaveRecord(info, 0, 1, -12), 20, {"offset (offset 18)", "is -12"}},
            {"a lift mover's record", Fixtures::DrillSaveRecord(moverInfo, 0, 0, kTravel), 20, {"record", "kind 39"}},
        },
        "Drill save record", &Drill::CreateFromSaveState_421600,
        [] { return Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30).empty(); });

    // A path record too short for the drill's last two fields (records are padded to whole words).
    Fixtures::PathRecordDesc shortRecord = Fixtures::DrillRecord(kX1, kY1, kX2, kY2, FreeRunning());
    shortRecord.payload.resize(20);
    World(shortRecord);
    // Made by hand instead of through Build, because the constructor is going to fail and the test
    // needs the pointer to free the memory afterwards.
    auto* bare = mivo_new<Drill>();
    const std::string message = FatalOf([&] { bare->ctor_4200D0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 36"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30).empty()) << "nothing was built";
    // Only the memory is released, with no destructor call, since construction never finished.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace DrillTests
