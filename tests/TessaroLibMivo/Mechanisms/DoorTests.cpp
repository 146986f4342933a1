/*
 * Builds doors and train doors from path records in a small test world and checks their state,
 * animation, position and sounds. A door chooses its state while it is constructed, from its
 * record, its switch, the active hero and, for some ids, the levels visited; single frames then
 * let it react to changes in these. The fixture therefore sets switches, hero and map before it
 * builds. Several tests destroy a door and build it again from the same record, to see what the
 * record's flags and state byte carry over.
 */
#include "Mechanisms/Door.hpp"
#include "Mechanisms/TrainDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameRun.hpp"
#include "Menus/QwCheat.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/DoorFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace DoorTests {

namespace {

using Fixtures::FatalOf;
using Effect = Fixtures::SoundCalls::Effect;

constexpr u16 kSwitch = 40;
constexpr s16 kDoorId = 7;
// The record, in the camera's cell (1, 0); its middle is x 515.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 530;
constexpr s16 kY2 = 200;
constexpr s16 kFloorY = 180;

using LivingWorld::TableOf;

// The defaults describe a plain door on the shared switch. Fields not set here keep the defaults
// of DoorFields, and a test changes what it needs before making the record.
Fixtures::DoorFields Fields(s16 startClosed, u16 switchId = kSwitch, s16 doorType = 0)
{
    Fixtures::DoorFields fields;
    fields.doorNumber = kDoorId;
    fields.switchId = switchId;
    fields.startClosed = startClosed;
    fields.doorType = doorType;
    return fields;
}

// Keeps the art of both kinds of door in the heap and offers two ways to build: MakeDoor writes a
// new world and record first, while Build reuses the present record, with whatever flags and state
// an earlier door left in it.
class DoorTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedVisited = {sVisitedOssiworks_5C1C02, sVisitedBarracks_5C1C04, sVisitedParceloEnder_5C1C06};
        // The handle is kept so that a test can free this art and see how a door does without it.
        mArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::DoorArtAnimation()).bytes, Fixtures::kDoorArtResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::TrainDoorAnimation()).bytes, Fixtures::kTrainDoorResourceId);
    }

    void TearDown() override
    {
        // The base fixture is taken down before the globals are put back. The visited flags return
        // to their saved values, while the tweak offsets go to zero.
        LivingWorldTest::TearDown();
        sVisitedOssiworks_5C1C02 = mSavedVisited[0];
        sVisitedBarracks_5C1C04 = mSavedVisited[1];
        sVisitedParceloEnder_5C1C06 = mSavedVisited[2];
        sTweakX_5C1BD0 = 0;
        sTweakY_5C1BD4 = 0;
    }

    // The record alone in the camera's cell, over a floor at kFloorY unless there is none.
    void World(Fixtures::PathRecordDesc record, bool floor = true, bool halfScaleFloor = false)
    {
        std::vector<Fixtures::PathLineDesc> lines;
        if (floor)
        {
            // The line spans the whole second camera cell, x 375 to 750, so a ray down the
            // record's middle at 515 meets it.
            lines.push_back(LivingWorld::Floor(375, 750, kFloorY, halfScaleFloor));
        }
        UseWorld(lines, {{}, {std::move(record)}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record(TlvTypes type = TlvTypes::Door_5) { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(type, 0); }
    // The info value is worked out from the record's place in the path, so it has to be asked for
    // again once World has made a new path.
    s32 Info(TlvTypes type = TlvTypes::Door_5)
    {
        return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record(type)));
    }

    // The constructor is called directly and not through the factory, so the record's exists flag
    // stays as it is unless a test sets it.
    Door* Build()
    {
        auto* door = mivo_new<Door>();
        door->ctor_41E250(Record(), Info());
        return door;
    }

    // The record is new on each call, which means that no state byte from an earlier door reaches
    // the one built here.
    Door* MakeDoor(const Fixtures::DoorFields& fields, bool floor = true)
    {
        World(Fixtures::DoorRecord(kX1, kY1, kX2, kY2, fields), floor);
        return Build();
    }

    TrainDoor* BuildTrainDoor()
    {
        auto* door = mivo_new<TrainDoor>();
        door->ctor_4DD090(Record(TlvTypes::TrainDoor_111), Info(TlvTypes::TrainDoor_111));
        return door;
    }

    // The doors and the music triggers they made.
    static void DestroyAllObjects()
    {
        // An entry leaves the list before its object is deleted, so the list holds no pointer to a
        // dead object while the destructor runs. Taking index 0 until the list is empty also copes
        // with a list that changes on the way.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
    }

    // Hidden and still are separate flags: an open door is not rendered, a door at rest is not
    // animated, and a closed one is rendered without being animated.
    static bool Shown(const Door* door) { return door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }
    static bool Animating(const Door* door) { return door->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate; }

    // Motion and target door are written straight into the object, so no walking has to be
    // simulated. Doors look at the active hero, which is why the global is pointed at this one.
    Jex* Hero(s16 motion, s16 targetDoor)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->mCurrentMotion = motion;
        hero->mDestination[Jex::kTargetDoorIdEntry] = targetDoor;
        sActiveHero_5C1B68 = hero;
        return hero;
    }

    static std::vector<const MusicTrigger*> Triggers()
    {
        std::vector<const MusicTrigger*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            const BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            // The type is checked before the cast, and empty entries are skipped.
            if (obj && obj->Type() == MivoTypes::eMusicTrigger_94)
            {
                found.push_back(static_cast<const MusicTrigger*>(obj));
            }
        }
        return found;
    }

    u8** mArt = nullptr;
    std::vector<s16> mSavedVisited;
};

