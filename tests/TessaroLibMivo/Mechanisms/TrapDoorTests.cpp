/*
 * Takes a trap door through its cycle of closed, opening, open and closing, and checks its floor
 * line, animations, sounds, riders, switch and save record. The constructor reads the switch and
 * the current level, so tests set both before they build a door. Frame() runs one update, and
 * RunOut() keeps updating until the door leaves a given state, reporting how many updates that
 * took or -1 if it stayed. The map, switches, object lists and collision lines are shared, so
 * doors are destroyed between cases. The last tests feed it malformed save and path records.
 */
#include "Mechanisms/TrapDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Map/Camera.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/TrapDoorFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace TrapDoorTests {

namespace {

using Fixtures::FatalOf;

constexpr u16 kSwitch = 20;
// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 572;
// The rectangle is 41 high, but the floor is a flat line along its top edge, from (500, 100) to
// (572, 100).
constexpr s16 kY2 = 141;

using Sound = std::pair<s32, s16>; // effect id, volume heard

// A rider that leaves the door as the hero does when the floor goes.
class Faller : public LivingWorld::Living
{
public:
    void vOnTrapDoorOpen() override
    {
        ++mTold;
        // The platform is looked up by id, so one that no longer exists gives null and is skipped.
        // The id must be cleared after the lookup, not before. The collision line is left alone
        // here, which lets a test see that the door itself takes it away.
        if (auto* platform = static_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId)))
        {
            platform->vRemoveCount(this);
        }
        mPlatformId = -1;
    }
    s32 mTold = 0;
};

using LivingWorld::TableOf;

bool InPlatformList(const BaseGameObject* obj)
{
    // Counts instead of stopping at the first match, so that a door entered twice, as by laying
    // its floor a second time, is reported.
    s32 found = 0;
    for (s32 i = 0; i < ObjList_5C1B78->Size(); ++i)
    {
        found += ObjList_5C1B78->ItemAt(i) == obj ? 1 : 0;
    }
    EXPECT_LE(found, 1) << "listed twice";
    return found > 0;
}

class TrapDoorTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::TrapDoorAnimationsOfBothKinds()).bytes, Fixtures::kTrapDoorResourceId);
        // The current camera, so that the door is heard.
        mCamera = mivo_new<Camera>();
        mCamera->ctor_480DD0();
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        // The cell matches the one the records lie in, (1, 0). Without a current camera there the
        // volumes expected by the sound tests would not be heard.
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
    }

    void TearDown() override
    {
        // The map has to let go of the camera before it is freed, and the base class tears down
        // last, so that nothing it does can reach a dangling pointer.
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
        mCamera->dtor_480E00();
        mivo_delete_free_495540(mCamera);
        LivingWorldTest::TearDown();
    }

    // The door's record, with the others after it, alone in the camera's cell.
    void World(Fixtures::PathRecordDesc door, std::vector<Fixtures::PathRecordDesc> more = {})
    {
        // The door goes to the front of the second camera's records; the first camera stays empty,
        // as cell (0, 0).
        more.insert(more.begin(), std::move(door));
        UseWorld({}, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TrapDoor_30, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    TrapDoor* Build()
    {
        auto* door = mivo_new<TrapDoor>();
        // Calls the constructor directly instead of going through a factory, so the door gets made
        // whatever the record's flags say. The caller has to destroy it.
        door->ctor_4DD570(Record(), &gMap_5C3030, static_cast<s32>(Info()));
        return door;
    }

    TrapDoor* Door(s16 openValue, s16 selfClosing = 0, s16 stayOpen = 0, s16 scale = 0)
    {
        // Each call lays out a new world with a new record, so nothing written to the record by an
        // earlier door carries over. Set the switch and the level before calling, since the door
        // picks its first state and its animations from them.
        World(Fixtures::TrapDoorRecord(kX1, kY1, kX2, kY2, kSwitch, openValue, selfClosing, scale, 0, 0, stayOpen));
        return Build();
    }

    static std::vector<Sound> Heard(const Fixtures::SoundCalls& calls)
    {
        std::vector<Sound> heard;
        for (const auto& d : calls.Definitions())
        {
            // The distance from the start of the table is the effect's index. This holds for
            // definitions that come from sSfxEntries_55C2A0, as all the door's sounds are expected
            // to.
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left);
        }
        return heard;
    }

    static void ExpectFloor(const TrapDoor* door, u8 type, const char* what)
    {
        ASSERT_NE(door->mPlatformCollisionLine, nullptr) << what;
        // In a collision line w and h hold the far end point, not a size: w is compared with kX2
        // itself, and h equals y because the floor is level.
        const PSX_RECT& line = door->mPlatformCollisionLine->mRect;
        EXPECT_EQ(line.x, kX1) << what;
        EXPECT_EQ(line.y, kY1) << what;
        EXPECT_EQ(line.w, kX2) << what;
        EXPECT_EQ(line.h, kY1) << what;
        EXPECT_EQ(door->mPlatformCollisionLine->mLineType, type) << what;
        EXPECT_TRUE(InPlatformList(door)) << what;
    }

    static void ExpectNoFloor(const TrapDoor* door, const char* what)
    {
        EXPECT_EQ(door->mPlatformCollisionLine, nullptr) << what;
        EXPECT_FALSE(InPlatformList(door)) << what;
    }

    Camera* mCamera = nullptr;
};

