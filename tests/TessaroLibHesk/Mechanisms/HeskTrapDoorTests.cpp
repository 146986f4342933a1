/*
 * Drives a trap door through closed, opening, open and closing, from the factory that builds it to
 * its destruction. MakeDoor loads a path with a single door record and calls the factory; a test
 * then writes the door's switch and steps it with Frame, which also advances the animation whose
 * last frame ends a swing. The fixture replaces the global object lists, the map and the collision
 * lines, so made objects must be destroyed while those still exist. Expected sounds are obtained
 * by playing them through the same engine call the recorder listens to.
 */
#include "Mechanisms/HeskTrapDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskLivingWorld.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"
#include "fixtures/Hesk/HeskTrapDoorFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace HeskTrapDoorTests {

namespace {

using Fixtures::HeskTrapDoorFields;
using Hesk::TrapDoor;
using HeskSoundTestSupport::PlayedDefinition;

// Kept apart from 0, 1 and 5, which the test of open values reads as switches in their own right.
constexpr s16 kSwitch = 40;
// The door's floor, in the middle of camera cell 0, which shows x 256 to 624 and y 120 to 360.
constexpr s16 kX1 = 400;
// The odd width shows the rounding: the middle of 400 and 461 is 430.5, cut to 430, which leaves
// offsets of -30 and 31.
constexpr s16 kX2 = 461;
constexpr s16 kY1 = 300;
// The floor lies along kY1; the record's bottom turns up only in the door's bounding rectangle.
constexpr s16 kY2 = 330;
// Enough updates for any swing of the door's file to end.
constexpr s32 kSwingBound = 20;

// A living object that does what a rider does when the door opens under it: it leaves the door.
// It notes how often it was told and which line it stood on then.
class Rider : public Fixtures::HeskStandingBox
{
public:
    // Undoes what MakeRider attached: the rider count through VRemove, the reference and the
    // pointer. It leaves mCurrentLine alone, so when a test finds that null afterwards, the door
    // has cleared it.
    void VOnTrapDoorOpen() override
    {
        ++told;
        // Noted before the rider lets go, to show that the door still had its line at the moment
        // of telling.
        lineWhenTold = mCurrentLine;
        if (Hesk::PlatformBase* platform = mPlatform)
        {
            platform->VRemove(this);
            --platform->mRefCount;
            mPlatform = nullptr;
        }
    }

    s32 told = 0;
    Hesk::PathLine* lineWhenTold = nullptr;
};

using Coords = std::array<s16, 4>;

Coords CoordsOf(const PSX_RECT& r)
{
    // For a line or a bounding box, w and h hold the second corner, not a width and height.
    return {r.x, r.y, r.w, r.h};
}

// A spare slot with four zeros is free; this is what a door must leave behind when it opens or is
// destroyed.
constexpr Coords kFree = {0, 0, 0, 0};

// The first path of the level that the level table has.
s16 PathOfLevel(s16 level)
{
    // Rows without path data are skipped. If a level has none at all, the -1 makes the assertion
    // in Load fail.
    for (s16 path = 0; path < Hesk::kPathsPerLevel; ++path)
    {
        if (Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(level), static_cast<u16>(path))->mPathData)
        {
            return path;
        }
    }
    return -1;
}

// What the door's sounds reach the engine as, played from the current camera.
std::vector<PlayedDefinition> SoundsOf(const std::vector<std::pair<Hesk::SoundEffect, s16>>& sounds)
{
    // The test's own recording is put aside and restored at the end, so asking for expected sounds
    // does not disturb what has been recorded so far.
    std::vector<PlayedDefinition> saved = HeskSoundTestSupport::sHeskPlayedDefinitions;
    HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
    for (const auto& [id, volume] : sounds)
    {
        Hesk::SFX_Play_43AED0(id, volume, Hesk::CameraPos::eCamCurrent_0);
    }
    std::vector<PlayedDefinition> played = std::move(HeskSoundTestSupport::sHeskPlayedDefinitions);
    HeskSoundTestSupport::sHeskPlayedDefinitions = std::move(saved);
    return played;
}