TEST_F(DoorTest, TheSwitchDecidesHowTheDoorIsBuiltAndItSwingsWhenTheSwitchChanges)
{
    struct Case
    {
        s16 startClosed;
        s8 switchValue;
        s16 built;
        s16 afterFlip;
    };
    // The door is open when the start value and the switch are equal and closed when they differ.
    // With start closed 1 and the switch at 1 it is built open, and turning the switch off closes
    // it.
    const Case cases[] = {
        {0, 0, Door::eOpen_0, Door::eClosed_1},
        {0, 1, Door::eClosed_1, Door::eOpen_0},
        {1, 0, Door::eClosed_1, Door::eOpen_0},
        {1, 1, Door::eOpen_0, Door::eClosed_1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start closed " << c.startClosed << ", switch " << int{c.switchValue});
        // Set before the door is made, because the constructor already reads the switch.
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        Door* door = MakeDoor(Fields(c.startClosed));
        EXPECT_EQ(door->Type(), MivoTypes::eDoor_33);
        EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(door->mState, c.built);
        EXPECT_EQ(door->vIsOpen_41EB00(), c.built == Door::eOpen_0 ? 1 : 0);
        // Level 0: the plain door; an open door shows its open-and-close animation, hidden.
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(c.built == Door::eOpen_0 ? 732 : 731));
        EXPECT_EQ(Shown(door), c.built == Door::eClosed_1);
        EXPECT_FALSE(Animating(door));
        EXPECT_TRUE(door->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);

        // Nothing changes while the switch stays.
        Frame(door);
        Frame(door);
        EXPECT_EQ(door->mState, c.built);
        EXPECT_EQ(Shown(door), c.built == Door::eClosed_1);

        // One frame is enough for the door to notice the change, show itself and start the
        // open-and-close animation.
        SwitchStates_Set_465FF0(kSwitch, c.switchValue ? 0 : 1);
        Frame(door);
        EXPECT_EQ(door->mState, c.built == Door::eOpen_0 ? Door::eClosing_3 : Door::eOpening_2);
        EXPECT_TRUE(Shown(door));
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(732));
        // RunOut steps the door until it leaves the given state and returns the number of frames;
        // more than zero shows that the swing was not skipped.
        EXPECT_GT(RunOut(door, door->mState), 0);
        EXPECT_EQ(door->mState, c.afterFlip);
        // Checked one frame after the swing has ended, when an opened door must no longer be
        // rendered.
        Frame(door);
        EXPECT_EQ(Shown(door), c.afterFlip == Door::eClosed_1) << "an open door is hidden";
        Destroy(door);
    }
}

TEST_F(DoorTest, TheRecordsSwitchOneIsSwitchZeroWhichNeverReadsOn)
{
    for (const s16 startClosed : {s16{0}, s16{1}})
    {
        SCOPED_TRACE(startClosed);
        Door* door = MakeDoor(Fields(startClosed, 1));
        // The id 1 of the record is stored as 0, and that switch reads off, so the start value
        // alone decides: 1 is closed and 0 is open, for as long as the door stands.
        EXPECT_EQ(door->mSwitchId, 0);
        EXPECT_EQ(door->mState, startClosed == 1 ? Door::eClosed_1 : Door::eOpen_0);
        for (s32 i = 0; i < 10; ++i)
        {
            Frame(door);
        }
        EXPECT_EQ(door->mState, startClosed == 1 ? Door::eClosed_1 : Door::eOpen_0);
        Destroy(door);
    }
}