TEST_F(TrapDoorTest, ADoorIsBuiltAtItsScaleWithItsFloorAndAnswersWithItsRecordsRectangle)
{
    struct Case
    {
        const char* what;
        s16 scale;
        s16 direction;
        s32 scaleRaw;
        s16 layer;
        s16 plane;
        u8 lineType;
    };
    // Scale 1 is the one value that means half size; 0 and 2 both give full size. Size also
    // decides the render layer, the plane and the line type, 32 for full size and 36 for half.
    const Case cases[] = {
        {"full size", 0, 0, 0x10000, 26, 1, 32},
        {"half size, mirrored", 1, 1, 0x8000, 7, 0, 36},
        {"scale 2 is full size", 2, 0, 0x10000, 26, 1, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(Fixtures::TrapDoorRecord(kX1, kY1, kX2, kY2, kSwitch, 1, 0, c.scale, c.direction));
        TrapDoor* door = Build();
        EXPECT_EQ(door->Type(), MivoTypes::eTrapDoor_142);
        EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
        EXPECT_EQ(door->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(door->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(door->mScale, c.plane);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(859));
        EXPECT_EQ((door->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.direction == 1);
        EXPECT_TRUE(door->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(door->mRed, 127);
        ExpectFloor(door, c.lineType, c.what);

        PSX_RECT rect{};
        // The answer is the record's whole rectangle, down to kY2, whichever point is asked for.
        // It does not shrink to the floor line or follow the animation frame.
        for (const s32 point : {0, 1, 3})
        {
            door->vGetBoundingRect(&rect, point);
            EXPECT_EQ(rect.x, kX1);
            EXPECT_EQ(rect.y, kY1);
            EXPECT_EQ(rect.w, kX2);
            EXPECT_EQ(rect.h, kY2);
        }
        Destroy(door);
    }
}

TEST_F(TrapDoorTest, EveryLevelTintsItTheSameGrey)
{
    for (s16 level = 0; level <= 14; ++level)
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        TrapDoor* door = Door(1);
        EXPECT_EQ((std::array<s16, 3>{door->mRed, door->mGreen, door->mBlue}), (std::array<s16, 3>{127, 127, 127}));
        Destroy(door);
    }
}

TEST_F(TrapDoorTest, TheVaultLevelsUseTheVaultDoors)
{
    // In these four levels the closed door uses table 863 and the opening one 866, where other
    // levels use 859 and 862.
    for (const s16 level : {3, 4, 7, 11})
    {
        gMap_5C3030.currentLevel = level;
        TrapDoor* door = Door(1);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(863)) << level;
        SwitchStates_Set_465FF0(kSwitch, 1);
        Frame(door);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(866)) << level;
        Destroy(door);
        // The switch outlives the door, so left on it would have the next level's door built open.
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(TrapDoorTest, TheSwitchOpensTheDoorAndClosingLaysTheFloorAndWritesTheClosedValueBack)
{
    struct Case
    {
        s16 openValue;
        s8 closedValue;
    };
    // The closed value is 1 for a door that opens on 0, and 0 for a door that opens on anything
    // else. So the door that opens on 5 writes 0 when it closes.
    const Case cases[] = {{0, 1}, {1, 0}, {5, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.openValue);
        // Neither the open nor the closed value, so the write back shows.
        SwitchStates_Set_465FF0(kSwitch, 7);
        TrapDoor* door = Door(c.openValue);
        ExpectFloor(door, 32, "closed");
        // Here -1 is the success: five updates went by and the door was still closed, with the
        // switch at 7.
        EXPECT_EQ(RunOut(door, TrapDoor::eClosed_0, 5), -1) << "stays closed";

        SwitchStates_Set_465FF0(kSwitch, static_cast<s8>(c.openValue));
        Frame(door);
        EXPECT_EQ(door->mState, TrapDoor::eOpening_1);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(862));
        // The floor goes in the same update that starts the swing, not when the swing ends, so
        // riders fall at once.
        ExpectNoFloor(door, "opening");
        // The swing shows its frames; the update after the last one finds the door open.
        EXPECT_EQ(RunOut(door, TrapDoor::eOpening_1), Fixtures::kTrapDoorSwingFrames);
        EXPECT_EQ(door->mState, TrapDoor::eOpen_2);
        EXPECT_EQ(RunOut(door, TrapDoor::eOpen_2, 50), -1) << "not self closing: open as long as the switch says";

        // Any value but the open one closes the door, so 7 serves again, and it must still be
        // there to be overwritten once the door is shut.
        SwitchStates_Set_465FF0(kSwitch, 7);
        Frame(door);
        EXPECT_EQ(door->mState, TrapDoor::eClosing_3);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(860));
        // The floor comes back when the swing has finished. Until then there is nothing to stand
        // on.
        ExpectNoFloor(door, "closing");
        EXPECT_EQ(RunOut(door, TrapDoor::eClosing_3), Fixtures::kTrapDoorSwingFrames);
        EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.closedValue);
        ExpectFloor(door, 32, "closed again");
        Destroy(door);
    }
}

