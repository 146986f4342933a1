#include "Core/ObjectIds.hpp"

#include "Core/BaseGameObject.hpp"

#include "TessaroLibMivo/Core/LogToStderr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ObjectIdsTests {

namespace {

// Never passed through the base constructor; its id is -1 by the time the base clean-up runs,
// so destroying it removes nothing from the global table.
class TypedObject final : public BaseGameObject
{
public:
    explicit TypedObject(MivoTypes type) { SetType(type); }
    ~TypedObject() override { mObjectId = -1; }
};

class ObjectIdsTest : public ::testing::Test
{
protected:
    void SetUp() override { mIds.ctor_449AE0(kObjectIdsBucketCount); }

    void InsertAll(const std::vector<s32>& ids)
    {
        for (s32 id : ids)
        {
            mIds.Insert_449C10(id, &mObj);
        }
    }

    std::vector<s32> BucketIds(s32 id) const
    {
        std::vector<s32> ids;
        for (const ObjectId_Record* pRec = mIds.mBuckets[mIds.Id_To_Buffer_Size_Range_449BA0(id)]; pRec; pRec = pRec->mNext)
        {
            ids.push_back(pRec->mId);
        }
        return ids;
    }

    ObjectIds mIds;
    TypedObject mObj{MivoTypes::eAlarm_1};
    TypedObject mOther{MivoTypes::eAlarm_1};
};

TEST_F(ObjectIdsTest, BucketIsTheUnsignedIdModuloTheBucketCount)
{
    EXPECT_EQ(5u, mIds.Id_To_Buffer_Size_Range_449BA0(5));
    EXPECT_EQ(5u, mIds.Id_To_Buffer_Size_Range_449BA0(106));
    EXPECT_EQ(0u, mIds.Id_To_Buffer_Size_Range_449BA0(101));
    EXPECT_EQ(0xFFFFFFFFu % 101u, mIds.Id_To_Buffer_Size_Range_449BA0(-1));
    EXPECT_EQ(5u, mIds.Id_To_Buffer_Size_Range_449BA0(-63));
}

TEST_F(ObjectIdsTest, NewEntriesGoToTheHeadOfTheirBucket)
{
    InsertAll({5, 106, 207, 6});
    EXPECT_EQ((std::vector<s32>{207, 106, 5}), BucketIds(5));
}

TEST_F(ObjectIdsTest, FindByIdReportsThePreviousEntry)
{
    // Bucket 5 holds 207 -> 106 -> 5.
    InsertAll({5, 106, 207});

    struct Case
    {
        s32 id;
        bool found;
        s32 previousId; // -1: no previous entry
    };
    const Case cases[] = {
        {207, true, -1},
        {106, true, 207},
        {5, true, 106},
        {308, false, 5}, // same bucket, absent: previous is the last entry
        {6, false, -1},  // empty bucket
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ObjectId_Record* pPrevious = reinterpret_cast<ObjectId_Record*>(1);
        ObjectId_Record* pRec = mIds.Find_By_Id_449BC0(c.id, &pPrevious);
        ASSERT_EQ(c.found, pRec != nullptr);
        if (pRec)
        {
            EXPECT_EQ(c.id, pRec->mId);
        }
        if (c.previousId == -1)
        {
            EXPECT_EQ(nullptr, pPrevious);
        }
        else
        {
            ASSERT_NE(nullptr, pPrevious);
            EXPECT_EQ(c.previousId, pPrevious->mId);
        }
    }
}

TEST_F(ObjectIdsTest, NewestDuplicateShadowsTheOlderOne)
{
    mIds.Insert_449C10(7, &mObj);
    mIds.Insert_449C10(7, &mOther);
    EXPECT_EQ(&mOther, mIds.Find_449CF0(7));
    EXPECT_EQ(1, mIds.Remove_449C60(7));
    EXPECT_EQ(&mObj, mIds.Find_449CF0(7));
    EXPECT_EQ(1, mIds.Remove_449C60(7));
    EXPECT_EQ(nullptr, mIds.Find_449CF0(7));
    EXPECT_EQ(0, mIds.Remove_449C60(7));
}

TEST_F(ObjectIdsTest, RemoveUnlinksFromAnyPositionInTheChain)
{
    for (s32 removed : {5, 106, 207})
    {
        SCOPED_TRACE(removed);
        InsertAll({5, 106, 207});
        EXPECT_EQ(1, mIds.Remove_449C60(removed));
        std::vector<s32> expected;
        for (s32 id : {207, 106, 5})
        {
            if (id != removed)
            {
                expected.push_back(id);
            }
        }
        EXPECT_EQ(expected, BucketIds(5));
        mIds.ctor_449AE0(kObjectIdsBucketCount);
    }
}

TEST_F(ObjectIdsTest, RemovingAnAbsentIdChangesNothing)
{
    InsertAll({5, 106});
    EXPECT_EQ(0, mIds.Remove_449C60(207));
    EXPECT_EQ(0, mIds.Remove_449C60(6));
    EXPECT_EQ((std::vector<s32>{106, 5}), BucketIds(5));
}

TEST_F(ObjectIdsTest, MinusOneIsNeverFound)
{
    mIds.Insert_449C10(-1, &mObj);
    ASSERT_NE(nullptr, mIds.Find_By_Id_449BC0(-1, nullptr));
    EXPECT_EQ(nullptr, mIds.Find_449CF0(-1));
    EXPECT_EQ(nullptr, mIds.Find(-1, MivoTypes::eAlarm_1));
}

TEST_F(ObjectIdsTest, FindWithTheRightTypeOrNoObject)
{
    mIds.Insert_449C10(3, &mObj);
    EXPECT_EQ(&mObj, mIds.Find(3, MivoTypes::eAlarm_1));
    // A missing id is not a type error, whatever type is asked for.
    EXPECT_EQ(nullptr, mIds.Find(4, MivoTypes::eDebugHelper_19));
}

TEST_F(ObjectIdsTest, FindWithTheWrongTypeIsFatal)
{
    mIds.Insert_449C10(1, &mObj);
    EXPECT_DEATH(
        {
            SendLogToStderr();
            mIds.Find(1, MivoTypes::eDebugHelper_19);
        },
        "ObjectIds::Find \\[E\\] Expected type 19 for object with id 1 but got 1(.|\n)*Wrong type!");
}

TEST_F(ObjectIdsTest, EnsureIdIsUniqueLooksOnlyAtTheCandidatesBucket)
{
    struct Case
    {
        std::vector<s32> liveIds;
        s32 candidate;
        s32 expected;
    };
    const Case cases[] = {
        {{5, 106}, 5, 107},   // candidate taken
        {{5}, 5, 6},          // the candidate alone is enough
        {{106}, 5, 107},      // a larger id in the bucket is enough
        {{}, 5, 5},           // empty bucket
        {{5}, 106, 106},      // only smaller ids in the bucket
        {{5, 300}, 106, 106}, // a larger id elsewhere does not matter
        {{106, 300}, 5, 301}, // a collision jumps past every live id
        {{-63}, 5, 5},        // -63 is in bucket 5 too, and compares as signed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.liveIds) + " candidate " + std::to_string(c.candidate));
        mIds.ctor_449AE0(kObjectIdsBucketCount);
        InsertAll(c.liveIds);
        EXPECT_EQ(c.expected, mIds.EnsureIdIsUnique(c.candidate));
    }
}

TEST_F(ObjectIdsTest, HighestUsedIdStartsFromZero)
{
    struct Case
    {
        std::vector<s32> liveIds;
        s32 expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{-5, -1}, 0},
        {{3, 250, 17, -8}, 250},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.liveIds));
        mIds.ctor_449AE0(kObjectIdsBucketCount);
        InsertAll(c.liveIds);
        EXPECT_EQ(c.expected, mIds.GetHighestUsedId());
    }
}