TEST_F(DoorTest, ItOpensBackwardFromFrameThreeAndClosesForwardAndFinishesASwingBeforeTurning)
{
    // Open: the switch closes it. Closing plays the animation forward to its end.
    Door* door = MakeDoor(Fields(0));
    // Created after the door, so the recorder holds just what is heard from here on.
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame(door);
    ASSERT_EQ(door->mState, Door::eClosing_3);
    EXPECT_FALSE(door->mAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards);
    EXPECT_TRUE(sounds.Effects().empty()) << "no sound as it starts closing";

    // The switch turns back half way: the swing runs to its end first.
    Frame(door);
    // The state must stay at closing although the switch now asks for an open door; the change is
    // acted on once the door is at rest.
    SwitchStates_Set_465FF0(kSwitch, 0);
    // The first closing frame showed frame 0; one frame a step, and the update after the last
    // frame is shown closes it.
    const s32 frames = RunOut(door, Door::eClosing_3);
    EXPECT_EQ(frames, Fixtures::kDoorSwingFrames);
    EXPECT_EQ(door->mState, Door::eClosed_1);
    EXPECT_EQ(door->mAnimation.mCurrentFrame, Fixtures::kDoorSwingFrames - 1);
    // The pair comes as the door falls shut, at volume 90, the two sounds differing in their third
    // value alone.
    const std::vector<Effect> slam = {{57, 90, 900, 0x10000}, {57, 90, 0, 0x10000}};
    EXPECT_EQ(sounds.Effects(), slam);

    // Then it reacts: opening from frame 3, backward, with the sound at the start.
    sounds.Clear();
    Frame(door);
    ASSERT_EQ(door->mState, Door::eOpening_2);
    EXPECT_TRUE(door->mAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards);
    // Set to frame 3, the step lands before it: frames 1 and 0 are shown, and the update after
    // frame 0 opens it.
    EXPECT_EQ(door->mAnimation.mCurrentFrame, 1);
    // The same pair is heard at the other end of the swing: closing sounds as it finishes, opening
    // as it starts.
    EXPECT_EQ(sounds.Effects(), slam);
    sounds.Clear();
    EXPECT_EQ(RunOut(door, Door::eOpening_2), 2);
    EXPECT_EQ(door->mState, Door::eOpen_0);
    EXPECT_EQ(door->mAnimation.mCurrentFrame, 0);
    EXPECT_TRUE(sounds.Effects().empty()) << "opening ends silently";
}

TEST_F(DoorTest, TheDoorSoundIsLoudOnlyForAPlainFullSizeDoor)
{
    struct Case
    {
        s16 doorType;
        s16 scale;
        s16 volume;
    };
    // Volume 90 needs both door type 0 and scale 0; a change in either one brings it down to 60.
    const Case cases[] = {{0, 0, 90}, {0, 1, 60}, {1, 0, 60}, {2, 0, 60}, {3, 0, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.doorType << ", scale " << c.scale);
        Fixtures::DoorFields fields = Fields(0, kSwitch, c.doorType);
        fields.scale = c.scale;
        Door* door = MakeDoor(fields);
        Fixtures::SoundCalls sounds;
        // Called directly, so the volume can be checked without running a swing.
        door->PlaySound_41EA90();
        const std::vector<Effect> expected = {{57, c.volume, 900, 0x10000}, {57, c.volume, 0, 0x10000}};
        EXPECT_EQ(sounds.Effects(), expected);
        Destroy(door);
    }
}

TEST_F(DoorTest, AHubDoorsSwitchFollowsItsEightSwitchesAndOnlyTypeTwoPlaysItsJingleAsItGoesOn)
{
    const std::array<u16, 8> hubs = {10, 11, 12, 13, 14, 15, 16, 17};
    for (const s16 type : {s16{2}, s16{3}})
    {
        SCOPED_TRACE(type);
        // The pass before left the hub switches and the door's own switch on, and nothing could
        // then be seen going on.
        sSwitchStates_5C1A28 = SwitchStates{};
        // Switches 10 to 16 go on and 17 stays off, so the hub is one short of complete.
        for (u16 id = 10; id < 17; ++id)
        {
            SwitchStates_Set_465FF0(id, 1);
        }
        // Seven of eight; start closed 1: closed while the door's switch is off.
        Fixtures::DoorFields fields = Fields(1, kSwitch, type);
        fields.hubSwitchIds = hubs;
        Door* door = MakeDoor(fields);
        ASSERT_EQ(door->mState, Door::eClosed_1);
        Fixtures::SoundCalls sounds;
        Frame(door);
        // The door's own switch is an output here: the door writes it from the eight hub switches,
        // and seven of them are not enough.
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);

        SwitchStates_Set_465FF0(17, 1);
        Frame(door);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        EXPECT_EQ(door->mState, Door::eOpening_2) << "the switch on opens it in the same frame";
        const std::vector<Fixtures::SoundCalls::Sequence> jingle = {{32, 1, 127, 127}};
        if (type == 2)
        {
            EXPECT_EQ(sounds.Sequences(), jingle);
            ASSERT_EQ(Triggers().size(), 1u);
            // Along with the jingle the door makes a music trigger for silence. Its info of -1 is
            // checked because the trigger comes from the door and not from a path record.
            EXPECT_EQ(Triggers()[0]->mMusicKind, MusicController::MusicTypes::eSilence_2);
            EXPECT_EQ(Triggers()[0]->mTlvInfo, -1);
        }
        else
        {
            EXPECT_TRUE(sounds.Sequences().empty());
            EXPECT_TRUE(Triggers().empty());
        }

        // Only the frame it goes on.
        sounds.Clear();
        Frame(door);
        Frame(door);
        EXPECT_TRUE(sounds.Sequences().empty());
        EXPECT_EQ(Triggers().size(), type == 2 ? 1u : 0u);

        // Off and on again: once more.
        SwitchStates_Set_465FF0(12, 0);
        Frame(door);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
        SwitchStates_Set_465FF0(12, 1);
        Frame(door);
        EXPECT_EQ(sounds.Sequences().size(), type == 2 ? 1u : 0u);
        // Type 2 leaves a music trigger in the list besides the door, so destroying the door alone
        // would carry it into the next pass.
        DestroyAllObjects();
    }

    // A type 3 door sets its switch as it is built, and is built by the result; type 2 leaves it.
    for (const s16 type : {s16{2}, s16{3}})
    {
        SCOPED_TRACE(type);
        for (const s8 lastHub : {s8{0}, s8{1}})
        {
            // Switches 10 to 16 are still on from the loop above, so 17 alone completes the hub.
            SwitchStates_Set_465FF0(17, lastHub);
            // The door's switch starts at the opposite of the hub's result, which shows who wrote
            // it. With 17 off it starts at 1: type 3 turns it to 0 and is built closed, while type
            // 2 leaves it at 1 and is built open.
            SwitchStates_Set_465FF0(kSwitch, lastHub ? 0 : 1);
            Fixtures::DoorFields fields = Fields(1, kSwitch, type);
            fields.hubSwitchIds = hubs;
            Door* door = MakeDoor(fields);
            const s8 expected = type == 3 ? lastHub : static_cast<s8>(lastHub ? 0 : 1);
            EXPECT_EQ(SwitchStates_Get_466020(kSwitch), expected);
            EXPECT_EQ(door->mState, expected ? Door::eOpen_0 : Door::eClosed_1);
            DestroyAllObjects();
        }
    }
}