TEST_F(TrapDoorTest, ASelfClosingDoorStaysOpenForItsTimeOnceFullyOpen)
{
    struct Case
    {
        const char* what;
        bool builtOpen;
        s16 stayOpen;
        s32 updatesOpen; // updates that find it open and leave it so
    };
    const Case cases[] = {
        {"opened, stay-open 0", false, 0, 0},
        {"opened, stay-open 4", false, 4, 4},
        {"built open, stay-open 0", true, 0, 0},
        {"built open, stay-open 3", true, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A switch that already holds the open value, 1, makes the constructor start the door in
        // eOpen_2.
        SwitchStates_Set_465FF0(kSwitch, c.builtOpen ? 1 : 0);
        TrapDoor* door = Door(1, 1, c.stayOpen);
        if (!c.builtOpen)
        {
            // The switch is left at 1 from here on, so it is the door's own timer that closes it,
            // not the switch.
            SwitchStates_Set_465FF0(kSwitch, 1);
            RunOut(door, TrapDoor::eClosed_0);
            RunOut(door, TrapDoor::eOpening_1);
        }
        ASSERT_EQ(door->mState, TrapDoor::eOpen_2);
        // The update that starts the closing is counted too. With a stay-open of 4, four updates
        // leave the door open and the fifth moves it to eClosing_3, so RunOut gives 5.
        EXPECT_EQ(RunOut(door, TrapDoor::eOpen_2), c.updatesOpen + 1);
        EXPECT_EQ(door->mState, TrapDoor::eClosing_3);
        Destroy(door);
    }
}

TEST_F(TrapDoorTest, ADoorBuiltOpenHasNoFloorAndItsFirstUpdateNeitherSoundsNorOpensAgain)
{
    // Level 1 is one where the swing is heard, so silence here means that no swing began, not that
    // the level is a quiet one.
    gMap_5C3030.currentLevel = 1;
    SwitchStates_Set_465FF0(kSwitch, 1);
    TrapDoor* door = Door(1);
    EXPECT_EQ(door->mState, TrapDoor::eOpen_2);
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(861));
    ExpectNoFloor(door, "built open");

    Fixtures::SoundCalls sounds;
    Frame(door);
    EXPECT_EQ(door->mState, TrapDoor::eOpen_2);
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(861));
    EXPECT_TRUE(sounds.Definitions().empty());
}

