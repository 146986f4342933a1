/*
 * Drives one lever at a time through building, pulling, swinging back, its sounds, camera changes,
 * a death reset and a record that is too short. World writes a level whose camera cell holds just
 * the lever's record, Build constructs a lever from that record, and Make does both in one call.
 * The tests then step the lever with RunOut, Frame or vUpdate and read its fields, the switch
 * table and the recorded sounds. World must run before Record or Info, because both look into the
 * world set last. The switch table and the map's level and path are shared between cases, so each
 * case sets the ones it depends on.
 */
#include "Mechanisms/Lever.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/PulledSwitchTest.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace LeverTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::Floor;

// The record, in the camera's cell (1, 0): its middle x is 520.
constexpr s16 kX1 = 500;
// A lever that finds no floor keeps exactly this y, so the floors in the cases are written as
// distances below it.
constexpr s16 kY1 = 100;
// 500 + 541 is 1041, whose half is 520 once the fraction is dropped. That lies 8 right of 512 and
// 4 left of 524, the x expected at full and at half size, so the two grids give different answers.
constexpr s16 kX2 = 541;
constexpr s16 kY2 = 140;

using LivingWorld::TableOf;

// Adds to the pulled-switch fixture the lever's own animation, its record and the two-step way it
// is built.
class LeverTest : public PulledSwitchTest
{
protected:
    void SetUp() override
    {
        // Runs first because the next line needs the heap. The call names LivingWorldTest
        // outright, so a SetUp given to PulledSwitchTest would not be run from here.
        LivingWorldTest::SetUp();
        // Placed here so that the animation is in the heap before a test constructs a lever and
        // reads its frame table offset.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::LeverAnimation()).bytes, Fixtures::kLeverResourceId);
    }