TEST_F(DoorTest, AHubDoorWithJingleOnASwitchThatCannotChangeNeverPlaysIt)
{
    for (const u16 switchId : {u16{0}, u16{1}, u16{300}})
    {
        SCOPED_TRACE(switchId);
        for (u16 id = 10; id < 18; ++id)
        {
            // With all eight hub switches on, the hub's condition holds from the first frame. What
            // is missing is a change in the door's own switch; id 1 is stored as 0, so it behaves
            // as the first case does.
            SwitchStates_Set_465FF0(id, 1);
        }
        Fixtures::DoorFields fields = Fields(0, switchId, 2);
        fields.hubSwitchIds = {10, 11, 12, 13, 14, 15, 16, 17};
        Door* door = MakeDoor(fields);
        Fixtures::SoundCalls sounds;
        for (s32 i = 0; i < 3; ++i)
        {
            Frame(door);
        }
        EXPECT_TRUE(sounds.Sequences().empty());
        EXPECT_TRUE(Triggers().empty());
        DestroyAllObjects();
    }
}

TEST_F(DoorTest, TheDoorTheHeroComesOutOfStaysOpenWhileHeWalksAndFollowsItsSwitchFromTheFrameAfter)
{
    // With start closed 0 and the switch on, the switch calls for a closed door, so a door found
    // open below owes that to the hero.
    SwitchStates_Set_465FF0(kSwitch, 1);
    struct Case
    {
        const char* what;
        s16 motion;
        s16 target;
        s16 built;
    };
    // The hero must be in motion 114 or 115 and his target must be this door's id. Either one
    // alone leaves the door as its switch says.
    const Case cases[] = {
        {"leaving through it", 115, kDoorId, Door::eOpen_0},
        {"entering a door that leads here", 114, kDoorId, Door::eOpen_0},
        {"leaving through another door", 115, kDoorId + 1, Door::eClosed_1},
        {"not walking through a door", 0, kDoorId, Door::eClosed_1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero(c.motion, c.target);
        Door* door = MakeDoor(Fields(0));
        EXPECT_EQ(door->mState, c.built);
        EXPECT_EQ(Shown(door), c.built == Door::eClosed_1);

        Frame(door);
        Frame(door);
        EXPECT_EQ(door->mState, c.built) << "the switch says closed";
        // The door keeps its id while the hero is in one of the two door motions, even if he is
        // bound for another door. In the first frame that finds him in neither, the id becomes -1.
        EXPECT_EQ(door->mDoorId, c.motion == 0 ? -1 : kDoorId);

        // When he stops walking, the door drops its id and obeys its switch in the same frame: an
        // open one starts to close and a closed one stays closed.
        hero->mCurrentMotion = 0;
        Frame(door);
        EXPECT_EQ(door->mDoorId, -1);
        EXPECT_EQ(door->mState, c.built == Door::eOpen_0 ? Door::eClosing_3 : Door::eClosed_1);
        Destroy(door);
        Destroy(hero);
        // The active hero pointer would otherwise still name the object just destroyed when the
        // next door is built.
        sActiveHero_5C1B68 = spJex_554D5C;
    }

    // A door already built closed opens, hidden, in the frame the hero starts walking out of it;
    // once it has lost its id it no longer does.
    Door* door = MakeDoor(Fields(0));
    ASSERT_EQ(door->mState, Door::eClosed_1);
    Jex* hero = Hero(115, kDoorId);
    Frame(door);
    EXPECT_EQ(door->mState, Door::eOpen_0);
    EXPECT_FALSE(Shown(door));
    Destroy(door);
    hero->mCurrentMotion = 0;
    door = MakeDoor(Fields(0));
    // The hero is not walking in this frame, so the door gives up its id; motion 115 in the next
    // frame then finds nothing to match and the door stays closed.
    Frame(door);
    hero->mCurrentMotion = 115;
    Frame(door);
    EXPECT_EQ(door->mState, Door::eClosed_1);
}

TEST_F(DoorTest, TheHubLevelsDoorsFollowTheLevelsVisited)
{
    struct Case
    {
        const char* what;
        s16 level;
        s16 doorId;
        s16 startClosed;
        std::array<s16, 3> visited;
        s16 expectedStartClosed;
        // Switches 250 to 255 afterwards.
        std::array<s8, 6> switches;
    };
    // Entry i of the last column is switch 250 + i. For door 30003 the first level sets 250, the
    // second 251 and the third 253, and its start value drops to 0 only with all three visited.
    // Door 30002 sets 255 for the first alone and 254 for the second alone, and neither when all
    // three are visited.
    const Case cases[] = {
        {"30000, first visited", 5, 30000, 0, {1, 0, 0}, 1, {}},
        {"30000, only the others", 5, 30000, 0, {0, 1, 1}, 0, {}},
        {"30001, second visited", 5, 30001, 0, {0, 1, 0}, 1, {}},
        {"30001, only the first", 5, 30001, 0, {1, 0, 0}, 0, {}},
        {"30004, second visited", 5, 30004, 0, {0, 1, 0}, 1, {}},
        {"30002, first", 5, 30002, 0, {1, 0, 0}, 0, {0, 0, 0, 0, 0, 1}},
        {"30002, second", 5, 30002, 0, {0, 1, 0}, 0, {0, 0, 0, 0, 1, 0}},
        {"30002, all three", 5, 30002, 0, {1, 1, 1}, 0, {0, 0, 0, 0, 0, 0}},
        {"30003, all three", 5, 30003, 1, {1, 1, 1}, 0, {1, 1, 0, 1, 0, 0}},
        {"30003, first and second", 5, 30003, 1, {1, 1, 0}, 1, {1, 1, 0, 0, 0, 0}},
        {"30003, second and third", 5, 30003, 1, {0, 1, 1}, 1, {0, 1, 0, 1, 0, 0}},
        {"30003, nothing", 5, 30003, 1, {0, 0, 0}, 1, {}},
        {"another level", 6, 30000, 0, {1, 1, 1}, 0, {}},
        {"another door", 5, 29999, 0, {1, 1, 1}, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Switches set by one door would still be on for the next case, and most cases expect some
        // of them off.
        sSwitchStates_5C1A28 = SwitchStates{};
        gMap_5C3030.currentLevel = c.level;
        sVisitedOssiworks_5C1C02 = c.visited[0];
        sVisitedBarracks_5C1C04 = c.visited[1];
        sVisitedParceloEnder_5C1C06 = c.visited[2];
        Fixtures::DoorFields fields = Fields(c.startClosed);
        fields.doorNumber = c.doorId;
        Door* door = MakeDoor(fields);
        // The start value is changed while the door is being constructed, so it can differ from
        // the one in the record.
        EXPECT_EQ(door->mStartClosed, c.expectedStartClosed);
        for (u16 i = 0; i < 6; ++i)
        {
            EXPECT_EQ(SwitchStates_Get_466020(static_cast<u16>(250 + i)), c.switches[i]) << "switch " << 250 + i;
        }
        Destroy(door);
    }
}

TEST_F(DoorTest, EachLevelHasItsArtAndTheCreditsHaveNone)
{
    struct Case
    {
        s16 level;
        s16 overlay;
        s32 closed;
        s32 openClose;
    };
    // Overlay 108 comes before the level: levels 1, 6 and 16 all get 719 and 720 there, although
    // level 16 has no art of its own off the overlay.
    const Case cases[] = {
        {0, -1, 731, 732},  {1, -1, 731, 732},  {15, -1, 731, 732}, {2, -1, 733, 734},  {3, -1, 733, 734},
        {4, -1, 733, 734},  {7, -1, 733, 734},  {11, -1, 733, 734}, {5, -1, 725, 726},  {12, -1, 725, 726},
        {6, -1, 717, 718},  {13, -1, 717, 718}, {8, -1, 721, 722},  {14, -1, 721, 722}, {9, -1, 723, 724},
        {10, -1, 723, 724}, {6, 108, 719, 720}, {1, 108, 719, 720}, {16, 108, 719, 720},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", overlay " << c.overlay);
        gMap_5C3030.currentLevel = c.level;
        gMap_5C3030.overlayId = c.overlay;
        const Door::Art* art = Door::ArtOfCurrentLevel();
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->closed, c.closed);
        EXPECT_EQ(art->openClose, c.openClose);

        // Built closed it shows the closed picture; opening plays the level's animation.
        SwitchStates_Set_465FF0(kSwitch, 0);
        // With the switch off and start closed 1 the door is built closed; the case before left
        // the switch on, so it is set again first.
        Door* door = MakeDoor(Fields(1));
        ASSERT_FALSE(door->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(c.closed));
        SwitchStates_Set_465FF0(kSwitch, 1);
        Frame(door);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(c.openClose));
        Destroy(door);
    }

    // The credits' level off the overlay, and a level id past the table: no art, no door.
    for (const s16 level : {s16{16}, s16{-1}, s16{200}})
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        gMap_5C3030.overlayId = -1;
        EXPECT_EQ(Door::ArtOfCurrentLevel(), nullptr);
        Door* door = MakeDoor(Fields(0));
        // A door without art still exists as an object, but it is marked dead and not drawable, so
        // the caller still has to destroy it.
        EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDrawable));
        Destroy(door);
    }
}

