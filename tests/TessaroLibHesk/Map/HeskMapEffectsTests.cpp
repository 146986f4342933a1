/*
 * Tests three effects that hang on the map: the choice of movies on a camera change, the purple
 * light's choice of creatures, and the search for ambient sound records around a camera. They work
 * through global state such as gMap_507BA8, the object lists and the movie name queue, so each
 * test sets up what it reads. The light tests use stack objects in temporary lists, and the
 * ambient tests install a hand-built path block whose storage the fixture owns.
 */
#include "Map/HeskMap.hpp"
#include "Map/HeskMapEffects.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Effects/HeskCameraSwapper.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"
#include "Movie/HeskMovie.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace HeskMapEffectsTests {

namespace {

using namespace Hesk;

// Marks queue slots the code must leave alone; an empty string would not do, since an unnamed
// movie also gives one.
constexpr const char* kStale = "stale";

void FillMovieNames(const char* name)
{
    for (auto& slot : sMovieNames_508B08)
    {
        // strncpy fills the rest of its length with zeros, so nothing of a longer name from the
        // case before remains after this one.
        std::strncpy(slot, name, kHeskMovieNameLength - 1);
    }
}

std::vector<std::string> MovieNames()
{
    return {sMovieNames_508B08[0], sMovieNames_508B08[1], sMovieNames_508B08[2]};
}

// ---- The movie swapper ----

TEST(HeskMapEffects, AMovieIdNamesOneTwoOrThreeMoviesOfTheLevelAndMakesTheirSwapper)
{
    // Level 1's list: 1 HA01, 2 HA02, 3 HA03, 4 HA04, 7 HB02, 0 and 12 empty.
    struct Case
    {
        // The decimal digits carry the movies, two for each after the first: 1203 means 12 and 3,
        // and 30405 means 3, 4 and 5. Ids below 100 name one movie, those from 100 two and those
        // from 10000 three.
        u16 id;
        std::vector<std::string> names;
        CameraSwapEffects effect;
    };
    const CameraSwapEffects one = CameraSwapEffects::ePlay1FMV_5;
    const CameraSwapEffects two = CameraSwapEffects::ePlay2FMVs_9;
    const CameraSwapEffects three = CameraSwapEffects::ePlay3FMVs_10;
    const std::vector<Case> cases = {
        {0, {"", kStale, kStale}, one},
        {7, {"HB02.STR", kStale, kStale}, one},
        {101, {"HA01.STR", "HA01.STR", kStale}, two},
        {1203, {"", "HA03.STR", kStale}, two},
        {10001, {"HA01.STR", "", "HA01.STR"}, three},
        {30405, {"HA03.STR", "HA04.STR", ""}, three},
        // Read unsigned: the field holds -25434.
        {40102, {"HA04.STR", "HA01.STR", "HA02.STR"}, three},
    };
    // The global list is swapped for an empty one so that its size counts just what the call
    // creates, and it is put back at the end.
    DynamicArrayT<BaseGameObject>* savedObjects = gBaseGameObject_list_9F2DF0;
    gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        FillMovieNames(kStale);
        // Starts away from 0 so that the reset can be seen.
        sMovieNameIdx_508C0C = 2;
        // Ids above 32767 wrap to negative values in the field, and the code under test has to
        // read them back as unsigned.
        gMap_507BA8.mMovieId = static_cast<s16>(c.id);
        BaseGameObject* swapper = nullptr;
        // An empty text from FatalOf means that no fatal error was raised.
        EXPECT_EQ(Fixtures::FatalOf([&] {
                      swapper = Map::FMV_Camera_Change_4458D0(nullptr, &gMap_507BA8, LevelIds::eLevel1_1);
                  }),
                  "");
        EXPECT_EQ(MovieNames(), c.names);
        EXPECT_EQ(sMovieNameIdx_508C0C, 0) << "the queue starts again at its first name";
        ASSERT_NE(swapper, nullptr);
        EXPECT_EQ(swapper->mTypeId, Types::eCameraSwapper_102);
        EXPECT_EQ(static_cast<CameraSwapper*>(swapper)->mCurrentEffect, c.effect);
        // The swapper and its first movie.
        EXPECT_EQ(gBaseGameObject_list_9F2DF0->Size(), 3) << "with the clipper";
        // One movie object exists even when three are named. The count must be back at 0 before
        // the next case, which depends on the clean-up loop below.
        EXPECT_EQ(sMovie_ref_count_9F309C, 1);
        // Each object leaves the list before it is destroyed, so the list holds no pointer to a
        // dead one. Asking for emptiness anew on each pass also copes with a destructor that
        // changes the list.
        while (!gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(0);
            gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
    }
    DeleteObjectList(gBaseGameObject_list_9F2DF0);
    gBaseGameObject_list_9F2DF0 = savedObjects;
}

TEST(HeskMapEffects, TheOneMovieFormEndsAt100AndTheTwoMovieFormAt10000)
{
    // Level 1 knows movies 0 to 39, so movie 100 can only be asked for as a whole number.
    for (const u16 id : {u16{100}, u16{10000}})
    {
        SCOPED_TRACE(id);
        gMap_507BA8.mMovieId = static_cast<s16>(id);
        const std::string message =
            Fixtures::FatalOf([] { Map::FMV_Camera_Change_4458D0(nullptr, &gMap_507BA8, LevelIds::eLevel1_1); });
        EXPECT_NE(message.find("has no movie 100"), std::string::npos) << message;
    }
    gMap_507BA8.mMovieId = 99;
    EXPECT_NE(Fixtures::FatalOf([] { Map::FMV_Camera_Change_4458D0(nullptr, &gMap_507BA8, LevelIds::eLevel1_1); })
                  .find("has no movie 99"),
              std::string::npos);
}

// ---- The purple light ----

// A living object the purple light selects: every condition met in a camera centred at (440, 240).
struct Creature : BaseZaduzGameObject
{
    // The level, path and position match what the fixture's SetUp gives the map, so a case can
    // break one condition and leave the rest met.
    Creature()
    {
        mFlags.Set(kDrawable);
        mLivingFlags = kPurpleLightTarget;
        mAnimation.mFlags = AnimationBase::eBit3_Render;
        mLevelId = 1;
        mPathNumber = 2;
        mPosX = FP_FromInteger(440);
        mPosY = FP_FromInteger(240);
    }
};

struct Drawable : BaseGameObject
{
    Drawable() { mFlags.Set(kDrawable); }
    void VRender(PrimHeader** /*ot*/) override { ++renders; }
    // Counts draws, so that a frame drawn by the effect would be noticed.
    s32 renders = 0;
};

class HeskPurpleLightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gMap_507BA8.mCurrentLevel = 1;
        gMap_507BA8.mCurrentPath = 2;
        gMap_507BA8.mCamPos = {FP_FromInteger(440), FP_FromInteger(240)};
        sControlledCharacter_50767C = nullptr;
        gBaseZaduzGameObjects_4FC8A0 = NewObjectList<BaseGameObject>(4);
        gObjList_drawables_504618 = NewObjectList<BaseGameObject>(4);
    }

    // The lists can still hold addresses of a test's local objects, which are gone by now, so
    // freeing a list must not touch its elements.
    void TearDown() override
    {
        DeleteObjectList(gBaseZaduzGameObjects_4FC8A0);
        DeleteObjectList(gObjList_drawables_504618);
    }
};

