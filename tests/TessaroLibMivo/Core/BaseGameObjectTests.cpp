/*
 * Exercises the base object's construction, id allocation, list membership, resource slots,
 * destruction, lookup and screen change, then the bit field type that holds its flags. The object
 * tests act on globals: the id counter, the id table, the object list and the map. The fixture
 * supplies the list and restores the map, while tests that need a certain counter value or a
 * missing list set that up themselves before constructing. Objects normally come from Make; two
 * tests allocate and construct by hand because they need control before construction or over
 * deletion.
 */
#include "Core/BaseGameObject.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Map/Map.hpp"

#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace BaseGameObjectTests {

namespace {

// Adds no behaviour, so everything the tests observe comes from the base class.
class TestObject final : public BaseGameObject
{
public:
    ~TestObject() override = default;
};

// A fresh object list for each test; the objects a test makes are deleted after it.
class BaseGameObjectTest : public ::testing::Test
{
protected:
    // The screen change test overwrites the global map, so the whole value is copied here and put
    // back afterwards.
    void SetUp() override { mSavedMap = gMap_5C3030; }
    void TearDown() override { gMap_5C3030 = mSavedMap; }

    TestObject* Make(s16 addToList = 1, s16 resourceSlots = 0) { return mObjects.Make<TestObject>(addToList, resourceSlots); }