TEST_F(DoorTest, WithoutItsArtLoadedTheDoorDies)
{
    // Freed before the door is made, so the art lookup for the level succeeds and the loading is
    // what fails.
    ResourceManager::FreeResource_49C330(mArt);
    Door* door = MakeDoor(Fields(0));
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(door->mDoorId, kDoorId) << "the record was read first";
}

TEST_F(DoorTest, TheLeafStandsOnTheFloorUnderTheRecordsMiddleOrInsideTheRecordWithout)
{
    // Each case gives the column and height expected of one leaf. A leaf stands on a floor of its
    // own size alone: a full-size floor under a half-size door counts as no floor, and the other
    // way round.
    struct Case
    {
        const char* what;
        s16 level;
        s16 overlay;
        s16 scale;
        bool floor;
        bool halfScaleFloor;
        s16 xOffset;
        s16 yOffset;
        s32 x;
        // Whole units added to the floor's hit (or to the record's top without one).
        s32 yFromFloor;
        bool onFloor;
    };
    // The middle 515 snaps to the full-size column 512 (12 + 25k); at half size, 515 lies 140
    // into its 375 cell, whose column is 136 (6 + 13k): 511.
    const Case cases[] = {
        {"full size on the floor", 0, -1, 0, true, false, 0, 0, 512, -12, true},
        {"with the leaf's offsets", 0, -1, 0, true, false, 3, -4, 515, -16, true},
        {"no floor", 0, -1, 0, false, false, 0, 0, kX1 + 12, 24, false},
        {"no floor, offsets", 0, -1, 0, false, false, -2, 5, kX1 + 10, 29, false},
        {"half size on a half-size floor", 0, -1, 1, true, true, 0, 0, 511, -6, true},
        {"half size over a full-size floor", 0, -1, 1, true, false, 0, 0, kX1 + 12, 24, false},
        {"full size over a half-size floor", 0, -1, 0, true, true, 0, 0, kX1 + 12, 24, false},
        {"level 6 hangs 14 lower", 6, -1, 0, true, false, 0, 0, 512, 2, true},
        {"level 13 at half size, 7", 13, -1, 1, true, true, 0, 0, 511, 1, true},
        {"level 6 on the overlay does not", 6, 108, 0, true, false, 0, 0, 512, -12, true},
        {"level 8 hangs 10 lower", 8, -1, 0, true, false, 0, 0, 512, -2, true},
        {"level 14 on the overlay too", 14, 108, 0, false, false, 0, 0, kX1 + 12, 34, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMap_5C3030.currentLevel = c.level;
        gMap_5C3030.overlayId = c.overlay;
        Fixtures::DoorFields fields = Fields(0);
        fields.scale = c.scale;
        fields.leafXOffset = c.xOffset;
        fields.leafYOffset = c.yOffset;
        // World replaces the path and its lines for each case, so Build afterwards reads the
        // record written here.
        World(Fixtures::DoorRecord(kX1, kY1, kX2, kY2, fields), c.floor, c.halfScaleFloor);
        Door* door = Build();

        // Without a floor the record's top remains the base, and the same comparison below serves
        // both kinds of case.
        FixedPoint base = FP(kY1);
        if (c.onFloor)
        {
            // Where the ray down the record's middle meets the floor.
            PathLine* line = nullptr;
            FixedPoint hitX;
            // The test casts the ray itself instead of assuming the floor line's own height; a hit
            // replaces the base, and its whole part is 179 for a floor at 180.
            ASSERT_TRUE(mCollisions.Raycast_417A60(FP(515), FP(kY1), FP(515), FP(kY2), &line, &hitX, &base, 0xFF));
            EXPECT_EQ(FP_GetExponent(base), kFloorY - 1) << "the hit lies just above the line";
        }
        EXPECT_EQ(door->mPosX.fpValue, c.x << 16);
        // On a floor the leaf starts 12 above the hit, or 6 at half size, and without one 24 below
        // the record's top. The level's drop and the leaf's offset are added to that: level 6
        // gives -12 + 14 = 2, level 13 at half size -6 + 7 = 1, and level 14 without a floor 24 +
        // 10 = 34.
        EXPECT_EQ(door->mPosY.fpValue, base.fpValue + (c.yFromFloor << 16));
        EXPECT_EQ(door->mSpriteScale.fpValue, c.scale == 1 ? 0x8000 : 0x10000);
        EXPECT_EQ(door->mScale, c.scale == 1 ? 0 : 1);
        // Size also picks the plane and the render layer: a half-size door goes to plane 0 and
        // layer 6, a full-size one to plane 1 and layer 25.
        EXPECT_EQ(door->mAnimation.mRenderLayer, c.scale == 1 ? 6 : 25);
        Destroy(door);
    }
}

TEST_F(DoorTest, TheOperationsAndACloseOnExitThatLastsThroughTheRecord)
{
    struct Case
    {
        s16 closeOnExit;
        bool builtClosedAgain;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.closeOnExit);
        Fixtures::DoorFields fields = Fields(0);
        fields.closeBehind = c.closeOnExit;
        Door* door = MakeDoor(fields);
        ASSERT_EQ(door->mState, Door::eOpen_0);
        door->vClose_41EB50();
        EXPECT_EQ(door->mState, Door::eClosing_3);
        // Closing by call also turns the start value to 1. If it stayed at 0 with the switch off,
        // the door would open again at the next update after it had closed.
        EXPECT_EQ(door->mStartClosed, 1);
        // The state byte is written whatever the close-on-exit field says; that field matters when
        // the record is next built.
        EXPECT_EQ(Record()->mTlvState, 1);
        EXPECT_EQ(door->vIsOpen_41EB00(), 0);
        EXPECT_GT(RunOut(door, Door::eClosing_3), 0);
        EXPECT_EQ(door->mState, Door::eClosed_1);
        for (s32 i = 0; i < 5; ++i)
        {
            Frame(door);
        }
        EXPECT_EQ(door->mState, Door::eClosed_1) << "start closed 1 with the switch off: it stays closed";

        // Set by hand, since Build does not go through the factory; the check after Destroy would
        // otherwise prove nothing.
        Record()->mFlags |= Path_TLV::kFlagExists;
        Destroy(door);
        EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0) << "the record builds the door again";
        // Build and not MakeDoor: a newly written record would have lost the state byte this is
        // about.
        door = Build();
        EXPECT_EQ(door->mState, c.builtClosedAgain ? Door::eClosed_1 : Door::eOpen_0);
        Destroy(door);
    }

    // The others only change the state; closing a closed door changes nothing.
    SwitchStates_Set_465FF0(kSwitch, 1);
    Door* door = MakeDoor(Fields(0));
    ASSERT_EQ(door->mState, Door::eClosed_1);
    door->vClose_41EB50();
    EXPECT_EQ(door->mStartClosed, 0);
    EXPECT_EQ(Record()->mTlvState, 0);
    const u32 shown = door->mAnimation.mFrameTableOffset;
    // No frame is run from here on, so each state seen comes from the call itself. Opening starts
    // from closed alone, which is why the second call finds an open door and changes nothing.
    door->vOpen_41EB20();
    EXPECT_EQ(door->mState, Door::eOpening_2);
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, shown) << "the animation is left as it is";
    door->vSetOpen_41EBA0();
    EXPECT_EQ(door->vIsOpen_41EB00(), 1);
    door->vOpen_41EB20();
    EXPECT_EQ(door->mState, Door::eOpen_0);
    door->vSetClosed_41EBC0();
    EXPECT_EQ(door->mState, Door::eClosed_1);
}

