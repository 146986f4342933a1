// The inventory of throwables: the resources it takes and gives back with its count and with the
// path's kind, its end, its save record, and the loading of a kind's files.
#include "Hazards/ThrowableArray.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Map/PathTables.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ThrowableArrayTests {

namespace {

constexpr u32 kAnim = ResourceManager::Resource_Anim;
constexpr u32 kPalt = ResourceManager::Resource_Palt;

using ResourceKey = std::pair<u32, s32>;

// Overlays of each kind.
constexpr s16 kRockOverlay = 4;
// A second overlay of the same kind as 4, for a path change that alters the overlay but not the
// kind.
constexpr s16 kOtherRockOverlay = 5;
constexpr s16 kMeatOverlay = 40;
constexpr s16 kBoneOverlay = 68;
constexpr s16 kGrenadeOverlay = 94;
// An overlay that belongs to no kind: a stock here holds the hero's animations and nothing else.
constexpr s16 kNoKindOverlay = 1;

// The level and path a screen change goes to.
constexpr s16 kNextLevel = 3;
constexpr s16 kNextPath = 2;

// Puts small resources in memory under the keys the stock asks for and remembers their handles.
// The fixture's own reference makes each count 1, so 2 means that the stock holds the resource as
// well and 1 again that it has given it back.
class ThrowableArrayTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        gpThrowableArray_5D1E2C = nullptr;
        // The keys of all four kinds and the hero's two, 12 and 14, so a change of kind finds its
        // resources without loading a file.
        for (const ResourceKey& key : std::vector<ResourceKey>{{kAnim, 12},  {kAnim, 14},  {kAnim, 350},
                                                                {kPalt, 350}, {kAnim, 2023}, {kAnim, 591},
                                                                {kAnim, 301}, {kAnim, 25},   {kAnim, 576},
                                                                {kAnim, 365}, {kAnim, 6005}, {kPalt, 6005}})
        {
            Load(key);
        }
        SetCurrentOverlay(kRockOverlay);
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        // Some tests leave their stock alive, so the global pointer is cleared here for the next
        // one. The path tables are shared too, and the tests write overlays into them, hence the
        // rebuild after it.
        gpThrowableArray_5D1E2C = nullptr;
        Path_Init_Tables();
    }

    void Load(const ResourceKey& key)
    {
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(key.first, static_cast<u32>(key.second), 16);
        ASSERT_NE(handle, nullptr);
        mHeap[key] = handle;
    }

    void Unload(const ResourceKey& key)
    {
        // Gives back the fixture's reference. Called before a stock exists, this is the last one,
        // so the resource leaves memory. Its key goes too, and asking for its handle later would
        // throw.
        ResourceManager::FreeResource_49C330(mHeap.at(key));
        mHeap.erase(key);
    }

    s16 References(const ResourceKey& key) const
    {
        return ResourceManager::Get_Header_49C410(mHeap.at(key))->mRefCount;
    }

    // Keeps the order of the keys, so comparing the result with Items also checks the order in
    // which the stock took its resources.
    std::vector<u8**> Handles(const std::vector<ResourceKey>& keys) const
    {
        std::vector<u8**> handles;
        for (const ResourceKey& key : keys)
        {
            handles.push_back(mHeap.at(key));
        }
        return handles;
    }

    static std::vector<u8**> Items(const DynamicArrayT<u8*>& array)
    {
        std::vector<u8**> items;
        for (s32 i = 0; i < array.Size(); ++i)
        {
            items.push_back(array.ItemAt(i));
        }
        return items;
    }

    // The map's path (level 0, path 1) has the overlay.
    static void SetCurrentOverlay(s16 overlay)
    {
        // The overlay is written both to the map and to the path's table entry, so the two agree
        // on the current path's kind.
        gMap_5C3030.overlayId = overlay;
        Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords[1].overlayWord = static_cast<u16>(overlay);
    }

    // A change to the next path, of the overlay, is pending.
    static void ChangeTo(s16 level, s16 overlay)
    {
        // Leaves the map's own overlay as it is: until the change is done the map still has the
        // old kind, and the new one can be read from the next path's table entry alone.
        gMap_5C3030.nextLevel = level;
        gMap_5C3030.nextPath = kNextPath;
        Path_Get_Level_Record(static_cast<LevelIds>(level))->blyRecords[kNextPath].overlayWord =
            static_cast<u16>(overlay);
    }

    static ThrowableArray* Stock()
    {
        // mivo_new gives the bare object; the constructor call is what registers it in the global
        // pointer.
        auto* stock = mivo_new<ThrowableArray>();
        stock->ctor_49A630();
        return stock;
    }

    std::map<ResourceKey, u8**> mHeap;
};