    // The lever's record alone in the camera's cell, over the lines.
    void World(const Fixtures::PathRecordDesc& lever, const std::vector<Fixtures::PathLineDesc>& lines = {})
    {
        // The outer list goes cell by cell: the empty list is cell 0, and the lever's record lands
        // in cell 1, which is the camera's.
        UseWorld(lines, {{}, {lever}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Searches afresh on each call, so the result belongs to the world set last. Do not keep the
    // pointer across a call of World.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Switch_17, 0); }
    // The packed reference that the constructor takes beside the record and that the lever keeps
    // in mTlvInfo.
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Allocation and construction are separate steps here: mivo_new gives the object, and
    // ctor_4D5860 reads the record into it. The record must already be in the world.
    Lever* Build()
    {
        auto* lever = mivo_new<Lever>();
        lever->ctor_4D5860(Record(), static_cast<s32>(Info()));
        return lever;
    }

    // For cases that need no floor. It passes no lines, so the lever keeps its record's y, and it
    // replaces the world of the case before.
    Lever* Make(const Fixtures::PulledSwitchFields& fields, s16 scale = 0, s16 persists = 0)
    {
        World(Fixtures::LeverRecord(kX1, kY1, kX2, kY2, fields, scale, persists));
        return Build();
    }

    // Whether the lever raised both noises in its last update, or neither; a lever never raises one
    // alone.
    static bool RaisedNoise(Lever* lever)
    {
        // Event_Get answers for the frame before, so the events of the update just run are turned
        // over first.
        Events_Reset_Active_422DA0();
        // The event yields the object that raised it; comparing with the lever keeps another
        // sender's noise from counting.
        const bool noise = Event_Get_422C00(kEventNoise) == lever;
        const bool suspicious = Event_Get_422C00(kEventSuspiciousNoise) == lever;
        EXPECT_EQ(noise, suspicious);
        return noise && suspicious;
    }

};

// One record is built at several scales over floors at different depths. The reach is pinned from
// both sides: a floor 24 below is taken, one 25 below is not. A floor of the other scale is
// ignored even when it is only 10 below.
TEST_F(LeverTest, ALeverIsBuiltAtItsScaleOnTheGridAndDropsOntoAFloorOfItsScaleWithinReach)
{
    struct Case
    {
        const char* what;
        s16 scale;
        std::vector<Fixtures::PathLineDesc> lines;
        // A 16.16 fixed-point value: 0x10000 is 1 and 0x8000 is one half.
        s32 scaleRaw;
        s16 layer;
        s16 plane;
        s32 x;
        // The floor's y when the lever drops onto it, otherwise kY1 unchanged.
        s32 y;
    };
    // The floors run from 400 to 700 and so pass under both 512 and 524; height and scale alone
    // decide whether one is found.
    const Case cases[] = {
        {"full size onto its floor", 0, {Floor(400, 700, kY1 + 20)}, 0x10000, 25, 1, 512, kY1 + 20},
        {"full size, the floor out of reach", 0, {Floor(400, 700, kY1 + 30)}, 0x10000, 25, 1, 512, kY1},
        {"full size, the floor at the end of reach", 0, {Floor(400, 700, kY1 + 24)}, 0x10000, 25, 1, 512, kY1 + 24},
        {"full size, the floor just out of reach", 0, {Floor(400, 700, kY1 + 25)}, 0x10000, 25, 1, 512, kY1},
        {"full size over a half-size floor", 0, {Floor(400, 700, kY1 + 10, true)}, 0x10000, 25, 1, 512, kY1},
        {"half size onto its floor", 1, {Floor(400, 700, kY1 + 10, true)}, 0x8000, 6, 0, 524, kY1 + 10},
        {"half size over a full-size floor", 1, {Floor(400, 700, kY1 + 10)}, 0x8000, 6, 0, 524, kY1},
        // The base's defaults: full size on layer 27, the full-size floor.
        {"scale 2", 2, {Floor(400, 700, kY1 + 10)}, 0x10000, 27, 1, 512, kY1 + 10},
        {"scale -1, no floor", -1, {}, 0x10000, 27, 1, 512, kY1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // World and Build are called apart because Make has no way to pass floor lines.
        World(Fixtures::LeverRecord(kX1, kY1, kX2, kY2, Switching(2), c.scale), c.lines);
        Lever* lever = Build();
        EXPECT_EQ(lever->Type(), MivoTypes::eLever_139);
        EXPECT_FALSE(lever->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(lever->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(lever->mState, Lever::eIdle_0);
        EXPECT_EQ(lever->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(lever->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(lever->mScale, c.plane);
        EXPECT_EQ(lever->mPosX, FP(c.x));
        // The ray's hit point lies on the line to within the ray's precision.
        EXPECT_NEAR(FP_GetDouble(lever->mPosY), c.y, 0.125);
        EXPECT_EQ(FP_Equal(lever->mPosY, FP(kY1)), c.y == kY1) << "kept exactly when missed";
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(838));
        EXPECT_TRUE(lever->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(lever->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(lever->mRed, 127);
        EXPECT_EQ(lever->mLeverFlags, 0);
        // Destroyed before the next case sets a new world, because a lever that goes away still
        // writes to its record's flags, as the camera test shows.
        Destroy(lever);
    }
}

// Follows a pull from each side through idle, pulled, swinging back and idle again, and tries a
// second pull in each busy state. A refused pull returns 0 and must leave state, animation and
// side flag as they were.
TEST_F(LeverTest, OnlyAnIdleLeverCanBePulledAndThePullRunsItsCourse)
{
    struct Case
    {
        s16 fromLeft;
        s32 pullAnim;
        s32 backAnim;
        u16 flags;
    };
    const Case cases[] = {{1, 839, 840, Lever::kPulledFromLeft}, {0, 841, 842, 0}};
    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fromLeft);
        // The lever toggles its switch, so both rounds start from 0 to end at 1.
        SwitchStates_Set_465FF0(kSwitch, 0);
        Lever* lever = Make(Switching(2));
        // Drops what the round before left in the shared recorder.
        sounds.Clear();
        EXPECT_EQ(lever->vPull_4D6050(c.fromLeft), 1);
        EXPECT_EQ(lever->mState, Lever::ePulled_1);
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(c.pullAnim));
        EXPECT_EQ(lever->mLeverFlags, c.flags);

        // Pulled again from the other side while busy: nothing changes.
        EXPECT_EQ(lever->vPull_4D6050(c.fromLeft ? 0 : 1), 0);
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(c.pullAnim));
        EXPECT_EQ(lever->mLeverFlags, c.flags);

        // The pull shows its frames from the next step on; the update that finds the last one
        // operates the switch.
        EXPECT_EQ(RunOut(lever, Lever::ePulled_1), Fixtures::kLeverPullFrames + 1);
        EXPECT_EQ(lever->mState, Lever::eSwingingBack_2);
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(c.backAnim));
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        // The lever moving is heard once, on frame 3; kind 0 plays nothing at the switch.
        const std::vector<Heard> moved = {{63, sSfxEntries_55C2A0[63].mDefaultVolume, sSfxEntries_55C2A0[63].mDefaultVolume}};
        EXPECT_EQ(HeardIn(sounds), moved);

        EXPECT_EQ(lever->vPull_4D6050(c.fromLeft), 0) << "swinging back";
        EXPECT_EQ(lever->mState, Lever::eSwingingBack_2);
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(c.backAnim));

        // The update after the swing back has ended.
        EXPECT_EQ(RunOut(lever, Lever::eSwingingBack_2), Fixtures::kLeverSwingBackFrames + 1);
        EXPECT_EQ(lever->mState, Lever::eIdle_0);
        EXPECT_EQ(lever->mAnimation.mFrameTableOffset, TableOf(838));
        EXPECT_EQ(lever->vPull_4D6050(c.fromLeft), 1) << "idle again";
        Destroy(lever);
    }
}

// Action 2 toggles the switch, so the value before the pull decides whether the on or the off
// sound is due. Direction 1 lowers the second volume, direction 2 the first, and the other
// directions used here play both alike. Kinds 0, 7 and -1 have no sound and raise no noise; kind 5
// is heard but raises none.
TEST_F(LeverTest, TheSwitchSoundIsTheOnOrOffKindOfTheTablePannedAsAskedWithNoiseButForKind5)
{
    struct Case
    {
        s16 kind;
        bool on;
        s16 direction;
        std::vector<Heard> heard;
        bool noise;
    };
    const Case cases[] = {
        {1, true, 0, {{20, 105, 105}}, true},
        {1, false, 1, {{20, 105, 25}}, true},
        {2, true, 2, {{11, 25, 125}}, true},
        {2, false, 0, {{11, 135, 135}}, true},
        {3, true, 1, {{57, 90, 15}}, true},
        {3, false, 2, {{57, 15, 90}}, true},
        {3, true, 5, {{57, 90, 90}}, true},
        {4, true, 0, {{49, 60, 60}}, true},
        {4, false, 1, {{49, 105, 25}}, true},
        {5, true, 2, {{48, 25, 60}}, false},
        {5, false, 1, {{48, 110, 75}}, false},
        {6, true, 1, {{30, 60, 25}}, true},
        {6, false, 0, {{30, 60, 60}}, true},
        {0, true, 0, {}, false},
        {7, false, 0, {}, false},
        {-1, true, 0, {}, false},
    };
    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.on ? " on" : " off") << " direction "
                                        << c.direction);
        // The other kind is one that would be heard, so a wrong pick shows.
        const s16 other = c.kind == 1 ? 2 : 1;
        // Set to the opposite of the wanted result, since the pull toggles it.
        SwitchStates_Set_465FF0(kSwitch, c.on ? 0 : 1);
        // The second argument is the sound for on, the third the sound for off. For kind 3 going
        // off, the on slot holds kind 1, so a wrong pick would give effect 20 instead of 57.
        Lever* lever = Make(Switching(2, c.on ? c.kind : other, c.on ? other : c.kind, c.direction));
        lever->vPull_4D6050(1);
        // The expected lists leave out sound 63, which the pull test hears on frame 3; only the
        // sounds of the update that operates the switch are compared.
        RunOut(lever, Lever::ePulled_1, &sounds);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.on ? 1 : 0);
        EXPECT_EQ(HeardIn(sounds), c.heard);
        EXPECT_EQ(RaisedNoise(lever), c.noise);
        Destroy(lever);
    }
}