TEST_F(DoorTest, ADeathResetOrAnyCameraChangeEndsTheDoorAndItsRecordBuildsItAgain)
{
    Door* door = MakeDoor(Fields(0));
    // As the factory's loading of the camera leaves it.
    Record()->mFlags |= Path_TLV::kFlagExists;
    RaisedLastFrame(kEventDeathReset, door);
    door->vUpdate();
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
    Destroy(door);
    EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0);

    door = MakeDoor(Fields(0));
    // Next and current place are the same, so this is a camera change within the path, and the
    // door still goes.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    door->vScreenChanged();
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead)) << "even within the path";
}

TEST_F(DoorTest, ARecordTooShortForItsFieldsIsFatalBeforeAnythingIsBuilt)
{
    struct Case
    {
        std::size_t payload;
        const char* field;
    };
    // The 16 header bytes count towards the offset: a payload of 40 ends at 56 and one of 48 at
    // 64, which are the fields then reported. With no payload the first field asked for is the one
    // at 22.
    const Case cases[] = {{0, "at 22"}, {40, "at 56"}, {48, "at 64"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.payload);
        Fixtures::PathRecordDesc record = Fixtures::DoorRecord(kX1, kY1, kX2, kY2, Fields(0));
        record.payload.resize(c.payload);
        World(record);
        auto* bare = mivo_new<Door>();
        const std::string message = FatalOf([&] { bare->ctor_41E250(Record(), Info()); });
        EXPECT_NE(message.find(std::string("too short for its field ") + c.field), std::string::npos) << message;
        EXPECT_TRUE(Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33).empty()) << "nothing was built";
        // It never reached the object list, as the check above shows, so it has to be freed here.
        mivo_delete_free_495540(bare);
    }
}