// The door's records on a path of a level, with the map on its cell 0, its lines' set with the
// spare slots, the object lists, the door's file in the heap as resource 1004 and the sounds
// played recorded. Objects the test makes are destroyed at the end, the last made first.
class HeskTrapDoorTest : public HeskAnimationTest
{
protected:
    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        // The four lists share one type, so the compiler would not notice a swap: this order must
        // match the std::tie in TearDown.
        mSaved = {Hesk::gBaseGameObject_list_9F2DF0, Hesk::gObjList_drawables_504618, Hesk::gBaseZaduzGameObjects_4FC8A0,
                  Hesk::ObjListPlatforms_50766C};
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::sEventPtrs_4FF9A8 = {};
        Hesk::SwitchStates_ClearAll();
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
    }

    void TearDown() override
    {
        // Objects go first, since a door's destructor clears its slot in the collision lines and
        // leaves the platform list. The lines and the lists can be released only after that.
        DestroyMade();
        FreeLines();
        Sound_SetDefinitionObserverForTests(nullptr);
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Hesk::SwitchStates_ClearAll();
        Hesk::sEventPtrs_4FF9A8 = {};
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseZaduzGameObjects_4FC8A0);
        Hesk::DeleteObjectList(Hesk::ObjListPlatforms_50766C);
        std::tie(Hesk::gBaseGameObject_list_9F2DF0, Hesk::gObjList_drawables_504618, Hesk::gBaseZaduzGameObjects_4FC8A0,
                 Hesk::ObjListPlatforms_50766C) = mSaved;
        Hesk::gMap_507BA8 = Hesk::Map{};
        HeskAnimationTest::TearDown();
    }

    void DestroyMade()
    {
        // A rider is made after its door, so going backwards destroys it first. Each object is
        // taken off the object list and its reference count zeroed before its destructor is
        // called, as a rider still attached would have left a reference on the door.
        for (auto it = mMade.rbegin(); it != mMade.rend(); ++it)
        {
            Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(*it);
            (*it)->mRefCount = 0;
            (*it)->Vdtor(1);
        }
        mMade.clear();
    }

    // The path loaded with the records in cell 0 and the map on that cell; the objects made on the
    // path before are destroyed first.
    void Load(s16 level, std::vector<Fixtures::HeskPathRecord> records)
    {
        // Doors from an earlier call hold slots in the line set that is freed further down, so
        // they must go before it does.
        DestroyMade();
        mLevel = level;
        mPath = PathOfLevel(level);
        ASSERT_GE(mPath, 0) << "level " << level;
        Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(mLevel, mPath);
        // The path's row fixes how many lines its block has, so the missing ones are filled with
        // short lines far from the door: the first from x -3000 to -2950, the next from -3100 to
        // -3050, all at y -3000.
        while (desc.lines.size() < desc.lineCount)
        {
            const s16 n = static_cast<s16>(desc.lines.size());
            desc.lines.push_back({static_cast<s16>(-3000 - 100 * n), -3000, static_cast<s16>(-2950 - 100 * n), -3000, 0,
                                  -1, -1});
        }
        // There is one record chain for each camera cell; all but the first stay empty.
        desc.chains.resize(desc.camerasAcross * desc.camerasDown);
        desc.chains.at(0) = std::move(records);
        mPathHandle = Fixtures::LoadHeskPathBlock(mLevel, mPath, desc);
        // Where cell 0's chain begins. Record and Info both use it, so the id given to the door
        // names the very record the tests look at.
        mFirstOffset = static_cast<u16>(Fixtures::HeskPathIndexEntries(desc).at(0));
        Fixtures::PutHeskMapOnCell(mLevel, mPath, 0, 0);
        // With next and current the same, VScreenChanged sees no path change until a test alters
        // mNextPath.
        Hesk::gMap_507BA8.mNextLevel = mLevel;
        Hesk::gMap_507BA8.mNextPath = mPath;
        // The current camera, cell 0, where the door sounds from.
        mCamera.mCamera_X_Idx = 0;
        mCamera.mCamera_Y_Idx = 0;
        Hesk::gMap_507BA8.mCameras[static_cast<s32>(Hesk::CameraPos::eCamCurrent_0)] = &mCamera;

        // The set from an earlier Load is released before one is built from the new block.
        FreeLines();
        // The stored size includes the resource header, while the handle leads to the data behind
        // it, so the header is taken off.
        const u32 size = Hesk::ResourceManager::Get_Header_455620(mPathHandle)->mSize -
                         static_cast<u32>(sizeof(Hesk::ResourceManager::Header));
        const Hesk::PathBlyRec* row = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(mLevel), mPath);
        Hesk::Collisions::Factory_40CEC0(row->mCollisionInfo, *mPathHandle, size);

        // Tests that build several doors come through here repeatedly; the animation is put in the
        // heap only when it is not there yet.
        if (!Hesk::ResourceManager::GetLoadedResource_4554F0(Hesk::ResourceManager::Resource_Anim,
                                                             TrapDoor::kAnimResourceId, 0, 0))
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::HeskTrapDoorAnimation(0), Fixtures::EncodeSharedFramePixels)
                          .bytes,
                      TrapDoor::kAnimResourceId);
        }
    }

    void FreeLines()
    {
        // There may be no set, as in a test that never calls Load; the null check and the reset
        // below allow repeated calls.
        if (Hesk::sCollisions_DArray_504C6C)
        {
            Hesk::sCollisions_DArray_504C6C->dtor_40CFB0();
            Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
            Hesk::sCollisions_DArray_504C6C = nullptr;
        }
    }

    Hesk::Path_TLV* Record() const
    {
        const Hesk::PathData* data = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(mLevel), mPath)->mPathData;
        // The address is worked out through the handle on each call instead of being kept, so it
        // follows the block of the latest Load.
        return reinterpret_cast<Hesk::Path_TLV*>(*mPathHandle + data->mObjectOffset + mFirstOffset);
    }

    Hesk::TlvItemInfoUnion Info() const { return Hesk::TlvItemInfoUnion::Make(mFirstOffset, mLevel, mPath); }

    // The door of the level's path made by its factory, as entering the camera makes it.
    TrapDoor* MakeDoor(s16 level, HeskTrapDoorFields fields, s16 x1 = kX1, s16 x2 = kX2)
    {
        Load(level, {Fixtures::HeskTrapDoorRecord(x1, kY1, x2, kY2, fields)});
        Record()->mFlags |= Hesk::Path_TLV::kFlagCreated;
        // The new object is fetched by position: it is expected at the end of the list, at the
        // index that was the size before the call. The cast below is unchecked, which is why the
        // type id is compared after it.
        const s32 before = Hesk::gBaseGameObject_list_9F2DF0->Size();
        Hesk::Factory_TrapDoor_4868E0(Record(), &Hesk::gMap_507BA8, Info(), static_cast<s16>(Hesk::LoadMode::Construct_0));
        EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), before + 1);
        auto* door = static_cast<TrapDoor*>(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(before));
        EXPECT_EQ(door->mTypeId, Hesk::Types::eTrapDoor_98);
        mMade.push_back(door);
        return door;
    }

    // A living object standing on the door's line; a rider attached as riders attach.
    Rider* MakeRider(TrapDoor* door, bool rides = true)
    {
        auto* rider = Hesk::hesk_new<Rider>();
        rider->ctor_401090();
        // The middle of the default door, on its floor.
        rider->mPosX = FP_FromInteger(430);
        rider->mPosY = FP_FromInteger(kY1);
        rider->mCurrentLine = door->mPlatformLine;
        mMade.push_back(rider);
        if (!rides)
        {
            return rider;
        }
        // Riding takes three things together: the pointer, the count kept by VAdd and a reference
        // on the door. Rider releases the same three when told.
        rider->mPlatform = door;
        door->VAdd(rider);
        ++door->mRefCount;
        return rider;
    }

    // One game frame for the door: last frame's events readable, its update, then its animation.
    void Frame(TrapDoor* door)
    {
        // The reset comes first, so an event broadcast just before Frame can be read in this very
        // update. The animation advances last, so the update sees the picture left by the frame
        // before.
        Hesk::Events_Reset_Active_417320();
        door->VUpdate();
        door->mAnimation.VDecode_403550();
    }

    // Frames until the door's state changes; the number it took (0 when it did not within the bound).
    s32 FramesUntilStateChanges(TrapDoor* door)
    {
        // The state at entry is the reference, so each call covers one transition. The bound of 20
        // is just enough for the open wait of a self-closing door, which ends on the 20th frame.
        const s16 state = door->mState;
        for (s32 n = 1; n <= kSwingBound; ++n)
        {
            Frame(door);
            if (door->mState != state)
            {
                return n;
            }
        }
        return 0;
    }

    bool Listed(const TrapDoor* door) const
    {
        const auto* list = Hesk::ObjListPlatforms_50766C;
        // Counting instead of stopping at the first match lets a door listed twice fail the
        // expectation below.
        s32 count = 0;
        for (s32 i = 0; i < list->Size(); ++i)
        {
            count += list->ItemAt(i) == door ? 1 : 0;
        }
        EXPECT_LE(count, 1);
        return count == 1;
    }

    static const PSX_RECT& FirstSpareSlot()
    {
        const Hesk::Collisions& lines = *Hesk::sCollisions_DArray_504C6C;
        // With a single door on the path this is the slot its floor takes, so tests read it to see
        // whether the floor is there.
        return lines.mPathLines[lines.mFirstDynamicSlot].mRect;
    }

    void ForgetSounds() { HeskSoundTestSupport::sHeskPlayedDefinitions.clear(); }
    const std::vector<PlayedDefinition>& Played() const { return HeskSoundTestSupport::sHeskPlayedDefinitions; }

    s16 mLevel = 0;
    s16 mPath = 0;
    u8** mPathHandle = nullptr;
    u16 mFirstOffset = 0;
    // In order of making, which DestroyMade relies on. A test that destroys an object itself must
    // take it out of here first.
    std::vector<Hesk::BaseGameObject*> mMade;
    Hesk::Camera mCamera;

