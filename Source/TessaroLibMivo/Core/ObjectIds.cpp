#include "Core/ObjectIds.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <cstdlib>

ObjectIds sObjectIds_5C1B70;
s32 sAccumulatedObjectCount_5C1BF4 = 0;

namespace {

// Ids never overflow into undefined behaviour; past the top they wrap like the 32-bit counter they are.
s32 NextId(s32 id)
{
    return static_cast<s32>(static_cast<u32>(id) + 1u);
}

} // namespace

void ObjectIds::ctor_449AE0(u32 bucketCount)
{
    Destroy();

    mBuckets = static_cast<ObjectId_Record**>(mivo_malloc_non_zero_4954F0(static_cast<std::size_t>(bucketCount) * sizeof(ObjectId_Record*)));
    mBucketCount = mBuckets ? bucketCount : 0;
    for (u32 i = 0; i < mBucketCount; ++i)
    {
        mBuckets[i] = nullptr;
    }
}

void ObjectIds::dtor_43EC90()
{
    sObjectIds_5C1B70.Destroy();
}

void ObjectIds::Destroy()
{
    for (u32 i = 0; i < mBucketCount; ++i)
    {
        ObjectId_Record* pRecord = mBuckets[i];
        while (pRecord)
        {
            ObjectId_Record* pNext = pRecord->mNext;
            mivo_delete_recycled(pRecord, sizeof(ObjectId_Record));
            pRecord = pNext;
        }
        mBuckets[i] = nullptr;
    }
    mivo_non_zero_free_495560(mBuckets);
    mBuckets = nullptr;
    mBucketCount = 0;
}

u32 ObjectIds::Id_To_Buffer_Size_Range_449BA0(s32 id) const
{
    return mBucketCount ? static_cast<u32>(id) % mBucketCount : 0;
}

ObjectId_Record* ObjectIds::Find_By_Id_449BC0(s32 id, ObjectId_Record** ppPrevious) const
{
    ObjectId_Record* pPrevious = nullptr;
    ObjectId_Record* pRecord = mBucketCount ? mBuckets[Id_To_Buffer_Size_Range_449BA0(id)] : nullptr;
    while (pRecord && pRecord->mId != id)
    {
        pPrevious = pRecord;
        pRecord = pRecord->mNext;
    }

    // Without a match this is the bucket's last entry: where a caller would append.
    if (ppPrevious)
    {
        *ppPrevious = pPrevious;
    }
    return pRecord;
}

void ObjectIds::Insert_449C10(s32 id, BaseGameObject* pObject)
{
    // Dropping the entry would leave the object unfindable while every caller believes it registered.
    if (!mBucketCount)
    {
        Sys_FatalError("Object id table used before it was built");
    }

    ObjectId_Record* pRecord = mivo_new<ObjectId_Record>();
    if (!pRecord)
    {
        Sys_FatalError("Out of memory for an object id");
    }

    const u32 bucket = Id_To_Buffer_Size_Range_449BA0(id);
    pRecord->mId = id;
    pRecord->mObject = pObject;
    pRecord->mNext = mBuckets[bucket];
    mBuckets[bucket] = pRecord;
}

s16 ObjectIds::Remove_449C60(s32 id)
{
    ObjectId_Record* pPrevious = nullptr;
    ObjectId_Record* pRecord = Find_By_Id_449BC0(id, &pPrevious);
    if (!pRecord)
    {
        return 0;
    }

    if (pPrevious)
    {
        pPrevious->mNext = pRecord->mNext;
    }
    else
    {
        mBuckets[Id_To_Buffer_Size_Range_449BA0(id)] = pRecord->mNext;
    }
    mivo_delete_recycled(pRecord, sizeof(ObjectId_Record));
    return 1;
}

BaseGameObject* ObjectIds::Find_449CF0(s32 id) const
{
    // -1 is the "no object" id held in every empty reference.
    if (id == -1)
    {
        return nullptr;
    }

    ObjectId_Record* pPrevious = nullptr;
    ObjectId_Record* pRecord = Find_By_Id_449BC0(id, &pPrevious);
    return pRecord ? pRecord->mObject : nullptr;
}

BaseGameObject* ObjectIds::Find(s32 id, MivoTypes type) const
{
    BaseGameObject* pObject = Find_449CF0(id);
    if (!pObject || pObject->Type() == type)
    {
        return pObject;
    }

    LOG_ERROR("Expected type " << static_cast<u32>(type) << " for object with id " << id << " but got "
                               << static_cast<u32>(pObject->mTypeId));
    Sys_FatalError("Wrong type!");
}

s32 ObjectIds::EnsureIdIsUnique(s32 candidate) const
{
    if (!mBucketCount)
    {
        return candidate;
    }

    // Only the candidate's own bucket can hold the candidate; anything there at or above it means
    // the counter has fallen behind, so jump past every live id.
    for (const ObjectId_Record* pRecord = mBuckets[Id_To_Buffer_Size_Range_449BA0(candidate)]; pRecord; pRecord = pRecord->mNext)
    {
        if (pRecord->mId >= candidate)
        {
            return NextId(GetHighestUsedId());
        }
    }
    return candidate;
}

s32 ObjectIds::GetHighestUsedId() const
{
    s32 highest = 0;
    for (u32 i = 0; i < mBucketCount; ++i)
    {
        for (const ObjectId_Record* pRecord = mBuckets[i]; pRecord; pRecord = pRecord->mNext)
        {
            if (pRecord->mId > highest)
            {
                highest = pRecord->mId;
            }
        }
    }
    return highest;
}

void static_ObjectIds_ctor_43EC50()
{
    sObjectIds_5C1B70.ctor_449AE0(kObjectIdsBucketCount);
}

void static_ObjectIds_init_43EC30()
{
    // Built once per process; a repeated call (tests build it on demand) keeps the live table.
    if (sObjectIds_5C1B70.mBucketCount)
    {
        return;
    }

    static_ObjectIds_ctor_43EC50();

    static bool sExitHookRegistered = false;
    if (!sExitHookRegistered)
    {
        sExitHookRegistered = true;
        std::atexit(&ObjectIds::dtor_43EC90);
    }
}