// ---- The train door ----

TEST_F(DoorTest, ATrainDoorClosesOnceBehindTheHeroSilentlyAndIsBuiltClosedAgain)
{
    World(Fixtures::TrainDoorRecord(kX1, kY1, kX2, kY2));
    // The record gives no switch; what holds this door open is that the hero is in a door motion
    // while it is built and updated.
    Jex* hero = Hero(115, 0);
    TrainDoor* door = BuildTrainDoor();
    EXPECT_EQ(door->Type(), MivoTypes::eDoor_33);
    EXPECT_EQ(door->mState, Door::eOpen_0);
    EXPECT_FALSE(Shown(door));
    EXPECT_FALSE(Animating(door));
    // The leaf takes the place a plain full-size door has without a floor, 12 right of and 24
    // below the record's corner, and the same position is put in two globals.
    EXPECT_EQ(door->mPosX.fpValue, (kX1 + 12) << 16);
    EXPECT_EQ(door->mPosY.fpValue, (kY1 + 24) << 16);
    EXPECT_EQ(sTrainDoorXPos_BB4AA0.fpValue, (kX1 + 12) << 16);
    EXPECT_EQ(sTrainDoorYPos_BB4AA4.fpValue, (kY1 + 24) << 16);
    EXPECT_FALSE(door->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);

    Fixtures::SoundCalls sounds;
    Frame(door);
    Frame(door);
    EXPECT_EQ(door->mState, Door::eOpen_0) << "open while he walks out";
    hero->mCurrentMotion = 0;
    Frame(door);
    // The state goes straight to closed, without a closing state in between, while the animation
    // still plays.
    EXPECT_EQ(door->mState, Door::eClosed_1);
    EXPECT_TRUE(Shown(door));
    EXPECT_TRUE(Animating(door));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(736));
    // More frames than the closing needs, so a looping animation would be seen to have left its
    // last frame.
    for (s32 i = 0; i < 8; ++i)
    {
        Frame(door);
    }
    EXPECT_EQ(door->mAnimation.mCurrentFrame, Fixtures::kTrainDoorClosingFrames - 1) << "it closes once";
    EXPECT_TRUE(sounds.Effects().empty());
    EXPECT_TRUE(sounds.Definitions().empty());

    Record(TlvTypes::TrainDoor_111)->mFlags |= Path_TLV::kFlagExists;
    Destroy(door);
    // The closed state reaches the record when the door is destroyed, and the cleared exists flag
    // lets the record build it again.
    EXPECT_EQ(Record(TlvTypes::TrainDoor_111)->mTlvState, 1);
    EXPECT_EQ(Record(TlvTypes::TrainDoor_111)->mFlags & Path_TLV::kFlagExists, 0);
    // The hero walks once more, which would give an open door but for the state byte; with the
    // byte at 1 it is built closed and shows its resting picture 735.
    hero->mCurrentMotion = 115;
    door = BuildTrainDoor();
    EXPECT_EQ(door->mState, Door::eClosed_1);
    EXPECT_TRUE(Shown(door));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(735));
    Frame(door);
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(735)) << "a closed door stays as it is";
}

