#include "Core/BaseGameObject.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"

#include <new>

BaseGameObject::~BaseGameObject()
{
    BaseGameObject_dtor_4DBEC0();
}

void* BaseGameObject::operator new(std::size_t size)
{
    void* memory = mivo_new_recycled(size);
    if (!memory)
    {
        throw std::bad_alloc();
    }
    return memory;
}

void BaseGameObject::operator delete(void* ptr, std::size_t size)
{
    mivo_delete_recycled(ptr, size);
}

void BaseGameObject::BaseGameObject_ctor_4DBFA0(s16 addToObjectList, s16 resourceSlots)
{
    // Classes store their fixed resources into these slots; Add_Resource_4DC130 appends the rest.
    mResources.ctor_40C9E0(resourceSlots);

    mUpdateDelay = 0;
    mTypeId = 0;

    // kDrawable is left alone: it belongs to the animated base.
    mFlags.Clear(kListAddFailed);
    mFlags.Clear(kDead);
    mFlags.Clear(kIsAnimatedObject);
    mFlags.Clear(kIsZaduzObject);
    mFlags.Clear(kHitByThrowables);
    mFlags.Clear(kInteractive);
    mFlags.Clear(kKeepOnDestroyAll);
    mFlags.Clear(kUpdateDuringCameraSwap);
    mFlags.Clear(kBeingDrawn);
    mFlags.Set(kUpdatable);

    if (addToObjectList)
    {
        // With no object list yet the object can be in none, which is what the flag says.
        if (!gBaseGameObject_list_BB47C4 || !gBaseGameObject_list_BB47C4->Push_Back(this))
        {
            mFlags.Set(kListAddFailed);
        }
    }

    const s32 id = sObjectIds_5C1B70.EnsureIdIsUnique(sAccumulatedObjectCount_5C1BF4);
    mObjectId = id;
    mTlvInfo = id;
    sObjectIds_5C1B70.Insert_449C10(id, this);
    sAccumulatedObjectCount_5C1BF4 = static_cast<s32>(static_cast<u32>(id) + 1u);
}

void BaseGameObject::BaseGameObject_dtor_4DBEC0()
{
    // Nothing may keep a pointer to this object once it is gone.
    Event_Cancel_For_Obj_422DF0(this);

    for (s32 i = 0; i < mResources.Size(); ++i)
    {
        if (u8** ppRes = mResources.ItemAt(i))
        {
            ResourceManager::FreeResource_49C330(ppRes);
        }
    }

    sObjectIds_5C1B70.Remove_449C60(mObjectId);
    mResources.dtor_40CAD0();
}

u8** BaseGameObject::Add_Resource_4DC130(u32 resourceType, s32 resourceId)
{
    u8** ppRes = ResourceManager::GetLoadedResource_49C2A0(resourceType, static_cast<u32>(resourceId), 1, 0);
    if (ppRes)
    {
        mResources.Push_Back(ppRes);
    }
    return ppRes;
}

s32 BaseGameObject::Find_Flags_4DC170(s32 tlvInfo)
{
    if (tlvInfo == -1 || !gBaseGameObject_list_BB47C4)
    {
        return -1;
    }

    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!pObj)
        {
            break;
        }
        if (pObj->mTlvInfo == tlvInfo)
        {
            return pObj->mObjectId;
        }
    }
    return -1;
}

void BaseGameObject::ScreenChanged_4DC0A0()
{
    // A new camera on the same path keeps the object; a new path or level ends it.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}