    // Must stay declared before mList, whose initializer calls into it; members are initialized in
    // declaration order.
    Fixtures::ScopedObjectList mObjects;
    DynamicArrayT<BaseGameObject>* mList = mObjects.list();
    Map mSavedMap;
};

TEST_F(BaseGameObjectTest, NewObjectGetsTheCounterAsIdAndTlv)
{
    // Starting well above the highest used id makes the counter's value free, so it must be handed
    // out unchanged.
    sAccumulatedObjectCount_5C1BF4 = sObjectIds_5C1B70.GetHighestUsedId() + 1000;
    const s32 expectedId = sAccumulatedObjectCount_5C1BF4;

    TestObject* pObj = Make();
    EXPECT_EQ(expectedId, pObj->mObjectId);
    EXPECT_EQ(pObj->mObjectId, pObj->mTlvInfo);
    EXPECT_EQ(expectedId + 1, sAccumulatedObjectCount_5C1BF4);
    EXPECT_EQ(pObj, sObjectIds_5C1B70.Find_449CF0(pObj->mObjectId));
    EXPECT_EQ(MivoTypes::eNone_0, pObj->Type());
    EXPECT_EQ(0, pObj->UpdateDelay());

    TestObject* pNext = Make();
    EXPECT_EQ(expectedId + 1, pNext->mObjectId);
}

TEST_F(BaseGameObjectTest, CounterBehindALiveIdJumpsPastEveryId)
{
    TestObject* pFirst = Make();
    TestObject* pSecond = Make();
    // Forces a collision with a live id. If the first two ids are 10 and 11, the counter goes back
    // to 10, yet the third id must exceed 11 and leave the counter one above itself.
    sAccumulatedObjectCount_5C1BF4 = pFirst->mObjectId;

    TestObject* pThird = Make();
    EXPECT_EQ(sObjectIds_5C1B70.GetHighestUsedId(), pThird->mObjectId);
    EXPECT_GT(pThird->mObjectId, pSecond->mObjectId);
    EXPECT_EQ(pThird->mObjectId + 1, sAccumulatedObjectCount_5C1BF4);
}

TEST_F(BaseGameObjectTest, ConstructorSetsItsFlagsAndLeavesDrawableAlone)
{
    TestObject* pObj = mivo_new<TestObject>();
    // Setting every bit before the constructor runs reveals which ones it clears. The top five,
    // 0xF800, must survive, as must kDrawable.
    pObj->mFlags.mRaw = 0xFFFF;
    pObj->BaseGameObject_ctor_4DBFA0(1, 0);
    mObjects.Adopt(pObj);
    EXPECT_EQ(0xF800 | BaseGameObject::kDrawable | BaseGameObject::kUpdatable, pObj->mFlags.Raw());

    TestObject* pClean = Make();
    EXPECT_EQ(BaseGameObject::kUpdatable, pClean->mFlags.Raw());
}

TEST_F(BaseGameObjectTest, ListInsertion)
{
    TestObject* pListed = Make(1);
    TestObject* pUnlisted = Make(0);
    ASSERT_EQ(1, mList->Size());
    EXPECT_EQ(pListed, mList->ItemAt(0));
    EXPECT_FALSE(pListed->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_FALSE(pUnlisted->mFlags.Get(BaseGameObject::kListAddFailed));

    // Without an object list the add fails rather than crashing.
    gBaseGameObject_list_BB47C4 = nullptr;
    TestObject* pOrphan = Make(1);
    // The list goes back before the checks and the fixture's cleanup.
    gBaseGameObject_list_BB47C4 = mList;
    EXPECT_TRUE(pOrphan->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(1, mList->Size());
}

TEST_F(BaseGameObjectTest, ResourceSlotsStartNullAndMissingResourcesAreNotAdded)
{
    TestObject* pObj = Make(1, 3);
    // Asserted, not just expected, because the loop below indexes three entries.
    ASSERT_EQ(3, pObj->mResources.Size());
    for (s32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(nullptr, pObj->mResources.ItemAt(i));
    }

    // No resource is loaded in these tests, so nothing is found and nothing is appended.
    EXPECT_EQ(nullptr, pObj->Add_Resource_4DC130(0x6D696E41, 1));
    EXPECT_EQ(3, pObj->mResources.Size());
}

TEST_F(BaseGameObjectTest, DestructionFreesTheId)
{
    // Not adopted by mObjects, since the test deletes the object itself.
    TestObject* pObj = mivo_new<TestObject>();
    pObj->BaseGameObject_ctor_4DBFA0(0, 2);
    // Copied now because the object can't be read after the delete.
    const s32 id = pObj->mObjectId;
    ASSERT_EQ(pObj, sObjectIds_5C1B70.Find_449CF0(id));

    delete pObj;
    EXPECT_EQ(nullptr, sObjectIds_5C1B70.Find_449CF0(id));
}

TEST_F(BaseGameObjectTest, FindFlagsReturnsTheIdOfTheObjectFromThatRecord)
{
    TestObject* pA = Make();
    TestObject* pB = Make();
    TestObject* pBehindNull = Make();
    pA->mTlvInfo = 0x1234;
    pB->mTlvInfo = 0x5678;
    pBehindNull->mTlvInfo = 0x9ABC;
    // An object whose tlv equals -1 must not be found by the -1 lookup.
    TestObject* pMinusOne = Make(0);
    pMinusOne->mTlvInfo = -1;
    mList->Push_Back(pMinusOne);

    // The walk stops at a null entry.
    mList->mItems[2] = nullptr;

    EXPECT_EQ(pA->mObjectId, BaseGameObject::Find_Flags_4DC170(0x1234));
    EXPECT_EQ(pB->mObjectId, BaseGameObject::Find_Flags_4DC170(0x5678));
    EXPECT_EQ(-1, BaseGameObject::Find_Flags_4DC170(0x9ABC));
    EXPECT_EQ(-1, BaseGameObject::Find_Flags_4DC170(0x4321));
    EXPECT_EQ(-1, BaseGameObject::Find_Flags_4DC170(-1));

    mList->mItems[2] = pBehindNull;
    EXPECT_EQ(pBehindNull->mObjectId, BaseGameObject::Find_Flags_4DC170(0x9ABC));
}

TEST_F(BaseGameObjectTest, ScreenChangeKillsOnlyOnAPathOrLevelChange)
{
    struct Case
    {
        const char* what;
        s16 nextLevel;
        s16 nextPath;
        s16 nextCamera;
        bool dead;
    };
    // Compared with level 1, path 2, camera 3: moving to camera 4 alone spares the object, while
    // path 5 or level 6 kills it.
    const Case cases[] = {
        {"same place", 1, 2, 3, false},
        {"camera change", 1, 2, 4, false},
        {"path change", 1, 5, 3, true},
        {"level change", 6, 2, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMap_5C3030.currentLevel = 1;
        gMap_5C3030.currentPath = 2;
        gMap_5C3030.currentCamera = 3;
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        gMap_5C3030.nextCamera = c.nextCamera;

        // A new object per row keeps a kDead flag from carrying over.
        TestObject* pObj = Make();
        pObj->vScreenChanged();
        EXPECT_EQ(c.dead, pObj->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(pObj->mFlags.Get(BaseGameObject::kUpdatable));
    }
}

TEST(BitField16Test, GetIsTrueWhenAnyBitOfTheMaskIsSet)
{
    enum Bits : u16
    {
        kLow = 0x1,
        kHigh = 0x8000,
        kBoth = 0x8001,
    };
    BitField16<Bits> bits;
    bits.Set(kHigh);
    // Only 0x8000 is set, but it overlaps the mask 0x8001, which is enough; the mask 0x1 has no
    // overlap.
    EXPECT_TRUE(bits.Get(kBoth));
    EXPECT_FALSE(bits.Get(kLow));
    bits.Set(kLow);
    bits.Clear(kHigh);
    EXPECT_EQ(0x1, bits.Raw());
    // The two-argument form sets or clears by its bool: 0x1 becomes 0x8001, then 0x8000.
    bits.Set(kHigh, true);
    bits.Set(kLow, false);
    EXPECT_EQ(0x8000, bits.Raw());
}

} // namespace

} // namespace BaseGameObjectTests