TEST_F(TrapDoorTest, TheSwingIsHeardOnlyInSomeLevelsAndItsEndsEverywhere)
{
    // One full cycle, opening and then closing, in the order heard. Effects 43 and 42 at volume 70
    // are what remains in the levels where the swing itself is silent.
    const std::vector<Sound> swinging = {{80, 45}, {76, 90}, {43, 70}, {78, 60}, {77, 90}, {42, 70}};
    const std::vector<Sound> endsOnly = {{43, 70}, {42, 70}};
    struct Case
    {
        s16 level;
        s16 scale;
        // Points at one of the two lists above, which must outlive the cases.
        const std::vector<Sound>* heard;
    };
    std::vector<Case> cases;
    // Together the two lists of levels name each level from 0 to 14 once.
    for (const s16 level : {1, 5, 6, 8, 9, 10, 12, 13, 14})
    {
        cases.push_back({level, 0, &swinging});
    }
    for (const s16 level : {0, 2, 3, 4, 7, 11})
    {
        cases.push_back({level, 0, &endsOnly});
    }
    // The door sounds at full volume at either size.
    cases.push_back({1, 1, &swinging});

    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " scale " << c.scale);
        gMap_5C3030.currentLevel = c.level;
        SwitchStates_Set_465FF0(kSwitch, 0);
        TrapDoor* door = Door(1, 0, 0, c.scale);
        // Drops whatever was recorded while building this door or running the last one, so that
        // the list holds a single cycle.
        sounds.Clear();
        SwitchStates_Set_465FF0(kSwitch, 1);
        RunOut(door, TrapDoor::eClosed_0);
        RunOut(door, TrapDoor::eOpening_1);
        SwitchStates_Set_465FF0(kSwitch, 0);
        RunOut(door, TrapDoor::eOpen_2);
        RunOut(door, TrapDoor::eClosing_3);
        // The counts from RunOut are ignored above, so this is what shows that the door went all
        // the way round before its sounds are compared.
        EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
        EXPECT_EQ(Heard(sounds), *c.heard);
        Destroy(door);
    }
}

TEST_F(TrapDoorTest, OpeningTellsItsRidersAndTakesItsLineFromEvenARiderThatIgnoresIt)
{
    TrapDoor* door = Door(1);
    // Remembered now because the door drops its own pointer when it opens, and the slot is
    // inspected afterwards.
    PathLine* floor = door->mPlatformCollisionLine;
    auto* faller = mivo_new<Faller>();
    faller->Make(mAnim, FP(520), FP(kY1), FP(1), MivoTypes::eNone_0);
    LivingWorld::Living* deaf = Make(FP(540), FP(kY1));
    // Standing on the line without having boarded: not the door's to tell.
    LivingWorld::Living* stranger = Make(FP(560), FP(kY1));
    for (BaseZaduzGameObject* rider : {static_cast<BaseZaduzGameObject*>(faller), static_cast<BaseZaduzGameObject*>(deaf)})
    {
        // Boarding takes three links: the rider's platform id, its collision line and the door's
        // count. The stranger gets just the line, so the door has no way to know it as a rider.
        rider->mPlatformId = door->mObjectId;
        rider->mCollisionLine = floor;
        door->vAddCount(rider);
    }
    stranger->mCollisionLine = floor;
    EXPECT_EQ(door->mCount, 2);

    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame(door);
    EXPECT_EQ(faller->mTold, 1);
    EXPECT_EQ(faller->mPlatformId, -1);
    EXPECT_EQ(faller->mCollisionLine, nullptr);
    EXPECT_EQ(deaf->mCollisionLine, nullptr) << "lost even though it did nothing";
    EXPECT_EQ(deaf->mPlatformId, door->mObjectId);
    EXPECT_EQ(stranger->mCollisionLine, floor);
    // The count falls from 2 to 1 because the faller called vRemoveCount itself. The deaf rider
    // loses its line but keeps its platform id and its place in the count.
    EXPECT_EQ(door->mCount, 1) << "only the riders' own removals count";
    // The stranger still points at this slot, so the freed line has to be readable, with its
    // rectangle zeroed.
    EXPECT_EQ(floor->mRect.x, 0);
    EXPECT_EQ(floor->mRect.w, 0) << "the slot is free";
}