private:
    std::tuple<Hesk::DynamicArrayT<Hesk::BaseGameObject>*, Hesk::DynamicArrayT<Hesk::BaseGameObject>*,
               Hesk::DynamicArrayT<Hesk::BaseGameObject>*, Hesk::DynamicArrayT<Hesk::BaseGameObject>*>
        mSaved;
};

TEST(HeskTrapDoorLevels, EachLevelHasItsFourPictures)
{
    const Hesk::TrapDoorAnims a = {867, 868, 869, 870};
    const Hesk::TrapDoorAnims c = {875, 876, 877, 878};
    const Hesk::TrapDoorAnims d = {871, 872, 873, 874};
    // Indexed by level, each row in the order open, closed, opening, closing. Level 2 has d, so
    // its door shows 871 when open, 872 closed, 873 opening and 874 closing, the numbers used in
    // the tests below.
    const Hesk::TrapDoorAnims expected[] = {d, a, d, d, d, d, d, d, c, c, c, c, a, a, d, c};
    for (s16 level = 0; level < 16; ++level)
    {
        const Hesk::TrapDoorAnims& anims = TrapDoor::LevelAnims(level);
        const Hesk::TrapDoorAnims& want = expected[level];
        EXPECT_EQ(anims.open, want.open) << level;
        EXPECT_EQ(anims.closed, want.closed) << level;
        EXPECT_EQ(anims.opening, want.opening) << level;
        EXPECT_EQ(anims.closing, want.closing) << level;
    }
    // Every row is in resource 1004, in a file of the engine's.
    for (s32 row = 867; row <= 878; ++row)
    {
        const FlatAnimRecord anim = AnimRec_Hesk(row);
        ASSERT_NE(anim.mBanName, nullptr) << row;
        EXPECT_EQ(anim.mResourceId, TrapDoor::kAnimResourceId) << row;
        EXPECT_NO_THROW(Fixtures::HeskTrapDoorFile(anim.mBanName)) << row;
    }
}

