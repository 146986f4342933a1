#include "Core/ObjectIdsSelfCheck.hpp"

#include "Core/ObjectIds.hpp"

#include <gtest/gtest.h>

#include <new>

namespace MivoTest {

namespace {

using TestsObjectIds::FakeGameObject;

// The fakes are dropped without running the destructor chain: its id removal would act on the
// global table, which the fakes were never registered in.
struct FakeObjectStorage
{
    alignas(FakeGameObject) unsigned char mBytes[sizeof(FakeGameObject)];

    FakeGameObject* Create()
    {
        FakeGameObject* pObj = ::new (mBytes) FakeGameObject();
        pObj->SetType(MivoTypes::eAlarm_1);
        return pObj;
    }
};

} // namespace

void ObjectIdsSelfCheck()
{
    ObjectIds ids;
    ids.ctor_449AE0(kObjectIdsBucketCount);

    FakeObjectStorage storage;
    FakeObjectStorage storage2;
    FakeGameObject* p = storage.Create();
    FakeGameObject* p2 = storage2.Create();

    ids.Insert_449C10(1, p);
    ASSERT_EQ(p, ids.Find(1, MivoTypes::eAlarm_1));

    // The newer entry shadows the older one until it is removed.
    ids.Insert_449C10(1, p2);
    ASSERT_EQ(p2, ids.Find(1, MivoTypes::eAlarm_1));

    ids.Remove_449C60(1);
    ASSERT_EQ(p, ids.Find(1, MivoTypes::eAlarm_1));

    ids.Remove_449C60(1);
    ASSERT_EQ(nullptr, ids.Find(1, MivoTypes::eAlarm_1));

    ASSERT_EQ(nullptr, ids.Find(9999, MivoTypes::eAlarm_1));

    for (s32 i = 0; i < 3000; i++)
    {
        ids.Insert_449C10(i, p);
    }

    for (s32 i = 0; i < 3000; i++)
    {
        ids.Remove_449C60(i);
    }

    for (u32 i = 0; i < ids.mBucketCount; i++)
    {
        ASSERT_EQ(nullptr, ids.mBuckets[i]);
    }

    ids.Destroy();
    ASSERT_EQ(nullptr, ids.mBuckets);
    ASSERT_EQ(0u, ids.mBucketCount);
}

} // namespace MivoTest