TEST_F(ThrowableArrayTest, AFreshStockIsRegisteredAndWaits)
{
    ThrowableArray* stock = Stock();
    EXPECT_EQ(gpThrowableArray_5D1E2C, stock);
    EXPECT_EQ(stock->Type(), MivoTypes::eThrowableArray_102);
    // A fresh stock asks for no updates; a change of kind turns them on, and the update that
    // answers it turns them off.
    EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kUpdatable));
    EXPECT_EQ(stock->mCount, 0);
    EXPECT_EQ(stock->mStateBits, 0);
    EXPECT_TRUE(stock->mResources.IsEmpty());
    EXPECT_TRUE(stock->mHeldAnimations.IsEmpty());
    Destroy(stock);
    EXPECT_EQ(gpThrowableArray_5D1E2C, nullptr);
}

TEST_F(ThrowableArrayTest, AddingNothingToNoneTakesTheHeroAnimationsAndThePathKindsResources)
{
    const struct
    {
        s16 overlay;
        std::vector<ResourceKey> resources;
    } cases[] = {
        {kRockOverlay, {{kAnim, 350}, {kPalt, 350}}},
        {kMeatOverlay, {{kAnim, 2023}}},
        {kBoneOverlay, {{kAnim, 591}}},
        {kGrenadeOverlay, {{kAnim, 301}, {kAnim, 25}, {kAnim, 576}, {kAnim, 365}, {kAnim, 6005}, {kPalt, 6005}}},
        {kNoKindOverlay, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.overlay);
        SetCurrentOverlay(c.overlay);
        ThrowableArray* stock = Stock();
        // Adding 0 to an empty stock still takes the resources and does not end it, although its
        // count is 0.
        stock->Add_49A7A0(0);
        EXPECT_EQ(stock->mCount, 0);
        EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(Items(stock->mHeldAnimations), Handles({{kAnim, 12}, {kAnim, 14}}));
        EXPECT_EQ(Items(stock->mResources), Handles(c.resources));
        EXPECT_EQ(stock->mStateBits, ThrowableArray::kLevelResourcesHeld | ThrowableArray::kHeroAnimationsHeld);
        // One reference is the fixture's and one the stock's.
        for (const ResourceKey& key : c.resources)
        {
            EXPECT_EQ(References(key), 2);
        }

        // Held once, however much is added.
        stock->Add_49A7A0(3);
        // The second call raises the count alone. The references stay at 2 and the list keeps its
        // size, since the state bits say that the resources are held.
        EXPECT_EQ(stock->mCount, 3);
        EXPECT_EQ(References({kAnim, 12}), 2);
        EXPECT_EQ(stock->mResources.Size(), static_cast<s16>(c.resources.size()));

        // Destroying the stock gives back the hero's animations and the kind's resources; the
        // fixture's references remain.
        Destroy(stock);
        EXPECT_EQ(References({kAnim, 12}), 1);
        EXPECT_EQ(References({kAnim, 14}), 1);
        for (const ResourceKey& key : c.resources)
        {
            EXPECT_EQ(References(key), 1);
        }
    }
}

TEST_F(ThrowableArrayTest, WhatIsNotInMemoryIsLeftOut)
{
    // One resource is taken away from each of the two lists, before the stock is made.
    Unload({kAnim, 14});
    Unload({kPalt, 350});
    ThrowableArray* stock = Stock();
    stock->Add_49A7A0(2);
    EXPECT_EQ(Items(stock->mHeldAnimations), Handles({{kAnim, 12}}));
    EXPECT_EQ(Items(stock->mResources), Handles({{kAnim, 350}}));
    // Both bits are set although each list is one short. They tell that the taking was done, not
    // that everything was found.
    EXPECT_EQ(stock->mStateBits, ThrowableArray::kLevelResourcesHeld | ThrowableArray::kHeroAnimationsHeld);
}

TEST_F(ThrowableArrayTest, ARemovalToNoneOrBelowEndsTheStockUnlessAnAddInTheSameFrameBringsItBack)
{
    // Two are added and one is removed first, so the second removal leaves 2 - 2 = 0 in one round
    // and 2 - 3 = -1 in the other. The count is not held at 0.
    for (const s16 removed : {s16{2}, s16{3}})
    {
        SCOPED_TRACE(removed);
        ThrowableArray* stock = Stock();
        stock->Add_49A7A0(2);
        stock->Remove_49AA00(1);
        EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(stock->mResources.Size(), 2);
        stock->Remove_49AA00(static_cast<s16>(removed - 1));
        EXPECT_EQ(stock->mCount, static_cast<s16>(2 - removed));
        EXPECT_TRUE(stock->mFlags.Get(BaseGameObject::kDead));

        // The stock is marked dead but not yet deleted, so adding clears the mark. The 4 go on top
        // of what was left, giving 4 or 3.
        stock->Add_49A7A0(4);
        EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(stock->mCount, static_cast<s16>(6 - removed));
        // Still 2 and not 3: the dying stock had kept its resources, so bringing it back takes
        // none a second time.
        EXPECT_EQ(References({kAnim, 12}), 2);
        EXPECT_EQ(References({kAnim, 350}), 2);
        Destroy(stock);
    }
}