TEST_F(TrapDoorTest, LeavingThePathKillsTheDoorAndOnlyASelfClosingOneRestoresItsSwitch)
{
    struct Case
    {
        const char* what;
        s16 selfClosing;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
        s8 switchAfter;
    };
    // The door is on level 0, path 1. A next map with both unchanged is a mere camera change,
    // which leaves the door alive and its switch at 1; a change of either one kills it. The switch
    // then falls to the closed value, 0, if the door is self closing.
    const Case cases[] = {
        {"camera change", 1, 0, 1, false, 1},
        {"path change, self closing", 1, 0, 2, true, 0},
        {"level change, self closing", 1, 3, 1, true, 0},
        {"path change, not self closing", 0, 0, 2, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kSwitch, 1);
        TrapDoor* door = Door(1, c.selfClosing, 5);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        door->vScreenChanged();
        EXPECT_EQ(door->mFlags.Get(BaseGameObject::kDead), c.dies);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.switchAfter);

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        // Put back for the next case, whose door is again built on level 0, path 1.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        Destroy(door);
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
    }
}

TEST_F(TrapDoorTest, TheSaveRecordRoundTripsAndADoorCaughtSwingingComesBackWithoutAFloor)
{
    struct Case
    {
        s16 state;
        s8 switchValue;
        bool floor;
        s16 after; // the state it finishes its swing in
    };
    // Loading first builds the door from its switch and then applies the saved state. A door saved
    // while closing has its switch at 0 and so is built closed, with a floor, yet it must end up
    // without one.
    const Case cases[] = {
        {0, 0, true, 0},
        {1, 1, false, 2},
        {2, 1, false, 2},
        {3, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        TrapDoor* door = Door(1);
        // The state is forced, not reached by updates, so the animation and the floor still belong
        // to the state the switch gave.
        door->mState = c.state;
        door->mTimer = -123456;
        // The filler differs from the zeros used for the second save, so a byte that the door
        // failed to write would show up in one comparison or the other. The negative timer checks
        // that the sign survives.
        std::vector<u8> saved(12, 0xEE);
        EXPECT_EQ(door->vGetSaveState(saved.data()), 12);
        EXPECT_EQ(saved, Fixtures::TrapDoorSaveRecord(c.state, -123456, Info()));
        Destroy(door);

        EXPECT_EQ(TrapDoor::CreateFromSaveState_4DDED0(saved.data(), saved.size()), 12);
        const std::vector<TrapDoor*> doors = Fixtures::ObjectsOfType<TrapDoor>(MivoTypes::eTrapDoor_142);
        ASSERT_EQ(doors.size(), 1u);
        TrapDoor* loaded = doors[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mTimer, -123456);
        if (c.floor)
        {
            ExpectFloor(loaded, 32, "closed");
        }
        else
        {
            ExpectNoFloor(loaded, "swinging or open");
        }
        std::vector<u8> again(12, 0);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);

        // A door caught swinging finishes when the animation next reaches its last frame.
        if (c.state == 1 || c.state == 3)
        {
            // Raised by hand, so that a single update is enough to end the swing: opening goes on
            // to open, closing to closed.
            loaded->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
            Frame(loaded);
            EXPECT_EQ(loaded->mState, c.after);
        }
        Destroy(loaded);
    }
}

