#pragma once

#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// Objects refer to each other by id, so a stale id finds nothing once its object is gone.

struct ObjectId_Record
{
    s32 mId;
    BaseGameObject* mObject; // not owned
    ObjectId_Record* mNext;
};

// Ids are handed out in sequence, so id modulo a prime spreads them evenly over the buckets.
constexpr u32 kObjectIdsBucketCount = 101;

// Hash map with chaining, id -> object. It never resizes. New entries go to the head of their
// bucket, so a duplicate id shadows the older entry until the newer one is removed.
class ObjectIds
{
public:
    // No buckets until ctor_449AE0: such a map holds nothing and finds nothing.
    ObjectIds() = default;
    ~ObjectIds() { Destroy(); }
    ObjectIds(const ObjectIds&) = delete;
    ObjectIds& operator=(const ObjectIds&) = delete;

    void ctor_449AE0(u32 bucketCount);
    // Process-exit hook for the global table.
    static void dtor_43EC90();
    // Frees every entry and the bucket array; the map is left without buckets.
    void Destroy();

    u32 Id_To_Buffer_Size_Range_449BA0(s32 id) const;
    ObjectId_Record* Find_By_Id_449BC0(s32 id, ObjectId_Record** ppPrevious) const;
    void Insert_449C10(s32 id, BaseGameObject* pObject);
    s16 Remove_449C60(s32 id);
    BaseGameObject* Find_449CF0(s32 id) const;
    // Finding an object of another type is fatal.
    BaseGameObject* Find(s32 id, MivoTypes type) const;
    s32 EnsureIdIsUnique(s32 candidate) const;
    s32 GetHighestUsedId() const;

    u32 mBucketCount = 0;
    ObjectId_Record** mBuckets = nullptr;
};

extern ObjectIds sObjectIds_5C1B70;
// New object ids are drawn from here; the quick save keeps it.
extern s32 sAccumulatedObjectCount_5C1BF4;

void static_ObjectIds_init_43EC30();
void static_ObjectIds_ctor_43EC50();