TEST_F(HeskTrapDoorTest, ClosedDoorIsAPlatformWithAFloorAlongTheRecordsTop)
{
    struct Case
    {
        s16 scale;
        s16 direction;
        FixedPoint spriteScale;
        s16 scaleKind;
        s16 layer;
    };
    // The record's scale field runs opposite to mScaleKind: 0 gives full scale, kind 1 and layer
    // 25, while 1 gives half scale, kind 0 and layer 6. The direction field of 1 flips the
    // picture.
    for (const Case& c : {Case{0, 0, FP_FromInteger(1), 1, 25}, Case{1, 1, FP_FromRaw(0x8000), 0, 6}})
    {
        SCOPED_TRACE("scale field " + std::to_string(c.scale));
        TrapDoor* door = MakeDoor(1, {.switchId = kSwitch, .openValue = 1, .scale = c.scale, .direction = c.direction,
                                      .xOffset = 7});
        EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
        EXPECT_EQ(door->mPlatformKind, Hesk::PlatformBase::kKindTrapDoor);
        EXPECT_EQ(door->mSpriteScale, c.spriteScale);
        EXPECT_EQ(door->mScaleKind, c.scaleKind);
        EXPECT_EQ(door->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ((door->mAnimation.mFlags & Hesk::AnimationBase::eBit5_FlipX) != 0, c.direction == 1);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, AnimRec_Hesk(868).mFrameTableOffset);
        EXPECT_EQ(door->mDrawXOffset, 7);
        // x is the middle, truncated; the frames hang from the origin, so y is the record's top.
        EXPECT_EQ(door->mPosX, FP_FromInteger(430));
        EXPECT_EQ(door->mPosY, FP_FromInteger(kY1));
        EXPECT_EQ(door->mLineOffsetLeft, -30);
        EXPECT_EQ(door->mLineOffsetRight, 31);
        ASSERT_NE(door->mPlatformLine, nullptr);
        EXPECT_EQ(CoordsOf(door->mPlatformLine->mRect), (Coords{kX1, kY1, kX2, kY1}));
        EXPECT_EQ(door->mPlatformLine->mLineType, 32);
        EXPECT_TRUE(Listed(door));
        PSX_RECT box{};
        // The whole record comes back whichever point is asked for, down to kY2 and not just the
        // floor line.
        for (const s32 point : {0, 1, 5})
        {
            EXPECT_EQ(CoordsOf(*door->VGetBoundingRect(&box, point)), (Coords{kX1, kY1, kX2, kY2})) << point;
        }
    }
}