TEST_F(HeskPurpleLightTest, TheLightFallsOnDrawnMarkedLiveCreaturesInTheCurrentCamera)
{
    struct Case
    {
        const char* what;
        std::function<void(Creature&)> change;
        bool lit;
    };
    // The flag cases clear one bit and leave or set the others, so that bit alone decides. The
    // view reaches 184 units sideways and 120 up from its centre: x 624 is lit and 625 is not, and
    // neither is y 119, which is 121 above.
    const std::vector<Case> cases = {
        {"every condition met", [](Creature&) {}, true},
        {"not drawable", [](Creature& c) { c.mFlags.Clear(BaseGameObject::kDrawable); }, false},
        {"without the creature mark",
         [](Creature& c) { c.mLivingFlags = static_cast<u16>(~BaseZaduzGameObject::kPurpleLightTarget); }, false},
        {"its animation not shown", [](Creature& c) { c.mAnimation.mFlags = ~u32{AnimationBase::eBit3_Render}; },
         false},
        {"dead", [](Creature& c) { c.SetDead(); }, false},
        {"the controlled character", [](Creature& c) { sControlledCharacter_50767C = &c; }, false},
        {"on another level", [](Creature& c) { c.mLevelId = 3; }, false},
        {"on another path", [](Creature& c) { c.mPathNumber = 1; }, false},
        {"at the view's right edge", [](Creature& c) { c.mPosX = FP_FromInteger(440 + 184); }, true},
        {"just right of the view", [](Creature& c) { c.mPosX = FP_FromInteger(440 + 185); }, false},
        {"just above the view", [](Creature& c) { c.mPosY = FP_FromInteger(240 - 121); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One case points this at its own creature, which dies with its pass of the loop, so it is
        // cleared before the next.
        sControlledCharacter_50767C = nullptr;
        Creature creature;
        c.change(creature);
        EXPECT_EQ(IsPurpleLightTarget(&creature), c.lit);
    }
}

TEST_F(HeskPurpleLightTest, WithoutAParticleNoFrameRunsAndTheCreaturesStayShown)
{
    // The light particle is not built yet, so a lit creature gets none and the effect ends there.
    Creature creature;
    Drawable drawable;
    gBaseZaduzGameObjects_4FC8A0->Push_Back(&creature);
    gObjList_drawables_504618->Push_Back(&drawable);
    ASSERT_TRUE(IsPurpleLightTarget(&creature));

    // Neither value of the argument may draw a frame or hide the creature when no particle was
    // made.
    for (const s16 hide : {s16{1}, s16{0}})
    {
        gMap_507BA8.RemoveObjectsWithPurpleLight_4440D0(hide);
        EXPECT_EQ(drawable.renders, 0);
        EXPECT_TRUE(creature.mAnimation.mFlags & AnimationBase::eBit3_Render);
    }
    EXPECT_EQ(gBaseZaduzGameObjects_4FC8A0->Size(), 1) << "the living objects are left where they are";
}

// ---- The ambient sounds ----

Fixtures::HeskPathRecord At(s16 type, s16 x, s16 y)
{
    // Gives the record a box of 10 by 10, though the searches below go by its starting corner.
    Fixtures::HeskPathRecord record;
    record.type = type;
    record.x1 = x;
    record.y1 = y;
    record.x2 = static_cast<s16>(x + 10);
    record.y2 = static_cast<s16>(y + 10);
    return record;
}

// A path of 3 x 2 cameras with its block installed as the map's current path.
class HeskAmbientWalkTest : public ::testing::Test
{
protected:
    void Install(const Fixtures::HeskPathBlockDesc& desc)
    {
        const std::vector<u8> bytes = Fixtures::WriteHeskPathBlock(desc);
        // Words of 32 bits keep the block aligned for the structures read from it. Dividing by 4
        // and adding 1 rounds up: 10 bytes get 3 words.
        mStorage.assign(bytes.size() / 4 + 1, 0);
        std::memcpy(mStorage.data(), bytes.data(), bytes.size());
        mData.mRight = static_cast<s16>(desc.camerasAcross * kCameraWidth);
        mData.mBottom = static_cast<s16>(desc.camerasDown * kCameraHeight);
        mData.mCameraWidth = kCameraWidth;
        mData.mCameraHeight = kCameraHeight;
        mData.mObjectOffset = static_cast<s32>(desc.objectOffset);
        mData.mIndexTableOffset = static_cast<s32>(desc.indexTableOffset);
        CollisionInfo collision = {};
        collision.mCollisionOffset = desc.collisionOffset;
        // The block must be copied and mData filled in before this, as both are handed to the
        // check.
        CheckPathBlock(Block(), static_cast<u32>(bytes.size()), mData, collision, LevelIds::eLevel1_1, 2);
        mEntries = Fixtures::HeskPathIndexEntries(desc);

        mHandle = Block();
        gMap_507BA8.mCurrentLevel = 1;
        gMap_507BA8.mCurrentPath = 2;
        gMap_507BA8.mPathData = &mData;
        // The map stores the address of mHandle, which in turn points into mStorage. Both belong
        // to the fixture, so the map's entry is valid only while the fixture lives.
        gMap_507BA8.mPathResources[2] = &mHandle;
    }

    u8* Block() { return reinterpret_cast<u8*>(mStorage.data()); }
    // The flags of the record'th record of the cell's chain (records without fields).
    u8& FlagsOf(u32 cell, u32 record)
    {
        // The flags are the first byte of a record. Stepping by the head size lands on the right
        // one only when the records before it carry no fields.
        return Block()[mData.mObjectOffset + mEntries[cell] + record * Fixtures::kHeskRecordHeadSize];
    }

    static std::vector<s16> Visited(s16 column, s16 row)
    {
        // Keeps the types in the order visited, so the tests also pin down the order of the cells
        // and of the records within them.
        std::vector<s16> types;
        ForEachAmbientRecordInCell(column, row, [&types](Path_TLV* tlv) { types.push_back(tlv->mTlvType); });
        return types;
    }

    std::vector<u32> mStorage;
    PathData mData = {};
    std::vector<s32> mEntries;
    u8* mHandle = nullptr;
};

TEST_F(HeskAmbientWalkTest, EveryCellIsSearchedForRecordsStartingInTheCameraEdgesIncluded)
{
    // Camera (1, 0) spans x 1024 to 2048 and y 0 to 480.
    Fixtures::HeskPathBlockDesc desc;
    desc.camerasAcross = 3;
    desc.camerasDown = 2;
    desc.collisionOffset = 48;
    desc.objectOffset = 48;
    // Leaves room for twelve record heads before the index table; the chains below use eleven.
    desc.indexTableOffset = 48 + 12 * Fixtures::kHeskRecordHeadSize;
    desc.chains = {
        {At(1, 1024, 0), At(2, 1023, 0)},
        {At(3, 2048, 480), At(4, 2049, 100), At(5, 1500, 481), At(6, 1500, -1)},
        {},
        // Stored under another camera, still found by where it starts.
        {At(7, 1500, 200), At(8, 1500, 200), At(9, 1500, 200)},
        {},
        {At(10, 1600, 300), At(11, 100, 100)},
    };
    Install(desc);
    // Types 7 and 8 start inside the camera just as type 9 does, so these flags are the one reason
    // they are passed over.
    FlagsOf(3, 0) |= Path_TLV::kFlagCreated;
    FlagsOf(3, 1) |= Path_TLV::kFlagUsedUp;

    // Types 1 and 3 sit on opposite corners, (1024, 0) and (2048, 480), and both count. Types 2,
    // 4, 5 and 6 are each one unit outside.
    EXPECT_EQ(Visited(1, 0), (std::vector<s16>{1, 3, 9, 10}));
    EXPECT_EQ(Visited(0, 0), (std::vector<s16>{1, 2, 11})) << "x 1024 is the edge of both cameras";
}

TEST_F(HeskAmbientWalkTest, WithoutACurrentPathNothingIsVisited)
{
    gMap_507BA8.mCurrentPath = 2;
    // The current path number stays set, so the missing path data alone must stop the search.
    gMap_507BA8.mPathData = nullptr;
    EXPECT_TRUE(Visited(0, 0).empty());
}

} // namespace

} // namespace HeskMapEffectsTests