TEST_F(TrapDoorTest, ADoorRestoredOpenWhileItsSwitchSaysClosedLaysOneFloorWhenItCloses)
{
    TrapDoor* door = Door(1);
    // State 2 is saved as open with no time left, while the switch still holds the closed value.
    const std::vector<u8> saved = Fixtures::TrapDoorSaveRecord(2, 0, Info());
    Destroy(door);

    TrapDoor::CreateFromSaveState_4DDED0(saved.data(), saved.size());
    TrapDoor* loaded = Fixtures::ObjectsOfType<TrapDoor>(MivoTypes::eTrapDoor_142).at(0);
    PathLine* first = loaded->mPlatformCollisionLine;
    ASSERT_NE(first, nullptr) << "built closed from the switch";
    // The door finds its switch at the closed value and begins to close without being told to
    // again.
    RunOut(loaded, TrapDoor::eOpen_2);
    RunOut(loaded, TrapDoor::eClosing_3);
    EXPECT_EQ(loaded->mState, TrapDoor::eClosed_0);
    // A loaded open door may still hold the line from its construction. Closing has to keep that
    // one; laying another would leave the first in the collision table with no owner.
    EXPECT_EQ(loaded->mPlatformCollisionLine, first);
    EXPECT_TRUE(InPlatformList(loaded));
    s32 used = 0;
    for (s32 i = mCollisions.mFirstDynamicSlot; i < mCollisions.mSlotCount; ++i)
    {
        // A free slot has an all-zero rectangle, so any bit set in the four fields means that the
        // slot is in use.
        const PSX_RECT& r = mCollisions.mPathLines[i].mRect;
        used += (r.x | r.y | r.w | r.h) ? 1 : 0;
    }
    EXPECT_EQ(used, 1);
}

TEST_F(TrapDoorTest, MalformedRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    // The lift mover shares the camera so that its info is that of a real record of the wrong
    // kind, which the loader has to tell apart from a door's.
    World(Fixtures::TrapDoorRecord(kX1, kY1, kX2, kY2, kSwitch, 1, 0),
          {Fixtures::LiftMoverRecord(600, 100, 620, 140, 3, 1, 0)});
    const u32 info = Info();
    const u32 moverInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LiftMover_39, 0));

    // Adding 0x10000 changes the path part of the info. Such a record is not an error: its 12
    // bytes are taken as read, so that loading can go on with the next one, and no door is built.
    const std::vector<u8> elsewhere = Fixtures::TrapDoorSaveRecord(0, 0, info + 0x10000u);
    EXPECT_EQ(TrapDoor::CreateFromSaveState_4DDED0(elsewhere.data(), elsewhere.size()), 12);
    EXPECT_TRUE(Fixtures::ObjectsOfType<TrapDoor>(MivoTypes::eTrapDoor_142).empty());

    // Each case gives the bytes, the length passed in and the words the fatal message must
    // contain. The final check runs to make sure that a refused record leaves no half-built door
    // behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::TrapDoorSaveRecord(0, 0, info), 11, {"length", "11 bytes"}},
            {"state 4", Fixtures::TrapDoorSaveRecord(4, 0, info), 12, {"state (offset 2)", "is 4"}},
            {"state -1", Fixtures::TrapDoorSaveRecord(-1, 0, info), 12, {"state (offset 2)", "is -1"}},
            {"a lift mover's record", Fixtures::TrapDoorSaveRecord(0, 0, moverInfo), 12, {"record", "kind 39"}},
        },
        "Trap door save record", &TrapDoor::CreateFromSaveState_4DDED0,
        [] { return Fixtures::ObjectsOfType<TrapDoor>(MivoTypes::eTrapDoor_142).empty(); });

    // A path record too short for the door's last fields.
    Fixtures::PathRecordDesc shortRecord = Fixtures::TrapDoorRecord(kX1, kY1, kX2, kY2, kSwitch, 1, 0);
    // The fields start at offset 16, so 12 bytes of them end the record at 28, which is the offset
    // the message must name.
    shortRecord.payload.resize(12);
    World(shortRecord);
    auto* bare = mivo_new<TrapDoor>();
    const std::string message =
        FatalOf([&] { bare->ctor_4DD570(Record(), &gMap_5C3030, static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<TrapDoor>(MivoTypes::eTrapDoor_142).empty()) << "nothing was built";
    // The constructor stopped before the door joined the object list, so its memory is simply
    // freed.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace TrapDoorTests