TEST_F(ThrowableArrayTest, AScreenChangeEndsTheStockOnTheMenuTheCreditsOrAnotherKindWithNoneLeft)
{
    // The menu and the credits end even a stock of 3 of the same kind. Elsewhere it takes both a
    // new kind and a count of 0, so an empty stock lives through a path of its own kind.
    const struct
    {
        const char* what;
        s16 level;
        s16 overlay;
        s16 count;
        bool dies;
    } cases[] = {
        {"another path of the same kind", kNextLevel, kOtherRockOverlay, 0, false},
        {"another kind with none left", kNextLevel, kMeatOverlay, 0, true},
        {"the menu", 0, kRockOverlay, 3, true},
        {"the credits", 16, kRockOverlay, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ThrowableArray* stock = Stock();
        stock->Add_49A7A0(c.count);
        ChangeTo(c.level, c.overlay);
        // A screen change is announced twice, and the second call must alter nothing.
        for (s32 pass = 0; pass < 2; ++pass)
        {
            stock->vScreenChanged();
        }
        EXPECT_EQ(stock->mFlags.Get(BaseGameObject::kDead), c.dies);
        EXPECT_EQ(stock->mCount, c.count);
        // A stock that ends here still holds its resources; they go back when it is destroyed.
        EXPECT_EQ(Items(stock->mResources), Handles({{kAnim, 350}, {kPalt, 350}}));
        if (!c.dies)
        {
            EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kUpdatable));
            EXPECT_EQ(stock->mStateBits, ThrowableArray::kLevelResourcesHeld | ThrowableArray::kHeroAnimationsHeld);
        }
        Destroy(stock);
    }
}

TEST_F(ThrowableArrayTest, AfterAKindChangeTheFirstUpdateTakesTheNewKindsResourcesWhateverTheCount)
{
    ThrowableArray* stock = Stock();
    stock->Add_49A7A0(3);
    ChangeTo(kNextLevel, kMeatOverlay);
    // The old kind's resources are given back at once, while the hero's animations stay, since
    // they don't depend on the kind. The new ones wait for the first update on the new path, which
    // is why the stock now asks for updates.
    stock->vScreenChanged();
    EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(stock->mFlags.Get(BaseGameObject::kUpdatable));
    EXPECT_EQ(stock->mStateBits, ThrowableArray::kReloadPending | ThrowableArray::kHeroAnimationsHeld);
    EXPECT_TRUE(stock->mResources.IsEmpty());
    // Back to the fixture's own reference, so the old kind could leave memory.
    EXPECT_EQ(References({kAnim, 350}), 1);
    EXPECT_EQ(References({kPalt, 350}), 1);

    // The change is announced twice.
    stock->vScreenChanged();
    // With the reload already pending, the second call must not give back references the stock no
    // longer has.
    EXPECT_EQ(stock->mStateBits, ThrowableArray::kReloadPending | ThrowableArray::kHeroAnimationsHeld);
    EXPECT_EQ(stock->mCount, 3);

    // On the new path.
    gMap_5C3030.currentLevel = kNextLevel;
    // The test does by hand what the map does at the change. The overlay must be the new one
    // before the update, which takes the resources of the path the map is on.
    gMap_5C3030.currentPath = kNextPath;
    gMap_5C3030.overlayId = kMeatOverlay;
    stock->vUpdate();
    EXPECT_EQ(Items(stock->mResources), Handles({{kAnim, 2023}}));
    EXPECT_EQ(stock->mStateBits, ThrowableArray::kLevelResourcesHeld | ThrowableArray::kHeroAnimationsHeld);
    // Turned off again once the reload is done.
    EXPECT_FALSE(stock->mFlags.Get(BaseGameObject::kUpdatable));
    EXPECT_EQ(stock->mCount, 3);
    EXPECT_EQ(References({kAnim, 12}), 2);

    // Nothing more to do until the next change.
    stock->vUpdate();
    // 2 and not 3: without a pending reload an update takes nothing.
    EXPECT_EQ(References({kAnim, 2023}), 2);
}

