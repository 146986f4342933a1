/*
 * Starts and ends an object's life: the explicit constructor step resets its state and may list
 * it, and destruction cancels its events before Vdtor frees the memory if asked.
 */
#include "Core/HeskBaseGameObject.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

BaseGameObject::~BaseGameObject()
{
    dtor_487DF0();
}

BaseGameObject* BaseGameObject::ctor_487E10(s16 addToObjectList)
{
    mUpdateDelay = 0;
    mTypeId = Types::eNone_0;
    mRefCount = 0;
    // kDrawable and kBeingDrawn are not in this mask, so they keep the value they had.
    mFlags.Clear(static_cast<GameObjectFlags>(kListAddFailed | kDead | kIsAnimatedObject | kIsZaduzObject |
                                              kBouncesThrowables | kCanBePickedUp | kKeepOnDestroyAll |
                                              kUpdateDuringCameraSwap));
    mFlags.Set(kUpdatable);
    if (addToObjectList)
    {
        // A missing list counts as a failed add, just like a refused Push_Back.
        if (!gBaseGameObject_list_9F2DF0 || !gBaseGameObject_list_9F2DF0->Push_Back(this))
        {
            mFlags.Set(kListAddFailed);
        }
    }
    return this;
}

void BaseGameObject::dtor_487DF0()
{
    Event_Cancel_For_Obj_417350(this);
}

BaseGameObject* BaseGameObject::Vdtor(s32 flags)
{
    this->~BaseGameObject();
    if (flags & 1)
    {
        // From here the returned pointer is only a value and must not be dereferenced.
        hesk_delete_free_447540(this);
    }
    return this;
}

void BaseGameObject::VScreenChanged_487E70()
{
    if (gMap_507BA8.mNextLevel != gMap_507BA8.mCurrentLevel || gMap_507BA8.mNextPath != gMap_507BA8.mCurrentPath)
    {
        SetDead();
    }
}

} // namespace Hesk