TEST_F(DoorTest, AnOpenTrainDoorLeavesItsStateByteAloneAndItsDrawingTakesTheTweakOffsets)
{
    World(Fixtures::TrainDoorRecord(kX1, kY1, kX2, kY2, 1));
    // Motion 114 keeps the door open just as 115 does in the test above.
    Hero(114, 0);
    TrainDoor* door = BuildTrainDoor();
    EXPECT_TRUE(door->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "direction 1 is mirrored";
    // The tweaks are added to the resting position in the next frame: 500 + 12 + 3 = 515 across
    // and 100 + 24 - 2 = 122 down.
    sTweakX_5C1BD0 = 3;
    sTweakY_5C1BD4 = -2;
    Frame(door);
    EXPECT_EQ(door->mPosX.fpValue, (kX1 + 15) << 16);
    EXPECT_EQ(door->mPosY.fpValue, (kY1 + 22) << 16);
    EXPECT_EQ(door->mState, Door::eOpen_0);
    // Destroyed while open, the door leaves the byte at 0, so the record would not build it
    // closed.
    Destroy(door);
    EXPECT_EQ(Record(TlvTypes::TrainDoor_111)->mTlvState, 0);

    // A record too short for its direction.
    Fixtures::PathRecordDesc record = Fixtures::TrainDoorRecord(kX1, kY1, kX2, kY2);
    // With no payload even the first field, the direction at offset 16, lies past the record's
    // end.
    record.payload.clear();
    World(record);
    auto* bare = mivo_new<TrainDoor>();
    const std::string message =
        FatalOf([&] { bare->ctor_4DD090(Record(TlvTypes::TrainDoor_111), Info(TlvTypes::TrainDoor_111)); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace DoorTests