TEST_F(ThrowableArrayTest, TheSaveRecordIsTheTypeAndTheCount)
{
    ThrowableArray* stock = Stock();
    // The two bytes of the count differ, so the record shows their order: 0x34 first, then 0x12.
    stock->Add_49A7A0(0x1234);
    // Two bytes longer than the record, to show that nothing is written past its 4 bytes.
    std::vector<u8> record(6, 0xAB);
    EXPECT_EQ(stock->vGetSaveState(record.data()), 4);
    EXPECT_EQ(record, (std::vector<u8>{102, 0, 0x34, 0x12, 0xAB, 0xAB}));
    Destroy(stock);
    // The load below must be what fills the pointer, so it has to be empty first.
    ASSERT_EQ(gpThrowableArray_5D1E2C, nullptr);

    EXPECT_EQ(ThrowableArray::CreateFromSaveState_49B200(record.data(), 4), 4);
    ThrowableArray* restored = gpThrowableArray_5D1E2C;
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->mCount, 0x1234);
    // The record holds no resources; loading takes those of the path the map is on, as adding
    // does.
    EXPECT_EQ(Items(restored->mResources), Handles({{kAnim, 350}, {kPalt, 350}}));
    EXPECT_EQ(restored->mHeldAnimations.Size(), 2);
    std::vector<u8> again(6, 0xAB);
    restored->vGetSaveState(again.data());
    EXPECT_EQ(again, record);
}

TEST_F(ThrowableArrayTest, ARecordCutShortOrWithACountBelowNoneIsFatal)
{
    const std::vector<u8> record{102, 0, 2, 0};
    // One byte short of the type and the count, 2 bytes each.
    EXPECT_EQ(Fixtures::FatalOf([&] { ThrowableArray::CreateFromSaveState_49B200(record.data(), 3); }),
              "Throwable inventory save record: length (offset 0) is 3 bytes, needs 4");
    // A null pointer counts as 0 bytes, whatever length is passed with it.
    EXPECT_EQ(Fixtures::FatalOf([&] { ThrowableArray::CreateFromSaveState_49B200(nullptr, 4); }),
              "Throwable inventory save record: length (offset 0) is 0 bytes, needs 4");
    // 0xFFFF read as a signed 16-bit count is -1. In play a count may fall below 0 for a stock
    // that is ending, but a record with one is refused.
    const std::vector<u8> negative{102, 0, 0xFF, 0xFF};
    EXPECT_EQ(Fixtures::FatalOf([&] { ThrowableArray::CreateFromSaveState_49B200(negative.data(), 4); }),
              "Throwable inventory save record: count (offset 2) is -1, below 0");
    // None of the three refusals left a stock registered.
    EXPECT_EQ(gpThrowableArray_5D1E2C, nullptr);
}

// The files come from the level archive through the resource manager.
class LoadRockTypesTest : public ThrowableArrayTest
{
protected:
    void SetUp() override
    {
        ThrowableArrayTest::SetUp();
        // No JEXPICK.BAN: its animation is in memory already, so it must not be asked for.
        mLoader = std::make_unique<Fixtures::LevelFileLoader>(
            std::vector<Fixtures::ArchiveFile>{{"JEXTHROW.BAN", File(14)}, {"BONE.BAN", File(591)}});
        // Stops the set-up here if the archive could not be made ready, before a load is tried.
        ASSERT_TRUE(mLoader->ok);
    }

    void TearDown() override
    {
        // The loader goes before the base class takes down the world it was set up on.
        mLoader.reset();
        ThrowableArrayTest::TearDown();
    }

    static std::vector<u8> File(u32 animId)
    {
        // A file with one animation resource of the given id and 32 filler bytes; the test looks
        // at its presence and not at its contents.
        return Fixtures::WriteResourceChain({{Fixtures::ResourceType("Anim"), animId, std::vector<u8>(32, 7), 0, 0}});
    }

    std::unique_ptr<Fixtures::LevelFileLoader> mLoader;
};

TEST_F(LoadRockTypesTest, TheHerosAndTheKindsFilesMissingFromMemoryAreLoadedBeforeItReturns)
{
    // The base set-up put both in memory. With them gone, one of the hero's files and the bone
    // kind's file have to be loaded.
    Unload({kAnim, 14});
    Unload({kAnim, 591});
    // Kept to show below that the animation already in memory is the same one afterwards and was
    // not loaded again.
    u8** pickUp = mHeap.at({kAnim, 12});
    Path_Get_Level_Record(LevelIds::eLevel5_5)->blyRecords[4].overlayWord = kBoneOverlay;

    // The map itself is on a rock path, so the bone file can be asked for only if the kind is
    // taken from the level and path passed in.
    LoadRockTypes_49AB30(LevelIds::eLevel5_5, 4);

    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(kAnim, 14, 0, 0), nullptr);
    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(kAnim, 591, 0, 0), nullptr);
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(kAnim, 12, 0, 0), pickUp);
    // No file is left waiting, so the loading was finished inside the call and not left to later
    // frames.
    EXPECT_TRUE(pResourceManager_5C1BB0->mFilesPendingLoading.IsEmpty());
}

} // namespace

} // namespace ThrowableArrayTests