TEST_F(HeskTrapDoorTest, RidersAreToldAndLoseTheDoorsLineInTheFrameItOpens)
{
    TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1});
    Rider* rider = MakeRider(door);
    // On the same line without riding the door: neither told nor moved off it.
    Rider* bystander = MakeRider(door, false);
    // Kept in a local because the door's own pointer is null once it opens.
    Hesk::PathLine* line = door->mPlatformLine;
    ASSERT_NE(line, nullptr);

    // The switch still holds 0 and the open value is 1, so this update must change nothing.
    Frame(door);
    EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
    EXPECT_EQ(rider->told, 0);

    Hesk::SwitchStates_Set(kSwitch, 1);
    Frame(door);
    EXPECT_EQ(door->mState, TrapDoor::eOpening_1);
    EXPECT_EQ(rider->told, 1);
    // The order matters to riders: they are told while the line is still theirs, and only then
    // lose it.
    EXPECT_EQ(rider->lineWhenTold, line);
    EXPECT_EQ(rider->mCurrentLine, nullptr);
    EXPECT_EQ(rider->mPlatform, nullptr);
    EXPECT_EQ(door->mRiderCount, 0);
    EXPECT_EQ(bystander->told, 0);
    EXPECT_EQ(bystander->mCurrentLine, line);
    // The slot is free again and riders no longer find the door.
    EXPECT_EQ(door->mPlatformLine, nullptr);
    EXPECT_EQ(CoordsOf(FirstSpareSlot()), kFree);
    EXPECT_FALSE(Listed(door));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, AnimRec_Hesk(873).mFrameTableOffset);
}