// Operates the switch without changing its value and checks that neither the switch sound nor the
// noises follow. What remains is sound 80, which depends on the level alone, so each level runs
// through all the rows.
TEST_F(LeverTest, ASwitchLeftAsItWasIsSilentButForTheLevelsSwingSound)
{
    struct Case
    {
        const char* what;
        u16 switchId;
        u16 action;
        s8 before;
        s32 after;
    };
    const Case cases[] = {
        {"set when on", kSwitch, 0, 1, 1},
        {"cleared when off", kSwitch, 1, 0, 0},
        {"an unknown action", kSwitch, 5, 0, 0},
        {"the always-on switch toggled", 1, 2, 0, 1},
        {"a switch past the table", 300, 0, 0, 0},
    };
    Fixtures::SoundCalls sounds;
    for (const s16 level : {0, 1, 5, 6, 8, 9, 10, 12, 13, 14, 2, 3, 4, 7, 11, 15})
    {
        // True for levels 1, 5, 6, 8, 9, 10, 12, 13 and 14, and false for the other levels in the
        // loop.
        const bool swingHeard = level == 1 || (level >= 5 && level <= 14 && level != 7 && level != 11);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << c.what);
            gMap_5C3030.currentLevel = level;
            // Sets kSwitch even in the rows that operate switch 1 or 300; those two are only read
            // back afterwards.
            SwitchStates_Set_465FF0(kSwitch, c.before);
            // Both slots hold kind 1, which the sound test hears, so a switch sound played by
            // mistake would show up.
            Fixtures::PulledSwitchFields fields = Switching(c.action, 1, 1, 0);
            fields.switchId = c.switchId;
            // Half size: the sounds are played at full scale all the same.
            Lever* lever = Make(fields, 1);
            lever->vPull_4D6050(0);
            RunOut(lever, Lever::ePulled_1, &sounds);
            EXPECT_EQ(lever->mState, Lever::eSwingingBack_2);
            EXPECT_EQ(SwitchStates_Get_466020(c.switchId), c.after);
            EXPECT_FALSE(RaisedNoise(lever));
            if (swingHeard)
            {
                const std::vector<Fixtures::SoundCalls::Effect> swing = {{80, 30, 400, 0x10000}};
                EXPECT_EQ(sounds.Effects(), swing);
                // Fatal on failure, because the next line indexes the first definition.
                ASSERT_EQ(sounds.Definitions().size(), 1u);
                EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[80]);
            }
            else
            {
                EXPECT_TRUE(sounds.Definitions().empty());
            }
            EXPECT_EQ(RunOut(lever, Lever::eSwingingBack_2), Fixtures::kLeverSwingBackFrames + 1);
            EXPECT_EQ(lever->mState, Lever::eIdle_0);
            Destroy(lever);
        }
    }
}