TEST(ObjectIdsUnbuiltTest, MapWithoutBucketsFindsNothing)
{
    ObjectIds ids;
    EXPECT_EQ(nullptr, ids.Find_449CF0(1));
    EXPECT_EQ(0, ids.Remove_449C60(1));
    EXPECT_EQ(5, ids.EnsureIdIsUnique(5));
    EXPECT_EQ(0, ids.GetHighestUsedId());
    // Dropping the entry silently would leave the object unfindable.
    EXPECT_DEATH(
        {
            SendLogToStderr();
            ids.Insert_449C10(1, nullptr);
        },
        "Object id table used before it was built");
}

TEST(ObjectIdsGlobalTest, StaticInitBuildsTheTableOnceWithItsEntries)
{
    static_ObjectIds_init_43EC30();
    ASSERT_EQ(kObjectIdsBucketCount, sObjectIds_5C1B70.mBucketCount);
    ASSERT_NE(nullptr, sObjectIds_5C1B70.mBuckets);

    TypedObject obj{MivoTypes::eAlarm_1};
    sObjectIds_5C1B70.Insert_449C10(123456, &obj);
    static_ObjectIds_init_43EC30();
    EXPECT_EQ(&obj, sObjectIds_5C1B70.Find_449CF0(123456));
    EXPECT_EQ(1, sObjectIds_5C1B70.Remove_449C60(123456));
}

} // namespace

} // namespace ObjectIdsTests