TEST_F(HeskTrapDoorTest, SelfClosingDoorClosesTwentyFramesAfterItIsOpenAndWritesTheClosedValue)
{
    struct Case
    {
        s16 openValue;
        s8 closedValue;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}})
    {
        SCOPED_TRACE("open value " + std::to_string(c.openValue));
        // Set before the door is made, because a door whose switch already holds the open value is
        // built open. With open value 0 a cleared switch would do just that.
        Hesk::SwitchStates_Set(kSwitch, static_cast<s8>(c.closedValue));
        TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = c.openValue, .selfClosing = 1});
        Frame(door);
        ASSERT_EQ(door->mState, TrapDoor::eClosed_0);
        Hesk::SwitchStates_Set(kSwitch, static_cast<s8>(c.openValue));
        Frame(door);
        ASSERT_EQ(door->mState, TrapDoor::eOpening_1);

        // Fully open once the swing shows its last frame.
        ASSERT_GT(FramesUntilStateChanges(door), 1);
        ASSERT_EQ(door->mState, TrapDoor::eOpen_2);
        EXPECT_EQ(door->mOpenTimer, TrapDoor::kOpenFrames);
        EXPECT_EQ(FramesUntilStateChanges(door), 20);
        EXPECT_EQ(door->mState, TrapDoor::eClosing_3);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, AnimRec_Hesk(874).mFrameTableOffset);
        EXPECT_EQ(Hesk::SwitchStates_Get(kSwitch), c.openValue) << "the switch is written only once closed";

        ASSERT_GT(FramesUntilStateChanges(door), 1);
        EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
        EXPECT_EQ(Hesk::SwitchStates_Get(kSwitch), c.closedValue);
        ASSERT_NE(door->mPlatformLine, nullptr);
        EXPECT_EQ(CoordsOf(door->mPlatformLine->mRect), (Coords{kX1, kY1, kX2, kY1}));
        EXPECT_EQ(door->mPlatformLine->mLineType, 32);
        EXPECT_TRUE(Listed(door));
    }
}

TEST_F(HeskTrapDoorTest, OpenDoorComparesItsSwitchWithTheSwitchTheOpenValueNames)
{
    // Open value 5: the door opens when its switch holds 5, and stays open only while switch 5
    // holds the same; open values 0 and 1 are switches that read as themselves.
    struct Case
    {
        const char* what;
        s16 openValue;
        s8 switchFive;
        bool staysOpen;
    };
    // Switch 40 holds 5 in the first two cases. Against switch 5 holding 0 that differs, and the
    // door closes; against 5 it matches, and the door stays. In the third case 40 holds 1 and is
    // compared with switch 1, which reads 1.
    const Case cases[] = {
        {"switch 5 holds 0", 5, 0, false},
        {"switch 5 holds 5", 5, 5, true},
        {"open value 1", 1, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Hesk::SwitchStates_ClearAll();
        Hesk::SwitchStates_Set(5, c.switchFive);
        Hesk::SwitchStates_Set(kSwitch, static_cast<s8>(c.openValue));
        TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = c.openValue});
        // Building compares with the open value itself, so the door starts open in all three
        // cases, even where switch 5 holds something else.
        ASSERT_EQ(door->mState, TrapDoor::eOpen_2);
        // The loop stops at the first change; 50 frames go well beyond the 20 of the open timer.
        for (s32 n = 0; n < 50 && door->mState == TrapDoor::eOpen_2; ++n)
        {
            Frame(door);
        }
        EXPECT_EQ(door->mState == TrapDoor::eOpen_2, c.staysOpen);
    }
}

TEST_F(HeskTrapDoorTest, DoorBuiltOpenHasNoFloorAndOnlyASelfClosingOneClosesAtOnce)
{
    for (const s16 selfClosing : {0, 1})
    {
        SCOPED_TRACE("self-closing " + std::to_string(selfClosing));
        // Written on each pass, since the door that does not close by itself ends its pass with
        // the switch at 0.
        Hesk::SwitchStates_Set(kSwitch, 1);
        TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1, .selfClosing = selfClosing});
        EXPECT_EQ(door->mState, TrapDoor::eOpen_2);
        EXPECT_EQ(door->mPlatformLine, nullptr);
        EXPECT_EQ(CoordsOf(FirstSpareSlot()), kFree);
        EXPECT_FALSE(Listed(door));
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, AnimRec_Hesk(871).mFrameTableOffset);
        // The timer is loaded when an opening swing ends. A door built open skips the swing, so
        // its timer is 0 and a self-closing one closes on its first update.
        EXPECT_EQ(door->mOpenTimer, 0);
        Frame(door);
        EXPECT_EQ(door->mState, selfClosing ? TrapDoor::eClosing_3 : TrapDoor::eOpen_2);
        // A door not closing by itself waits for its switch: the first update after the change.
        if (!selfClosing)
        {
            for (s32 n = 0; n < 30; ++n)
            {
                Frame(door);
            }
            EXPECT_EQ(door->mState, TrapDoor::eOpen_2);
            Hesk::SwitchStates_Set(kSwitch, 0);
            Frame(door);
            EXPECT_EQ(door->mState, TrapDoor::eClosing_3);
        }
    }
}