// vScreenChanged compares the level and path the map is going to with those it is on. A lever
// stays only if its record holds exactly 1 for persisting and both are unchanged.
TEST_F(LeverTest, OnlyALeverThatPersistsSurvivesACameraChangeAndOnlyWithinItsPath)
{
    struct Case
    {
        const char* what;
        s16 persists;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    const Case cases[] = {
        {"persisting, same path", 1, 0, 1, false},
        {"persisting, another path", 1, 0, 2, true},
        {"persisting, another level", 1, 3, 1, true},
        {"not persisting, same path", 0, 0, 1, true},
        {"record value 2 does not persist", 2, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Lever* lever = Make(Switching(2), 0, c.persists);
        EXPECT_EQ((lever->mLeverFlags & Lever::kPersistsOffscreen) != 0, c.persists == 1);
        // The destination must be set before vScreenChanged, which reads it.
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        lever->vScreenChanged();
        EXPECT_EQ(lever->mFlags.Get(BaseGameObject::kDead), c.dies);

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        // Level 0 and path 1 are the world's own, put back before the lever goes so that it finds
        // its record there.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        Destroy(lever);
        // Both low bits were set by hand just before, so zero here shows that the destruction
        // cleared them.
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
    }
}

// The lever is made persisting and is caught in the middle of a pull, so neither of these can keep
// it alive.
TEST_F(LeverTest, AHeroDeathEndsTheLeverEvenMidPull)
{
    Lever* lever = Make(Switching(2), 0, 1);
    lever->vPull_4D6050(1);
    // One ordinary frame first, to show that the lever lives until the event comes.
    Frame(lever);
    EXPECT_FALSE(lever->mFlags.Get(BaseGameObject::kDead));
    RaisedLastFrame(kEventDeathReset, lever);
    lever->vUpdate();
    EXPECT_TRUE(lever->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(LeverTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::LeverRecord(kX1, kY1, kX2, kY2, Switching(2));
    // The payload starts at offset 16 of the record, so 12 bytes end it at 28, just where the
    // refused field would begin.
    shortRecord.payload.resize(12);
    World(shortRecord);
    // Allocated here rather than through Build, because the pointer is still needed after the
    // constructor has failed.
    auto* bare = mivo_new<Lever>();
    const std::string message = FatalOf([&] { bare->ctor_4D5860(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("Path record of kind 17"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139).empty()) << "nothing was built";
    // Only the memory is given back: construction never finished, so Destroy is not the way to end
    // it.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace LeverTests