TEST_F(HeskTrapDoorTest, DoorsOfLevelsOneTwelveAndThirteenCreakAndOthersOnlySwing)
{
    const std::vector<PlayedDefinition> swing = SoundsOf({{49, 70}});
    const std::vector<PlayedDefinition> creakingOpening = SoundsOf({{49, 70}, {97, 45}, {93, 90}});
    const std::vector<PlayedDefinition> creakingClosing = SoundsOf({{49, 70}, {95, 60}, {94, 90}});
    // If both lists came out equal, for instance both empty, the comparisons below could not tell
    // opening from closing.
    ASSERT_NE(creakingOpening, creakingClosing);
    for (const s16 level : {1, 12, 13, 0, 2, 8, 15})
    {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool creaking = level == 1 || level == 12 || level == 13;
        Hesk::SwitchStates_Set(kSwitch, 0);
        TrapDoor* door = MakeDoor(level, {.switchId = kSwitch, .openValue = 1});
        // Recording starts after the door is built, so only the sounds of the opening are
        // compared.
        ForgetSounds();
        Hesk::SwitchStates_Set(kSwitch, 1);
        Frame(door);
        EXPECT_EQ(Played(), creaking ? creakingOpening : swing);
        ForgetSounds();
        ASSERT_GT(FramesUntilStateChanges(door), 0);
        EXPECT_TRUE(Played().empty()) << "fully open is silent";
        Hesk::SwitchStates_Set(kSwitch, 0);
        // One frame is enough although the door has only just come fully open: a change of the
        // switch does not wait for the open timer.
        Frame(door);
        ASSERT_EQ(door->mState, TrapDoor::eClosing_3);
        EXPECT_EQ(Played(), creaking ? creakingClosing : swing);
        ForgetSounds();
        ASSERT_GT(FramesUntilStateChanges(door), 0);
        EXPECT_TRUE(Played().empty()) << "closed is silent";
    }
}

TEST_F(HeskTrapDoorTest, DoorClosingWithEverySpareSlotTakenTakesOverNoneOfThem)
{
    TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1});
    Hesk::SwitchStates_Set(kSwitch, 1);
    Frame(door);
    ASSERT_EQ(door->mState, TrapDoor::eOpening_1);
    // Other platforms' lines fill every spare slot while the door is open.
    Hesk::Collisions& lines = *Hesk::sCollisions_DArray_504C6C;
    // Each slot gets its own nonzero values, such as (30, 10, 35, 10) for slot 30, so a slot taken
    // over or cleared by the door would show up at the end.
    for (s32 i = lines.mFirstDynamicSlot; i < lines.mSlotCount; ++i)
    {
        lines.mPathLines[i].mRect = PSX_RECT{static_cast<s16>(i), 10, static_cast<s16>(i + 5), 10};
    }
    ASSERT_GT(FramesUntilStateChanges(door), 0);
    Hesk::SwitchStates_Set(kSwitch, 0);
    // The first wait runs from open to closing, the second from closing to closed.
    ASSERT_GT(FramesUntilStateChanges(door), 0);
    ASSERT_GT(FramesUntilStateChanges(door), 0);
    EXPECT_EQ(door->mState, TrapDoor::eClosed_0);
    EXPECT_EQ(door->mPlatformLine, nullptr);
    // A closed door is listed even when it got no line, so code that walks the platform list can
    // meet one whose mPlatformLine is null.
    EXPECT_TRUE(Listed(door));
    // Opening again has no line to free.
    Hesk::SwitchStates_Set(kSwitch, 1);
    Frame(door);
    EXPECT_EQ(door->mState, TrapDoor::eOpening_1);
    for (s32 i = lines.mFirstDynamicSlot; i < lines.mSlotCount; ++i)
    {
        EXPECT_EQ(CoordsOf(lines.mPathLines[i].mRect), (Coords{static_cast<s16>(i), 10, static_cast<s16>(i + 5), 10}))
            << "slot " << i;
    }
}

TEST_F(HeskTrapDoorTest, LeavingThePathWritesTheClosedValueOfASelfClosingDoor)
{
    struct Case
    {
        const char* what;
        s16 selfClosing;
        bool pathChanges;
        bool dies;
        s16 switchAfter;
    };
    // The door opens on 1, so its closed value is 0, and only the first case writes it. The door
    // in the second case dies with the switch untouched; the one in the third lives on and writes
    // nothing.
    const Case cases[] = {
        {"self-closing, path changes", 1, true, true, 0},
        {"not self-closing, path changes", 0, true, true, 1},
        {"camera change on the same path", 1, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Hesk::SwitchStates_Set(kSwitch, 1);
        TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1, .selfClosing = c.selfClosing});
        if (c.pathChanges)
        {
            // The change is made in mNextPath alone, which now differs from the current path, as
            // it does while the map is about to leave.
            Hesk::gMap_507BA8.mNextPath = static_cast<s16>(mPath + 1);
        }
        door->VScreenChanged();
        EXPECT_EQ(door->IsDead(), c.dies);
        EXPECT_EQ(Hesk::SwitchStates_Get(kSwitch), c.switchAfter);
    }
}

TEST_F(HeskTrapDoorTest, DeathResetKillsTheDoorAfterItsUpdate)
{
    TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1});
    // The switch gives the update something visible to do: the door ends up both opening and dead,
    // which shows that the reset did not cut the update short.
    Hesk::SwitchStates_Set(kSwitch, 1);
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, door);
    Frame(door);
    EXPECT_TRUE(door->IsDead());
    EXPECT_EQ(door->mState, TrapDoor::eOpening_1);
}

TEST_F(HeskTrapDoorTest, DestroyedDoorFreesItsRecordAndItsSlot)
{
    TrapDoor* door = MakeDoor(2, {.switchId = kSwitch, .openValue = 1});
    // Checks that the slot was in use, or finding it free at the end would prove nothing.
    ASSERT_NE(CoordsOf(FirstSpareSlot()), kFree);
    // Taken out of mMade before it is destroyed, or TearDown would destroy it again.
    mMade.erase(std::find(mMade.begin(), mMade.end(), door));
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(door);
    door->Vdtor(1);
    // MakeDoor set this flag as entering the camera does; the door's destructor clears it.
    EXPECT_EQ(Record()->mFlags & Hesk::Path_TLV::kFlagCreated, 0);
    EXPECT_EQ(CoordsOf(FirstSpareSlot()), kFree);
    EXPECT_EQ(Hesk::ObjListPlatforms_50766C->Size(), 0);
}

TEST_F(HeskTrapDoorTest, ShortRecordIsFatalAndMakesNothing)
{
    Fixtures::HeskPathRecord record = Fixtures::HeskTrapDoorRecord(kX1, kY1, kX2, kY2, {});
    // Two bytes fewer bring the record from the 38 the factory reads down to the 36 named in the
    // message.
    record.fields.resize(record.fields.size() - 2);
    // Load is called directly because MakeDoor expects an object to come out of the factory, and
    // here there must be none.
    Load(2, {record});
    const std::string fatal = Fixtures::FatalOf([&] {
        Hesk::Factory_TrapDoor_4868E0(Record(), &Hesk::gMap_507BA8, Info(), static_cast<s16>(Hesk::LoadMode::Construct_0));
    });
    EXPECT_NE(fatal.find("type 55"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("is 36 bytes long; its factory reads 38"), std::string::npos) << fatal;
    // The length is checked before anything is made, so neither list has gained an entry.
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 0);
    EXPECT_EQ(Hesk::ObjListPlatforms_50766C->Size(), 0);
}

} // namespace

} // namespace HeskTrapDoorTests
